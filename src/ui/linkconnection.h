// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One TLS connection between the two stations, after its TLS handshake:
// the pairing by code (linkpairing), then whole messages in frames
// (platform/linkframe). Any frame refused, the connection lost or the
// pairing not done in time ends it with a reason; nothing here waits.
#include "platform/linkframe.h"
#include "ui/linkpairing.h"

#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

#include <functional>
#include <memory>

namespace esp {

// How long a connection may take from its TLS handshake to paired.
inline constexpr int kPairingTimeoutMs = 15000;
// What may wait in the socket for a peer that does not read.
inline constexpr qint64 kMaxQueued = 8 * 1024 * 1024;

class LinkConnection : public QObject {
public:
    // Takes the socket (encrypted already); `fingerprint` is the SHA-256 of
    // the experimenter's certificate, as both ends saw it in TLS.
    LinkConnection(PairingSide side, QSslSocket* socket, QByteArray fingerprint, QString code,
                   int silenceMs);
    ~LinkConnection() override;

    // The participant's end speaks first; the experimenter's waits.
    void start();
    bool isPaired() const { return paired_; }
    // Whether a code was tested on this connection: the experimenter's end
    // answered a participant's share with its proof.
    bool codeTested() const { return keyed_; }
    QString words() const { return words_; }
    // Seals and queues one message; a message too long for a frame, or a
    // peer that stopped reading, ends the connection (reported later).
    void send(const QByteArray& message);
    // Says goodbye with a reason and lets the socket go once it is sent.
    void close(const QString& why);
    // Turns away a second participant on a socket this end never paired.
    static void refuse(QSslSocket* socket, QByteArrayView fingerprint, const QString& why);

    std::function<void()> onPaired;
    std::function<void(const QByteArray&)> onMessage;
    // `pairing` says whether it ended before the pairing was done.
    std::function<void(const QString& why, bool pairing)> onEnded;

    // For tests: every frame as it goes on the wire, and raw bytes written
    // past the framing, as a broken or hostile peer would.
    std::function<void(const QByteArray&)> onWire;
    void writeRaw(const QByteArray& bytes);

private:
    void readFrames();
    bool take(const LinkFrame& frame); // false: the connection ended
    bool takeHello(const QByteArray& payload);
    bool takeConfirm(const QByteArray& payload);
    void write(FrameKind kind, const QByteArray& payload);
    void end(const QString& why);
    void endLater(const QString& why);
    void letSocketGo();
    void nowPaired();

    PairingSide side_;
    QPointer<QSslSocket> socket_;
    QByteArray fingerprint_;
    QString code_;
    FrameChannel channel_;
    std::unique_ptr<PairingShare> share_;
    QByteArray nonce_;
    PairingKeys keys_;
    bool sentHello_ = false, keyed_ = false, paired_ = false, ended_ = false;
    QString words_;
    QTimer pairingTimer_;
    QTimer beat_, silence_; // once paired: our beats, and the peer's silence
};

} // namespace esp
