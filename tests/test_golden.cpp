// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the program writes, and what its command line prints from those
// files, byte for byte against the copies in tests/data/golden: one fixed
// sequence of sets on the doubles (fixed clock, scripted draws and salts)
// that reaches every writer, so that a change meant to move code and keep
// behaviour shows at once where it changed a byte. ESP_GOLDEN_WRITE=1
// rewrites the copies from the program as it is (see support/golden.h).
//
// The test takes the user's language from the environment as the program
// does; tests/CMakeLists.txt runs it a second time under LANG=de_DE.UTF-8.
// In every language the files and what scripts read of the command line
// (--verify, the CSV of --report) stay byte for byte the English copies;
// what people read (message boxes, the History window, the command line's
// notes) is compared with the copies of that language (golden-de).
#include "core/commandline.h"
#include "core/headless.h"
#include "core/mainwindow.h"
#include "core/optionsflow.h"
#include "core/plandeclare.h"
#include "core/username.h"
#include "domain/colours.h"
#include "golden.h"
#include "platform/translations.h"
#include "sealrun.h"
#include "settings/options.h"
#include "testmain.h"
#include "ui/dialogfactory.h"
#include "ui/historywindow.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <ctime>
#include <optional>

using namespace esp;
using namespace esp::test;

namespace {

const QString kHit = QStringLiteral("hit");     // the target itself (Letters)
const QString kWait = QStringLiteral("wait");   // the item's time runs out
const QString kClick = QStringLiteral("click"); // Events: a click after the think time

// Plays a set: the live pass item by item, cycling through `answers`
// (`thinkMs` before each), then the review pass a key at a time.
void play(TestProgram& t, std::int16_t type, const QStringList& answers, int thinkMs = 1300) {
    Program& p = t.p();
    SelectTest(p, type);
    for (int i = 0; i < 40 && p.itemRunning && p.run.gNewTargets; ++i) {
        const int item = p.run.gItemNo;
        const QString a = answers[i % answers.size()];
        t.scheduler.advance(thinkMs);
        if (a == kClick) {
            respondingWindow(p).onMouseDown({300, 200}, 1);
        } else if (a == kHit) {
            const ItemRecord& rec = p.run.record(p.run.gSetNo, item);
            typeKeys(respondingWindow(p),
                     QString(QChar(rec.Target)) + QStringLiteral("\r0%1\r").arg(rec.TargetColour));
        } else if (a != kWait) {
            typeKeys(respondingWindow(p), a);
        }
        for (int guard = 0;
             guard < 400 && p.itemRunning && p.run.gNewTargets && p.run.gItemNo == item; ++guard)
            t.scheduler.advance(100);
        QVERIFY2(!p.itemRunning || !p.run.gNewTargets || p.run.gItemNo != item,
                 qPrintable(QStringLiteral("item %1 did not end on \"%2\"").arg(item).arg(a)));
    }
    for (int guard = 0; guard < 40 && p.itemRunning; ++guard) {
        t.scheduler.advance(700);
        typeKeys(respondingWindow(p), QStringLiteral(" "));
    }
    QVERIFY(!p.itemRunning);
    t.scheduler.advance(5000); // looking at the summary
}

// Plays the set; a set that goes wrong ends the test there.
#define PLAY(...)                                                                                  \
    do {                                                                                           \
        play(__VA_ARGS__);                                                                         \
        if (QTest::currentTestFailed()) return;                                                    \
    } while (0)

void setSettings(Settings& s, int colour, int cover, int bars, int items, int timing) {
    s.gColourOn = std::int16_t(colour);
    s.gCoverOn = std::int16_t(cover);
    s.gMousebarsOn = std::int16_t(bars);
    s.gItemsIndex = std::int16_t(items);
    s.gTimingIndex = std::int16_t(timing);
}

// What a command line prints, with its exit code.
// Who reads an output: a script reads all of it, or its stdout while its
// stderr is notes for people; or a person reads it.
enum class Reader { Script, ScriptStdout, Person };
const QByteArray kStderrMarker = "--- stderr\n";

QByteArray commandOutput(const QStringList& args) {
    const CommandLine cl = parseCommandLine(QStringList{QStringLiteral("esp")} + args);
    const HeadlessResult r = runHeadless(cl);
    return (QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")
                .arg(int(r.exitCode))
                .arg(r.out, r.err))
        .toUtf8();
}

} // namespace

class GoldenTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString language_; // of the catalogue installed, "" for English
    bool englishScreens_ = true;

private slots:
    void initTestCase() {
        // Set ids and the log's times carry the offset from UTC: pin the zone.
        qputenv("TZ", "UTC");
        ::tzset();
        QCOMPARE(QDateTime(QDate(1996, 3, 12), QTime(14, 5, 33)).offsetFromUtc(), 0);
        QVERIFY(dir_.isValid());
        // The user's language, as the program takes it; in English the
        // numbers keep the test's pinned format.
        const QLocale user = QLocale::system();
        language_ = installTranslations(user);
        englishScreens_ = language_.isEmpty() &&
                          (user.language() == QLocale::C || user.language() == QLocale::English);
        if (!englishScreens_) QLocale::setDefault(user);
        qInfo("language: %s, numbers as %s",
              language_.isEmpty() ? "English" : qPrintable(language_),
              qPrintable(QLocale().name()));
    }

    void theWrittenFilesStayByteForByte() {
        playTheSequence();
        if (QTest::currentTestFailed()) return;
        runTheCommandLine();
        if (QTest::currentTestFailed()) return;
        compareWithTheCopies();
    }

private:
    struct Output {
        QString name;
        QByteArray bytes;
        Reader reader;
    };
    std::vector<Output> out_;
    void addIni(const char* name) {
        out_.push_back(
            {QString::fromLatin1(name), *readFile(file("esp.ini"), 1 << 20), Reader::Script});
    }
    void addCommand(const char* name, const QStringList& args, Reader reader) {
        out_.push_back({QString::fromLatin1(name), commandOutput(args), reader});
    }

    // One participant's sets of every kind, with the options changed between
    // them, the user name changed, then a declared plan and precognition.
    void playTheSequence() {
        TestProgram t(dir_.path());
        t.start();
        Program& p = t.p();
        Settings& s = p.settings;

        // Letters A-E: colour, no cover, mousebars, untimed, 3 items; a refused
        // letter, the colour before the letter; the summary shown twice.
        s.gLetterRange = 0;
        setSettings(s, 1, 0, 1, 0, 0);
        PLAY(t, LETTERS, {"A\r01\r", "Z\rB\r02\r", "03\rC\r"});
        mnuScoring(p);
        // Numbers 0-99: no colour, covered, 7 s, 5 items, two run out.
        s.gNumberRange = 1;
        setSettings(s, 0, 1, 1, 1, 1);
        PLAY(t, NUMBERS, {"42\r", kWait, "7\r", "99\r", kWait});
        // Symbols 1, 3, 6, 12: colour, covered, no mousebars, 15 s, 10 items.
        s.gSymbolMask = 0b100000100101;
        setSettings(s, 1, 1, 0, 2, 2);
        PLAY(t, SYMBOLS, {"1\r02\r", "03\r12\r", "6\r08\r", kWait, "2\r3\r01\r"}, 2100);
        // Letters A-Z: no colour, no cover, 30 s, 20 items.
        s.gLetterRange = 3;
        setSettings(s, 0, 0, 0, 3, 3);
        PLAY(t, LETTERS, {"Q\r", "E\r", kWait, "z\r"}, 900);
        // Scoring off: nothing is written for it.
        s.gScoringOption = 0;
        s.gLetterRange = 1;
        setSettings(s, 1, 1, 1, 0, 0);
        PLAY(t, LETTERS, {"M\r", " ", "x"});
        s.gScoringOption = 1;
        // Polygons: never scored.
        PLAY(t, SHAPES, {" ", kClick, "1"});
        // Events on the main window: clicks, one item without.
        setSettings(s, 1, 0, 1, 0, 0);
        PLAY(t, EVENTS, {kClick, kWait, kClick}, 11400);
        // Through the options window, saved to esp.ini: Events show a red
        // number, covered, 5 items.
        OptionsActivate(p);
        OptionsWindow& w = p.frmOptions;
        w.Check1[CheckCover] = true;
        w.SetsOption = 1;
        w.EventOption = 1;
        w.EventSel[EventNumberBox] = QStringLiteral("42");
        w.comboIndex = 6;
        w.comboText = ColourName(6);
        OptionsClose(p, OptionsSave);
        OptionsDeactivate(p);
        addIni("esp-1-options.ini");
        PLAY(t, EVENTS, {kClick, kClick, kWait, kClick, kClick}, 7600);
        // Numbers 0-9, left by Exit Set after one answer.
        s.gNumberRange = 0;
        setSettings(s, 1, 0, 1, 0, 0);
        SelectTest(p, NUMBERS);
        t.scheduler.advance(2000);
        typeKeys(p.frmESP.stage, QStringLiteral("4\r05\r"));
        chooseMenu(p.frmESP.stage, QStringLiteral("mnuExitSet"));

        // A second participant: a refused name first.
        t.dialogs.inputAnswers = {QStringLiteral("bad name"), QStringLiteral("ALICE")};
        mnuChgUserName(p);
        QCOMPARE(s.gUserName, QStringLiteral("ALICE"));
        // A plan for Letters A-E, 3 items, covered: looked at after ten sets,
        // then every second (it stays open).
        s.gLetterRange = 0;
        setSettings(s, 1, 1, 1, 0, 0);
        PlanRequest plan;
        plan.testType = LETTERS;
        plan.sets = 12;
        plan.stopAbove = QStringLiteral("10");
        plan.stopBelow = QStringLiteral("1/10");
        plan.every = 2;
        QCOMPARE(declarePlan(p.sealContext(), plan), QString());
        PLAY(t, LETTERS, {kHit});
        s.gLetterRange = 1; // outside the plan
        PLAY(t, LETTERS, {"K\r04\r", kHit});
        s.gLetterRange = 0;
        PLAY(t, LETTERS, {kHit, "A\r01\r", kHit});
        // Precognition: Numbers 0-9 and Symbols, covered.
        s.gGuessMode = GuessMode::Precognition;
        PLAY(t, NUMBERS, {"3\r01\r", "9\r06\r", "8\r02\r"});
        s.gSymbolMask = 4095;
        setSettings(s, 0, 1, 0, 1, 1);
        PLAY(t, SYMBOLS, {"11\r", kWait, "5\r"});
        s.gGuessMode = GuessMode::Clairvoyance;

        // What the user was told along the way (folders made stable).
        QByteArray messages;
        for (const auto& m : t.dialogs.messages)
            messages +=
                QStringLiteral("%1 | %2 | %3\n").arg(int(m.icon)).arg(m.title, m.text).toUtf8();
        out_.push_back({QStringLiteral("messages.txt"), messages, Reader::Person});

        // The History window as --history opens it: ALICE with ESP_USER.
        std::unique_ptr<QDialog> h(
            makeHistoryWindow(p, nullptr, {file(QStringLiteral("ESP_USER.dat"))}));
        auto* hw = static_cast<HistoryWindow*>(h.get());
        QTRY_VERIFY(hw->isLoaded());
        out_.push_back(
            {QStringLiteral("history-ALICE+ESP_USER.txt"), windowText(*hw), Reader::Person});
        s.gUserName = QStringLiteral("ESP_USER");
        HistoryWindow own(historySources(p));
        QTRY_VERIFY(own.isLoaded());
        out_.push_back({QStringLiteral("history-ESP_USER.txt"), windowText(own), Reader::Person});
    }

    // The command line over the files the sets wrote.
    void runTheCommandLine() {
        const QString user = file("ESP_USER.dat"), alice = file("ALICE.dat");
        addCommand("report-ESP_USER.txt", {"--report", user}, Reader::ScriptStdout);
        addCommand("report-both.txt", {"--report", user, alice}, Reader::ScriptStdout);
        addCommand("verify-ESP_USER.txt", {"--verify", file("ESP_USER.log"), user}, Reader::Script);
        addCommand("verify-ALICE.txt", {"--verify", file("ALICE.log"), alice}, Reader::Script);
        addCommand("verify-ALICE-logonly.txt", {"--verify", file("ALICE.log")}, Reader::Script);
        // A log edited by hand: one guess's letter changed.
        QByteArray log = *readFile(file("ESP_USER.log"), 1 << 24);
        const qsizetype at = log.indexOf(" image=A ");
        QVERIFY(at > 0);
        log[at + 7] = 'B';
        QDir(dir_.path()).mkdir(QStringLiteral("edited"));
        QFile edited(file("edited/ESP_USER.log"));
        QVERIFY(edited.open(QIODevice::WriteOnly) && edited.write(log) == log.size());
        edited.close();
        addCommand("verify-edited.txt", {"--verify", edited.fileName(), user}, Reader::Script);
        // Exported beside a copy of the record file; next to the program's own
        // trials file it is refused.
        QDir(dir_.path()).mkdir(QStringLiteral("export"));
        QVERIFY(QFile::copy(alice, file("export/ALICE.dat")));
        addCommand("export-ALICE.txt", {"--export-trials", file("export/ALICE.dat")},
                   Reader::Person);
        addCommand("export-refused.txt", {"--export-trials", alice}, Reader::Person);
    }

    // Every file in the folder, and each output, against its copy: what
    // people read in another language against that language's copies.
    void compareWithTheCopies() {
        GoldenSet golden(QStringLiteral(ESP_TEST_DATA "/golden"),
                         englishScreens_ ? GoldenSet::Use::CompareOrWrite
                                         : GoldenSet::Use::CompareOnly);
        std::optional<GoldenSet> own;
        if (!language_.isEmpty()) own.emplace(QStringLiteral(ESP_TEST_DATA "/golden-") + language_);
        golden.normalisePath(dir_.path(), QStringLiteral("<folder>"));
        if (own) own->normalisePath(dir_.path(), QStringLiteral("<folder>"));
        for (const Output& o : out_) {
            if (englishScreens_ || o.reader == Reader::Script) {
                golden.add(o.name, o.bytes);
                continue;
            }
            // What scripts read is the English copies' alone; the language's
            // copy holds what people read.
            if (o.reader == Reader::ScriptStdout) {
                golden.addStart(o.name, o.bytes, kStderrMarker);
                if (own) own->add(o.name, o.bytes.mid(o.bytes.indexOf(kStderrMarker)));
                continue;
            }
            golden.leave(o.name);
            if (own) own->add(o.name, o.bytes);
        }
        QDirIterator it(dir_.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(dir_.path()).relativeFilePath(path);
            // The tests' own marker and the inputs made above are not compared.
            if (name == QString::fromLatin1(kBuildFolderMarker) ||
                name == QLatin1String("edited/ESP_USER.log") ||
                name == QLatin1String("export/ALICE.dat"))
                continue;
            golden.addFile(QString(name).replace(QLatin1Char('/'), QLatin1Char('-')), path);
        }
        const QStringList faults = golden.check() + (own ? own->check() : QStringList());
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("\n%1\n(ESP_GOLDEN_WRITE=1 rewrites the copies in "
                                           "tests/data/golden, under LANG=de_DE.UTF-8 those "
                                           "in tests/data/golden-de, when the change is meant)")
                                .arg(faults.join(QLatin1Char('\n')))));
        if (GoldenSet::writing())
            qInfo("golden copies written to %s/golden%s", ESP_TEST_DATA,
                  englishScreens_ ? "" : qPrintable(QStringLiteral("-") + language_));
    }
};

ESP_TEST_WIDGETS_MAIN(GoldenTest)
#include "test_golden.moc"
