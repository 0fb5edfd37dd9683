// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ends of the station link on Qt Network: the experimenter's end
// listens with a QSslServer under a fresh self-signed certificate and pairs
// with the first participant that proves the code; the participant's end
// connects with a QSslSocket and takes the certificate only through the
// pairing. Built into the network module (esp_station.so) only.
#include "platform/stationlink.h"
#include "ui/linkconnection.h"
#include "ui/tlsidentity.h"

#include <QSslServer>

namespace esp {

// After this many pairings that fail once a code was tested (a wrong code,
// a peer gone before it proved the code), the experimenter's end stops:
// someone may be guessing.
inline constexpr int kMaxFailedPairings = 3;
// The port the experimenter's end takes when it is given none (if free).
inline constexpr quint16 kDefaultStationPort = 5100;

// The common part: state, reports, the connection once TLS is up.
class QtStationLink : public QObject, public StationLink {
public:
    void send(const QByteArray& message) override;
    void close() override;
    LinkState state() const override { return state_; }
    QString address() const override { return address_; }
    QString fingerprintWords() const override;
    // For tests: the connection of this end, once its TLS is up.
    LinkConnection* connection() const { return connection_; }

protected:
    explicit QtStationLink(LinkState initial) : state_(initial) {}
    void adopt(LinkConnection* connection);
    void report(LinkState state, const QString& why);
    virtual void pairingFailed(const QString& why) = 0;
    // The end is Dropped: whatever still listens stops.
    virtual void stopped() {}

    LinkState state_;
    QString address_;
    QPointer<LinkConnection> connection_;
};

class ExperimenterLink : public QtStationLink {
public:
    ExperimenterLink(QString code, TlsIdentity identity, int silenceMs);
    // False with `why` when the address cannot be listened on.
    bool listen(const QString& address, QString* why);
    ~ExperimenterLink() override;

private:
    void takeConnections();
    void pairingFailed(const QString& why) override;
    void stopped() override { server_.close(); }

    QString code_;
    TlsIdentity identity_;
    QByteArray fingerprint_;
    QSslServer server_;
    int failures_ = 0;
    int silenceMs_;
};

class ParticipantLink : public QtStationLink {
public:
    ParticipantLink(QString code, int silenceMs);
    // False with `why` when the address is not one to connect to.
    bool connectTo(const QString& address, QString* why);
    ~ParticipantLink() override;

private:
    void encrypted();
    void pairingFailed(const QString& why) override;

    QString code_;
    int silenceMs_;
    QPointer<QSslSocket> socket_;
    QTimer timeout_;
};

// Splits "ADDRESS:PORT" ("192.0.2.4:5100", "[::1]:5100", "lab-pc:5100");
// false when it is not that shape or the port is out of range.
bool splitStationAddress(const QString& text, QString* host, quint16* port);

// Starts the end the request asks for; null with `why` when it cannot.
std::unique_ptr<StationLink> startStationLink(const LinkRequest& request, QString* why);

} // namespace esp
