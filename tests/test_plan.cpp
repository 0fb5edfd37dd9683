// SPDX-License-Identifier: GPL-3.0-or-later
// A plan declared in advance: its stopping rule as a table, then a plan
// played on the doubles to its stopping point, its line sealed in the log and
// every edit of it caught by the verifier.
#include "core/headless.h"
#include "core/plandeclare.h"
#include "headlessrun.h"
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
    Program& p = t.p();
    SelectTest(p, LETTERS);
    for (int guard = 0; guard < 50 && p.itemRunning && p.run.gNewTargets; ++guard) {
        if (captions) *captions << p.frmCover.stage.caption;
        const ItemRecord& rec = p.run.record(p.run.gSetNo, p.run.gItemNo);
        QChar letter(rec.Target);
        if (!hit) letter = QChar(rec.Target == 'A' ? 'B' : 'A');
        t.scheduler.advance(1000);
        typeKeys(respondingWindow(p),
                 QString(letter) + QStringLiteral("\r0%1\r").arg(rec.TargetColour));
    }
    for (int guard = 0; guard < 50 && p.itemRunning; ++guard)
        typeKeys(respondingWindow(p), QStringLiteral(" "));
}

int planMessages(const TestProgram& t) {
    int n = 0;
    for (const auto& m : t.dialogs.messages)
        if (m.title == QLatin1String("The plan is complete")) ++n;
    return n;
}

PlanRequest lettersPlan(int sets, const QString& above, const QString& below, int every) {
    PlanRequest r;
    r.testType = LETTERS;
    r.sets = sets;
    r.stopAbove = above;
    r.stopBelow = below;
    r.every = every;
    return r;
}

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
        QTest::newRow("nothing played") << 10.0 << 0.1 << 1 << 0 << 50.0 << int(S::Continue);
        QTest::newRow("between the points") << 10.0 << 0.1 << 1 << 3 << 2.0 << int(S::Continue);
        QTest::newRow("crossing up") << 10.0 << 0.1 << 1 << 3 << 10.0 << int(S::Above);
        QTest::newRow("crossing down") << 10.0 << 0.1 << 1 << 3 << 0.1 << int(S::Below);
        QTest::newRow("up, not looked at") << 10.0 << 0.1 << 10 << 9 << 40.0 << int(S::Continue);
        QTest::newRow("up, looked at") << 10.0 << 0.1 << 10 << 20 << 40.0 << int(S::Above);
        QTest::newRow("down, not looked at") << 10.0 << 0.1 << 10 << 11 << 0.01 << int(S::Continue);
        QTest::newRow("no upper point") << 0.0 << 0.1 << 1 << 5 << 1e6 << int(S::Continue);
        QTest::newRow("no lower point") << 10.0 << 0.0 << 1 << 5 << 1e-6 << int(S::Continue);
        QTest::newRow("last set") << 10.0 << 0.1 << 10 << 100 << 2.0 << int(S::AllSets);
        QTest::newRow("last set, not a multiple of k")
            << 10.0 << 0.1 << 7 << 100 << 40.0 << int(S::AllSets);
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

    // Every second set is looked at: the first set's factor (about 39 after
    // three hits at 1 in 5) does not stop the plan, the second's does, with
    // one message; the next set is outside the plan, and a new plan cannot
    // be declared while one is open.
    void stopsAtItsStoppingPoint() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        Program& p = t.p();
        coveredSettings(p);
        QCOMPARE(declarePlan(p.sealContext(), lettersPlan(5, "10", "1/10", 2)), QString());
        QVERIFY(!declarePlan(p.sealContext(), lettersPlan(3, "", "", 1))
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
        QVERIFY(p.plan && p.plan->open());
        QCOMPARE(p.plan->setsDone, 1);
        QVERIFY(p.plan->bf10Above > 10);
        QCOMPARE(planMessages(t), 0);
        playLetters(t, true, &captions);
        QCOMPARE(planMessages(t), 1);
        QVERIFY(p.plan && !p.plan->open());
        QCOMPARE(int(p.plan->stop), int(PlanStop::Above));
        QCOMPARE(p.plan->hits, 6L);
        QCOMPARE(p.plan->items, 6L);
        mnuScoring(p); // the summary again: no second message
        playLetters(t, false, &captions);
        QCOMPARE(planMessages(t), 1);
        QCOMPARE(captions.size(), 9);
        QVERIFY2(captions[0].contains("Plan: set 1 of 5"), qPrintable(captions[0]));
        QVERIFY2(captions[5].contains("Plan: set 2 of 5"), qPrintable(captions[5]));
        QVERIFY2(!captions[6].contains("lan"), qPrintable(captions[6])); // the plan is over

        const QStringList log = logLines(p);
        const int planLine = lineOf(log, "plan ");
        QCOMPARE(planLine, 1); // right after the format line, before any set
        const QString id = parseLogLine(log[planLine])->value("id");
        int inPlan = 0, outside = 0;
        for (const QString& l : log)
            if (l.startsWith("set ")) (l.contains(" plan=" + id + " ") ? inPlan : outside)++;
        QCOMPARE(inPlan, 2);
        QCOMPARE(outside, 2);
        const Verification v = verifyLog(joinedLines(log), std::nullopt);
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(v.plans.size(), size_t(1));
        QVERIFY(verificationText(v).contains("2 of 5 sets  6 hits in 6  bf10_above"));
        QVERIFY(verificationText(v).contains("stopped at its upper point"));

        QVERIFY(planNoteText(sealedLogPath(p.folderForResults(), p.settings.gUserName))
                    .contains("2 of 5 sets, 6 hits in 6 items"));
        QVERIFY(planNoteText(sealedLogPath(p.folderForResults(), p.settings.gUserName))
                    .contains("stopped at its upper stopping point"));

        // History and the report: the plan's two sets apart from the third.
        QCOMPARE(letterItemsBy(dir.filePath("ESP_USER.dat"), &FigureRow::plan),
                 (std::map<QString, long>{{"", 6}, {id, 6}}));
        const HeadlessResult r =
            runAction(CommandLine::Action::Report, {dir.filePath("ESP_USER.dat")});
        QCOMPARE(int(r.exitCode), 0);
        const QStringList rows = r.out.split("\r\n", Qt::SkipEmptyParts);
        QVERIFY(rows[0].endsWith(",expected_given_bias,plan,mode,cover"));
        const QStringList letterRows = rowsWith(r.out, ",letter,");
        QCOMPARE(letterRows.size(), 3); // A-E outside and under the plan, A-M outside
        QVERIFY2(letterRows[0].contains(",1,3,0,") &&
                     letterRows[0].endsWith(",,clairvoyance,covered"),
                 qPrintable(letterRows[0]));
        QVERIFY2(letterRows[1].contains(",2,6,6,") &&
                     letterRows[1].endsWith("," + id + ",clairvoyance,covered"),
                 qPrintable(letterRows[1]));
        QVERIFY2(letterRows[2].contains("[A-M]") &&
                     letterRows[2].endsWith(",,clairvoyance,covered"),
                 qPrintable(letterRows[2]));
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
