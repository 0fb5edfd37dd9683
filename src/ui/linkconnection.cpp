// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/linkconnection.h"

#include "platform/linkwords.h"

#include <QCoreApplication>

namespace esp {

namespace {

// Runs one end of the link between two stations over a socket that is already encrypted. Bytes go
// from the socket into channel_, readFrames takes whole frames out, and take sends each to its
// handler if the pairing has reached the right step. The participant's start sends a Hello, the
// experimenter answers with a Hello that carries its proof, and the participant's Confirm
// completes the pairing. From then on messages and beats pass under the new keys. Both end and
// close set ended_ once, stop the timers and hand the socket to dismiss.
QString say(const char* text) {
    return QCoreApplication::translate("esp::StationLink", text);
}

// The loop runs to the end even after a difference, so the time taken does not tell how many
// leading bytes of a proof were right. Unequal lengths return at once.
bool sameBytes(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= uchar(a[i]) ^ uchar(b[i]);
    return diff == 0;
}

// The reason a peer gives in its goodbye, kept short and printable.
QString reasonOf(const QByteArray& payload) {
    // The cut is in bytes and comes before decoding, so a character split at byte 400 may show as
    // a replacement character.
    QString why = QString::fromUtf8(payload.left(400));
    for (QChar& c : why)
        if (!c.isPrint()) c = QLatin1Char(' ');
    return why.trimmed();
}

// A socket on its way out: sends what it holds, then goes, and goes anyway
// after a few seconds when the peer does not take it.
void dismiss(QSslSocket* socket) {
    // The old handlers capture the LinkConnection, which may be in its destructor, so they go
    // first. Cutting the parent lets the socket outlive it.
    socket->disconnect();
    socket->setParent(nullptr);
    // Connected after the disconnect() above, which would have removed it, and before
    // disconnectFromHost, which can emit the signal at once when nothing is left to write.
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(5000, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

} // namespace

LinkConnection::LinkConnection(PairingSide side, QSslSocket* socket, QByteArray fingerprint,
                               QString code, int silenceMs)
    : side_(side), socket_(socket), fingerprint_(std::move(fingerprint)), code_(std::move(code)) {
    socket->setParent(this);
    socket->setReadBufferSize(2 * kMaxFrame);
    const QByteArray hk = handshakeKey(fingerprint_);
    // Both directions share the handshake key until takeHello sets a key for each; the first
    // argument is the key this end sends with.
    channel_.setKeys(hk, hk);
    connect(socket, &QIODevice::readyRead, this, &LinkConnection::readFrames);
    connect(socket, &QAbstractSocket::disconnected, this, [this] {
        end(say(
            QT_TRANSLATE_NOOP("esp::StationLink", "the connection to the other station was lost")));
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        end(say(
            QT_TRANSLATE_NOOP("esp::StationLink", "the connection to the other station was lost")));
    });
    pairingTimer_.setSingleShot(true);
    connect(&pairingTimer_, &QTimer::timeout, this, [this] {
        endLater(say(QT_TRANSLATE_NOOP("esp::StationLink", "the pairing was not done in time")));
    });
    // The limit runs from construction, not from start(), so it also covers an experimenter's end
    // whose peer says nothing.
    pairingTimer_.start(kPairingTimeoutMs);
    // Three beats fit in one silence: 9000 ms gives a beat every 3000. The floor of 30 keeps the
    // beat at 10 ms or more. Both timers wait for nowPaired.
    silenceMs = qMax(silenceMs, 30);
    beat_.setInterval(silenceMs / 3);
    connect(&beat_, &QTimer::timeout, this, [this] { write(FrameKind::Beat, {}); });
    silence_.setSingleShot(true);
    silence_.setInterval(silenceMs);
    connect(&silence_, &QTimer::timeout, this, [this] {
        endLater(say(QT_TRANSLATE_NOOP("esp::StationLink",
                                       "the other station has not been heard from for too long")));
    });
}

LinkConnection::~LinkConnection() {
    if (socket_) dismiss(socket_);
}

// Does nothing on the experimenter's end or when called again.
void LinkConnection::start() {
    if (side_ != PairingSide::Participant || sentHello_) return;
    sentHello_ = true;
    nonce_ = pairingNonce();
    share_ = std::make_unique<PairingShare>(side_, code_);
    if (nonce_.isEmpty() || share_->share().isEmpty())
        return endLater(say(QT_TRANSLATE_NOOP(
            "esp::StationLink", "the pairing could not be prepared (OpenSSL failed)")));
    write(FrameKind::Hello, nonce_ + share_->share());
    // Bytes that came with the TLS handshake are read now.
    QTimer::singleShot(0, this, &LinkConnection::readFrames);
}

// A message sent before the pairing is done or after the end is dropped without a report. Failures
// go through endLater, so onEnded never runs inside the caller's send.
void LinkConnection::send(const QByteArray& message) {
    if (!paired_ || ended_) return;
    if (message.size() > kMaxPayload)
        return endLater(say(QT_TRANSLATE_NOOP(
            "esp::StationLink", "a message longer than the link allows was to be sent")));
    write(FrameKind::Message, message);
    if (socket_ && socket_->bytesToWrite() > kMaxQueued)
        endLater(say(
            QT_TRANSLATE_NOOP("esp::StationLink", "the other station does not take its messages")));
}

void LinkConnection::close(const QString& why) {
    if (ended_) return;
    // Set before the goodbye so that nothing that follows can reach onEnded: an end asked for by
    // this side is not reported back to it.
    ended_ = true;
    pairingTimer_.stop();
    beat_.stop();
    silence_.stop();
    write(FrameKind::Bye, why.toUtf8());
    letSocketGo();
}

// Takes over the socket. The handshake key needs only the fingerprint, so the peer can read the
// goodbye before any pairing.
void LinkConnection::refuse(QSslSocket* socket, QByteArrayView fingerprint, const QString& why) {
    const QByteArray hk = handshakeKey(fingerprint);
    socket->write(encodeFrame({FrameKind::Bye, 0, why.toUtf8()}, hk));
    dismiss(socket);
}

void LinkConnection::writeRaw(const QByteArray& bytes) {
    if (socket_) socket_->write(bytes);
}

void LinkConnection::write(FrameKind kind, const QByteArray& payload) {
    const QByteArray frame = channel_.seal(kind, payload);
    if (onWire) onWire(frame);
    if (socket_) socket_->write(frame);
}

void LinkConnection::readFrames() {
    // onMessage, onPaired and onEnded may delete this object, so the guard is tested before any
    // member is touched again.
    QPointer<LinkConnection> alive(this);
    while (alive && !ended_ && socket_ && socket_->bytesAvailable() > 0) {
        channel_.append(socket_->read(kMaxFrame));
        // Any bytes count as a sign of life, not only whole frames.
        if (paired_) silence_.start(); // heard from
        for (;;) {
            const FrameRead r = channel_.next();
            // The rest of the frame is still to come; what has arrived stays in channel_ until the
            // next read.
            if (r.fault == FrameFault::Incomplete) break;
            if (r.fault != FrameFault::None) return end(frameFaultText(r.fault));
            if (!take(r.frame) || !alive || ended_) return;
        }
    }
}

bool LinkConnection::take(const LinkFrame& frame) {
    const bool mine = side_ == PairingSide::Participant;
    switch (frame.kind) {
    case FrameKind::Hello:
        // The participant takes a Hello only after sending its own, the experimenter only before;
        // neither takes a second. A break from this switch means the frame came out of order and
        // ends the link.
        if (mine ? (!sentHello_ || keyed_) : (sentHello_ || keyed_)) break;
        return takeHello(frame.payload);
    case FrameKind::Confirm:
        if (mine || !keyed_ || paired_) break;
        return takeConfirm(frame.payload);
    case FrameKind::Beat:
        if (!paired_) break;
        // Nothing more to do: readFrames restarted the silence timer when the bytes came in.
        return true;
    case FrameKind::Message:
        if (!paired_) break;
        if (onMessage) onMessage(frame.payload);
        return true;
    case FrameKind::Bye: {
        const QString why = reasonOf(frame.payload);
        end(paired_
                ? say(QT_TRANSLATE_NOOP("esp::StationLink", "the other station closed the link")) +
                      (why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why))
                : say(QT_TRANSLATE_NOOP("esp::StationLink",
                                        "the other station refused the pairing")) +
                      (why.isEmpty() ? QString() : QStringLiteral(": %1").arg(why)));
        return false;
    }
    }
    end(say(
        QT_TRANSLATE_NOOP("esp::StationLink", "the other station broke the order of the pairing")));
    return false;
}

bool LinkConnection::takeHello(const QByteArray& payload) {
    const bool participant = side_ == PairingSide::Participant;
    // A participant's Hello is 32 + 33 = 65 bytes; the experimenter's adds a 32-byte proof, which
    // makes 97.
    const qsizetype want = kPairingNonce + kPairingShare + (participant ? kPairingConfirm : 0);
    if (payload.size() != want) {
        end(say(QT_TRANSLATE_NOOP("esp::StationLink", "the other station's pairing is not valid")));
        return false;
    }
    const QByteArray theirNonce = payload.left(kPairingNonce);
    const QByteArray theirShare = payload.mid(kPairingNonce, kPairingShare);
    if (!participant) {
        nonce_ = pairingNonce();
        share_ = std::make_unique<PairingShare>(side_, code_);
        sentHello_ = true;
    }
    // Also empty when this end's own share could not be made, so one test covers both.
    const QByteArray secret = share_->secretWith(theirShare);
    if (nonce_.isEmpty() || secret.isEmpty()) {
        end(say(QT_TRANSLATE_NOOP("esp::StationLink", "the other station's pairing is not valid")));
        return false;
    }
    // Ordered by role, not by own and other, because both ends must hash the same transcript to
    // get the same keys.
    PairingTranscript t{fingerprint_, {}, {}, {}, {}};
    if (participant)
        t = {fingerprint_, nonce_, share_->share(), theirNonce, theirShare};
    else
        t = {fingerprint_, theirNonce, theirShare, nonce_, share_->share()};
    keys_ = pairingKeys(secret, t);
    words_ = fingerprintWordsOf(fingerprint_, t.participantNonce, t.experimenterNonce);
    keyed_ = true;
    if (!participant) {
        // Sent before the keys change: the participant needs this Hello to work out the new keys,
        // so it must come under the old one.
        write(FrameKind::Hello, nonce_ + share_->share() + keys_.experimenterConfirm);
        channel_.setKeys(keys_.fromExperimenter, keys_.fromParticipant);
        return true;
    }
    // The participant checks the experimenter's proof before it gives its own, so a station with
    // the wrong code gets no proof back.
    if (!sameBytes(payload.right(kPairingConfirm), keys_.experimenterConfirm)) {
        end(say(QT_TRANSLATE_NOOP(
            "esp::StationLink",
            "the code is not the one the experimenter's station shows, or another station "
            "is in between")));
        return false;
    }
    channel_.setKeys(keys_.fromParticipant, keys_.fromExperimenter);
    write(FrameKind::Confirm, keys_.participantConfirm);
    // Comes before onPaired so that the callback can already call send.
    nowPaired();
    if (onPaired) onPaired();
    return true;
}

bool LinkConnection::takeConfirm(const QByteArray& payload) {
    if (!sameBytes(payload, keys_.participantConfirm)) {
        end(say(
            QT_TRANSLATE_NOOP("esp::StationLink", "the participant's station gave a wrong code")));
        return false;
    }
    nowPaired();
    if (onPaired) onPaired();
    return true;
}

void LinkConnection::nowPaired() {
    paired_ = true;
    pairingTimer_.stop();
    beat_.start();
    silence_.start();
}

// Only the first reason counts. onEnded is called last because it may delete this object.
void LinkConnection::end(const QString& why) {
    if (ended_) return;
    ended_ = true;
    pairingTimer_.stop();
    beat_.stop();
    silence_.stop();
    letSocketGo();
    if (onEnded) onEnded(why, !paired_);
}

void LinkConnection::endLater(const QString& why) {
    // With this as context, the call is dropped if the object is deleted first. Until it runs, the
    // connection still counts as open.
    QTimer::singleShot(0, this, [this, why] { end(why); });
}

void LinkConnection::letSocketGo() {
    if (!socket_) return;
    QSslSocket* s = socket_;
    socket_ = nullptr;
    dismiss(s);
}

} // namespace esp
