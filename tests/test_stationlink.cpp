// SPDX-License-Identifier: GPL-3.0-or-later
// The station link over real TLS on 127.0.0.1: two ends pair with the right
// code and show the same words; a wrong code, a second participant and
// frames replayed or forged inside the TLS connection are refused; a link
// closed or a peer killed is Dropped on the other end.
#include "testmain.h"
#include "ui/qtstationlink.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSslServer>

#include <csignal>

using namespace esp;

namespace {

// One end and what it reported.
struct End {
    std::unique_ptr<StationLink> link;
    QList<QByteArray> got;
    QString why;
    void watch() {
        link->onMessage = [this](const QByteArray& m) { got << m; };
        link->onState = [this](LinkState, const QString& w) {
            if (!w.isEmpty()) why = w;
        };
    }
    LinkState state() const { return link ? link->state() : LinkState::Dropped; }
};

End startEnd(StationRole role, const QString& address, const QString& code, int silenceMs = 6000) {
    End e;
    QString why;
    e.link = startStationLink({role, address, code, silenceMs}, &why);
    if (e.link)
        e.watch();
    else
        e.why = why;
    return e;
}

End experimenter(const QString& code = QStringLiteral("314159")) {
    return startEnd(StationRole::Experimenter, QStringLiteral("127.0.0.1:0"), code);
}

End participant(const End& to, const QString& code = QStringLiteral("314159")) {
    return startEnd(StationRole::Participant, to.link->address(), code);
}

LinkConnection* connectionOf(const End& e) {
    return static_cast<QtStationLink*>(e.link.get())->connection();
}

} // namespace

class TestStationLink : public QObject {
    Q_OBJECT
private slots:
    void pairsWithTheRightCodeAndCarriesMessages();
    void wrongCodeIsRefused();
    void experimenterStopsAfterRepeatedWrongCodes();
    void strayConnectionsTestNoCode();
    void secondParticipantIsRefused();
    void relayInBetweenIsRefused();
    void framesForgedInsideTlsAreRefused_data();
    void framesForgedInsideTlsAreRefused();
    void closingDropsTheOtherEnd_data();
    void closingDropsTheOtherEnd();
    void killedPeerDropsTheOtherEnd();
    void silentPeerDropsTheOtherEnd();
    void ownerMayDestroyTheLinkInsideItsReports();
    void badAddressesAreRefused_data();
    void badAddressesAreRefused();
};

void TestStationLink::pairsWithTheRightCodeAndCarriesMessages() {
    End e = experimenter();
    QVERIFY2(e.link, qPrintable(e.why));
    QCOMPARE(e.state(), LinkState::Listening);
    QVERIFY(e.link->address().startsWith(QLatin1String("127.0.0.1:")));
    End p = participant(e, QStringLiteral("314 159")); // typed with a blank
    QCOMPARE(p.state(), LinkState::Connecting);
    QVERIFY(p.link->fingerprintWords().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(p.state(), LinkState::Paired, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 10000);
    QCOMPARE(e.link->fingerprintWords().split(QLatin1Char(' ')).size(), 4);
    QCOMPARE(p.link->fingerprintWords(), e.link->fingerprintWords());

    const QList<QByteArray> toE{"item 1", QByteArray(), QByteArray(int(kMaxPayload), 'x')};
    for (const QByteArray& m : toE)
        p.link->send(m);
    e.link->send("commitment");
    QTRY_COMPARE_WITH_TIMEOUT(e.got.size(), toE.size(), 10000);
    QCOMPARE(e.got, toE);
    QTRY_COMPARE_WITH_TIMEOUT(p.got, QList<QByteArray>{"commitment"}, 10000);
    QCOMPARE(p.state(), LinkState::Paired);
}

void TestStationLink::wrongCodeIsRefused() {
    End e = experimenter();
    End p = participant(e, QStringLiteral("314158"));
    QTRY_COMPARE_WITH_TIMEOUT(p.state(), LinkState::Dropped, 10000);
    QVERIFY2(p.why.contains(QLatin1String("code")), qPrintable(p.why));
    // The experimenter's end hears of it and goes on waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!e.why.isEmpty(), 10000);
    QCOMPARE(e.state(), LinkState::Listening);
    QVERIFY(e.link->fingerprintWords().isEmpty());
    End right = participant(e);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 10000);
}

void TestStationLink::experimenterStopsAfterRepeatedWrongCodes() {
    End e = experimenter();
    for (int i = 0; i < kMaxFailedPairings; ++i) {
        End p = participant(e, QStringLiteral("000000"));
        QTRY_COMPARE_WITH_TIMEOUT(p.state(), LinkState::Dropped, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!e.why.isEmpty(), 10000);
        e.why.clear();
        if (i + 1 < kMaxFailedPairings) QCOMPARE(e.state(), LinkState::Listening);
    }
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Dropped, 10000);
    End late = participant(e); // the right code, too late
    QTRY_COMPARE_WITH_TIMEOUT(late.state(), LinkState::Dropped, 10000);
}

// Connections that never offer a share (noise, a TLS client that says
// nothing and leaves) use up none of the experimenter's failed pairings.
void TestStationLink::strayConnectionsTestNoCode() {
    End e = experimenter();
    const quint16 port = quint16(e.link->address().section(QLatin1Char(':'), -1).toUInt());
    for (int i = 0; i < kMaxFailedPairings + 1; ++i) {
        QSslSocket stray;
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        stray.setSslConfiguration(c);
        stray.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        QTRY_VERIFY_WITH_TIMEOUT(stray.isEncrypted(), 10000);
        if (i % 2)
            stray.write(QByteArray(40, '\x01')); // a frame header of nonsense
        else
            stray.disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(stray.state(), QAbstractSocket::UnconnectedState, 10000);
    }
    QCOMPARE(e.state(), LinkState::Listening);
    End p = participant(e);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 10000);
}

void TestStationLink::secondParticipantIsRefused() {
    End e = experimenter();
    End p = participant(e);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 10000);
    End third = participant(e); // knows the code, but the station is taken
    QTRY_COMPARE_WITH_TIMEOUT(third.state(), LinkState::Dropped, 10000);
    QVERIFY2(third.why.contains(QLatin1String("another participant")), qPrintable(third.why));
    p.link->send("still here");
    QTRY_COMPARE_WITH_TIMEOUT(e.got, QList<QByteArray>{"still here"}, 10000);
    QCOMPARE(p.state(), LinkState::Paired);
}

namespace {

// Frames read from one TLS socket and written to another, each re-tagged
// under the other connection's handshake key, as a station in between
// would do with pairing frames; what it cannot read it leaves.
struct Pipe {
    QByteArray buffer, fromKey, toKey;
    quint64 next = 0;
    void pass(QSslSocket* from, QSslSocket* to) {
        buffer += from->readAll();
        for (FrameRead r = decodeFrame(buffer, fromKey, next); r.fault == FrameFault::None;
             r = decodeFrame(buffer, fromKey, next)) {
            buffer.remove(0, r.used);
            ++next;
            to->write(encodeFrame(r.frame, toKey));
        }
    }
};

} // namespace

// A station in between with a certificate of its own, relaying the pairing
// between the participant and the experimenter, who both use the right
// code: the participant's end sees the proof does not fit its TLS session.
void TestStationLink::relayInBetweenIsRefused() {
    End e = experimenter();
    const quint16 port = quint16(e.link->address().section(QLatin1Char(':'), -1).toUInt());
    const TlsIdentity own = freshTlsIdentity();
    QSslServer relay;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(own.certificate);
    c.setPrivateKey(own.key);
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    relay.setSslConfiguration(c);
    QVERIFY(relay.listen(QHostAddress::LocalHost, 0));
    QSslSocket up;
    QSslConfiguration uc = QSslConfiguration::defaultConfiguration();
    uc.setPeerVerifyMode(QSslSocket::QueryPeer);
    up.setSslConfiguration(uc);
    connect(&up, &QSslSocket::sslErrors, &up, [&] { up.ignoreSslErrors(); });
    up.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    QTRY_VERIFY_WITH_TIMEOUT(up.isEncrypted(), 10000);
    const QByteArray upKey = handshakeKey(up.peerCertificate().digest(QCryptographicHash::Sha256));
    const QByteArray downKey = handshakeKey(own.certificate.digest(QCryptographicHash::Sha256));
    Pipe toExperimenter{{}, downKey, upKey}, toParticipant{{}, upKey, downKey};
    QSslSocket* down = nullptr;
    connect(&relay, &QSslServer::pendingConnectionAvailable, this, [&] {
        down = qobject_cast<QSslSocket*>(relay.nextPendingConnection());
        connect(down, &QIODevice::readyRead, this, [&] { toExperimenter.pass(down, &up); });
    });
    connect(&up, &QIODevice::readyRead, this, [&] {
        if (down) toParticipant.pass(&up, down);
    });
    End p =
        startEnd(StationRole::Participant, QStringLiteral("127.0.0.1:%1").arg(relay.serverPort()),
                 QStringLiteral("314159"));
    QTRY_COMPARE_WITH_TIMEOUT(p.state(), LinkState::Dropped, 10000);
    QVERIFY2(p.why.contains(QLatin1String("in between")), qPrintable(p.why));
    QCOMPARE(toParticipant.next, quint64(1)); // the experimenter's proof did reach it
    QVERIFY(e.state() != LinkState::Paired);
}

void TestStationLink::framesForgedInsideTlsAreRefused_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("replayed") << "replay"
                              << "a second time";
    QTest::newRow("another session's key") << "foreign"
                                           << "altered";
    QTest::newRow("oversized") << "oversized"
                               << "longer";
    QTest::newRow("noise") << "noise"
                           << "version";
}

void TestStationLink::framesForgedInsideTlsAreRefused() {
    QFETCH(QString, how);
    QFETCH(QString, reason);
    End e = experimenter();
    End p = participant(e);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 10000);
    LinkConnection* wire = connectionOf(p);
    QByteArray last;
    quint64 sent = 1; // the participant's Hello and Confirm went first
    wire->onWire = [&](const QByteArray& f) {
        last = f;
        ++sent;
    };
    p.link->send("guess 1");
    QTRY_COMPARE_WITH_TIMEOUT(e.got.size(), 1, 10000);
    QByteArray bad;
    if (how == QLatin1String("replay")) bad = last;
    if (how == QLatin1String("foreign"))
        bad = encodeFrame({FrameKind::Message, sent + 1, "guess 2"}, QByteArray(32, 'z'));
    if (how == QLatin1String("oversized")) bad = last.left(10) + QByteArray("\x7f\xff\xff\xff", 4);
    if (how == QLatin1String("noise")) bad = QByteArray(64, '\x55');
    wire->writeRaw(bad);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Dropped, 10000);
    QVERIFY2(e.why.contains(reason), qPrintable(e.why));
    QCOMPARE(e.got.size(), 1); // nothing of the bad frame was delivered
    QTRY_COMPARE_WITH_TIMEOUT(p.state(), LinkState::Dropped, 10000);
}

void TestStationLink::closingDropsTheOtherEnd_data() {
    QTest::addColumn<bool>("experimenterCloses");
    QTest::newRow("experimenter closes") << true;
    QTest::newRow("participant closes") << false;
}

void TestStationLink::closingDropsTheOtherEnd() {
    QFETCH(bool, experimenterCloses);
    End e = experimenter();
    End p = participant(e);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(p.state(), LinkState::Paired, 10000);
    End& closing = experimenterCloses ? e : p;
    End& other = experimenterCloses ? p : e;
    closing.link->send("last words");
    closing.link->close();
    QCOMPARE(closing.state(), LinkState::Dropped);
    closing.link.reset(); // destroyed at once: what was queued still goes
    QTRY_COMPARE_WITH_TIMEOUT(other.state(), LinkState::Dropped, 10000);
    QCOMPARE(other.got, QList<QByteArray>{"last words"});
    QVERIFY2(other.why.contains(QLatin1String("closed")), qPrintable(other.why));
}

void TestStationLink::killedPeerDropsTheOtherEnd() {
    End e = experimenter(QStringLiteral("271828"));
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--participant"), e.link->address(), QStringLiteral("271828")});
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(e.got.size() >= 3, 10000); // it streams messages
    peer.kill();
    QVERIFY(peer.waitForFinished(10000));
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Dropped, 10000);
    QVERIFY2(e.why.contains(QLatin1String("lost")), qPrintable(e.why));
}

// A peer that stops without a word (its process frozen, its socket still
// open) is Dropped once it has been silent too long; an idle link whose
// ends are both there stays up on their beats.
void TestStationLink::silentPeerDropsTheOtherEnd() {
    End idleE = startEnd(StationRole::Experimenter, QStringLiteral("127.0.0.1:0"),
                         QStringLiteral("1"), 300);
    End idleP = startEnd(StationRole::Participant, idleE.link->address(), QStringLiteral("1"), 300);
    QTRY_COMPARE_WITH_TIMEOUT(idleE.state(), LinkState::Paired, 10000);
    QTest::qWait(1200); // four silences long, nothing sent by the owners
    QCOMPARE(idleE.state(), LinkState::Paired);
    QCOMPARE(idleP.state(), LinkState::Paired);

    End e = startEnd(StationRole::Experimenter, QStringLiteral("127.0.0.1:0"),
                     QStringLiteral("271828"), 600);
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--participant"), e.link->address(), QStringLiteral("271828")});
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(e.got.size() >= 3, 10000);
    ::kill(pid_t(peer.processId()), SIGSTOP);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Dropped, 10000);
    QVERIFY2(e.why.contains(QLatin1String("heard")), qPrintable(e.why));
    peer.kill();
    QVERIFY(peer.waitForFinished(10000));
}

// The owner ends a station by destroying its link from inside a report: a
// message with more behind it in the same read, and the Dropped of a wrong code.
void TestStationLink::ownerMayDestroyTheLinkInsideItsReports() {
    End e = experimenter();
    End p = participant(e);
    QTRY_COMPARE_WITH_TIMEOUT(e.state(), LinkState::Paired, 10000);
    int got = 0;
    e.link->onMessage = [&](const QByteArray&) {
        ++got;
        e.link.reset();
    };
    for (int i = 0; i < 5; ++i)
        p.link->send("burst");
    QTRY_COMPARE_WITH_TIMEOUT(p.state(), LinkState::Dropped, 10000);
    QCOMPARE(got, 1);

    End e2 = experimenter();
    End wrong = participant(e2, QStringLiteral("999999"));
    bool dropped = false;
    wrong.link->onState = [&](LinkState s, const QString&) {
        dropped = s == LinkState::Dropped;
        wrong.link.reset();
    };
    QTRY_VERIFY_WITH_TIMEOUT(dropped, 10000);
    QVERIFY(!wrong.link);
    QTRY_VERIFY_WITH_TIMEOUT(!e2.why.isEmpty(), 10000); // its experimenter heard of it
}

void TestStationLink::badAddressesAreRefused_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("address");
    const int ex = int(StationRole::Experimenter), pa = int(StationRole::Participant);
    QTest::newRow("no port") << pa << "127.0.0.1";
    QTest::newRow("port too big") << pa << "127.0.0.1:70000";
    QTest::newRow("port zero") << pa << "127.0.0.1:0";
    QTest::newRow("IPv6 without brackets") << pa << "::1:5100";
    QTest::newRow("empty") << pa << "";
    QTest::newRow("not an address of this machine") << ex << "lab-pc:5100";
    QTest::newRow("not a number") << ex << "127.0.0.1:http";
}

void TestStationLink::badAddressesAreRefused() {
    QFETCH(int, role);
    QFETCH(QString, address);
    End e = startEnd(StationRole(role), address, QStringLiteral("123456"));
    QVERIFY(!e.link);
    QVERIFY2(e.why.contains(QLatin1String("ADDRESS:PORT")), qPrintable(e.why));
}

// Run as `--participant ADDRESS CODE`: a participant's station that pairs
// and then sends a message every 20 ms until it is killed.
static int runParticipant(const QString& address, const QString& code) {
    QString why;
    auto link = startStationLink({StationRole::Participant, address, code}, &why);
    if (!link) return 2;
    QTimer tick;
    int n = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] { link->send(QByteArray::number(n++)); });
    link->onState = [&](LinkState s, const QString&) {
        if (s == LinkState::Paired) tick.start(20);
        if (s == LinkState::Dropped) QCoreApplication::exit(1);
    };
    QTimer::singleShot(30000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

int main(int argc, char** argv) {
    esp::test::prepareTestEnvironment();
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--participant")
        return runParticipant(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestStationLink tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_stationlink.moc"
