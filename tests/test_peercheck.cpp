// SPDX-License-Identifier: GPL-3.0-or-later
// esp --verify A.log --peer B.log over the logs of sets played by a station
// pair, as they were written and as a forger or a fault would leave them.
#include "core/commandline.h"
#include "core/headless.h"
#include "results/logformat.h"
#include "stationpair.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace esp;
using namespace esp::test;

namespace {

const QStringList kKeys{"A\r01\r", "B\r02\r", "C\r03\r", "D\r04\r", "E\r05\r"};

// A covered Letters telepathy set of 5 over the pair; with `cutAfter` the
// link is cut once that many guesses are in, and the two paired again.
void playPairSet(StationPair& pair, int cutAfter = 0) {
    Program& p = pair.p.p();
    if (p.frmScore.loaded)
        chooseMenu(p.frmScore.stage, "SmnuNextSet"); // from the last set's summary
    else
        SelectTest(p, LETTERS);
    for (int i = 0; i < kKeys.size(); ++i) {
        pair.settle();
        if (cutAfter > 0 && i == cutAfter) {
            pair.link.cut();
            pair.settle();
            pair.link.reset();
            pair.start(pair.e, StationRole::Experimenter);
            pair.start(pair.p, StationRole::Participant);
            pair.settle();
            return;
        }
        QVERIFY(p.takesResponses());
        typeKeys(respondingWindow(p), kKeys[i]);
    }
    pair.settle();
    for (int guard = 0; guard < 20 && p.itemRunning; ++guard)
        typeKeys(respondingWindow(p), QStringLiteral(" "));
    pair.settle();
}

LogLine parsed(const QString& line) {
    const auto l = parseLogLine(line);
    return l ? *l : LogLine{};
}

QString setIdOf(const QStringList& log, int number) {
    int n = 0;
    for (const QString& l : log)
        if (l.startsWith(QLatin1String("set ")) && ++n == number)
            return parsed(l).value(QStringLiteral("id"));
    return {};
}

int lineOf(const QStringList& log, const QString& prefix) {
    for (int i = 0; i < log.size(); ++i)
        if (log[i].startsWith(prefix)) return i;
    return -1;
}

// Sets one field of a line (a value that needs no encoding), keeping the
// others in their order.
QString withField(const QString& line, const QString& key, const QString& value) {
    QStringList words = line.split(QLatin1Char(' '));
    for (QString& w : words)
        if (w.startsWith(key + QLatin1Char('='))) w = key + QLatin1Char('=') + value;
    return words.join(QLatin1Char(' '));
}

struct Edited {
    QStringList first, second; // the logs as given, in that order
    QString says;              // what the verdict names
};

// The guess of an item of set 1 that missed changed to another miss, and
// the chain recomputed: the participant's log holds on its own.
Edited guessChanged(const QStringList& e, QStringList p) {
    const QString id = setIdOf(p, 1);
    for (int item = 1; item <= 5; ++item) {
        const QString at = QStringLiteral(" set=%1 item=%2 ").arg(id).arg(item);
        const int g = lineOf(p, "guess" + at), r = lineOf(p, "reveal" + at);
        const QString guess = parsed(p[g]).value("image"), target = parsed(p[r]).value("image");
        if (guess == target) continue;
        QString other;
        for (const QString c : {"A", "B", "C", "D", "E"})
            if (c != guess && c != target) other = c;
        p[g] = withField(p[g], "image", other);
        return {e, rechained(p),
                QStringLiteral("set 1 (%1) item %2, guess image: experimenter's log %3, "
                               "participant's log %4")
                    .arg(id)
                    .arg(item)
                    .arg(guess, other)};
    }
    return {e, p, "no item missed"};
}

// The second set, played whole, left out of the participant's log.
Edited setMissing(const QStringList& e, const QStringList& p) {
    const QString id = setIdOf(p, 2);
    return {e, p.mid(0, lineOf(p, "set id=" + id + " ")),
            QStringLiteral("set 2 (%1), set id: experimenter's log %1, participant's log (none)")
                .arg(id)};
}

Edited peerSealWrong(const QStringList& e, QStringList p) {
    const QString id = setIdOf(p, 1);
    const int at = lineOf(p, "peer set=" + id + " ");
    p[at] = withField(p[at], "seal", QString(64, QLatin1Char('a')));
    const QString summary = e[lineOf(e, "summary set=" + id + " ")];
    return {e, rechained(p),
            QStringLiteral(
                "set 1 (%1), participant's peer seal: experimenter's log %2, participant's log %3")
                .arg(id, QString::fromLatin1(chainHash(summary)), QString(64, QLatin1Char('a')))};
}

// The participant's second set cut after its second guess and marked
// interrupted, where the experimenter's went on to its end.
Edited interruptedOnOneSide(const QStringList& e, const QStringList& p) {
    const QString id = setIdOf(p, 2);
    QStringList cut = p.mid(0, lineOf(p, "guess set=" + id + " item=2 ") + 1);
    cut << formatLogLine("exit",
                         {{"set", id}, {"item", "3"}, {"by", "interrupted"}, {"answered", "2"}},
                         QByteArray(64, '0'));
    return {e, rechained(cut),
            QStringLiteral("set 2 (%1), end: experimenter's log ended with its summary, "
                           "participant's log interrupted at item 3")
                .arg(id)};
}

// A third set the participant's station opened and gave up before any
// guess (the link was down as it began), which the experimenter's never
// heard of.
Edited givenUpAlone(const QStringList& e, const QStringList& p) {
    const QString id = QStringLiteral("19960312T140533Z-ffffffff");
    QStringList more = p;
    more << withField(p[lineOf(p, "set id=" + setIdOf(p, 2) + " ")], "id", id)
         << formatLogLine("exit",
                          {{"set", id}, {"item", "1"}, {"by", "interrupted"}, {"answered", "0"}},
                          QByteArray(64, '0'));
    return {e, rechained(more), "pair: 1 sets in one log only, given up before any guess\n"};
}

} // namespace

class PeerCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Two sets played over the pair (the second cut mid-set where the row
    // says so), the logs edited as the row says, then held against each other.
    void thePairsLogsAreHeldAgainstEachOther_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("eachHolds"); // each log verifies on its own
        QTest::newRow("as written") << "none" << 0
                                    << "pair: 2 sets agree, 0 of them interrupted; 2 with both "
                                       "seals crossed\nthe two logs agree\n"
                                    << true;
        QTest::newRow("participant's log first") << "swapped" << 0 << "pair: 2 sets agree" << true;
        QTest::newRow("a guess changed, chain recomputed") << "guess" << 1 << "" << true;
        QTest::newRow("a set missing on one side") << "missing" << 1 << "" << true;
        QTest::newRow("a peer seal wrong") << "peer" << 1 << "" << true;
        QTest::newRow("interrupted on one side, whole on the other")
            << "one-sided" << 1 << "" << true;
        QTest::newRow("interrupted on both")
            << "cut" << 0 << "pair: 2 sets agree, 1 of them interrupted; 1 with both seals crossed"
            << true;
        QTest::newRow("precognition, as written")
            << "precognition" << 0
            << "pair: 2 sets agree, 0 of them interrupted; 2 with both "
               "seals crossed\nthe two logs agree\n"
            << true;
        QTest::newRow("a set given up before any guess, in one log only")
            << "given up" << 0 << "" << true;
        QTest::newRow("two participant logs")
            << "two participants" << 2 << "are both logs of the participant's station" << false;
        QTest::newRow("a log of no pair") << "alone" << 2 << "is no log of a station pair" << false;
    }
    void thePairsLogsAreHeldAgainstEachOther() {
        QFETCH(QString, edit);
        QFETCH(int, exit);
        QFETCH(QString, says);
        QFETCH(bool, eachHolds);
        StationPair pair;
        pair.p.p().settings.gGuessMode =
            edit == "precognition" ? GuessMode::Precognition : GuessMode::Telepathy;
        playPairSet(pair);
        playPairSet(pair, edit == "cut" ? 2 : 0);
        const QStringList e = pair.eLog(), p = pair.pLog();
        QCOMPARE(setIdOf(e, 2), setIdOf(p, 2));

        Edited logs{e, p, says};
        if (edit == "swapped") logs = {p, e, says};
        if (edit == "guess") logs = guessChanged(e, p);
        if (edit == "missing") logs = setMissing(e, p);
        if (edit == "peer") logs = peerSealWrong(e, p);
        if (edit == "one-sided") logs = interruptedOnOneSide(e, p);
        if (edit == "given up") logs = givenUpAlone(e, p);
        if (edit == "two participants") logs = {p, p, says};
        if (edit == "alone") {
            QTemporaryDir dir;
            TestProgram solo(dir.path());
            startCovered(solo);
            playSet(solo, LETTERS, {"A\r01\r", "B\r02\r", "C\r03\r"});
            logs = {p, logLines(solo.p()), says};
        }

        QTemporaryDir dir;
        const QString first = dir.filePath("first.log"), second = dir.filePath("second.log");
        for (const auto& [path, lines] : {std::pair{first, logs.first}, {second, logs.second}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(joinedLines(lines));
        }
        const HeadlessResult r =
            runHeadless(parseCommandLine({"esp", "--verify", first, "--peer", second}));
        const QString said = r.out + r.err;
        QVERIFY2(said.contains(logs.says), qPrintable(said));
        QCOMPARE(int(r.exitCode), exit);
        // Each log is verified on its own first, the experimenter's first.
        QCOMPARE(r.out.count("everything holds\n"), eachHolds ? 2 : 0);
        if (eachHolds)
            QVERIFY2(r.out.startsWith(
                         "experimenter's station: " + (edit == "swapped" ? second : first) + "\n"),
                     qPrintable(r.out));
        if (exit == 1) QVERIFY(r.out.endsWith("\n") && r.out.contains("FAILED: pair: "));
    }

    // --peer goes with --verify and one log; a file that cannot be read is
    // a bad argument.
    void wrongCallsAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("without --verify") << QStringList{"--peer", "b.log"} << "--peer goes with";
        QTest::newRow("with a record file")
            << QStringList{"--verify", "a.log", "a.dat", "--peer", "b.log"} << "nothing else";
        QTest::newRow("with a seal")
            << QStringList{"--verify", "a.log", "--peer", "b.log", "--seal", "0123456789abcdef"}
            << "nothing else";
        QTest::newRow("no such file")
            << QStringList{"--verify", "/nonexistent/a.log", "--peer", "/nonexistent/b.log"}
            << "cannot read /nonexistent/a.log";
    }
    void wrongCallsAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const CommandLine cl = parseCommandLine(QStringList{"esp"} + args);
        const HeadlessResult r = cl.action == CommandLine::Action::Verify
                                     ? runHeadless(cl)
                                     : HeadlessResult{cl.out, cl.err, cl.exitCode};
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QCOMPARE(r.exitCode, ExitCode::Usage);
        QVERIFY(r.out.isEmpty());
    }
};

ESP_TEST_GUI_MAIN(PeerCheckTest)
#include "test_peercheck.moc"
