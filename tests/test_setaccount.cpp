// SPDX-License-Identifier: GPL-3.0-or-later
// Every started set is accounted for: a set whose live pass ended is written
// however its review pass is left, an exited set is logged with the items it
// answered, and while a set runs no window offers the main menu's entries
// (nor does another copy's esp --history open one).
#include "core/mainwindow.h"
#include "core/plandeclare.h"
#include "core/summary.h"
#include "headlessrun.h"
#include "results/recordfile.h"
#include "results/report.h"
#include "results/trials.h"
#include "results/verifier.h"
#include "sealrun.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

const QStringList kAnswers{"A\r01\r", "B\r02\r", "C\r03\r"};

// A Letters plan of 20 sets with no stopping points.
PlanRequest lettersPlan() {
    PlanRequest r;
    r.testType = LETTERS;
    r.sets = 20;
    return r;
}

// A program on the doubles in its own folder, covered, Letters A-E.
struct Run {
    QTemporaryDir dir;
    TestProgram t{dir.path()};
    Run() { startCovered(t); }
    Program& p() { return t.p(); }
    QByteArray file(const QString& name) const {
        return readFile(dir.filePath(name), 1 << 24).value_or(QByteArray());
    }
    QByteArray log() const { return file(QStringLiteral("ESP_USER.log")); }
    QByteArray dat() const { return file(QStringLiteral("ESP_USER.dat")); }
    // Plays the live pass of a set and `reviewKeys` items of its review pass.
    void toReview(int reviewKeys = 0) {
        SelectTest(p(), LETTERS);
        for (const QString& keys : kAnswers) {
            t.scheduler.advance(900);
            typeKeys(respondingWindow(p()), keys);
        }
        for (int i = 0; i < reviewKeys; ++i)
            typeKeys(respondingWindow(p()), QStringLiteral(" "));
    }
    // The review pass played to its end: the summary window opens.
    void toSummary() {
        toReview();
        for (int guard = 0; guard < 10 && p().itemRunning; ++guard)
            typeKeys(respondingWindow(p()), QStringLiteral(" "));
    }
};

// The names of the top-level entries a window's menu bar shows.
QStringList offered(const StageModel& stage) {
    QStringList names;
    for (const MenuEntry& e : stage.menu)
        if (e.visible) names << e.name;
    return names;
}

} // namespace

class SetAccountTest : public QObject {
    Q_OBJECT
private slots:
    // Leaving the review pass writes the record file, the report, the trials
    // file and the log's summary as the summary window would have, without
    // opening it; the log's summary says how the set was left.
    void leavingTheReviewPassWritesTheSet_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("reviewKeys");
        QTest::addColumn<QString>("word");
        QTest::newRow("Next Set at the first item") << "mnuNextSet" << 0 << "next-set";
        QTest::newRow("Main Menu at the last item") << "mnuMM" << 2 << "main-menu";
        QTest::newRow("window closed at the second item") << "close" << 1 << "quit";
    }
    void leavingTheReviewPassWritesTheSet() {
        QFETCH(QString, entry);
        QFETCH(int, reviewKeys);
        QFETCH(QString, word);
        Run shown; // the same set, its summary shown
        shown.toSummary();
        QVERIFY(shown.p().frmScore.loaded);
        Run left;
        left.toReview(reviewKeys);
        QVERIFY(left.p().itemRunning && !left.p().run.gNewTargets);
        if (entry == "close")
            left.p().frmESP.stage.onClose();
        else
            chooseMenu(left.p().frmESP.stage, entry);
        QVERIFY(!left.p().frmScore.loaded);
        QVERIFY(!left.p().frmScore.stage.visible);
        QVERIFY(left.t.dialogs.messages.empty());

        for (const char* name : {"ESP_USER.dat", "ESP_USER.txt", "ESP_USER-trials.csv"})
            QCOMPARE(left.file(QString::fromLatin1(name)), shown.file(QString::fromLatin1(name)));
        QCOMPARE(left.dat().count("\r\n"), 1 + 3);
        // The log differs in the summary line's word alone.
        QStringList want = splitLogText(shown.log(), nullptr);
        const QStringList got = splitLogText(left.log(), nullptr);
        QVERIFY(want.last().startsWith("summary "));
        want.last().insert(want.last().lastIndexOf(' '), " left=" + word);
        QStringList wantLines = rechained(want);
        if (entry == "mnuNextSet") { // the next set has begun: its first lines follow
            QVERIFY(left.p().itemRunning && left.p().run.gNewTargets);
            QCOMPARE(int(left.p().run.gSetNo), 2);
            QCOMPARE(got.mid(0, wantLines.size()), wantLines);
        } else {
            QCOMPARE(got, wantLines);
        }
        const Verification v = verifyLog(left.log(), left.dat());
        QVERIFY2(v.holds(), qPrintable(v.failure));
        QCOMPARE(v.sets[0].recordFirst, 2);
        if (entry == "close") QCOMPARE(left.t.host.endRequests, 1);
        if (entry == "mnuMM") QVERIFY(left.p().frmESP.Picture2.visible);
    }

    // A set whose summary has been shown is not written again by leaving a
    // later review pass (View Set, or the Summary entry in the review).
    void aSetIsWrittenOnceByLeaving() {
        Run r;
        r.toSummary();
        chooseMenu(r.p().frmScore.stage, "SmnuViewSet");
        QVERIFY(r.p().itemRunning && !r.p().run.gNewTargets);
        const QByteArray dat = r.dat(), log = r.log();
        chooseMenu(r.p().frmESP.stage, "mnuMM");
        QCOMPARE(r.dat(), dat);
        QCOMPARE(r.log(), log);

        Run s;
        s.toReview(1);
        chooseMenu(s.p().frmESP.stage, "mnuScoring");
        QVERIFY(s.p().frmScore.loaded);
        const QByteArray once = s.dat();
        QCOMPARE(once.count("\r\n"), 1 + 3);
        chooseMenu(s.p().frmScore.stage, "SmnuMM");
        QCOMPARE(s.dat(), once);
    }

    // Exit Set, from the cover or from the main window behind it, logs the
    // items answered; the set is not written to the record file.
    void exitSetLogsTheItemsAnswered_data() {
        QTest::addColumn<bool>("fromMain");
        QTest::addColumn<int>("answered");
        QTest::newRow("cover, none answered") << false << 0;
        QTest::newRow("cover, two answered") << false << 2;
        QTest::newRow("main window, one answered") << true << 1;
    }
    void exitSetLogsTheItemsAnswered() {
        QFETCH(bool, fromMain);
        QFETCH(int, answered);
        Run r;
        Program& p = r.p();
        SelectTest(p, LETTERS);
        for (int i = 0; i < answered; ++i)
            typeKeys(respondingWindow(p), kAnswers[i]);
        if (fromMain) {
            p.frmCover.stage.onDeactivate(); // minimised, the main window in front
            chooseMenu(p.frmESP.stage, "mnuExitSet");
        } else {
            chooseMenu(p.frmCover.stage, "CmnuExitSet");
        }
        QVERIFY(!p.itemRunning);
        QVERIFY(!p.frmCover.stage.visible);
        QCOMPARE(int(p.run.gSetNo), 0);
        QVERIFY(offered(p.frmESP.stage).contains("mnuLetters"));
        const QStringList exits = logLines(p).filter(QRegularExpression("^exit "));
        QCOMPARE(exits.size(), 1);
        QVERIFY2(exits[0].contains(QStringLiteral(" item=%1 by=exit-set answered=%2 ")
                                       .arg(answered + 1)
                                       .arg(answered)),
                 qPrintable(exits[0]));
        QVERIFY(r.dat().isEmpty());
        QVERIFY(verifyLog(r.log(), std::nullopt).holds());
    }

    // A set played with the cover off is practice: outside the open plan
    // (its caption says so, its set line names no plan), named by the
    // verifier, and in rows of its own in History and the report, apart
    // from the covered set of the same test and range.
    void anUncoveredSetIsPractice() {
        Run r;
        Program& p = r.p();
        QCOMPARE(declarePlan(p.sealContext(), lettersPlan()), QString());
        r.toSummary();
        chooseMenu(p.frmScore.stage, "SmnuMM");
        p.settings.gCoverOn = 0;
        SelectTest(p, LETTERS);
        QVERIFY2(p.frmESP.stage.caption.contains("Outside the plan"),
                 qPrintable(p.frmESP.stage.caption));
        for (const QString& keys : kAnswers)
            typeKeys(p.frmESP.stage, keys);
        for (int guard = 0; guard < 10 && p.itemRunning; ++guard)
            typeKeys(p.frmESP.stage, QStringLiteral(" "));
        QVERIFY(p.frmScore.loaded);

        const QStringList sets = logLines(p).filter(QRegularExpression("^set "));
        QCOMPARE(sets.size(), 2);
        QVERIFY(sets[0].contains(" cover=1 ") && sets[0].contains(" plan="));
        QVERIFY(sets[1].contains(" cover=0 ") && !sets[1].contains(" plan="));
        const Verification v = verifyLog(r.log(), r.dat());
        QVERIFY2(v.holds(), qPrintable(v.failure));
        QCOMPARE(v.sets[0].cover, Cover::Covered);
        QVERIFY2(v.sets[1].verdict.endsWith("practice: cover off"), qPrintable(v.sets[1].verdict));
        QCOMPARE(v.practice.count, 1);
        QCOMPARE(v.plans[0].setsDone, 1);

        const History h = readRecordFile(r.dir.filePath("ESP_USER.dat"), "ESP_USER");
        QCOMPARE(h.practiceSets, 1);
        std::map<Cover, long> letterItems;
        for (const ChanceRow& row : h.rows)
            if (row.category == LetterMatch) letterItems[row.cover] += row.items;
        QCOMPARE(letterItems, (std::map<Cover, long>{{Cover::Covered, 3}, {Cover::Uncovered, 3}}));
        const HeadlessResult report =
            runAction(CommandLine::Action::Report, {r.dir.filePath("ESP_USER.dat")});
        const QStringList letterRows = rowsWith(report.out, ",letter,");
        QCOMPARE(letterRows.size(), 2); // the planned covered set, the practice set
        QVERIFY2(letterRows[0].endsWith(",covered"), qPrintable(letterRows[0]));
        QVERIFY2(letterRows[1].contains(",,clairvoyance,") && letterRows[1].endsWith(",uncovered"),
                 qPrintable(letterRows[1]));
    }

    // A plan counts a set of it left by Exit Set as a whole set, its
    // unanswered items misses, so leaving a set that goes badly buys nothing.
    void anExitedPlanSetCountsAsMisses() {
        Run r;
        Program& p = r.p();
        QCOMPARE(declarePlan(p.sealContext(), lettersPlan()), QString());
        SelectTest(p, LETTERS);
        QVERIFY2(p.frmCover.stage.caption.contains("Plan: set 1 of 20"),
                 qPrintable(p.frmCover.stage.caption));
        typeKeys(respondingWindow(p), kAnswers[0]);
        chooseMenu(p.frmCover.stage, "CmnuExitSet");
        RefreshPlan(p.sealContext());
        QVERIFY(p.plan);
        QCOMPARE(p.plan->setsDone, 1);
        QCOMPARE(p.plan->items, 3L);
        SelectTest(p, LETTERS);
        QVERIFY2(p.frmCover.stage.caption.contains("Plan: set 2 of 20"),
                 qPrintable(p.frmCover.stage.caption));
    }

    // A plan set cut off by a crash counts once the next set begins: the
    // program holds that next set to the plan as the verifier will, so a
    // plan that the cut set completes takes no more sets, and the log holds.
    void aPlanSetCutOffByACrashCountsForTheNextSet() {
        QTemporaryDir dir;
        {
            TestProgram t(dir.path());
            startCovered(t);
            PlanRequest one = lettersPlan();
            one.sets = 1;
            QCOMPARE(declarePlan(t.p().sealContext(), one), QString());
            SelectTest(t.p(), LETTERS);
            QVERIFY(t.p().frmCover.stage.caption.contains("Plan: set 1 of 1"));
            typeKeys(respondingWindow(t.p()), kAnswers[0]);
        } // the program is gone mid-set: no exit, no reveal
        TestProgram again(dir.path());
        startCovered(again);
        SelectTest(again.p(), LETTERS);
        QVERIFY2(!again.p().frmCover.stage.caption.contains("Plan:"),
                 qPrintable(again.p().frmCover.stage.caption));
        const QStringList sets = logLines(again.p()).filter(QRegularExpression("^set "));
        QCOMPARE(sets.size(), 2);
        QVERIFY(sets[0].contains(" plan=") && !sets[1].contains(" plan="));
        const Verification v =
            verifyLog(*readFile(dir.filePath("ESP_USER.log"), 1 << 24), std::nullopt);
        QVERIFY2(v.holds(), qPrintable(v.failure));
        QCOMPARE(v.plans[0].setsDone, 1);
        QCOMPARE(v.plans[0].stop, PlanStop::AllSets);
    }

    // While a set runs, neither the main window (behind the cover, or on its
    // own) nor the cover offers an entry of the main menu: no second set can
    // start inside the first.
    void aRunningSetOffersNoMainMenuEntry_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("cover");
        QTest::newRow("letters covered") << int(LETTERS) << true;
        QTest::newRow("letters uncovered") << int(LETTERS) << false;
        QTest::newRow("symbols covered") << int(SYMBOLS) << true;
        QTest::newRow("events covered") << int(EVENTS) << true;
    }
    void aRunningSetOffersNoMainMenuEntry() {
        QFETCH(int, type);
        QFETCH(bool, cover);
        Run r;
        Program& p = r.p();
        p.settings.gCoverOn = cover ? 1 : 0;
        QCOMPARE(historyRefusal(p), QString()); // another copy's --history opens now
        SelectTest(p, std::int16_t(type));
        QVERIFY(p.itemRunning);
        QVERIFY(!historyRefusal(p).isEmpty()); // ... and not while a set runs
        p.frmCover.stage.onDeactivate();       // the cover minimised
        QCOMPARE(offered(p.frmESP.stage), (QStringList{"mnuExitSet", "mnuTime"}));
        QCOMPARE(offered(p.frmCover.stage), (QStringList{"CmnuExitSet"}));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 chooseMenu(p.frmESP.stage, QStringLiteral("mnuLetters")));
        QCOMPARE(int(p.run.gSetNo), 1);
        if (type != LETTERS) return;
        typeKeys(respondingWindow(p), kAnswers.join(QString()));
        QVERIFY(p.itemRunning && !p.run.gNewTargets);
        QCOMPARE(offered(p.frmESP.stage),
                 (QStringList{"mnuNextSet", "mnuScoring", "mnuMM", "mnuTime"}));
        QVERIFY(!historyRefusal(p).isEmpty());
        chooseMenu(p.frmESP.stage, "mnuMM");
        QCOMPARE(historyRefusal(p), QString());
    }
};

ESP_TEST_GUI_MAIN(SetAccountTest)
#include "test_setaccount.moc"
