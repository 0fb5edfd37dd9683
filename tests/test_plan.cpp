// SPDX-License-Identifier: GPL-3.0-or-later
// A plan declared in advance: its stopping rule as a table, then a plan
// played on the doubles to its stopping point, its line sealed in the log and
// every edit of it caught by the verifier.
#include "core/headless.h"
#include "core/plandeclare.h"
#include "headlessrun.h"
#include "platform/fileio.h"
#include "results/history.h"
#include "results/planlog.h"
#include "results/verifier.h"
#include "sealrun.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// Plays one Letters set; every live answer is the target (a hit on the
// letter and the colour) or, with `hit` false, a letter beside it.
void playLetters(TestProgram& t, bool hit, QStringList* captions = nullptr) {
    // Selecting the test starts the set. The answers are read from the program's own records, so
    // hits and misses are certain whatever targets were drawn.
    Program& p = t.p();
    SelectTest(p, LETTERS);
    // The limit of 50 makes a program that never finishes fail in the checks instead of hanging
    // the run.
    for (int guard = 0; guard < 50 && p.itemRunning && p.run.gNewTargets; ++guard) {
        // Taken before the answer is typed, so the list gets one caption per live item, three for
        // a set of three.
        if (captions) *captions << p.frmCover.stage.caption;
        const ItemRecord& rec = p.run.record(p.run.gSetNo, p.run.gItemNo);
        QChar letter(rec.Target);
        // B for a target A and A for any other: a wrong letter that still lies in the range A-E.
        // The colour typed below is the target's in both cases, so a set played with hit false
        // misses on the letter alone.
        if (!hit) letter = QChar(rec.Target == 'A' ? 'B' : 'A');
        t.scheduler.advance(1000);
        typeKeys(respondingWindow(p),
                 QString(letter) + QStringLiteral("\r0%1\r").arg(rec.TargetColour));
    }
    // Once the set draws no new targets, the space bar steps through what remains until no item is
    // running.
    for (int guard = 0; guard < 50 && p.itemRunning; ++guard)
        typeKeys(respondingWindow(p), QStringLiteral(" "));
}

int planMessages(const TestProgram& t) {
    // Counted by title, as other dialogs may be recorded in the same list.
    int n = 0;
    for (const auto& m : t.dialogs.messages)
        if (m.title == QLatin1String("The plan is complete")) ++n;
    return n;
}

// The stopping points are passed as text, as a user would type them, because declarePlan does the
// parsing. An empty text means no such point.
PlanRequest lettersPlan(int sets, const QString& above, const QString& below, int every) {
    PlanRequest r;
    r.testType = LETTERS;
    r.sets = sets;
    r.stopAbove = above;
    r.stopBelow = below;
    r.every = every;
    return r;
}

// Gives the index of the first line at or after from that begins with start, or -1. Callers
// include the space after the word, so that plan does not match a longer word.
int lineOf(const QStringList& log, const QString& start, int from = 0) {
    for (int i = from; i < log.size(); ++i)
        if (log[i].startsWith(start)) return i;
    return -1;
}

} // namespace

class PlanTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data() {
        QTest::addColumn<double>("above");
        QTest::addColumn<double>("below");
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("done");
        QTest::addColumn<double>("bf");
        QTest::addColumn<int>("stop");
        using S = PlanStop;
        // A factor of 50 is past the upper point, but with no set played there is nothing to stop.
        QTest::newRow("nothing played") << 10.0 << 0.1 << 1 << 0 << 50.0 << int(S::Continue);
        QTest::newRow("between the points") << 10.0 << 0.1 << 1 << 3 << 2.0 << int(S::Continue);
        // Both points are inclusive: a factor of exactly 10 or exactly 0.1 stops the plan.
        QTest::newRow("crossing up") << 10.0 << 0.1 << 1 << 3 << 10.0 << int(S::Above);
        QTest::newRow("crossing down") << 10.0 << 0.1 << 1 << 3 << 0.1 << int(S::Below);
        // With every at 10 the factor counts after sets 10, 20 and so on. After set 9 even 40
        // changes nothing, while after set 20 it stops the plan.
        QTest::newRow("up, not looked at") << 10.0 << 0.1 << 10 << 9 << 40.0 << int(S::Continue);
        QTest::newRow("up, looked at") << 10.0 << 0.1 << 10 << 20 << 40.0 << int(S::Above);
        QTest::newRow("down, not looked at") << 10.0 << 0.1 << 10 << 11 << 0.01 << int(S::Continue);
        // A point of 0 means that none was declared. Taken as a number, it would be crossed by
        // every positive factor.
        QTest::newRow("no upper point") << 0.0 << 0.1 << 1 << 5 << 1e6 << int(S::Continue);
        QTest::newRow("no lower point") << 10.0 << 0.0 << 1 << 5 << 1e-6 << int(S::Continue);
        QTest::newRow("last set") << 10.0 << 0.1 << 10 << 100 << 2.0 << int(S::AllSets);
        // 100 is not a multiple of 7, so the factor of 40 is not looked at and the plan ends
        // because its sets are used up.
        QTest::newRow("last set, not a multiple of k")
            << 10.0 << 0.1 << 7 << 100 << 40.0 << int(S::AllSets);
        // Here the last set is also one that is looked at, and the crossing takes precedence over
        // the end of the sets.
        QTest::newRow("last set, crossing up") << 10.0 << 0.1 << 10 << 100 << 40.0 << int(S::Above);
    }
    void rule() {
        QFETCH(double, above);
        QFETCH(double, below);
        QFETCH(int, every);
        QFETCH(int, done);
        QFETCH(double, bf);
        QFETCH(int, stop);
        Plan plan;
        // The two rows with 100 sets done depend on this number.
        plan.sets = 100;
        plan.stopAbove = above;
        plan.stopBelow = below;
        plan.every = every;
        QCOMPARE(int(planRule(plan, done, bf)), stop);
    }

    void requestChecked_data() {
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("below");
        QTest::addColumn<int>("every");
        QTest::addColumn<bool>("ok");
        QTest::newRow("10 and 1/10") << "10"
                                     << "1/10" << 10 << true;
        QTest::newRow("0.1 written out") << "10"
                                         << "0.1" << 10 << true;
        QTest::newRow("no stopping points") << ""
                                            << "" << 1 << true;
        QTest::newRow("not a number") << "ten"
                                      << "" << 1 << false;
        QTest::newRow("divided by zero") << ""
                                         << "1/0" << 1 << false;
        QTest::newRow("upper point below 1") << "0.5"
                                             << "" << 1 << false;
        QTest::newRow("lower point above 1") << ""
                                             << "3" << 1 << false;
        QTest::newRow("looked at less often than the sets") << "10"
                                                            << "" << 101 << false;
        // The floors: 10 and 1/10 at the least.
        QTest::newRow("25 and 1/25") << "25"
                                     << "1/25" << 10 << true;
        QTest::newRow("upper point 3") << "3"
                                       << "1/10" << 10 << false;
        QTest::newRow("lower point 1/5") << "10"
                                         << "1/5" << 10 << false;
    }
    void requestChecked() {
        QFETCH(QString, above);
        QFETCH(QString, below);
        QFETCH(int, every);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        const QString problem =
            declarePlan(t.p().sealContext(), lettersPlan(100, above, below, every));
        QCOMPARE(problem.isEmpty(), ok);
        QCOMPARE(lineOf(logLines(t.p()), "plan ") >= 0, ok);
    }

    // Looked at first after ten sets, then every second: nine sets of hits
    // (factors far past 10 from the first set on) do not stop the plan, the
    // tenth does, with one message; the next set is outside the plan, and a
    // new plan cannot be declared while one is open.
    void stopsAtItsStoppingPoint() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        Program& p = t.p();
        coveredSettings(p);
        QCOMPARE(declarePlan(p.sealContext(), lettersPlan(20, "10", "1/10", 2)), QString());
        QVERIFY(!declarePlan(p.sealContext(), lettersPlan(30, "", "", 1))
                     .isEmpty()); // sealed: no change
        // A set of another range is played outside the plan, and says so.
        p.settings.gLetterRange = 1;
        QStringList otherRange;
        playLetters(t, false, &otherRange);
        QVERIFY2(otherRange[0].contains("Outside the plan"), qPrintable(otherRange[0]));
        QCOMPARE(p.plan->setsDone, 0);
        p.settings.gLetterRange = 0;
        QStringList captions;
        playLetters(t, true, &captions);
        QVERIFY(p.plan->bf10Above > 10);
        for (int set = 2; set <= 9; ++set)
            playLetters(t, true, &captions);
        QVERIFY(p.plan && p.plan->open());
        QCOMPARE(p.plan->setsDone, 9);
        QCOMPARE(planMessages(t), 0);
        playLetters(t, true, &captions);
        QCOMPARE(planMessages(t), 1);
        QVERIFY(p.plan && !p.plan->open());
        QCOMPARE(int(p.plan->stop), int(PlanStop::Above));
        QCOMPARE(p.plan->hits, 30L);
        QCOMPARE(p.plan->items, 30L);
        mnuScoring(p); // the summary again: no second message
        playLetters(t, false, &captions);
        QCOMPARE(planMessages(t), 1);
        QCOMPARE(captions.size(), 33);
        QVERIFY2(captions[0].contains("Plan: set 1 of 20"), qPrintable(captions[0]));
        QVERIFY2(captions[5].contains("Plan: set 2 of 20"), qPrintable(captions[5]));
        QVERIFY2(captions[29].contains("Plan: set 10 of 20"), qPrintable(captions[29]));
        QVERIFY2(!captions[30].contains("lan"), qPrintable(captions[30])); // the plan is over

        const QStringList log = logLines(p);
        const int planLine = lineOf(log, "plan ");
        QCOMPARE(planLine, 1); // right after the format line, before any set
        const QString id = parseLogLine(log[planLine])->value("id");
        int inPlan = 0, outside = 0;
        for (const QString& l : log)
            if (l.startsWith("set ")) (l.contains(" plan=" + id + " ") ? inPlan : outside)++;
        QCOMPARE(inPlan, 10);
        QCOMPARE(outside, 2);
        const Verification v = verifyLog(joinedLines(log), std::nullopt);
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(v.plans.size(), size_t(1));
        QVERIFY(verificationText(v).contains("10 of 20 sets  30 hits in 30  bf10_above"));
        QVERIFY(verificationText(v).contains("stopped at its upper point"));

        QVERIFY(planNoteText(sealedLogPath(p.folderForResults(), p.settings.gUserName))
                    .contains("10 of 20 sets, 30 hits in 30 items"));
        QVERIFY(planNoteText(sealedLogPath(p.folderForResults(), p.settings.gUserName))
                    .contains("stopped at its upper stopping point"));

        // History and the report: the plan's two sets apart from the third.
        QCOMPARE(letterItemsBy(dir.filePath("ESP_USER.dat"), &FigureRow::plan),
                 (std::map<QString, long>{{"", 6}, {id, 30}}));
        const HeadlessResult r =
            runAction(CommandLine::Action::Report, {dir.filePath("ESP_USER.dat")});
        QCOMPARE(int(r.exitCode), 0);
        const QStringList rows = r.out.split("\r\n", Qt::SkipEmptyParts);
        QVERIFY(rows[0].contains(",expected_given_bias,plan,mode,"));
        QVERIFY(rows[0].endsWith(",cover"));
        for (const QString& row : rowsWith(r.out, ",letter,"))
            QVERIFY2(row.endsWith(",covered"), qPrintable(row));
        const QStringList letterRows = rowsWith(r.out, ",letter,");
        QCOMPARE(letterRows.size(), 3); // A-E outside and under the plan, A-M outside
        QVERIFY2(letterRows[0].contains(",1,3,0,") && letterRows[0].contains(",,clairvoyance,"),
                 qPrintable(letterRows[0]));
        QVERIFY2(letterRows[1].contains(",10,30,30,") &&
                     letterRows[1].contains("," + id + ",clairvoyance,"),
                 qPrintable(letterRows[1]));
        QVERIFY2(letterRows[2].contains("[A-M]") && letterRows[2].contains(",,clairvoyance,"),
                 qPrintable(letterRows[2]));
    }

    // A plan that counts colour hits: its rule counts them at 1 in 8 (a set
    // of letters missed and colours hit is three hits of three), History
    // and the report show the colour row first as its primary outcome, and
    // a set without colours is outside it.
    void aColourPlanCountsColourHits() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        Program& p = t.p();
        PlanRequest r = lettersPlan(20, "", "", 1);
        r.primary = PlanOutcome::Colour;
        p.settings.gColourOn = 0;
        QVERIFY(declarePlan(p.sealContext(), r).contains("Colour on"));
        p.settings.gColourOn = 1;
        QCOMPARE(declarePlan(p.sealContext(), r), QString());
        playLetters(t, false);
        QCOMPARE(p.plan->setsDone, 1);
        QCOMPARE(p.plan->hits, 3L);
        QCOMPARE(p.plan->items, 3L);
        QVERIFY(std::fabs(p.plan->bf10Above - bayesFactorAbove(3, 3, 1.0 / 8)) < 1e-9);
        p.settings.gColourOn = 0;
        QStringList captions;
        playLetters(t, true, &captions);
        QVERIFY2(captions[0].contains("Outside the plan"), qPrintable(captions[0]));
        QCOMPARE(p.plan->setsDone, 1);
        const QString report =
            runAction(CommandLine::Action::Report, {dir.filePath("ESP_USER.dat")}).out;
        const QStringList rows = rowsWith(report, "," + p.plan->plan.id + ",");
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[0].contains(",colour,") && rows[1].contains(",letter,"),
                 qPrintable(rows.join('\n')));
        QCOMPARE(reportField(report, rows[0], "outcome"), QStringLiteral("primary"));
        QCOMPARE(reportField(report, rows[1], "outcome"), QStringLiteral("secondary"));
    }

    // A log and record file of the program before plans had floors (the copies
    // of the last such golden run): its plan of four sets, stopping at 10
    // looked at every second set, is one no plan may be now, yet the log
    // verifies as it did, and the plan's sets still count under it in
    // History and the report, with its outcome and prior as they were.
    void aPlanOfTheLastProgramStillCounts() {
        const QString folder = QStringLiteral(ESP_TEST_DATA "/plan-before-floors/");
        const HeadlessResult v =
            runAction(CommandLine::Action::Verify, {folder + "ALICE.log", folder + "ALICE.dat"});
        const QString got = QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")
                                .arg(int(v.exitCode))
                                .arg(v.out, v.err);
        QCOMPARE(got, QString::fromUtf8(*readFile(folder + "verify-ALICE.txt", 1 << 20)));
        const auto pr = lastPlanOfFile(folder + "ALICE.log");
        QVERIFY(pr);
        QVERIFY(!planFloorProblem(pr->plan).isEmpty());
        QCOMPARE(pr->plan.prior.kind, PriorKind::Uniform);
        QCOMPARE(planFirstLook(pr->plan), 2);
        QCOMPARE(int(pr->stop), int(PlanStop::Above));
        const History h = readRecordFile(folder + "ALICE.dat", QString());
        long planned = 0;
        for (const FigureRow& row : h.figureRows)
            if (row.plan == pr->plan.id) {
                planned += row.category == LetterMatch ? row.items : 0;
                QCOMPARE(int(outcomeRole(row)),
                         int(row.category == LetterMatch ? OutcomeRole::Primary
                                                         : OutcomeRole::Secondary));
                QCOMPARE(row.planPrior, QString("uniform"));
            }
        QCOMPARE(planned, 6L);
        const HeadlessResult r = runAction(CommandLine::Action::Report, {folder + "ALICE.dat"});
        const QStringList rows = rowsWith(r.out, "," + pr->plan.id + ",");
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[0].contains(",letter,") && rows[1].contains(",colour,"),
                 qPrintable(rows.join('\n')));
        QCOMPARE(reportField(r.out, rows[0], "outcome"), QStringLiteral("primary"));
        QCOMPARE(reportField(r.out, rows[1], "outcome"), QStringLiteral("secondary"));
    }

    // The plan of three sets of one Letters set each, then edits of its line.
    void tamper_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("rechain");
        QTest::addColumn<QString>("named");
        QTest::newRow("sets changed") << "sets"
                                      << "9" << false << "log line 3: chain broken";
        QTest::newRow("stopping point changed") << "stop_above"
                                                << "1000" << false << "log line 3: chain broken";
        QTest::newRow("fewer sets, chain redone")
            << "sets"
            << "1" << true << "a set of a plan that had already stopped";
        QTest::newRow("range changed, chain redone")
            << "range"
            << "A-M" << true << "not the test, range or size the plan declared";
        QTest::newRow("size changed, chain redone")
            << "items"
            << "5" << true << "not the test, range or size the plan declared";
        QTest::newRow("moved after its first set, chain redone")
            << ""
            << "" << true << "a set of a plan the log never declared";
    }
    void tamper() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, rechain);
        QFETCH(QString, named);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        QCOMPARE(declarePlan(t.p().sealContext(), lettersPlan(3, "", "", 1)), QString());
        playLetters(t, false);
        playLetters(t, false);
        QStringList log = logLines(t.p());
        const int at = lineOf(log, "plan ");
        QVERIFY(at > 0);
        if (key.isEmpty()) {
            log.move(at, lineOf(log, "set ", at) + 1);
        } else {
            const qsizetype from = log[at].indexOf(" " + key + "=") + key.size() + 2;
            QVERIFY(from > key.size() + 1);
            log[at].replace(from, log[at].indexOf(' ', from) - from, value);
        }
        if (rechain) log = rechained(log);
        QFile f(dir.filePath("edited.log"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(joinedLines(log));
        f.close();
        const HeadlessResult r = runAction(CommandLine::Action::Verify, {f.fileName()});
        QCOMPARE(int(r.exitCode), 1);
        QVERIFY2(r.out.contains(named), qPrintable(r.out));
    }
};

ESP_TEST_GUI_MAIN(PlanTest)
#include "test_plan.moc"
