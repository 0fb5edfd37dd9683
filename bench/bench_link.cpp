// SPDX-License-Identifier: GPL-3.0-or-later
// The station link's round trip: a message sent by the participant's end,
// echoed by the experimenter's, received back (TLS, pairing done, frames
// sealed and checked), against the floor of the same echo over a plain TCP
// socket, in the same run and in turns. Both ends in one process on
// 127.0.0.1 by default; bench/link_netns.sh runs the two ends in two
// network namespaces with a delay between them:
//   bench_link [ROUNDS]                    both ends here, on loopback
//   bench_link --serve ADDRESS PORT        the echoing ends (link on PORT, TCP on PORT+1)
//   bench_link --ping ADDRESS PORT ROUNDS  the sending ends
#include "ui/qtstationlink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace esp;

namespace {

const QString kCode = QStringLiteral("246810");
const QByteArray kMessage(64, 'm'); // about a commitment's size

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// Runs the event loop until `done` or 10 s; false on the timeout.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// The experimenter's end echoing every message, and a TCP server echoing
// every 64 bytes.
struct Echo {
    std::unique_ptr<StationLink> link;
    QTcpServer tcp;
    bool start(const QString& host, quint16 port) {
        QString why;
        link = startStationLink(
            {StationRole::Experimenter, QStringLiteral("%1:%2").arg(host).arg(port), kCode}, &why);
        if (!link) {
            fprintf(stderr, "bench_link: %s\n", qPrintable(why));
            return false;
        }
        link->onMessage = [this](const QByteArray& m) { link->send(m); };
        QObject::connect(&tcp, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = tcp.nextPendingConnection();
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            QObject::connect(s, &QIODevice::readyRead, s, [s] {
                while (s->bytesAvailable() >= kMessage.size())
                    s->write(s->read(kMessage.size()));
            });
        });
        return tcp.listen(QHostAddress(host), port ? port + 1 : 0);
    }
};

// The sending ends; each round trip in microseconds.
struct Ping {
    std::unique_ptr<StationLink> link;
    QTcpSocket tcp;
    int back = 0;
    bool start(const QString& host, quint16 linkPort, quint16 tcpPort) {
        QString why;
        link = startStationLink(
            {StationRole::Participant, QStringLiteral("%1:%2").arg(host).arg(linkPort), kCode},
            &why);
        if (!link) return false;
        link->onMessage = [this](const QByteArray&) { ++back; };
        tcp.connectToHost(host, tcpPort);
        tcp.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return waitFor([this] {
            return link->state() == LinkState::Paired &&
                   tcp.state() == QAbstractSocket::ConnectedState;
        });
    }
    double linkTrip() {
        QElapsedTimer t;
        t.start();
        const int want = back + 1;
        link->send(kMessage);
        if (!waitFor([&] { return back >= want || link->state() != LinkState::Paired; })) return -1;
        return double(t.nsecsElapsed()) / 1000.0;
    }
    double tcpTrip() {
        QElapsedTimer t;
        t.start();
        tcp.write(kMessage);
        if (!waitFor([&] { return tcp.bytesAvailable() >= kMessage.size(); })) return -1;
        tcp.read(kMessage.size());
        return double(t.nsecsElapsed()) / 1000.0;
    }
};

int measure(Ping& ping, int rounds) {
    std::vector<double> link, tcp;
    for (int i = 0; i < rounds + 50; ++i) { // in turns; the first 50 warm up
        const double a = ping.linkTrip(), b = ping.tcpTrip();
        if (a < 0 || b < 0) {
            fprintf(stderr, "bench_link: a round trip did not come back\n");
            return 1;
        }
        if (i >= 50) {
            link.push_back(a);
            tcp.push_back(b);
        }
    }
    const double l50 = percentile(link, 0.5), l99 = percentile(link, 0.99);
    const double t50 = percentile(tcp, 0.5), t99 = percentile(tcp, 0.99);
    printf("round trip of a %d-byte message, n = %d\n", int(kMessage.size()), rounds);
    printf("  station link (TLS, frames)  p50 %8.1f us  p99 %8.1f us\n", l50, l99);
    printf("  floor: plain TCP socket     p50 %8.1f us  p99 %8.1f us\n", t50, t99);
    printf("  ratio                       p50 %8.2f     p99 %8.2f\n", l50 / t50, l99 / t99);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--serve")) {
        Echo echo;
        if (!echo.start(args[1], quint16(args[2].toUInt()))) return 1;
        return app.exec();
    }
    if (args.size() == 4 && args[0] == QLatin1String("--ping")) {
        Ping ping;
        const quint16 port = quint16(args[2].toUInt());
        if (!ping.start(args[1], port, port + 1)) return 1;
        return measure(ping, args[3].toInt());
    }
    const int rounds = args.isEmpty() ? 2000 : args[0].toInt();
    Echo echo;
    Ping ping;
    // What the window thread spends starting the experimenter's end (a
    // fresh key and certificate, the listener), then the time to pair.
    QElapsedTimer t;
    t.start();
    if (!echo.start(QStringLiteral("127.0.0.1"), 0)) return 1;
    const double startMs = double(t.nsecsElapsed()) / 1e6;
    const quint16 linkPort = quint16(echo.link->address().section(QLatin1Char(':'), -1).toUInt());
    t.restart();
    if (!ping.start(QStringLiteral("127.0.0.1"), linkPort, echo.tcp.serverPort())) return 1;
    const double pairMs = double(t.nsecsElapsed()) / 1e6;
    printf("both ends in one process on 127.0.0.1\n");
    printf("experimenter's end started in %.2f ms; TLS and pairing done in %.2f ms\n", startMs,
           pairMs);
    return measure(ping, rounds);
}
