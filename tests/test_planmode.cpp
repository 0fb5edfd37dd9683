// SPDX-License-Identifier: GPL-3.0-or-later
// A plan names its mode: only sets of that mode count toward it, in the
// program, in the verifier and in History; a plan line written before plans
// named their mode means clairvoyance and its log verifies as it did.
#include "core/headless.h"
#include "core/plandeclare.h"
#include "results/history.h"
#include "results/planlog.h"
#include "results/verifier.h"
#include "sealrun.h"
#include "testmain.h"
#include "ui/plandialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// Plays a covered Letters set of three, every answer "A" in colour 1; the
// cover's caption of the first item goes to `caption`.
void playSet(TestProgram& t, QString* caption = nullptr) {
    Program& p = t.p();
    SelectTest(p, LETTERS);
    if (caption) *caption = p.frmCover.stage.caption;
    for (int guard = 0; guard < 50 && p.itemRunning && p.run.gNewTargets; ++guard) {
        t.scheduler.advance(900);
        typeKeys(respondingWindow(p), QStringLiteral("A\r01\r"));
    }
    for (int guard = 0; guard < 50 && p.itemRunning; ++guard)
        typeKeys(respondingWindow(p), QStringLiteral(" "));
}

GuessMode modeOf(bool precognition) {
    return precognition ? GuessMode::Precognition : GuessMode::Clairvoyance;
}

PlanRequest plan(bool precognition) {
    PlanRequest r;
    r.testType = LETTERS;
    r.sets = 3;
    r.mode = modeOf(precognition);
    return r;
}

// A program on the doubles with covered Letters settings and a plan of
// three sets declared in the given mode.
struct Planned {
    QTemporaryDir dir;
    TestProgram t{dir.path()};
    QString declared; // what declaring said: empty when it worked
    explicit Planned(bool precognition) {
        t.start();
        coveredSettings(t.p());
        declared = declarePlan(t.p().sealContext(), plan(precognition));
    }
};

int lineOf(const QStringList& log, const QString& start) {
    for (int i = 0; i < log.size(); ++i)
        if (log[i].startsWith(start)) return i;
    return -1;
}

// Verifies the lines as `esp --verify` does from a file.
HeadlessResult verifyLines(const QTemporaryDir& dir, const QStringList& log) {
    QFile f(dir.filePath("edited.log"));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(joinedLines(log));
    f.close();
    CommandLine cl;
    cl.action = CommandLine::Action::Verify;
    cl.files = {f.fileName()};
    return runHeadless(cl);
}

} // namespace

class PlanModeTest : public QObject {
    Q_OBJECT
private slots:
    // A set counts toward the plan only in the plan's mode; the other mode
    // plays outside it, says so, and the log, the verifier and History agree.
    void onlyTheDeclaredModeCounts_data() {
        QTest::addColumn<bool>("planned");
        QTest::addColumn<bool>("played");
        QTest::newRow("clairvoyance plan, clairvoyance set") << false << false;
        QTest::newRow("clairvoyance plan, precognition set") << false << true;
        QTest::newRow("precognition plan, precognition set") << true << true;
        QTest::newRow("precognition plan, clairvoyance set") << true << false;
    }
    void onlyTheDeclaredModeCounts() {
        QFETCH(bool, planned);
        QFETCH(bool, played);
        const bool counts = planned == played;
        Planned run(planned);
        QCOMPARE(run.declared, QString());
        TestProgram& t = run.t;
        Program& p = t.p();
        const QTemporaryDir& dir = run.dir;
        p.settings.gGuessMode = modeOf(played);
        QString caption;
        playSet(t, &caption);
        QVERIFY2(caption.contains(counts ? "Plan: set 1 of 3" : "Outside the plan"),
                 qPrintable(caption));
        QCOMPARE(p.plan->setsDone, counts ? 1 : 0);

        const QStringList log = logLines(p);
        const int at = lineOf(log, "plan ");
        QVERIFY(at > 0);
        QVERIFY2(
            log[at].contains(
                QStringLiteral(" every=1 mode=%1 ").arg(planned ? "precognition" : "clairvoyance")),
            qPrintable(log[at]));
        const QString id = parseLogLine(log[at])->value("id");
        const QString setLine = log[lineOf(log, "set ")];
        QCOMPARE(setLine.contains(" plan=" + id + " "), counts);
        const Verification v = verifyLog(joinedLines(log), std::nullopt);
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(v.plans.front().setsDone, counts ? 1 : 0);
        QVERIFY(verificationText(v).contains(QStringLiteral("LETTERS A-E  3 items  %1  %2 of 3")
                                                 .arg(guessModeWord(modeOf(planned)))
                                                 .arg(counts ? 1 : 0)));
        QVERIFY(planNoteText(sealedLogPath(p.folderForResults(), p.settings.gUserName))
                    .contains(planned ? "[A-E], precognition, 3 items" : "[A-E], clairvoyance, 3"));

        const History h = readRecordFile(dir.filePath("ESP_USER.dat"), "ESP_USER");
        QVERIFY(!h.figureRows.empty());
        for (const FigureRow& row : h.figureRows) {
            QCOMPARE(row.plan, counts ? id : QString());
            QCOMPARE(row.mode, modeOf(played));
        }
    }

    // A forger who moves a set into a plan of the other mode, or changes the
    // plan's mode, and redoes the chain, is named by the verifier.
    void theOtherModeIsCaught_data() {
        QTest::addColumn<bool>("planned");
        QTest::addColumn<bool>("played");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("named");
        QTest::newRow("precognition set joined to a clairvoyance plan")
            << false << true << "limit_s=0 mode=precognition"
            << "limit_s=0 plan=ID mode=precognition"
            << "log line 3: a precognition set of a plan declared for clairvoyance";
        QTest::newRow("plan's mode changed to precognition")
            << false << false << "mode=clairvoyance"
            << "mode=precognition"
            << "log line 3: a clairvoyance set of a plan declared for precognition";
        QTest::newRow("plan's mode changed to clairvoyance")
            << true << true << "every=1 mode=precognition"
            << "every=1 mode=clairvoyance"
            << "log line 3: a precognition set of a plan declared for clairvoyance";
        QTest::newRow("plan's mode unknown") << true << true << "every=1 mode=precognition"
                                             << "every=1 mode=ganzfeld"
                                             << "log line 2: a plan line without a valid plan";
    }
    void theOtherModeIsCaught() {
        QFETCH(bool, planned);
        QFETCH(bool, played);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, named);
        Planned run(planned);
        QCOMPARE(run.declared, QString());
        TestProgram& t = run.t;
        Program& p = t.p();
        const QTemporaryDir& dir = run.dir;
        p.settings.gGuessMode = modeOf(played);
        playSet(t);
        QStringList log = logLines(p);
        const int planAt = lineOf(log, "plan ");
        QCOMPARE(planAt, 1);
        const QString id = parseLogLine(log[planAt])->value("id");
        const int at = to.contains("plan=") ? lineOf(log, "set ") : planAt;
        QVERIFY2(log[at].contains(" " + from + " "), qPrintable(log[at]));
        log[at].replace(" " + from + " ", " " + QString(to).replace("ID", id) + " ");
        QCOMPARE(int(verifyLines(dir, log).exitCode), 1); // the chain alone catches it
        const HeadlessResult r = verifyLines(dir, rechained(log));
        QCOMPARE(int(r.exitCode), 1);
        QVERIFY2(r.out.contains(named), qPrintable(r.out));
    }

    // A plan line from before plans named their mode: the log verifies as it
    // did, the plan reads as clairvoyance (saying the mode was not stated),
    // the precognition set an older program counted toward it still counts,
    // and no new precognition set joins it.
    void aPlanLineWithoutModeMeansClairvoyance() {
        Planned run(true);
        QCOMPARE(run.declared, QString());
        TestProgram& t = run.t;
        Program& p = t.p();
        const QTemporaryDir& dir = run.dir;
        p.settings.gGuessMode = GuessMode::Precognition;
        playSet(t); // counted, as an older program counted any mode
        const QString path = sealedLogPath(p.folderForResults(), p.settings.gUserName);
        QStringList log = logLines(p);
        QVERIFY(log[1].contains(" every=1 mode=precognition "));
        log[1].replace(" every=1 mode=precognition ", " every=1 ");
        log = rechained(log);
        const QByteArray old = joinedLines(log);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(old), old.size());
        }
        const Verification v = verifyLog(old, std::nullopt);
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(v.plans.size(), size_t(1));
        QCOMPARE(v.plans[0].setsDone, 1);
        QCOMPARE(v.plans[0].plan.mode, GuessMode::Clairvoyance);
        QVERIFY(!v.plans[0].plan.modeStated);
        QVERIFY2(verificationText(v).contains("LETTERS A-E  3 items  clairvoyance (no mode stated)"
                                              "  1 of 3 sets"),
                 qPrintable(verificationText(v)));
        const HeadlessResult r = verifyLines(dir, log);
        QCOMPARE(int(r.exitCode), 0);

        // The program reads the plan back from that log: precognition stays out.
        QString caption;
        p.seal.prev.clear();
        playSet(t, &caption);
        QVERIFY2(caption.contains("Outside the plan"), qPrintable(caption));
        QCOMPARE(p.plan->setsDone, 1);
        p.settings.gGuessMode = GuessMode::Clairvoyance;
        playSet(t, &caption);
        QVERIFY2(caption.contains("Plan: set 2 of 3"), qPrintable(caption));
        QCOMPARE(p.plan->setsDone, 2);
        QVERIFY(!logLines(p).at(1).contains("mode=")); // the old line is read, never rewritten
        const Verification after = verifyLog(*readFile(path, 1 << 24), std::nullopt);
        QVERIFY2(after.holds(), qPrintable(verificationText(after)));
        QCOMPARE(after.plans[0].setsDone, 2);
    }

    // A log and record file written before plans named their mode (the
    // copies of the last such golden run): esp --verify prints what it did,
    // the plan named as clairvoyance with no mode stated.
    void anOldLogVerifiesAsBefore() {
        const QString folder = QStringLiteral(ESP_TEST_DATA "/plan-without-mode/");
        CommandLine cl;
        cl.action = CommandLine::Action::Verify;
        cl.files = {folder + "ALICE.log", folder + "ALICE.dat"};
        const HeadlessResult r = runHeadless(cl);
        const QString got = QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")
                                .arg(int(r.exitCode))
                                .arg(r.out, r.err);
        QCOMPARE(got, QString::fromUtf8(*readFile(folder + "verify-ALICE.txt", 1 << 20)));
    }

    // The dialog offers the mode, set to the options' mode; the plan sealed
    // shows its mode, which can no longer be changed.
    void theDialogOffersTheMode_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("chosen");
        QTest::newRow("options' clairvoyance kept") << 0 << -1;
        QTest::newRow("options' precognition kept") << 1 << -1;
        QTest::newRow("precognition chosen") << 0 << 1;
        QTest::newRow("clairvoyance chosen") << 1 << 0;
    }
    void theDialogOffersTheMode() {
        QFETCH(int, options);
        QFETCH(int, chosen);
        const bool precognition = chosen < 0 ? options == 1 : chosen == 1;
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        coveredSettings(t.p());
        t.p().settings.gGuessMode = guessModeFromSetting(options);
        {
            PlanDialog d(t.p());
            auto* mode = d.findChild<QComboBox*>("planMode");
            QVERIFY(mode && mode->isEnabled());
            QCOMPARE(mode->count(), 2);
            QCOMPARE(mode->currentIndex(), options);
            if (chosen >= 0) mode->setCurrentIndex(chosen);
            for (auto* b : d.findChildren<QPushButton*>())
                if (b->text() == "&Declare") b->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const QStringList log = logLines(t.p());
        QVERIFY2(
            log[1].endsWith(QStringLiteral(" mode=%1 ").arg(guessModeWord(modeOf(precognition))) +
                            QString::fromLatin1(chainHash(log[0]))),
            qPrintable(log[1]));
        t.p().settings.gGuessMode = guessModeFromSetting(1 - options);
        PlanDialog again(t.p());
        auto* mode = again.findChild<QComboBox*>("planMode");
        QCOMPARE(mode->currentIndex(), precognition ? 1 : 0);
        QVERIFY(!mode->isEnabled());
    }
};

ESP_TEST_WIDGETS_MAIN(PlanModeTest)
#include "test_planmode.moc"
