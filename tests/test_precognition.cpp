// SPDX-License-Identifier: GPL-3.0-or-later
// Precognition: each target is drawn only after its guess is stored and
// sealed; the log's target lines, the verifier, esp.ini and the report rows
// that keep the two modes apart.
#include "core/headless.h"
#include "core/program.h"
#include "headlessrun.h"
#include "results/history.h"
#include "results/verifier.h"
#include "sealrun.h"
#include "settings/settings.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <set>

using namespace esp;
using namespace esp::test;

namespace {

// Returns the index of the first log line for this item's guess, or -1 if there is none. The blank
// that ends the prefix matters: without it a search for item 1 would also match item 10.
int guessLineOf(const QStringList& lines, const QString& setId, int item) {
    const QString head = QStringLiteral("guess set=%1 item=%2 ").arg(setId).arg(item);
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(head)) return i;
    return -1;
}

// Plays one whole set by keyboard. Each string in answers holds the keystrokes for one item, image
// and colour each closed by \r, so the list's length must match the number of items the set asks
// for. Afterwards blanks are typed until the run reports that no item is running.
void playLive(TestProgram& t, std::int16_t type, const QStringList& answers) {
    Program& p = t.p();
    SelectTest(p, type);
    for (const QString& keys : answers) {
        t.scheduler.advance(900);
        typeKeys(respondingWindow(p), keys);
    }
    // At most 50 blanks are typed, so a pass that never ends makes a later check fail instead of
    // hanging the test.
    for (int guard = 0; guard < 50 && p.itemRunning; ++guard)
        typeKeys(respondingWindow(p), QStringLiteral(" "));
}

// Starts the program covered, plays a clairvoyance Letters set and turns
// precognition on for the sets that follow.
void playClairvoyanceThenSwitch(TestProgram& t) {
    startCovered(t);
    playLive(t, LETTERS, {"A\r01\r", "B\r02\r", "C\r03\r"});
    t.p().settings.gGuessMode = GuessMode::Precognition;
}

} // namespace

class PrecognitionTest : public QObject {
    Q_OBJECT
private slots:
    // Every draw of the live pass happens for an item whose response is
    // stored and whose guess line is on disk; the log then has the target.
    void targetsAreDrawnAfterTheSealedGuess_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("letters") << int(LETTERS) << QStringList{"A\r01\r", "B\r02\r", "C\r03\r"};
        QTest::newRow("numbers") << int(NUMBERS) << QStringList{"7\r01\r", "42\r02\r", "9\r03\r"};
        QTest::newRow("symbols") << int(SYMBOLS) << QStringList{"1\r01\r", "5\r02\r", "12\r03\r"};
    }
    void targetsAreDrawnAfterTheSealedGuess() {
        QFETCH(int, type);
        QFETCH(QStringList, answers);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        Program& p = t.p();
        coveredSettings(p);
        p.settings.gGuessMode = GuessMode::Precognition;
        int draws = 0, liveDraws = 0;
        QStringList faults;
        t.random.onDraw = [&] {
            ++draws;
            if (!p.run.gNewTargets || !p.itemRunning) return;
            ++liveDraws;
            const int i = p.run.gItemNo;
            const QStringList lines = logLines(p);
            if (p.run.record(p.run.gSetNo, i).Response == 0)
                faults << QStringLiteral("item %1 drawn before its response is stored").arg(i);
            if (guessLineOf(lines, p.seal.setId, i) < 0)
                faults << QStringLiteral("item %1 drawn before its guess line").arg(i);
        };
        playLive(t, std::int16_t(type), answers);
        t.random.onDraw = nullptr;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QVERIFY(liveDraws > 0);
        const QStringList lines = logLines(p);
        QVERIFY(!lines.filter(QRegularExpression("^set .* mode=precognition ")).isEmpty());
        QVERIFY(lines.filter(QRegularExpression("^commit ")).isEmpty());
        QVERIFY(lines.filter(QRegularExpression("^reveal ")).isEmpty());
        for (int i = 1; i <= 3; ++i) {
            const int g = guessLineOf(lines, p.seal.setId, i);
            QVERIFY(g > 0 && g + 1 < lines.size());
            const ItemRecord& rec = p.run.record(p.run.gSetNo, i);
            QVERIFY2(
                lines[g + 1].startsWith(QStringLiteral("target set=%1 item=%2 image=%3 colour=%4 ")
                                            .arg(p.seal.setId)
                                            .arg(i)
                                            .arg(plainImage(std::int16_t(type), rec.Target))
                                            .arg(rec.TargetColour)),
                qPrintable(lines[g + 1]));
            QVERIFY(rec.Response != 0);
        }
        const Verification v =
            verifyLog(*readFile(sealedLogPath(p.folderForResults(), p.settings.gUserName), 1 << 24),
                      std::nullopt);
        QVERIFY2(v.holds(), qPrintable(v.failure));
        QCOMPARE(v.sets.size(), std::size_t(1));
        QCOMPARE(v.sets[0].verdict, QStringLiteral("sealed"));
        QCOMPARE(v.sets[0].mode, GuessMode::Precognition);
    }

    // A guess that cannot be written (a full disk) unseals the set before
    // its target is drawn: no target of the set exists beside a guess that
    // is not on disk and a set that still reads as sealed.
    void aGuessThatCannotBeWrittenUnsealsTheSetFirst() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        Program& p = t.p();
        p.settings.gGuessMode = GuessMode::Precognition;
        QStringList faults;
        std::set<int> drawn; // the items whose targets were drawn
        t.random.onDraw = [&] {
            if (!p.run.gNewTargets || !p.itemRunning) return;
            const int i = p.run.gItemNo;
            drawn.insert(i);
            if (guessLineOf(logLines(p), p.seal.setId, i) < 0 && !p.seal.broken)
                faults << QStringLiteral("item %1 drawn with its guess off the disk and the set "
                                         "still sealed")
                              .arg(i);
        };
        SelectTest(p, LETTERS);
        t.scheduler.advance(900);
        typeKeys(respondingWindow(p), QStringLiteral("A\r01\r"));
        QVERIFY(!p.seal.broken);
        fileseam::set({fileseam::Step::Write, 1}); // the disk is full from here on
        for (const QString& keys : {QStringLiteral("B\r02\r"), QStringLiteral("C\r03\r")}) {
            t.scheduler.advance(900);
            typeKeys(respondingWindow(p), keys);
        }
        fileseam::clear();
        t.random.onDraw = nullptr;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QCOMPARE(drawn, (std::set<int>{1, 2, 3}));
        QVERIFY(p.seal.broken);
        const QStringList lines = logLines(p);
        QVERIFY(guessLineOf(lines, p.seal.setId, 1) > 0);
        QCOMPARE(guessLineOf(lines, p.seal.setId, 2), -1);
        for (int guard = 0; guard < 10 && p.itemRunning; ++guard)
            typeKeys(respondingWindow(p), QStringLiteral(" "));
        QVERIFY(p.frmScore.loaded);
        QCOMPARE(int(t.dialogs.messages.size()), 1);
        QVERIFY(t.dialogs.messages[0].text.contains("not sealed"));
        const Verification v =
            verifyLog(*readFile(sealedLogPath(p.folderForResults(), p.settings.gUserName), 1 << 24),
                      std::nullopt);
        QVERIFY2(v.holds(), qPrintable(v.failure));
        QCOMPARE(v.sets[0].verdict, QStringLiteral("incomplete"));
    }

    // Clairvoyance draws as before: the commitment comes before the guess,
    // and precognition's draws are the same values, only later.
    void bothModesDrawTheSameTargetsFromTheSameSource() {
        std::array<std::vector<std::int32_t>, 2> targets;
        for (int mode = 0; mode < 2; ++mode) {
            QTemporaryDir dir;
            TestProgram t(dir.path());
            startCovered(t);
            t.p().settings.gGuessMode = guessModeFromSetting(mode);
            playLive(t, LETTERS, {"A\r01\r", "B\r02\r", "C\r03\r"});
            for (int i = 1; i <= 3; ++i)
                targets[mode].push_back(t.p().run.record(t.p().run.gSetNo, i).Target);
            const QStringList lines = logLines(t.p());
            QCOMPARE(lines.filter(QRegularExpression("^commit ")).size(), mode == 0 ? 3 : 0);
            QCOMPARE(lines.filter(QRegularExpression("^target ")).size(), mode == 0 ? 0 : 3);
        }
        QCOMPARE(targets[0], targets[1]);
    }

    // The verifier: a target before its guess, a missing target line, a
    // commitment, a target line in a clairvoyance set, or a mode it does not
    // know fails.
    void theVerifierHoldsThePrecognitionOrder_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("failure");
        QTest::newRow("as written") << ""
                                    << "";
        QTest::newRow("target before guess") << "swap"
                                             << "a target line before its guess";
        QTest::newRow("target missing") << "drop"
                                        << "no target line right after it";
        QTest::newRow("no mode") << "clairvoyance"
                                 << "a guess with no commitment";
        QTest::newRow("unknown mode") << "ganzfeld"
                                      << "a set line of unknown mode 'ganzfeld'";
    }
    void theVerifierHoldsThePrecognitionOrder() {
        QFETCH(QString, edit);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        t.p().settings.gGuessMode = GuessMode::Precognition;
        playLive(t, LETTERS, {"A\r01\r", "B\r02\r", "C\r03\r"});
        QStringList lines = logLines(t.p());
        const int g = guessLineOf(lines, t.p().seal.setId, 2);
        QVERIFY(g > 0);
        if (edit == "swap") lines.swapItemsAt(g, g + 1);
        if (edit == "drop") lines.removeAt(g + 1);
        if (edit == "clairvoyance")
            for (QString& l : lines)
                l.replace(QStringLiteral(" mode=precognition"), QString());
        if (edit == "ganzfeld")
            for (QString& l : lines)
                l.replace(QStringLiteral(" mode=precognition"), QStringLiteral(" mode=ganzfeld"));
        const Verification v = verifyLog(rechained(lines).join("\n").toUtf8() + "\n", std::nullopt);
        if (failure.isEmpty()) {
            QVERIFY2(v.holds(), qPrintable(v.failure));
        } else {
            QVERIFY(!v.holds());
            QVERIFY2(v.failure.contains(failure), qPrintable(v.failure));
        }
    }

    // History (its figures and its totals) and the report keep a
    // precognition set apart from a clairvoyance set of the same test and range.
    void historyAndReportRowsSplitByMode() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        playClairvoyanceThenSwitch(t);
        playLive(t, LETTERS, {"D\r01\r", "E\r02\r", "A\r03\r"});
        QCOMPARE(letterItemsBy(dir.filePath("ESP_USER.dat"), &FigureRow::mode),
                 (std::map<GuessMode, long>{{GuessMode::Clairvoyance, 3},
                                            {GuessMode::Precognition, 3}}));
        // The totals too: a row of each mode, never one of both.
        std::map<GuessMode, long> totals;
        for (const ChanceRow& row : readRecordFile(dir.filePath("ESP_USER.dat"), "ESP_USER").rows)
            if (row.category == LetterMatch) totals[row.mode] += row.items;
        QCOMPARE(totals, (std::map<GuessMode, long>{{GuessMode::Clairvoyance, 3},
                                                    {GuessMode::Precognition, 3}}));
        const HeadlessResult r =
            runAction(CommandLine::Action::Report, {dir.filePath("ESP_USER.dat")});
        QCOMPARE(int(r.exitCode), 0);
        const QStringList rows = r.out.split("\r\n", Qt::SkipEmptyParts);
        QVERIFY(rows[0].contains(",plan,mode,"));
        QVERIFY(rows[0].endsWith(",cover"));
        const QStringList letterRows = rowsWith(r.out, ",letter,");
        QCOMPARE(letterRows.size(), 2);
        QVERIFY2(letterRows[0].contains(",,clairvoyance,"), qPrintable(letterRows[0]));
        QVERIFY2(letterRows[1].contains(",,precognition,"), qPrintable(letterRows[1]));
        QVERIFY2(letterRows[0].endsWith(",covered") && letterRows[1].endsWith(",covered"),
                 qPrintable(letterRows.join('\n')));
    }

    // esp --verify names each set's mode in its line, between its size and
    // its hits, as the log's set line says it.
    void verifyPrintsEachSetsMode() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        playClairvoyanceThenSwitch(t);
        playLive(t, NUMBERS, {"7\r01\r", "4\r02\r", "9\r03\r"});
        playLive(t, LETTERS, {"D\r01\r", "E\r02\r", "A\r03\r"});
        const HeadlessResult r =
            runAction(CommandLine::Action::Verify,
                      {dir.filePath("ESP_USER.log"), dir.filePath("ESP_USER.dat")});
        QCOMPARE(int(r.exitCode), 0);
        const QStringList sets = r.out.split('\n').filter(QRegularExpression("^set "));
        QCOMPARE(sets.size(), 3);
        // Each text spans the test name, the size, the mode and the first category of the hits,
        // with the blanks between them, so a mode printed in another place does not match.
        const QStringList want{"  LETTERS  3 items  clairvoyance  letter ",
                               "  NUMBERS  3 items  precognition  tens ",
                               "  LETTERS  3 items  precognition  letter "};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(sets[i].startsWith(QStringLiteral("set %1  ").arg(i + 1)),
                     qPrintable(sets[i]));
            QVERIFY2(sets[i].contains(want[i]), qPrintable(sets[i]));
            QVERIFY2(sets[i].endsWith("  sealed"), qPrintable(sets[i]));
        }
    }

    // An old esp.ini (18 lines) reads as clairvoyance; a new one keeps its
    // 19th line, and the 18 lines an old program reads are the same.
    void espIniKeepsTheModeAfterItsEighteenLines() {
        Settings on;
        on.gGuessMode = GuessMode::Precognition;
        const QStringList lines = settingsLines(on);
        QCOMPARE(lines.size(), 19);
        QCOMPARE(settingsLines(Settings{}).size(), 18);
        QCOMPARE(lines.mid(0, 18), settingsLines(Settings{}));
        Settings back;
        readSettingsText(back, (lines.join("\r\n") + "\r\n").toUtf8());
        QCOMPARE(back.gGuessMode, GuessMode::Precognition);
        Settings old;
        old.gGuessMode = GuessMode::Precognition;
        readSettingsText(old, (settingsLines(Settings{}).join("\r\n") + "\r\n").toUtf8());
        QCOMPARE(old.gGuessMode, GuessMode::Clairvoyance); // no 19th line: clairvoyance
        Settings fresh;
        readSettingsText(fresh, (settingsLines(Settings{}).join("\r\n") + "\r\n").toUtf8());
        QCOMPARE(fresh.gGuessMode, GuessMode::Clairvoyance);
        Settings odd;
        readSettingsText(odd, (lines.mid(0, 18).join("\r\n") + "\r\n7\r\n").toUtf8());
        QCOMPARE(odd.gGuessMode, GuessMode::Clairvoyance);
    }
};

ESP_TEST_GUI_MAIN(PrecognitionTest)
#include "test_precognition.moc"
