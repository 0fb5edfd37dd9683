// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtstationlink.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSslConfiguration>

namespace esp {

namespace {

// QT_TRANSLATE_NOOP only marks a literal at its call for extraction; the lookup happens here, at
// run time. The context name must be the same in both places, or the text stays untranslated.
QString say(const char* text) {
    return QCoreApplication::translate("esp::StationLink", text);
}

// TLS 1.3 only: both ends are this program.
QSslConfiguration tlsConfiguration() {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setProtocol(QSsl::TlsV1_3OrLater);
    return c;
}

// The address to show for a listener on every address: the machine's first
// IPv4 address that is up and not loopback, else loopback.
QString shownHost(const QHostAddress& listening) {
    // A listener on one given address shows that address. IPv6 goes in brackets because the caller
    // appends ":port": "::1" becomes "[::1]:5100", which splitStationAddress() can take apart
    // again.
    if (listening != QHostAddress::Any && listening != QHostAddress::AnyIPv4)
        return listening.protocol() == QAbstractSocket::IPv6Protocol
                   ? QStringLiteral("[%1]").arg(listening.toString())
                   : listening.toString();
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return QStringLiteral("127.0.0.1");
}

} // namespace

// Cuts at the last colon: "[::1]:5100" gives "[::1]" and "5100", and the brackets then come off to
// leave "::1". Without them "::1:5100" would leave "::1" with colons in it and is refused. Port 0
// passes here, and each caller decides what it means. The outputs are written only on success.
bool splitStationAddress(const QString& text, QString* host, quint16* port) {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // Refuses both a text with no colon (-1) and one with nothing before it (0).
    if (colon <= 0) return false;
    QString h = text.left(colon).trimmed();
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    else if (h.contains(QLatin1Char(':')))
        return false; // an IPv6 address needs brackets
    bool ok = false;
    const uint p = text.mid(colon + 1).trimmed().toUInt(&ok);
    if (!ok || p > 65535 || h.isEmpty()) return false;
    *host = h;
    *port = quint16(p);
    return true;
}

// The common part

void QtStationLink::send(const QByteArray& message) {
    // Outside the Paired state a message is dropped without a word; nothing is queued for later.
    if (state_ == LinkState::Paired && connection_) connection_->send(message);
}

// The state turns Dropped before the connection is closed, so whatever end the connection then
// reports is swallowed by report(). The owner gets no onState for a close it asked for itself, and
// a second call does nothing.
void QtStationLink::close() {
    if (state_ == LinkState::Dropped) return;
    state_ = LinkState::Dropped;
    stopped();
    if (connection_)
        connection_->close(
            say(QT_TRANSLATE_NOOP("esp::StationLink", "the other station closed the link")));
}

QString QtStationLink::fingerprintWords() const {
    return state_ == LinkState::Paired && connection_ ? connection_->words() : QString();
}

// Makes this link the parent, and so the owner, of the connection and routes its callbacks. An end
// during pairing goes to pairingFailed(), since the two ends treat it differently; an end after
// pairing drops the link in both.
void QtStationLink::adopt(LinkConnection* connection) {
    connection_ = connection;
    connection->setParent(this);
    connection->onPaired = [this] { report(LinkState::Paired, {}); };
    connection->onMessage = [this](const QByteArray& m) {
        // Checked at each message, as the owner may set onMessage late or not at all.
        if (onMessage) onMessage(m);
    };
    connection->onEnded = [this](const QString& why, bool pairing) {
        if (pairing) return pairingFailed(why);
        report(LinkState::Dropped, why);
    };
}

// Dropped is final: later reports, such as a timeout after a socket error, are ignored, so the
// owner hears of the drop once. stopped() runs before onState because nothing of this object may
// be touched after that call.
void QtStationLink::report(LinkState state, const QString& why) {
    if (state_ == LinkState::Dropped) return;
    state_ = state;
    if (state == LinkState::Dropped) stopped();
    if (onState) onState(state, why); // the owner may destroy this link here
}

// The experimenter's end

ExperimenterLink::ExperimenterLink(QString code, TlsIdentity identity, int silenceMs)
    : QtStationLink(LinkState::Listening), code_(std::move(code)), identity_(std::move(identity)),
      fingerprint_(identity_.certificate.digest(QCryptographicHash::Sha256)),
      silenceMs_(silenceMs) {
    QSslConfiguration c = tlsConfiguration();
    // The certificate whose SHA-256 digest is fingerprint_. The participant computes the same
    // digest from what it is shown, and both ends hand it to their pairing. The digest is taken
    // from the identity_ member, which is declared before fingerprint_ and so is already filled.
    c.setLocalCertificate(identity_.certificate);
    c.setPrivateKey(identity_.key);
    // No certificate is asked of the participant; it has to prove the code instead.
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(c);
    server_.setMaxPendingConnections(4);
    server_.setHandshakeTimeout(5000); // a TLS handshake left hanging holds nothing for long
    // QSslServer announces a connection after its TLS handshake, so takeConnections() gets sockets
    // that are already encrypted.
    connect(&server_, &QSslServer::pendingConnectionAvailable, this,
            &ExperimenterLink::takeConnections);
}

ExperimenterLink::~ExperimenterLink() = default;

// An empty address means every address of the machine on the default port. A given one must be a
// literal IP address, as setAddress() resolves no names: "lab-pc:5100" is refused here, though
// ParticipantLink can connect to it.
bool ExperimenterLink::listen(const QString& address, QString* why) {
    QHostAddress host = QHostAddress::Any;
    quint16 port = kDefaultStationPort;
    if (!address.isEmpty()) {
        QString name;
        if (!splitStationAddress(address, &name, &port) || !host.setAddress(name)) {
            *why = say(QT_TRANSLATE_NOOP(
                           "esp::StationLink",
                           "'%1' is not an address and port of this machine (ADDRESS:PORT)"))
                       .arg(address);
            return false;
        }
    }
    bool listening = server_.listen(host, port);
    // With no address given, a taken default port is no failure: port 0 lets the system pick a
    // free one. An address that was asked for is not replaced.
    if (!listening && address.isEmpty()) listening = server_.listen(host, 0);
    if (!listening) {
        *why =
            say(QT_TRANSLATE_NOOP("esp::StationLink", "cannot listen on %1: %2"))
                .arg(address.isEmpty() ? say(QT_TRANSLATE_NOOP("esp::StationLink", "this machine"))
                                       : address,
                     server_.errorString());
        return false;
    }
    // The port is read back from the server, since after the fallback it differs from the one
    // requested.
    address_ = QStringLiteral("%1:%2").arg(shownHost(host)).arg(server_.serverPort());
    return true;
}

void ExperimenterLink::takeConnections() {
    // One signal may find several connections waiting, so the queue is emptied.
    while (server_.hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection());
        if (!socket) continue;
        // One participant at a time: while a pairing runs the state is still Listening, so
        // connection_ must be tested as well. Latecomers are told which of the two cases they met.
        if (state_ != LinkState::Listening || connection_) {
            LinkConnection::refuse(
                socket, fingerprint_,
                state_ == LinkState::Listening
                    ? say(QT_TRANSLATE_NOOP("esp::StationLink",
                                            "it is pairing with another participant"))
                    : say(QT_TRANSLATE_NOOP("esp::StationLink",
                                            "it is paired with another participant")));
            continue;
        }
        auto* c =
            new LinkConnection(PairingSide::Experimenter, socket, fingerprint_, code_, silenceMs_);
        // The callbacks must be in place before start(), or an early report would be lost.
        adopt(c);
        c->start();
    }
}

// Clearing connection_ lets takeConnections() accept the next participant. Whether the code was
// tested must be read before that.
void ExperimenterLink::pairingFailed(const QString& why) {
    // A connection that never offered a share (a port scan, noise) tested
    // no code and is not counted.
    const bool tested = connection_ && connection_->codeTested();
    if (connection_) connection_->deleteLater(); // it is ending; we are inside its report
    connection_ = nullptr;
    // The state is still Listening, so the station goes on waiting and the owner hears nothing.
    if (!tested) return;
    const QString what =
        say(QT_TRANSLATE_NOOP("esp::StationLink",
                              "a participant's station did not prove the code (%1)"))
            .arg(why);
    // With a limit of 3, the first and second failures report Listening again with the reason, and
    // the third drops the link.
    if (++failures_ < kMaxFailedPairings) return report(LinkState::Listening, what);
    report(
        LinkState::Dropped,
        say(QT_TRANSLATE_NOOP(
                "esp::StationLink",
                "%1; after %2 failed pairings this station stops: start it again for a new code"))
            .arg(what)
            .arg(kMaxFailedPairings));
}

// The participant's end

ParticipantLink::ParticipantLink(QString code, int silenceMs)
    : QtStationLink(LinkState::Connecting), code_(std::move(code)), silenceMs_(silenceMs) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        // The verdict waits for one more turn of the event loop, so that a handshake finishing at
        // the same moment can be handled first and set connection_.
        QTimer::singleShot(0, this, [this] {
            if (connection_) return; // TLS came up meanwhile; the pairing has its own clock
            report(LinkState::Dropped,
                   say(QT_TRANSLATE_NOOP("esp::StationLink", "no answer from %1")).arg(address_));
        });
    });
}

// A socket that never reached TLS is let go, not deleted, in case this end
// is destroyed from inside one of its reports.
ParticipantLink::~ParticipantLink() {
    // Signals are cut before abort(), so that no handler runs on a half-destroyed link. Without a
    // parent the socket outlives this object until deleteLater() takes effect.
    if (socket_ && !connection_) {
        socket_->disconnect();
        socket_->setParent(nullptr);
        socket_->abort();
        socket_->deleteLater();
    }
}

// True means only that the attempt has begun; its outcome arrives later through onState. The
// address may be a host name here.
bool ParticipantLink::connectTo(const QString& address, QString* why) {
    QString host;
    quint16 port = 0;
    if (!splitStationAddress(address, &host, &port) || port == 0) {
        *why = say(QT_TRANSLATE_NOOP(
                       "esp::StationLink",
                       "'%1' is not the experimenter's station's address and port (ADDRESS:PORT)"))
                   .arg(address);
        return false;
    }
    address_ = address;
    socket_ = new QSslSocket(this);
    QSslConfiguration c = tlsConfiguration();
    // The certificate is taken for what the pairing proves of it, not for a
    // signature nobody made.
    c.setPeerVerifyMode(QSslSocket::QueryPeer);
    // QueryPeer still asks for the certificate, which encrypted() needs for the fingerprint, but
    // accepts one that is self-signed.
    socket_->setSslConfiguration(c);
    connect(socket_, &QSslSocket::sslErrors, socket_,
            [s = socket_.data()](const QList<QSslError>&) { s->ignoreSslErrors(); });
    connect(socket_, &QSslSocket::encrypted, this, &ParticipantLink::encrypted);
    connect(socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // Once a connection has been adopted, socket errors are its business.
        if (connection_ || !socket_) return;
        const QString error = socket_->errorString();
        report(
            LinkState::Dropped,
            say(QT_TRANSLATE_NOOP("esp::StationLink", "cannot reach %1: %2")).arg(address_, error));
    });
    // This clock covers name lookup, connecting and the TLS handshake; encrypted() stops it.
    timeout_.start(kPairingTimeoutMs);
    socket_->connectToHostEncrypted(host, port);
    return true;
}

void ParticipantLink::encrypted() {
    timeout_.stop();
    QSslSocket* s = socket_;
    if (state_ == LinkState::Dropped) return s->abort(); // too late: the owner was told
    const QByteArray fingerprint = s->peerCertificate().digest(QCryptographicHash::Sha256);
    // Takes this object off the socket's signals before LinkConnection gets the socket, so that
    // errors are not handled twice.
    s->disconnect(this);
    if (fingerprint.isEmpty())
        return report(LinkState::Dropped,
                      say(QT_TRANSLATE_NOOP("esp::StationLink",
                                            "the experimenter's station showed no certificate")));
    auto* c = new LinkConnection(PairingSide::Participant, s, fingerprint, code_, silenceMs_);
    adopt(c);
    c->start();
}

// There is no second try at this end: one failed pairing ends the link, whereas the experimenter's
// end goes back to listening.
void ParticipantLink::pairingFailed(const QString& why) {
    report(LinkState::Dropped, why);
}

// What can be told at once comes back as null with the reason; later failures go through onState.
// The role is looked at last, as both ends need TLS and a code.
std::unique_ptr<StationLink> startStationLink(const LinkRequest& request, QString* why) {
    if (!QSslSocket::supportsSsl()) {
        *why = say(QT_TRANSLATE_NOOP(
            "esp::StationLink", "this machine's Qt has no TLS (the OpenSSL backend is missing)"));
        return nullptr;
    }
    const QString code = plainPairingCode(request.code);
    if (code.isEmpty()) {
        *why = say(QT_TRANSLATE_NOOP("esp::StationLink", "no pairing code was given"));
        return nullptr;
    }
    if (request.role == StationRole::Participant) {
        auto link = std::make_unique<ParticipantLink>(code, request.silenceMs);
        if (!link->connectTo(request.address, why)) return nullptr;
        return link;
    }
    // Made anew at each start of an experimenter's end; a participant needs none.
    TlsIdentity identity = freshTlsIdentity();
    if (identity.isNull()) {
        *why = say(QT_TRANSLATE_NOOP("esp::StationLink",
                                     "no TLS key could be made for this station (OpenSSL failed)"));
        return nullptr;
    }
    auto link = std::make_unique<ExperimenterLink>(code, std::move(identity), request.silenceMs);
    if (!link->listen(request.address, why)) return nullptr;
    return link;
}

} // namespace esp
