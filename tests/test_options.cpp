// SPDX-License-Identifier: GPL-3.0-or-later
// The options window's model: copying settings to the controls and back,
// the closing buttons and esp.ini, the control rules and the blink.
#include "core/mainwindow.h"
#include "core/optionsflow.h"
#include "core/program.h"
#include "core/username.h"
#include "doubles.h"
#include "platform/fileio.h"
#include "settings/options.h"
#include "testmain.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace esp;
using esp::test::TestProgram;

namespace {

// A started program in a private folder, optionally with an esp.ini.
struct Fixture {
    // The ini lines are written before start(), so the program meets them as its own esp.ini when
    // it starts. An empty list writes nothing and the program starts without the file.
    explicit Fixture(const QStringList& iniLines = {}) {
        if (!iniLines.isEmpty()) writeIni(iniLines);
        tp.start();
    }
    // Declared before tp because tp is built from dir.path(). Members are destroyed in reverse
    // order, so the program goes before its folder is removed.
    QTemporaryDir dir;
    TestProgram tp{dir.path()};
    Program& p() { return tp.p(); }
    QString iniPath() const { return dir.filePath(QStringLiteral("esp.ini")); }
    // Joins the lines with CRLF and adds one after the last. The file is opened without text mode,
    // so the bytes on disk are the same on every platform, which the byte comparisons rely on.
    void writeIni(const QStringList& lines) {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // A file that can't be opened gives an empty array, so a missing esp.ini and an empty one look
    // alike here.
    QByteArray iniBytes() const {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void open() { OptionsActivate(p()); }
    // Closing takes two calls in this order: OptionsClose acts on the chosen button, then
    // OptionsDeactivate takes the window down. Tests that reopen the window go through here first.
    void close(OptionsResult how) {
        OptionsClose(p(), how);
        OptionsDeactivate(p());
    }
};

// The lines of a default Settings, made by the same settingsLines that the saved file is compared
// with. There are 18 of them, and tests that replace a line by its index depend on that order.
QStringList defaultIni() {
    return settingsLines(Settings{});
}

// A few changes touching every kind of control.
void editSeveral(OptionsWindow& w) {
    w.Check1[CheckColour] = false;
    w.Check1[CheckSounds] = false;
    w.LetterRangeOption = 0;
    w.SetsOption = 3;
    w.TimingOption = 2;
    w.NumberRangeOption = 0;
    w.EventOption = 1;
    w.EventSel[EventNumberBox] = QStringLiteral("42");
    // The index and the text of the colour box are separate fields, so both are set. They agree
    // here: entry 6 of optionsColourList() is "Red".
    w.comboIndex = 6;
    w.comboText = QStringLiteral("Red");
    w.SymbolsCheck.fill(false);
    // Boxes 0 and 11 are the two ends of the row of twelve. They become bits 0 and 11 of the
    // symbol mask, 1 | 2048 = 2049.
    w.SymbolsCheck[0] = w.SymbolsCheck[11] = true;
}

} // namespace

// Qt Test runs each private slot and feeds it the rows of the slot with the same name plus _data,
// so the two names must change together. Each test builds its own Fixture, and so gets its own
// folder and program.
class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void closingButtons_data();
    void closingButtons();
    void showCopiesEverySetting();
    void outOfRangeSettingBecomesZero_data();
    void outOfRangeSettingBecomesZero();
    void okWithoutChangesKeepsSettings();
    void mousebarsFollowScoring();
    void colourTextMatchingNoEntry();
    void symbolButtons();
    void noSymbolsGiveEmptyMask();
    void emptyBoxesTakeDefaults_data();
    void emptyBoxesTakeDefaults();
    void clockFollowsTheOption();
    void failedSaveKeepsSettingsAndSaysSo();
    void aWitnessIsTakenSavedOrRefusedWithItsReason_data();
    void aWitnessIsTakenSavedOrRefusedWithItsReason();
    void fullDiskKeepsEspIniByteForByte_data();
    void fullDiskKeepsEspIniByteForByte();
    void helpFileFollowsTheWindow();
    void blink();
};

// One row per way of closing: Cancel changes nothing, OK changes the settings in memory, and Save
// changes them and the file too.
void TestOptions::closingButtons_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("settingsChange");
    QTest::addColumn<bool>("fileRewritten");
    QTest::newRow("Cancel") << int(OptionsCancel) << false << false;
    QTest::newRow("OK") << int(OptionsOK) << true << false;
    QTest::newRow("Save") << int(OptionsSave) << true << true;
}

void TestOptions::closingButtons() {
    QFETCH(int, how);
    QFETCH(bool, settingsChange);
    QFETCH(bool, fileRewritten);
    Fixture f(defaultIni());
    const QByteArray before = f.iniBytes();
    // A copy, not a reference, so that it still holds the old values after the window is closed.
    const Settings old = f.p().settings;

    f.open();
    editSeveral(f.p().frmOptions);
    f.close(OptionsResult(how));

    QCOMPARE(f.p().gOptionsResult, std::int16_t(how));
    const Settings& s = f.p().settings;
    if (!settingsChange) {
        QVERIFY(s == old);
    } else {
        QCOMPARE(s.gColourOn, std::int16_t(0));
        QCOMPARE(s.gSoundsOn, std::int16_t(0));
        QCOMPARE(s.gLetterRange, std::int16_t(0));
        QCOMPARE(s.gItemsIndex, std::int16_t(3));
        // The items per set follow from the index: 3 gives 20 here, and 0 gives 3 in
        // outOfRangeSettingBecomesZero.
        QCOMPARE(f.p().run.gItemsPerSet, std::int16_t(20));
        QCOMPARE(s.gTimingIndex, std::int16_t(2));
        QCOMPARE(s.gNumberRange, std::int16_t(0));
        QCOMPARE(s.gEventShow, std::int16_t(1));
        QCOMPARE(s.gEventNumber, QStringLiteral("42"));
        // The event text is a copy of the box that EventOption points to. It is 1 here, the number
        // box, so the text is "42" as well.
        QCOMPARE(s.gEventText, QStringLiteral("42"));
        QCOMPARE(s.gEventsColour, std::int16_t(6));
        // The palette number is looked up from the colour's index and is not the index itself:
        // entry 6 gives 12.
        QCOMPARE(s.gEventsPalette, std::int16_t(12));
        QCOMPARE(s.gSymbolMask, 1 | 2048);
    }
    const QByteArray after = f.iniBytes();
    if (!fileRewritten) {
        QCOMPARE(after, before);
    } else {
        const QStringList lines =
            QString::fromLatin1(after).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The file ends in CRLF, so splitting leaves an empty last piece. SkipEmptyParts drops it,
        // and 18 real lines remain.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines, settingsLines(s));
    }
    // Whatever was done, the next opening shows the settings in force.
    f.open();
    // After Cancel the controls still held the edited values when the window closed. Opening must
    // copy the settings over them, or the abandoned edits would show up again.
    QCOMPARE(f.p().frmOptions.Check1[CheckColour], s.gColourOn == 1);
    QCOMPARE(f.p().frmOptions.SetsOption, int(s.gItemsIndex));
}

// The settings are changed directly in memory after the start, so this covers the copy from
// settings to controls without esp.ini taking part. The values are mixed so that a control fed
// from the wrong setting is likely to show.
void TestOptions::showCopiesEverySetting() {
    Fixture f;
    Settings& s = f.p().settings;
    s.gColourOn = 0;
    s.gCoverOn = 1;
    s.gScoringOption = 1;
    s.gMousebarsOn = 0;
    s.gClockOn = 0;
    s.gSoundsOn = 1;
    // Bits 1, 2, 9 and 11 are set, counting from the right, and the loop below expects exactly
    // those boxes ticked.
    s.gSymbolMask = 0b101000000110;
    s.gNumberRange = 0;
    s.gLetterRange = 2;
    s.gItemsIndex = 1;
    s.gTimingIndex = 3;
    s.gEventShow = 2;
    s.gEventLetter = QStringLiteral("K");
    s.gEventNumber = QStringLiteral("07");
    s.gEventSymbol = QStringLiteral("11");
    s.gEventsColour = 8;
    f.open();
    const OptionsWindow& w = f.p().frmOptions;
    QCOMPARE(w.Check1, (std::array<bool, 6>{false, true, true, false, false, true}));
    // The Mousebars box is enabled because scoring is on, although its own setting is 0 and it
    // shows no tick.
    QVERIFY(w.mousebarsEnabled);
    QCOMPARE(w.comboIndex, 8);
    QCOMPARE(w.comboText, QStringLiteral("Grey"));
    for (int i = 0; i < 12; ++i)
        QCOMPARE(w.SymbolsCheck[i], i == 1 || i == 2 || i == 9 || i == 11);
    QCOMPARE(w.NumberRangeOption, 0);
    QCOMPARE(w.LetterRangeOption, 2);
    QCOMPARE(w.SetsOption, 1);
    QCOMPARE(w.TimingOption, 3);
    QCOMPARE(w.EventOption, 2);
    QCOMPARE(w.EventSel, (std::array<QString, 3>{"K", "07", "11"}));
}

void TestOptions::outOfRangeSettingBecomesZero_data() {
    QTest::addColumn<int>("line"); // line of esp.ini, from 1
    QTest::addColumn<int>("value");
    QTest::newRow("number range 5") << 8 << 5;
    QTest::newRow("letter range 7") << 9 << 7;
    QTest::newRow("items index 4") << 10 << 4;
    QTest::newRow("timing index -1") << 11 << -1;
    QTest::newRow("event show 3") << 12 << 3;
}

void TestOptions::outOfRangeSettingBecomesZero() {
    QFETCH(int, line);
    QFETCH(int, value);
    QStringList ini = defaultIni();
    ini[line - 1] = QString::number(value);
    Fixture f(ini);
    const auto field = [&](Program& p) -> std::int16_t& {
        Settings& s = p.settings;
        std::int16_t* fields[] = {&s.gNumberRange, &s.gLetterRange, &s.gItemsIndex, &s.gTimingIndex,
                                  &s.gEventShow};
        return *fields[line - 8];
    };
    const auto group = [&](const OptionsWindow& w) {
        const int groups[] = {w.NumberRangeOption, w.LetterRangeOption, w.SetsOption,
                              w.TimingOption, w.EventOption};
        return groups[line - 8];
    };
    // Reading the file lets the bad value through unchanged. It turns into 0 when OK applies a
    // group with no button selected: 7 in the file, -1 in the window, 0 in the settings.
    QCOMPARE(field(f.p()), std::int16_t(value));
    f.open();
    QCOMPARE(group(f.p().frmOptions), -1); // no button of the group selected
    f.p().run.gItemsPerSet = 20;           // recomputed from the index that is applied
    f.close(OptionsOK);
    QCOMPARE(field(f.p()), std::int16_t(0));
    // The 20 planted above must be gone. Index 0 gives 3 items per set, whichever row is running.
    QCOMPARE(f.p().run.gItemsPerSet, std::int16_t(3));
}

void TestOptions::okWithoutChangesKeepsSettings() {
    Fixture f;
    Settings& s = f.p().settings;
    s.gEventShow = 1;
    // The event text is derived when the window closes, so a text that disagrees with the number
    // box must be replaced even if the user touched nothing. The rest of the settings must come
    // through the round trip unchanged.
    s.gEventText = QStringLiteral("stale");
    Settings expected = s;
    expected.gEventText = s.gEventNumber;
    f.open();
    f.close(OptionsOK);
    QVERIFY(f.p().settings == expected);
}

void TestOptions::mousebarsFollowScoring() {
    Fixture f;
    Settings& s = f.p().settings;
    s.gScoringOption = 0;
    s.gMousebarsOn = 1;
    f.open();
    OptionsWindow& w = f.p().frmOptions;
    // Greyed, and not ticked at the first opening: the tick is not copied.
    QVERIFY(!w.mousebarsEnabled);
    QVERIFY(!w.Check1[CheckMousebars]);

    // Ticking Scoring enables Mousebars and leaves its tick alone.
    w.Check1[CheckScoring] = true;
    // Check1 is a plain array, so setting a tick runs no rule by itself. The click has to be
    // reported by hand, after the new tick is in place.
    Check1Click(f.p().frmOptions, CheckScoring);
    QVERIFY(w.mousebarsEnabled);
    QVERIFY(!w.Check1[CheckMousebars]);
    w.Check1[CheckMousebars] = true;
    w.Check1[CheckScoring] = false;
    Check1Click(f.p().frmOptions, CheckScoring);
    QVERIFY(!w.mousebarsEnabled);
    QVERIFY(w.Check1[CheckMousebars]);
    // Clicks on other boxes change nothing else.
    Check1Click(f.p().frmOptions, CheckColour);
    QVERIFY(!w.mousebarsEnabled);

    // The greyed tick is still taken.
    f.close(OptionsOK);
    QCOMPARE(s.gScoringOption, std::int16_t(0));
    QCOMPARE(s.gMousebarsOn, std::int16_t(1));
    // And kept by the next opening while scoring stays off.
    s.gMousebarsOn = 0;
    // The setting is now 0 but the box stays ticked: with scoring off, opening does not copy
    // Mousebars, and the window keeps the tick from its last use.
    f.open();
    QVERIFY(w.Check1[CheckMousebars]);
}

void TestOptions::colourTextMatchingNoEntry() {
    Fixture f;
    f.open();
    OptionsWindow& w = f.p().frmOptions;
    // Index -1 with a text of its own stands for a colour typed in that matches no entry of the
    // list.
    w.comboIndex = -1;
    w.comboText = QStringLiteral("Purple");
    f.close(OptionsSave);
    // The -1 is stored and saved as it is, and the palette number falls back to 0. The change to 0
    // happens when the file is read, not when it is written.
    QCOMPARE(f.p().settings.gEventsColour, std::int16_t(-1));
    QCOMPARE(f.p().settings.gEventsPalette, std::int16_t(0));
    QCOMPARE(settingsLines(f.p().settings)[16], QStringLiteral("-1"));
    // Read back at the next start as "Default".
    Settings next;
    ReadSettingsFile(next, f.iniPath());
    QCOMPARE(next.gEventsColour, std::int16_t(0));
    // An unknown colour shows no entry.
    f.open();
    // The running program still holds -1, unlike a freshly read file. Opening therefore selects
    // nothing, and the typed "Purple" is gone.
    QCOMPARE(w.comboIndex, -1);
    QCOMPARE(w.comboText, QString());
    QCOMPARE(optionsColourList(), QStringList({"Default", "Black", "Brown", "Blue", "Magenta",
                                               "Green", "Red", "Yellow", "Grey"}));
}

void TestOptions::symbolButtons() {
    Fixture f;
    // Bits 0, 1 and 4, the boxes expected after DefaultSymbols.
    f.p().settings.gSymbolMask = 0b000000010011;
    f.open();
    OptionsWindow& w = f.p().frmOptions;
    SelectAllSymbols(f.p().frmOptions);
    QVERIFY(std::all_of(w.SymbolsCheck.begin(), w.SymbolsCheck.end(), [](bool b) { return b; }));
    ClearAllSymbols(f.p().frmOptions);
    QVERIFY(std::none_of(w.SymbolsCheck.begin(), w.SymbolsCheck.end(), [](bool b) { return b; }));
    // A box outside the default selection is ticked first, so the check fails if DefaultSymbols
    // adds to the ticks without clearing the others.
    w.SymbolsCheck[5] = true;
    DefaultSymbols(f.p().frmOptions, f.p().settings);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(w.SymbolsCheck[i], i == 0 || i == 1 || i == 4);
    // Defaults means the selection last applied.
    ClearAllSymbols(f.p().frmOptions);
    w.SymbolsCheck[7] = true;
    // OK stores the mask with bit 7 alone, which replaces the selection set at the top.
    // DefaultSymbols reads the settings, so from here on it gives box 7.
    f.close(OptionsOK);
    f.open();
    SelectAllSymbols(f.p().frmOptions);
    DefaultSymbols(f.p().frmOptions, f.p().settings);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(w.SymbolsCheck[i], i == 7);
}

void TestOptions::noSymbolsGiveEmptyMask() {
    Fixture f;
    f.open();
    ClearAllSymbols(f.p().frmOptions);
    f.close(OptionsOK);
    // Leaving every symbol unticked is accepted and stored as 0, with no fallback to a default
    // selection.
    QCOMPARE(f.p().settings.gSymbolMask, 0);
}

// The last string in applied depends on show: 0 takes the letter, 1 the number, 2 the symbol. With
// all boxes empty, show 0 gives "A" and show 2 gives "1".
void TestOptions::emptyBoxesTakeDefaults_data() {
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QStringList>("applied"); // letter, number, symbol, event text
    QTest::newRow("all empty, letter") << 0 << ""
                                       << ""
                                       << "" << QStringList{"A", "99", "1", "A"};
    QTest::newRow("all empty, symbol") << 2 << ""
                                       << ""
                                       << "" << QStringList{"A", "99", "1", "1"};
    // Values stay text all the way, so "00" keeps its leading zero.
    QTest::newRow("typed values") << 1 << "Q"
                                  << "00"
                                  << "12" << QStringList{"Q", "00", "12", "00"};
    // The symbol box still holding 13 (Enter pressed without leaving it).
    QTest::newRow("symbol out of range") << 2 << "B"
                                         << "7"
                                         << "13" << QStringList{"B", "7", "1", "1"};
    // A lower-case "q" is not turned into "Q"; it counts as invalid and the box gets its default
    // "A".
    QTest::newRow("pasted junk") << 0 << "q"
                                 << "x1"
                                 << "a" << QStringList{"A", "99", "1", "A"};
}

void TestOptions::emptyBoxesTakeDefaults() {
    QFETCH(int, show);
    QFETCH(QString, letter);
    QFETCH(QString, number);
    QFETCH(QString, symbol);
    QFETCH(QStringList, applied);
    Fixture f;
    f.open();
    OptionsWindow& w = f.p().frmOptions;
    w.EventOption = show;
    w.EventSel = {letter, number, symbol};
    f.close(OptionsOK);
    const Settings& s = f.p().settings;
    QCOMPARE(QStringList({s.gEventLetter, s.gEventNumber, s.gEventSymbol, s.gEventText}), applied);
    // The defaults are also written back to the boxes, so window and settings agree after closing.
    // mid(0, 3) leaves out the event text, which has no box.
    QCOMPARE(QStringList(w.EventSel.begin(), w.EventSel.end()), applied.mid(0, 3));
}

// OK must carry the clock option through to the timer and to the labels of both the main and the
// cover window, in both directions. The clock runs from the start under the default settings.
void TestOptions::clockFollowsTheOption() {
    Fixture f;
    MainWindow& m = f.p().frmESP;
    QVERIFY(m.Timer3.running());
    f.open();
    f.p().frmOptions.Check1[CheckClock] = false;
    f.close(OptionsOK);
    QVERIFY(!m.Timer3.running());
    QVERIFY(!m.Label5.visible);
    QVERIFY(!f.p().frmCover.Label5.visible);
    f.open();
    f.p().frmOptions.Check1[CheckClock] = true;
    f.close(OptionsOK);
    QVERIFY(m.Timer3.running());
    QCOMPARE(m.Timer3.interval(), 100);
    QVERIFY(m.Label5.visible);
    QVERIFY(f.p().frmCover.Label5.visible);
}

void TestOptions::failedSaveKeepsSettingsAndSaysSo() {
    Fixture f;
    // A folder where the file should be: it cannot be written.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("esp.ini")));
    // The program has already started without an esp.ini, so the folder made above affects the
    // save and not the first read.
    f.open();
    f.p().frmOptions.SetsOption = 2;
    f.close(OptionsSave);
    // The failed write does not undo the change: the new value stays in memory, one message is
    // shown, and the window still closes and stops its timer.
    QCOMPARE(f.p().settings.gItemsIndex, std::int16_t(2));
    QCOMPARE(f.tp.dialogs.messages.size(), size_t(1));
    QVERIFY(f.tp.dialogs.messages[0].text.contains(QFileInfo(f.iniPath()).absoluteFilePath()));
    QVERIFY(!f.p().frmOptions.Timer1.enabled());
}

// A typed witness address is taken as the settings' (Save writes it as the
// 20th line); one the check refuses leaves the witness as it was and says why.
void TestOptions::aWitnessIsTakenSavedOrRefusedWithItsReason_data() {
    // typed goes into the box, kept is the witness expected afterwards, and told says whether a
    // message must appear. The first row also shows that surrounding spaces are trimmed, and the
    // second that clearing the box is accepted silently.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("told");
    QTest::newRow("a path") << " /srv/w.git "
                            << "/srv/w.git" << false;
    QTest::newRow("cleared") << ""
                             << "" << false;
    QTest::newRow("an option") << "--upload-pack=x"
                               << "/old.git" << true;
    QTest::newRow("a helper") << "ext::sh"
                              << "/old.git" << true;
}
void TestOptions::aWitnessIsTakenSavedOrRefusedWithItsReason() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, told);
    QStringList ini = defaultIni();
    ini << "0"
        << "0"
        << "\"/old.git\"";
    Fixture f(ini);
    QCOMPARE(f.p().settings.gWitness, QStringLiteral("/old.git"));
    f.open();
    QCOMPARE(f.p().frmOptions.witness, QStringLiteral("/old.git"));
    f.p().frmOptions.witness = typed;
    f.close(OptionsSave);
    QCOMPARE(f.p().settings.gWitness, kept);
    QCOMPARE(f.tp.dialogs.messages.size(), size_t(told ? 1 : 0));
    if (told) QVERIFY(f.tp.dialogs.messages[0].text.contains(typed));
    // Splitting at '\n' leaves a '\r' on each piece, which trimmed() removes below. With the
    // witness cleared, index 20 is either absent or empty, and both compare as an empty string.
    const QList<QByteArray> lines = f.iniBytes().split('\n');
    QCOMPARE(lines.size() > 20 ? QString::fromUtf8(lines[20]).trimmed() : QString(),
             kept.isEmpty() ? QString() : QStringLiteral("\"%1\"").arg(kept));
}

void TestOptions::fullDiskKeepsEspIniByteForByte_data() {
    // userName chooses which of two writers is tested, the user name change or the window's Save.
    // The step travels as an int and is cast back to fileseam::Step in the test.
    QTest::addColumn<bool>("userName");
    QTest::addColumn<int>("step");
    QTest::addColumn<qint64>("keep");
    using fileseam::Step;
    QTest::newRow("user name, disk full at once") << true << int(Step::Write) << qint64(0);
    QTest::newRow("user name, disk full mid-file") << true << int(Step::Write) << qint64(12);
    QTest::newRow("user name, fsync fails") << true << int(Step::Sync) << qint64(0);
    QTest::newRow("Save, disk full mid-file") << false << int(Step::Write) << qint64(12);
    QTest::newRow("Save, close fails") << false << int(Step::Close) << qint64(0);
    QTest::newRow("Save, rename fails") << false << int(Step::Rename) << qint64(0);
}

// A settings write that fails anywhere leaves the old esp.ini as it was
// and says so once; the new values stay in force.
void TestOptions::fullDiskKeepsEspIniByteForByte() {
    QFETCH(bool, userName);
    QFETCH(int, step);
    QFETCH(qint64, keep);
    QStringList ini = defaultIni();
    // Index 17 is the last default line, the user name, stored in quotes. The name differs from
    // NEWNAME, so a write that got through would change the bytes.
    ini[17] = QStringLiteral("\"OLDNAME\"");
    Fixture f(ini);
    const QByteArray before = f.iniBytes();
    // Set after the fixture is built, so the failure meets the write under test and not the start
    // of the program.
    fileseam::set({fileseam::Step(step), 1, keep});
    if (userName) {
        // Answers the name prompt in advance, since no user is there to type it.
        f.tp.dialogs.inputAnswers = {QStringLiteral("NEWNAME")};
        ChangeUserName(f.p().settings, f.p().settingsPath, f.p().svc.dialogs);
    } else {
        f.open();
        f.p().frmOptions.SetsOption = 2;
        f.close(OptionsSave);
    }
    // Cleared before the first comparison: a failing QCOMPARE returns from the test at once, and
    // the simulated failure would stay set for the tests that follow.
    fileseam::clear();
    QCOMPARE(f.iniBytes(), before);
    // Hidden entries are listed too, so a temporary file left behind by the failed write would be
    // found whatever its name.
    QStringList left =
        QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.removeAll(QString::fromLatin1(kBuildFolderMarker)); // the fixture's own
    QCOMPARE(left, QStringList{QStringLiteral("esp.ini")});
    QCOMPARE(f.tp.dialogs.messages.size(), size_t(1));
    QCOMPARE(f.tp.dialogs.messages[0].icon, MessageIcon::Warning);
    QVERIFY(f.tp.dialogs.messages[0].text.contains(f.iniPath()));
    if (userName)
        QCOMPARE(f.p().settings.gUserName, QStringLiteral("NEWNAME"));
    else
        QCOMPARE(f.p().settings.gItemsIndex, std::int16_t(2));
}

void TestOptions::helpFileFollowsTheWindow() {
    Fixture f;
    const QString folder = f.p().settings.gAppFolder;
    QCOMPARE(f.p().helpFile, folder + "kobu_esp.hlp");
    f.open();
    QCOMPARE(f.p().helpFile, folder + "cs.hlp");
    // The topic passed to F1 is not always the one shown: HelpTiming opens 8, 0 opens 1, and the
    // Help button opens 0. All three use the options window's file, because the window is open.
    OptionsF1(f.p(), HelpTiming);
    OptionsF1(f.p(), 0);
    OptionsHelpButton(f.p());
    const std::vector<std::pair<QString, int>> expected{
        {folder + "cs.hlp", 8}, {folder + "cs.hlp", 1}, {folder + "cs.hlp", 0}};
    QCOMPARE(f.tp.help.shown, expected);
    f.close(OptionsCancel);
    // Closing puts the main help file back, even on Cancel.
    QCOMPARE(f.p().helpFile, folder + "kobu_esp.hlp");
}

void TestOptions::blink() {
    Fixture f;
    OptionsWindow& w = f.p().frmOptions;
    int changes = 0;
    // Installed before opening, so it would also count a change made by open(). The total of 2
    // below covers one opening of the eye and one closing.
    w.onFaceChanged = [&] { ++changes; };
    f.open();
    QCOMPARE(w.faceShown, 0);
    QVERIFY(w.Timer1.running());
    QCOMPARE(w.Timer1.interval(), 10000);
    // Time moves through the test's scheduler, so the edge can be checked exactly: nothing at
    // 9999, the change at 10000. The same timer then serves both phases, switching its interval
    // between 10000 and 500.
    f.tp.scheduler.advance(9999);
    QCOMPARE(w.faceShown, 0);
    f.tp.scheduler.advance(1);
    QCOMPARE(w.faceShown, 1);
    QCOMPARE(w.Timer1.interval(), 500);
    f.tp.scheduler.advance(500);
    QCOMPARE(w.faceShown, 0);
    QCOMPARE(w.Timer1.interval(), 10000);
    QCOMPARE(changes, 2);
    // Closing while the eye is open: the next opening starts closed-eyed.
    f.tp.scheduler.advance(10000);
    QCOMPARE(w.faceShown, 1);
    f.close(OptionsCancel);
    QVERIFY(!w.Timer1.enabled());
    f.tp.scheduler.advance(60000);
    // The face stays as it was when the window closed, since no timer runs. It is open() that
    // resets it to 0 and goes back to the long interval.
    QCOMPARE(w.faceShown, 1);
    f.open();
    QCOMPARE(w.faceShown, 0);
    QCOMPARE(w.Timer1.interval(), 10000);
}

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output must be included here,
// after the class it refers to.
ESP_TEST_GUI_MAIN(TestOptions)
#include "test_options.moc"
