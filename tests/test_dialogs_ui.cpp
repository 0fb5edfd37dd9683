// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog, the relax prompt and the about window as widgets:
// layout, tab order, F1, the binding to the options model, and how each
// window may be closed.
#include "core/program.h"
#include "doubles.h"
#include "settings/options.h"
#include "testmain.h"
#include "ui/aboutwindow.h"
#include "ui/dialogfactory.h"
#include "ui/historywindow.h"
#include "ui/optionsdialog.h"
#include "ui/relaxprompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

using namespace esp;
using esp::test::TestProgram;

namespace {

// A started program on a temporary folder with the options dialog built on it but not yet shown.
// Tests may change the program's settings after building the fixture and before open(): the dialog
// loads them when it opens.
struct OptionsFixture {
    OptionsFixture() {
        tp.start();
        dialog = std::make_unique<OptionsDialog>(tp.p());
    }
    // The focus and key tests need the window active, since QApplication::focusWidget() reports a
    // widget only in an active window. It may be called again after the dialog was closed, and the
    // same dialog object then opens a second time.
    void open() {
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }
    // The file name is joined to gAppFolder as it stands, with no separator added.
    QString csHelp() const { return tp.program->settings.gAppFolder + QStringLiteral("cs.hlp"); }
    // The order of these members matters: tp is initialised from dir.path(), so dir comes first,
    // and dialog comes last so that it is destroyed while the program it was built on still
    // exists.
    QTemporaryDir dir;
    TestProgram tp{dir.path()};
    std::unique_ptr<OptionsDialog> dialog;
};

// Converts the two edges and subtracts, instead of converting the width. For the OK button (left
// 7800, width 1095) the width is dialogPixels(8895) - dialogPixels(7800), which can differ by a
// pixel from dialogPixels(1095) once edges are rounded.
QRect expectedRect(int l, int t, int w, int h) {
    return {dialogPixels(l), dialogPixels(t), dialogPixels(l + w) - dialogPixels(l),
            dialogPixels(t + h) - dialogPixels(t)};
}

// A dark palette as a desktop theme gives it: dark window, light text.
QPalette darkPalette() {
    QPalette p;
    // The greys fit the limits of the options test below: a ground of lightness 53 counts as dark
    // (under 90), text of 235 counts as light (over 170) but not as white (over 240).
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(235, 235, 235));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// Saves a picture of a window when ESP_SHOT_DIR names a folder, to look at.
void keepShot(const QImage& img, const char* name) {
    // An unset variable gives an empty array and nothing is written. The result of save() is not
    // looked at, so a folder that does not exist costs the picture but does not fail the test.
    const QByteArray dir = qgetenv("ESP_SHOT_DIR");
    if (!dir.isEmpty()) img.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
}

// Measures against the whole screen, not the part a panel leaves free. QRect::center() rounds to
// whole pixels, so an odd and an even size can differ by one, hence the tolerance. It also works
// on a window not yet shown, as the callers use it.
bool centredOnScreen(const QWidget& w) {
    const QRect screen = w.screen()->geometry();
    return qAbs(w.geometry().center().x() - screen.center().x()) <= 1 &&
           qAbs(w.geometry().center().y() - screen.center().y()) <= 1;
}

} // namespace

// The class has no fields: the test slots build their own windows, so they do not hand state to
// each other through it. Qt Test finds them because they are private slots, and runs a slot once
// for each row of the slot with the same name and "_data".
class TestDialogsUi : public QObject {
    Q_OBJECT
private slots:
    void optionsWindowLayout();
    void optionsControlPositions_data();
    void optionsControlPositions();
    void optionsTabOrder();
    void darkPaletteLeavesTheOptionsReadable();
    void darkPaletteLeavesTheHistoryWarningReadable();
    void tabEntersAGroupOnItsSelectedOption();
    void f1OpensTheFocusedControlsTopic_data();
    void f1OpensTheFocusedControlsTopic();
    void eventBoxesFilterKeys();
    void symbolBoxClearedWhenLeft();
    void enterInSymbolBoxAppliesAValidSymbol();
    void okAppliesWhatTheWidgetsShow();
    void cancelReloadsAtTheNextOpening();
    void scoringClickGreysMousebars();
    void symbolButtonsUpdateTheBoxes();
    void faceFollowsTheBlinkTimer();
    void onlyTheButtonsAndEscapeCloseTheWindow();
    void relaxPromptClosesOnACharacterKey_data();
    void relaxPromptClosesOnACharacterKey();
    void relaxPromptClosesOnAClick();
    void relaxPromptDrawsItsTextOnce();
    void aboutClosesOnAPictureClickOrEscape();
    void aboutWorksModally();
};

// Looks at the dialog without showing it, so size, place, captions and default button must already
// be set when the constructor returns.
void TestDialogsUi::optionsWindowLayout() {
    OptionsFixture f;
    OptionsDialog& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Options Settings"));
    // The design's 6150 twips, a row for the guess mark below precognition
    // and one for the witness below that.
    QCOMPARE(d.size(), QSize(dialogPixels(9135), dialogPixels(6930)));
    // White is expected under the palette the test application starts with. It is not a fixed
    // colour: under the dark palette the dialog has to come out dark.
    QCOMPARE(d.palette().color(QPalette::Window), QColor(Qt::white));
    // The default button is what Return presses while the focus is in a box;
    // enterInSymbolBoxAppliesAValidSymbol depends on it.
    QVERIFY(d.Command1->isDefault());
    QVERIFY(!d.Command2->isDefault());
    QVERIFY(centredOnScreen(d));
    QCOMPARE(d.Combo1->count(), 9);
    QCOMPARE(d.Combo1->itemText(7), QStringLiteral("Yellow"));
    QCOMPARE(d.Check1[CheckScoring]->text(), QStringLiteral("Scoring"));
    // The leading spaces belong to the caption, so the comparison includes them.
    QCOMPARE(d.SetsOption[0]->text(), QStringLiteral("     3"));
    QCOMPARE(d.Frame2->title(), QStringLiteral(" Timing (in seconds) "));
    // Captions stand to the left of their boxes.
    QCOMPARE(d.Check1[CheckColour]->layoutDirection(), Qt::RightToLeft);
}

void TestDialogsUi::optionsControlPositions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips"); // left, top, width, height in the dialog
    QTest::newRow("OK") << "Command1" << QRect(7800, 5040, 1095, 495);
    QTest::newRow("Help") << "Command4" << QRect(7800, 240, 1095, 495);
    QTest::newRow("Defaults") << "Command7" << QRect(6480, 2880, 1095, 375);
    QTest::newRow("symbol box") << "EventSel2" << QRect(2040, 2580, 495, 315);
    QTest::newRow("Image2") << "Image2" << QRect(5640, 600, 510, 1950);
    QTest::newRow("face") << "Image4" << QRect(8100, 2520, 480, 480);
    QTest::newRow("Frame3") << "Frame3" << QRect(4080, 4680, 3615, 855);
}

void TestDialogsUi::optionsControlPositions() {
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    OptionsFixture f;
    OptionsDialog& d = *f.dialog;
    // The numbers in the names do not count alike: EventSel2 is index 2 of its array, but Image2
    // is index 1. A row added to the data needs an entry here too, or at() throws.
    const std::map<QString, QWidget*> byName{{"Command1", d.Command1}, {"Command4", d.Command4},
                                             {"Command7", d.Command7}, {"EventSel2", d.EventSel[2]},
                                             {"Image2", d.Image[1]},   {"Image4", d.Image4},
                                             {"Frame3", d.Frame3}};
    // geometry() is relative to the parent widget, so a control moved into a frame would fail here
    // even if it looked the same on screen.
    QCOMPARE(byName.at(control)->geometry(),
             expectedRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void TestDialogsUi::optionsTabOrder() {
    OptionsFixture f;
    OptionsDialog& d = *f.dialog;
    // The order is not that of the arrays: Check1 runs 0, 2, 1, 3 here, and its 4 and 5 come at
    // the very end, after the three symbol buttons.
    QList<QWidget*> expected{d.Command1,  d.Command2,  d.Command3,  d.Command4,
                             d.Check1[0], d.Check1[2], d.Check1[1], d.Check1[3]};
    for (auto* w : d.EventOption)
        expected << w;
    for (auto* w : d.EventSel)
        expected << w;
    expected << d.Combo1;
    for (auto* w : d.SymbolsCheck)
        expected << w;
    for (auto* w : d.TimingOption)
        expected << w;
    for (auto* w : d.SetsOption)
        expected << w;
    for (auto* w : d.NumberRangeOption)
        expected << w;
    for (auto* w : d.LetterRangeOption)
        expected << w;
    expected << d.Command5 << d.Command6 << d.Command7 << d.Check1[4] << d.Check1[5];

    // The focus chain is a ring through all widgets of the window, including labels and frames.
    // The walk starts at Command1, keeps only the listed widgets, and ends when it is back at
    // Command1. A control missing from the list is passed over without a failure.
    QList<QWidget*> chain;
    QWidget* w = d.Command1;
    do {
        if (expected.contains(w) && !chain.contains(w)) chain << w;
        w = w->nextInFocusChain();
    } while (w != d.Command1);
    QCOMPARE(chain, expected);
}

// Under a dark palette the window is dark with light captions; only the
// symbol pictures keep their own colours.
void TestDialogsUi::darkPaletteLeavesTheOptionsReadable() {
    // The palette belongs to the whole application, so it is kept here to be put back for the
    // tests that follow.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        // The inner block destroys the dialog before the palette is changed back.
        OptionsFixture f;
        f.open();
        OptionsDialog& d = *f.dialog;
        const QImage img = d.grab().toImage();
        keepShot(img, "options-dark.png");
        // The picture is in device pixels, widget positions are in logical ones. At a ratio of 2
        // the point (10, 20) is read at (20, 40).
        const qreal dpr = img.devicePixelRatio();
        auto lightness = [&](QPoint pt) { return img.pixelColor(pt * dpr).lightness(); };
        // Every second pixel in both directions is enough for a share of the area. White means
        // very light and almost without colour, so a pale tint is not counted.
        int white = 0, all = 0;
        for (int y = 0; y < d.height(); y += 2)
            for (int x = 0; x < d.width(); x += 2) {
                const QPoint pt(x, y);
                bool picture = false;
                // The symbol pictures and the face keep their own colours, so their area is left
                // out of both counts.
                for (QLabel* l : {d.Image[0], d.Image[1], d.Image[2], d.Image4})
                    picture = picture || l->geometry().contains(pt);
                if (picture) continue;
                ++all;
                if (lightness(pt) > 240 && img.pixelColor(pt * dpr).saturation() < 20) ++white;
            }
        // Less than one sample in fifty may be white: of 10000 samples, 199 pass and 200 fail.
        QVERIFY2(white * 50 < all,
                 qPrintable(QStringLiteral("%1 of %2 white").arg(white).arg(all)));
        // Every caption: light text on a dark ground.
        const QList<QWidget*> captioned{
            d.Check1[CheckColour], d.Frame2,  d.Label1, d.Label3, d.Label2,
            d.TimingOption[0],     d.Command1};
        for (QWidget* w : captioned) {
            // mapTo() gives the place within the dialog whatever the widget's parent is; its own
            // geometry() would be wrong for one inside a group box.
            const QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
            int light = 0, dark = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    // Lightness from 90 to 170 counts as neither, which leaves out the blended
                    // edges of the letters.
                    const int l = lightness(QPoint(x, y));
                    light += l > 170;
                    dark += l < 90;
                }
            // Both halves are needed: more than 10 light pixels prove that a caption is drawn, and
            // more dark than light that it stands on a dark ground rather than a light one.
            QVERIFY2(light > 10 && dark > light,
                     qPrintable(w->objectName() + w->metaObject()->className()));
        }
    }
    QApplication::setPalette(before);
}

// The History window's warning is red that reads on the window's colour.
void TestDialogsUi::darkPaletteLeavesTheHistoryWarningReadable() {
    const QPalette before = QApplication::palette();
    // The first pass uses the palette the test began with, the second the dark one, so one shade
    // of red cannot pass merely by suiting one ground.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : before);
        QTemporaryDir dir;
        // QFile::copy() does not overwrite, which is why each pass has a temporary folder of its
        // own.
        QVERIFY(QFile::copy(QStringLiteral(ESP_TEST_DATA "/history_small.dat"),
                            dir.filePath(QStringLiteral("ESP_USER.dat"))));
        TestProgram t;
        t.p().resultFolder = dir.path() + QLatin1Char('/');
        HistoryWindow w(historySources(t.p()));
        // Waits with the event loop running; the label is looked up only after loading, when its
        // text can be relied on.
        QTRY_VERIFY(w.isLoaded()); // the record file is read on a worker
        const QLabel* warning = w.findChild<QLabel*>(QStringLiteral("warningLabel"));
        QVERIFY(warning && !warning->text().isEmpty());
        const QColor text = warning->palette().color(QPalette::WindowText);
        const QColor ground = w.palette().color(QPalette::Window);
        QVERIFY(text.red() > text.green() + 60); // still red
        // Pure red has a lightness of about 127: 128 away from white and 74 from the dark grey 53,
        // so it passes on both. A dark red of (139, 0, 0), about 69, would be only 16 from that
        // grey and fail.
        QVERIFY2(std::abs(text.lightness() - ground.lightness()) > 70,
                 qPrintable(text.name() + QLatin1Char(' ') + ground.name()));
        if (dark) {
            w.resize(820, 720);
            keepShot(w.grab().toImage(), "history-dark.png");
        }
    }
    QApplication::setPalette(before);
}

// Tab lands on the selected option of each group, the arrows move within it.
void TestDialogsUi::tabEntersAGroupOnItsSelectedOption() {
    OptionsFixture f;
    // Set before open(), because the dialog reads the settings into its widgets at each opening.
    f.tp.p().settings.gTimingIndex = 2; // 15 s
    f.tp.p().settings.gItemsIndex = 1;  // 5 items
    f.open();
    OptionsDialog& d = *f.dialog;
    QCOMPARE(d.TimingOption[2]->isChecked(), true);
    // The last symbol box stands directly before the timing group in the tab order, so one Tab has
    // to enter the group.
    d.SymbolsCheck[11]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.SymbolsCheck[11], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.TimingOption[2]);
    // An arrow key moves the focus and the selection together, which is why both are checked.
    QTest::keyClick(d.TimingOption[2], Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), d.TimingOption[3]);
    QVERIFY(d.TimingOption[3]->isChecked());
    QTest::keyClick(d.TimingOption[3], Qt::Key_Left);
    // Two steps left, from option 3 over 2 to 1, so that the group now has another selection than
    // the one it opened with.
    QTest::keyClick(d.TimingOption[2], Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), d.TimingOption[1]);
    QVERIFY(d.TimingOption[1]->isChecked());
    QTest::keyClick(d.TimingOption[1], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.SetsOption[1]);
    // Going back enters the timing group on option 1, the one selected now, not on option 2 from
    // the settings.
    QTest::keyClick(d.SetsOption[1], Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), d.TimingOption[1]);
}

void TestDialogsUi::f1OpensTheFocusedControlsTopic_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("topic");
    QTest::newRow("OK") << "OK" << 13;
    QTest::newRow("Cancel") << "Cancel" << 11;
    QTest::newRow("Help has none") << "Help" << 1;
    QTest::newRow("Cover") << "Cover" << 3;
    QTest::newRow("Sounds") << "Sounds" << 5;
    QTest::newRow("colour list") << "Combo1" << 7;
    QTest::newRow("symbol 12") << "Symbol12" << 6;
    QTest::newRow("timing 15") << "Timing15" << 8;
    QTest::newRow("items 20") << "Sets20" << 9;
    QTest::newRow("A-M") << "LettersAM" << 10;
    QTest::newRow("precognition") << "Precognition" << 14;
    QTest::newRow("guess mark") << "GuessMark" << 15;
    QTest::newRow("witness") << "Witness" << 16;
}

void TestDialogsUi::f1OpensTheFocusedControlsTopic() {
    QFETCH(QString, control);
    QFETCH(int, topic);
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    const std::map<QString, QWidget*> byName{{"OK", d.Command1},
                                             {"Cancel", d.Command3},
                                             {"Help", d.Command4},
                                             {"Cover", d.Check1[1]},
                                             {"Sounds", d.Check1[5]},
                                             {"Combo1", d.Combo1},
                                             {"Symbol12", d.SymbolsCheck[11]},
                                             {"Timing15", d.TimingOption[2]},
                                             {"Sets20", d.SetsOption[3]},
                                             {"LettersAM", d.LetterRangeOption[1]},
                                             {"Precognition", d.guessModeCombo_},
                                             {"GuessMark", d.guessMarkCheck},
                                             {"Witness", d.witnessEdit_}};
    QWidget* target = byName.at(control);
    target->setFocus(Qt::TabFocusReason);
    // The key goes to the widget that really holds the focus, as a key press by the user would,
    // even if the target has passed its focus on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The help double records each call as a file and a topic; exactly one entry shows that the
    // key was not handled twice.
    QCOMPARE(f.tp.help.shown.size(), size_t(1));
    QCOMPARE(f.tp.help.shown.back().first, f.csHelp());
    QCOMPARE(f.tp.help.shown.back().second, topic);
}

void TestDialogsUi::eventBoxesFilterKeys() {
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    EventBox* letter = d.EventSel[EventLetterBox];
    letter->setFocus();
    // The box already holds the value loaded from the settings, so it is emptied before typing.
    letter->clear();
    // "1" and "[" are refused with a beep each, and "q" is taken as a capital: text "Q", two
    // beeps.
    QTest::keyClicks(letter, QStringLiteral("1[q"));
    QCOMPARE(letter->text(), QStringLiteral("Q"));
    QCOMPARE(f.tp.dialogs.beeps, 2);
    QTest::keyClick(letter, Qt::Key_Backspace);
    QCOMPARE(letter->text(), QString());
    QCOMPARE(f.tp.dialogs.beeps, 2);

    EventBox* number = d.EventSel[EventNumberBox];
    number->setFocus();
    number->clear();
    // Only the "x" is refused. The beep count runs on from the letter box, so it goes from 2 to 3.
    QTest::keyClicks(number, QStringLiteral("0x9"));
    QCOMPARE(number->text(), QStringLiteral("09"));
    QCOMPARE(f.tp.dialogs.beeps, 3);
    QTest::keyClick(number, Qt::Key_F1); // a key that types nothing: no beep
    QCOMPARE(f.tp.dialogs.beeps, 3);
}

void TestDialogsUi::symbolBoxClearedWhenLeft() {
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    EventBox* symbol = d.EventSel[EventSymbolBox];
    symbol->setFocus(Qt::TabFocusReason);
    // setText() goes round the key filter, so this tests the check made when the focus leaves: 13
    // is cleared with a beep, while 12, the last symbol, stays.
    symbol->setText(QStringLiteral("13"));
    d.Combo1->setFocus(Qt::TabFocusReason);
    QCOMPARE(symbol->text(), QString());
    QCOMPARE(f.tp.dialogs.beeps, 1);
    symbol->setFocus(Qt::TabFocusReason);
    symbol->setText(QStringLiteral("12"));
    d.Combo1->setFocus(Qt::TabFocusReason);
    QCOMPARE(symbol->text(), QStringLiteral("12"));
    QCOMPARE(f.tp.dialogs.beeps, 1);
}

void TestDialogsUi::enterInSymbolBoxAppliesAValidSymbol() {
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    EventBox* symbol = d.EventSel[EventSymbolBox];
    // With the symbol option chosen, the symbol has to arrive in gEventText as well as in
    // gEventSymbol.
    d.EventOption[2]->setChecked(true);
    symbol->setFocus(Qt::TabFocusReason);
    symbol->setText(QStringLiteral("13"));
    QTest::keyClick(symbol, Qt::Key_Return); // the default button, the focus still in the box
    QVERIFY(!d.isVisible());
    QCOMPARE(f.tp.dialogs.beeps, 1); // the box was left, and refused its value
    QCOMPARE(f.tp.p().gOptionsResult, std::int16_t(OptionsOK));
    // The refused 13 must not reach the settings: the box is checked before the values are
    // applied, and symbol 1 is stored in its place.
    QCOMPARE(f.tp.p().settings.gEventSymbol, QStringLiteral("1"));
    QCOMPARE(f.tp.p().settings.gEventText, QStringLiteral("1"));
}

void TestDialogsUi::okAppliesWhatTheWidgetsShow() {
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    d.Check1[CheckCover]->setChecked(false);
    d.SetsOption[2]->setChecked(true);
    d.LetterRangeOption[1]->setChecked(true);
    d.SymbolsCheck[3]->setChecked(false);
    // The typed text is turned into the index of an entry: "red" has to give 6, the entry before
    // Yellow at 7.
    d.Combo1->setEditText(QStringLiteral("red"));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    // A reference, not a copy, so the checks after the second opening see the values applied then.
    const Settings& s = f.tp.p().settings;
    QCOMPARE(s.gCoverOn, std::int16_t(0));
    QCOMPARE(s.gItemsIndex, std::int16_t(2));
    QCOMPARE(s.gLetterRange, std::int16_t(1));
    // One bit for each of the twelve symbols: 4095 has all of them set, and clearing box 3 takes
    // away 2 to the power 3, or 8, leaving 4087.
    QCOMPARE(s.gSymbolMask, 4095 & ~8);
    QCOMPARE(s.gEventsColour, std::int16_t(6));
    QCOMPARE(f.tp.p().helpFile, s.gAppFolder + QStringLiteral("kobu_esp.hlp"));
    QVERIFY(!f.tp.p().frmOptions.Timer1.enabled());
    // Command1 applies the settings to the running program only. The file appears after Command2,
    // as the last check of this test shows.
    QVERIFY(!QFile::exists(f.tp.p().settingsPath));

    // A colour text that names no entry.
    f.open();
    d.Combo1->setEditText(QStringLiteral("Purple"));
    QTest::mouseClick(d.Command2, Qt::LeftButton);
    // A text without an entry is stored as -1, and the palette value falls to 0 with it.
    QCOMPARE(s.gEventsColour, std::int16_t(-1));
    QCOMPARE(s.gEventsPalette, std::int16_t(0));
    QVERIFY(QFile::exists(f.tp.p().settingsPath));
}

void TestDialogsUi::cancelReloadsAtTheNextOpening() {
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    d.TimingOption[3]->setChecked(true);
    d.EventSel[EventLetterBox]->setText(QStringLiteral("Z"));
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(f.tp.p().settings.gTimingIndex, std::int16_t(0));
    // The same dialog object opens again. Its widgets still held the cancelled changes, so they
    // show the old values only if every opening reloads them from the settings.
    f.open();
    QVERIFY(d.TimingOption[0]->isChecked());
    QCOMPARE(d.EventSel[EventLetterBox]->text(), QStringLiteral("A"));
    QCOMPARE(QApplication::focusWidget(), d.Command1);
}

void TestDialogsUi::scoringClickGreysMousebars() {
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    QVERIFY(d.Check1[CheckMousebars]->isEnabled());
    QTest::mouseClick(d.Check1[CheckScoring], Qt::LeftButton);
    QVERIFY(!d.Check1[CheckScoring]->isChecked());
    QVERIFY(!d.Check1[CheckMousebars]->isEnabled());
    // Greying leaves the check mark alone, so the user's choice is still there when scoring is
    // switched on again.
    QVERIFY(d.Check1[CheckMousebars]->isChecked());
    QTest::mouseClick(d.Check1[CheckScoring], Qt::LeftButton);
    QVERIFY(d.Check1[CheckMousebars]->isEnabled());
}

void TestDialogsUi::symbolButtonsUpdateTheBoxes() {
    OptionsFixture f;
    // Bits 0 and 11 are set, the first and the last symbol, so a mix-up of the bit order at one
    // end would show.
    f.tp.p().settings.gSymbolMask = 0b100000000001;
    f.open();
    OptionsDialog& d = *f.dialog;
    QTest::mouseClick(d.Command5, Qt::LeftButton);
    for (auto* b : d.SymbolsCheck)
        QVERIFY(b->isChecked());
    QTest::mouseClick(d.Command6, Qt::LeftButton);
    for (auto* b : d.SymbolsCheck)
        QVERIFY(!b->isChecked());
    // Command7 brings back the selection the settings held, here symbols 1 and 12, after the two
    // buttons before it had set all and then none.
    QTest::mouseClick(d.Command7, Qt::LeftButton);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(d.SymbolsCheck[i]->isChecked(), i == 0 || i == 11);
}

void TestDialogsUi::faceFollowsTheBlinkTimer() {
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    // cacheKey() identifies the contents of a pixmap, so a changed key means another picture was
    // set, without comparing pixels.
    const qint64 closed = d.Image4->pixmap().cacheKey();
    // The scheduler is a double whose time moves only when told to, so the test does not wait for
    // the blink.
    f.tp.scheduler.advance(10000);
    QCOMPARE(f.tp.p().frmOptions.faceShown, 1);
    const qint64 open = d.Image4->pixmap().cacheKey();
    QVERIFY(open != closed);
    f.tp.scheduler.advance(500);
    // Asks only for a picture other than the open one. A closed face loaded anew may have a
    // different key from the first, so the two are not compared.
    QVERIFY(d.Image4->pixmap().cacheKey() != open);
}

void TestDialogsUi::onlyTheButtonsAndEscapeCloseTheWindow() {
    OptionsFixture f;
    f.open();
    OptionsDialog& d = *f.dialog;
    // Escape is Cancel: the change made is not applied.
    const bool colour = f.tp.p().settings.gColourOn == 1;
    d.Check1[CheckColour]->click();
    QTest::keyClick(d.Command1, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QVERIFY(!f.tp.p().optionsActive);
    QCOMPARE(f.tp.p().settings.gColourOn == 1, colour);
    f.open();
    QVERIFY(f.tp.p().optionsActive);
    QCOMPARE(d.Check1[CheckColour]->isChecked(), colour);
    // close() is what the window manager's close button leads to; the dialog has to refuse it and
    // stay active.
    d.close();
    QVERIFY(d.isVisible());
    QVERIFY(f.tp.p().optionsActive);
    // exec() as the host uses it returns once a button hid the window.
    d.hide();
    // Queued before exec() because exec() blocks: the click is delivered by the event loop that
    // exec() itself runs.
    QTimer::singleShot(0, &d, [&] { QTest::mouseClick(d.Command3, Qt::LeftButton); });
    d.exec();
    QVERIFY(!d.isVisible());
    QVERIFY(!f.tp.p().optionsActive);
}

void TestDialogsUi::relaxPromptClosesOnACharacterKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("a") << int(Qt::Key_A) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    // These last three keys produce no character, so the prompt has to stay.
    QTest::newRow("F1") << int(Qt::Key_F1) << false;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << false;
    QTest::newRow("Left") << int(Qt::Key_Left) << false;
}

void TestDialogsUi::relaxPromptClosesOnACharacterKey() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    RelaxPrompt r;
    r.show();
    QTest::keyClick(&r, Qt::Key(key));
    QCOMPARE(r.isVisible(), !closes);
}

void TestDialogsUi::relaxPromptClosesOnAClick() {
    RelaxPrompt r;
    QVERIFY(r.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(centredOnScreen(r));
    // The right button is used to show that the prompt does not wait for the left one.
    QTimer::singleShot(0, &r, [&] { QTest::mouseClick(&r, Qt::RightButton, {}, QPoint(20, 20)); });
    r.exec();
    QVERIFY(!r.isVisible());
}

void TestDialogsUi::relaxPromptDrawsItsTextOnce() {
    RelaxPrompt r;
    // One prompt object serves all three showings. The text is drawn into an image once and that
    // image is shown again, so the count has to stay at 1.
    for (int set = 0; set < 3; ++set) {
        r.show();
        QTest::keyClick(&r, Qt::Key_X);
    }
    QCOMPARE(r.textDrawings(), 1);
    const QImage& img = r.clientImage();
    QCOMPARE(img.size(), QSize(dialogPixels(7365), dialogPixels(4020)));
    QCOMPARE(img.pixelColor(5, 5), QColor(128, 128, 128));
    // Green text starts at x = 925 twips on the first line.
    const QFontMetrics fm(r.font());
    // Scans the height of one text line. Green must turn up near the start column, and everything
    // further left must still be the grey ground; the two pixels of slack allow for a letter that
    // reaches a little before its start.
    const int top = dialogPixels(525);
    bool green = false, leftOfText = false;
    for (int y = top; y < top + fm.height(); ++y) {
        for (int x = dialogPixels(925) - 2; x < dialogPixels(925) + 20; ++x)
            green = green || img.pixelColor(x, y) == QColor(0, 255, 0);
        for (int x = 0; x < dialogPixels(925) - 2; ++x)
            leftOfText = leftOfText || img.pixelColor(x, y) != QColor(128, 128, 128);
    }
    QVERIFY(green);
    QVERIFY(!leftOfText);
    QCOMPARE(RelaxPrompt::lines().size(), 11);
    // The indent is made of spaces within the line itself, so they are part of the text compared.
    QCOMPARE(RelaxPrompt::lines()[4], QStringLiteral("           and clear your mind."));
}

void TestDialogsUi::aboutClosesOnAPictureClickOrEscape() {
    AboutWindow a;
    QVERIFY(a.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(a.picture()->size(), QSize(505, 285) * a.scale());
    QVERIFY(centredOnScreen(a));
    a.show(); // the start-up picture
    // Unlike the relax prompt, this window ignores character keys.
    for (auto key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(&a, key);
    QVERIFY(a.isVisible());
    QTest::mouseClick(a.picture(), Qt::LeftButton);
    QVERIFY(!a.isVisible());
    a.show();
    QTest::keyClick(&a, Qt::Key_Escape);
    QVERIFY(!a.isVisible());
    a.show();
    // A double click contains a single one, which may already close the window; what counts is
    // that it is closed at the end.
    QTest::mouseDClick(a.picture(), Qt::LeftButton);
    QVERIFY(!a.isVisible());
}

void TestDialogsUi::aboutWorksModally() {
    AboutWindow a;
    bool stillOpenAfterKey = false;
    // The result is kept in a variable and checked after exec(), because a QVERIFY inside the
    // lambda would leave only the lambda.
    QTimer::singleShot(0, &a, [&] {
        QTest::keyClick(&a, Qt::Key_A);
        stillOpenAfterKey = a.isVisible();
        QTest::mouseClick(a.picture(), Qt::LeftButton);
    });
    a.exec();
    QVERIFY(stillOpenAfterKey);
    QVERIFY(!a.isVisible());
    // The same window runs modally a second time, so the first closing must not have left it
    // unusable.
    QTimer::singleShot(0, &a, [&] { QTest::keyClick(&a, Qt::Key_Escape); });
    a.exec(); // ends: Escape closed the modal window
    QVERIFY(!a.isVisible());
}

// Q_OBJECT stands in a .cpp file here, so the generated moc code has to be included after the
// class for the test to link.
ESP_TEST_WIDGETS_MAIN(TestDialogsUi)
#include "test_dialogs_ui.moc"
