// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the program as a station pair over an in-process link: the
// experimenter's draws and keeps the targets, the participant's takes the
// guesses and holds no target before its guess is stored on the other side.
#include "results/logformat.h"
#include "results/verifier.h"
#include "stationpair.h"
#include "testmain.h"

#include <QtTest>

using namespace esp;
using namespace esp::test;

namespace {

Verification verified(const QStringList& lines) {
    return verifyLog(lines.join("\n").toUtf8() + "\n", std::nullopt);
}

QStringList linesOf(const QStringList& log, const QString& kind, const QString& setId) {
    QStringList out;
    for (const QString& l : log)
        if (l.startsWith(kind + " set=" + setId + " ")) out << l;
    return out;
}

// A line without its chain hash (the two logs chain differently).
QString unchained(const QString& line) {
    return line.section(QLatin1Char(' '), 0, -2);
}

} // namespace

class StationsTest : public QObject {
    Q_OBJECT
private slots:
    // A covered telepathy set of 5 over the pair: each item takes its
    // response only once the experimenter's commitment is in the
    // participant's log, the participant holds no target before its reveal,
    // the sender window shows each target, and both logs verify and agree.
    void aTelepathySetIsPlayedOverThePair_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("letters") << int(LETTERS)
                                 << QStringList{"A\r01\r", "B\r02\r", "C\r03\r", "D\r04\r",
                                                "E\r05\r"};
        QTest::newRow("numbers") << int(NUMBERS)
                                 << QStringList{"7\r01\r", "42\r02\r", "9\r03\r", "10\r04\r",
                                                "99\r05\r"};
        QTest::newRow("symbols") << int(SYMBOLS)
                                 << QStringList{"1\r01\r", "5\r02\r", "12\r03\r", "3\r04\r",
                                                "8\r05\r"};
    }
    void aTelepathySetIsPlayedOverThePair() {
        QFETCH(int, type);
        QFETCH(QStringList, answers);
        StationPair pair;
        Program& p = pair.p.p();
        Program& e = pair.e.p();
        p.settings.gGuessMode = GuessMode::Telepathy;
        SelectTest(p, std::int16_t(type));
        QVERIFY(!p.takesResponses()); // its commitment is not here yet
        for (const QString& keys : answers) {
            pair.settle();
            const int item = p.run.gItemNo;
            QVERIFY2(p.takesResponses(), qPrintable(QString::number(item)));
            QVERIFY(pair.pLog().last().startsWith(
                QStringLiteral("commit set=%1 item=%2 ").arg(p.seal.setId).arg(item)));
            // The participant's copy has no target of this item or after it.
            for (int i = item; i <= p.run.gItemsPerSet; ++i) {
                const ItemRecord& rec = p.run.record(p.run.gSetNo, i);
                QCOMPARE(rec.Target, 0);
                QCOMPARE(rec.TargetColour, std::int16_t(0));
            }
            QCOMPARE(p.run.item.gTarget, 0);
            QCOMPARE(e.senderShown, item);
            QVERIFY(e.frmSender && e.frmSender->stage.visible);
            typeKeys(respondingWindow(p), keys);
        }
        pair.settle();
        QVERIFY(!p.run.gNewTargets); // the review pass, with the targets revealed
        for (int guard = 0; guard < 20 && p.itemRunning; ++guard)
            typeKeys(respondingWindow(p), QStringLiteral(" "));
        QVERIFY(p.frmScore.loaded);
        QVERIFY2(p.frmScore.stage.caption.endsWith(" - telepathy"),
                 qPrintable(p.frmScore.stage.caption));
        pair.settle();

        const QString id = p.seal.setId;
        QCOMPARE(e.seal.setId, id);
        for (int i = 1; i <= 5; ++i) {
            const ItemRecord& mine = p.run.record(p.run.gSetNo, i);
            const ItemRecord& theirs = e.run.record(e.run.gSetNo, i);
            QCOMPARE(mine.Target, theirs.Target);
            QCOMPARE(mine.TargetColour, theirs.TargetColour);
            QCOMPARE(mine.Response, theirs.Response);
        }
        const QStringList eLog = pair.eLog(), pLog = pair.pLog();
        for (const QStringList* log : {&eLog, &pLog}) {
            const Verification v = verified(*log);
            QVERIFY2(v.holds(), qPrintable(v.failure));
            QCOMPARE(v.lastSet->verdict, QStringLiteral("sealed"));
            QCOMPARE(v.lastSet->mode, GuessMode::Telepathy);
        }
        for (const char* kind : {"commit", "guess", "reveal"}) {
            const QStringList a = linesOf(eLog, kind, id), b = linesOf(pLog, kind, id);
            QCOMPARE(a.size(), 5);
            QCOMPARE(b.size(), 5);
            for (int i = 0; i < 5; ++i) {
                // The guess's response time is each side's own.
                const QRegularExpression rt(QStringLiteral(" rt_ms=[0-9]+"));
                QCOMPARE(unchained(a[i]).remove(rt), unchained(b[i]).remove(rt));
            }
        }
        // Each log carries the other's seal of the set.
        const QStringList ePeer = linesOf(eLog, "peer", id), pPeer = linesOf(pLog, "peer", id);
        QCOMPARE(ePeer.size(), 1);
        QCOMPARE(pPeer.size(), 1);
        const QStringList eSummary = linesOf(eLog, "summary", id);
        const QStringList pSummary = linesOf(pLog, "summary", id);
        QCOMPARE(eSummary.size(), 1);
        QCOMPARE(pSummary.size(), 1);
        QVERIFY(pPeer[0].contains("seal=" + QString::fromLatin1(chainHash(eSummary[0]))));
        QVERIFY(ePeer[0].contains("seal=" + QString::fromLatin1(chainHash(pSummary[0]))));
        QVERIFY(eLog[1].contains(" station=experimenter"));
    }

    // Precognition on a pair: the experimenter's station draws each target
    // only once that item's guess is on its own disk, the participant's
    // copy draws nothing and holds no target before its reveal, and both
    // logs verify with the set in precognition.
    void aPrecognitionSetDrawsEachTargetAfterItsGuessIsOnTheExperimentersDisk() {
        StationPair pair;
        Program& p = pair.p.p();
        Program& e = pair.e.p();
        p.settings.gGuessMode = GuessMode::Precognition;
        QStringList faults;
        int experimenterDraws = 0;
        pair.e.random.onDraw = [&] {
            if (!e.seal.active || e.seal.revealed) return;
            ++experimenterDraws;
            const int i = e.run.gItemNo;
            const QString head = QStringLiteral("guess set=%1 item=%2 ").arg(e.seal.setId).arg(i);
            const QStringList lines = pair.eLog();
            if (std::none_of(lines.begin(), lines.end(),
                             [&](const QString& l) { return l.startsWith(head); }))
                faults << QStringLiteral("item %1 drawn before its guess is on disk").arg(i);
        };
        pair.p.random.onDraw = [&] {
            if (p.itemRunning && p.run.gNewTargets)
                faults
                    << QStringLiteral("the participant's copy drew at item %1").arg(p.run.gItemNo);
        };
        SelectTest(p, SYMBOLS);
        for (const QString& keys :
             QStringList{"1\r01\r", "5\r02\r", "12\r03\r", "3\r04\r", "8\r05\r"}) {
            pair.settle();
            const int item = p.run.gItemNo;
            QVERIFY2(p.takesResponses(), qPrintable(QString::number(item)));
            for (int i = item; i <= p.run.gItemsPerSet; ++i)
                QCOMPARE(p.run.record(p.run.gSetNo, i).Target, 0);
            typeKeys(respondingWindow(p), keys);
        }
        pair.settle();
        pair.e.random.onDraw = nullptr;
        pair.p.random.onDraw = nullptr;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QVERIFY(experimenterDraws >= 5);
        QVERIFY(!e.frmSender || !e.frmSender->stage.visible); // no sender in precognition
        for (int guard = 0; guard < 20 && p.itemRunning; ++guard)
            typeKeys(respondingWindow(p), QStringLiteral(" "));
        pair.settle();
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(p.run.record(p.run.gSetNo, i).Target, e.run.record(e.run.gSetNo, i).Target);
        for (const QStringList& log : {pair.eLog(), pair.pLog()}) {
            const Verification v = verified(log);
            QVERIFY2(v.holds(), qPrintable(v.failure));
            QCOMPARE(v.lastSet->verdict, QStringLiteral("sealed"));
            QCOMPARE(v.lastSet->mode, GuessMode::Precognition);
        }
    }

    // A fault mid-set (the link cut, a message repeated, one forged): both
    // sides mark the set interrupted and their logs verify, the participant
    // is told once, and once paired again the next set is played whole.
    void aFaultMidSetInterruptsBothSidesAndTheNextSetIsPlayed_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("link cut") << "cut";
        QTest::newRow("commitment repeated") << "duplicate";
        QTest::newRow("forged payload") << "forge";
    }
    void aFaultMidSetInterruptsBothSidesAndTheNextSetIsPlayed() {
        QFETCH(QString, fault);
        StationPair pair;
        Program& p = pair.p.p();
        Program& e = pair.e.p();
        p.settings.gGuessMode = GuessMode::Telepathy;
        SelectTest(p, LETTERS);
        const QStringList keys{"A\r01\r", "B\r02\r", "C\r03\r", "D\r04\r", "E\r05\r"};
        for (int i = 0; i < 2; ++i) {
            pair.settle();
            typeKeys(respondingWindow(p), keys[i]);
        }
        if (fault == "cut") { // once the second guess is in (one in flight is lost with the link)
            pair.settle();
            pair.link.cut();
        }
        if (fault == "duplicate") pair.link.duplicateNext(StationRole::Experimenter);
        if (fault == "forge") pair.link.inject(StationRole::Participant, "{\"esp-station\":1}");
        pair.settle();
        QVERIFY(!p.itemRunning);
        QCOMPARE(int(pair.p.dialogs.messages.size()), 1);
        for (const QStringList& log : {pair.eLog(), pair.pLog()}) {
            const Verification v = verified(log);
            QVERIFY2(v.holds(), qPrintable(v.failure));
            QVERIFY2(v.lastSet->verdict.startsWith("interrupted at item 3, 2 answered"),
                     qPrintable(v.lastSet->verdict));
        }
        QVERIFY(!e.frmSender->stage.visible);

        if (fault == "cut") { // paired again, as the two would do
            pair.link.reset();
            pair.start(pair.e, StationRole::Experimenter);
            pair.start(pair.p, StationRole::Participant);
        }
        pair.settle();
        SelectTest(p, LETTERS);
        for (const QString& k : keys) {
            pair.settle();
            QVERIFY(p.takesResponses());
            typeKeys(respondingWindow(p), k);
        }
        pair.settle();
        for (int guard = 0; guard < 20 && p.itemRunning; ++guard)
            typeKeys(respondingWindow(p), QStringLiteral(" "));
        pair.settle();
        QCOMPARE(e.seal.setId, p.seal.setId);
        for (const QStringList& log : {pair.eLog(), pair.pLog()}) {
            const Verification v = verified(log);
            QVERIFY2(v.holds(), qPrintable(v.failure));
            QCOMPARE(v.setCount, 2);
            QCOMPARE(v.lastSet->verdict, QStringLiteral("sealed"));
        }
        QCOMPARE(int(pair.p.dialogs.messages.size()), 1);
    }
};

ESP_TEST_GUI_MAIN(StationsTest)
#include "test_stations.moc"
