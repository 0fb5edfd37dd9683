// SPDX-License-Identifier: GPL-3.0-or-later
// Response capture: typed entries, the response bars of the cover, clear,
// refusals with the error sound, and when an item is complete.
#include "core/mainwindow.h"
#include "core/responses.h"
#include "doubles.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {
// Drives a whole test program by keys, mouse and a simulated clock, and checks which response each
// item ends with. The helper starts a program in its own folder, applies the settings and then
// selects a test; after that, tests send input to the window that is in use. A response packs the
// image into the high 16 bits and the colour into the low ones. It is pending in gResponse while
// the item is open and is read from the set's record once the item has ended. Refusals are counted
// by the error sound.
struct Item {
    // Declared before the program, because the program takes its path and must be destroyed before
    // the folder goes.
    QTemporaryDir dir;
    TestProgram t{dir.path()};
    Item(std::int16_t type, bool cover, int colourOn = 1) {
        t.start();
        Program& p = t.p();
        p.settings.gCoverOn = cover ? 1 : 0;
        p.settings.gColourOn = std::int16_t(colourOn);
        // Timing and item count are fixed before SelectTest, as the set starts there.
        p.settings.gTimingIndex = 0;
        p.settings.gItemsIndex = 0;
        SelectTest(p, type);
        // Drops sounds played during the start, so later counts cover only the test's own input.
        t.sound.played.clear();
    }
    Program& p() { return t.p(); }
    // Looks at the setting on each call, so input goes to the cover or the main window according
    // to its present value.
    StageModel& window() { return p().settings.gCoverOn ? p().frmCover.stage : p().frmESP.stage; }
    void type(const QString& keys) { typeKeys(window(), keys); }
    bool itemEnded() const { return t.program->run.gItemNo > 1; }
    // Reads item 1 of set 1 only, so it tells something about a response just after that item has
    // ended.
    std::int32_t stored() const { return t.program->run.set(1).Items[1].Response; }
    // The count runs on for the life of the helper, so a second refusal makes it 2.
    int errors() const { return int(t.sound.names().count("chord.wav")); }
    // Releases the mouse over a strip at a point relative to the strip.
    void releaseOn(Control& c, QPointF rel) { c.onMouseUp(c.rect.topLeft() + rel, 1); }
};
} // namespace

class ResponsesTest : public QObject {
    Q_OBJECT
private slots:
    // "response" is the recorded value when "ended" is true, and the pending one otherwise.
    void typedEntries_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("colourOn");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("response");
        QTest::addColumn<int>("errors");
        // A leading 0 marks a colour entry: "12" is image 12 and "03" colour 3, so the result is
        // 12 * 65536 + 3 = 786435. The item ends when both are in.
        QTest::newRow("12 then colour 3")
            << int(NUMBERS) << 1 << 1 << "12\r03\r" << true << (12 << 16) + 3 << 0;
        QTest::newRow("colour first, either order")
            << int(NUMBERS) << 1 << 1 << "03\r12\r" << true << (12 << 16) + 3 << 0;
        QTest::newRow("123 is refused") << int(NUMBERS) << 1 << 1 << "123\r" << false << 0 << 1;
        QTest::newRow("0-9 refuses 12") << int(NUMBERS) << 0 << 1 << "12\r" << false << 0 << 1;
        // With colour off an image alone ends the item, and in Numbers an empty entry counts as
        // image 0.
        QTest::newRow("Enter alone is image 0") << int(NUMBERS) << 1 << 0 << "\r" << true << 0 << 0;
        QTest::newRow("a letter is image 0 in Numbers")
            << int(NUMBERS) << 1 << 0 << "q\r" << true << 0 << 0;
        // The refused 6 leaves the pending 5 as it was.
        QTest::newRow("second image refused")
            << int(NUMBERS) << 1 << 1 << "5\r6\r" << false << (5 << 16) << 1;
        QTest::newRow("second colour refused")
            << int(NUMBERS) << 1 << 1 << "01\r02\r" << false << 1 << 1;
        QTest::newRow("colour 9 refused") << int(NUMBERS) << 1 << 1 << "09\r" << false << 0 << 1;
        // "00" drops the 5, so the 7 is a first image again and raises no error.
        QTest::newRow("clear then image and colour")
            << int(NUMBERS) << 1 << 1 << "5\r00\r7\r02\r" << true << (7 << 16) + 2 << 0;
        QTest::newRow("N-Z: N gives 14")
            << int(LETTERS) << 2 << 0 << "N\r" << true << (14 << 16) << 0;
        // The numbers keep their place in the whole alphabet: N is 14 even where the range starts
        // at N, and 13 (M) is refused.
        QTest::newRow("N-Z: 14 gives 14")
            << int(LETTERS) << 2 << 0 << "14\r" << true << (14 << 16) << 0;
        QTest::newRow("N-Z refuses M") << int(LETTERS) << 2 << 0 << "M\r" << false << 0 << 1;
        QTest::newRow("N-Z refuses 13") << int(LETTERS) << 2 << 0 << "13\r" << false << 0 << 1;
        QTest::newRow("N-Z refuses A") << int(LETTERS) << 2 << 0 << "A\r" << false << 0 << 1;
        QTest::newRow("lower case is upper case")
            << int(LETTERS) << 0 << 0 << "e\r" << true << (5 << 16) << 0;
        QTest::newRow("A-E refuses F") << int(LETTERS) << 0 << 0 << "F\r" << false << 0 << 1;
        QTest::newRow("A-M accepts 13")
            << int(LETTERS) << 1 << 0 << "13\r" << true << (13 << 16) << 0;
        // Letters have no image 0, so unlike in Numbers an empty entry is an error.
        QTest::newRow("letters: Enter alone refused")
            << int(LETTERS) << 3 << 0 << "\r" << false << 0 << 1;
        QTest::newRow("letters: three characters refused")
            << int(LETTERS) << 3 << 0 << "ABC\r" << false << 0 << 1;
        // The ignored keys take no room in the entry; were they counted, it would have four
        // characters and be refused as too long.
        QTest::newRow("other keys are ignored")
            << int(LETTERS) << 3 << 0 << "-+ B\r" << true << (2 << 16) << 0;
        // After a clear the image no longer ends the item by itself, even with colour off, so 3 <<
        // 16 stays pending until a colour comes.
        QTest::newRow("colour off: clear needs a colour again")
            << int(LETTERS) << 3 << 0 << "0\rC\r" << false << (3 << 16) << 0;
        QTest::newRow("colour off: then a colour ends it")
            << int(LETTERS) << 3 << 0 << "0\rC\r04\r" << true << (3 << 16) + 4 << 0;
    }
    void typedEntries() {
        QFETCH(int, type);
        QFETCH(int, range);
        QFETCH(int, colourOn);
        QFETCH(QString, keys);
        QFETCH(bool, ended);
        QFETCH(int, response);
        QFETCH(int, errors);
        // The same keys must give the same result in both windows, and each pass starts its own
        // program in its own folder.
        for (bool cover : {false, true}) {
            QTemporaryDir dir;
            TestProgram t(dir.path());
            t.start();
            Program& p = t.p();
            p.settings.gCoverOn = cover;
            p.settings.gColourOn = std::int16_t(colourOn);
            p.settings.gLetterRange = std::int16_t(range);
            p.settings.gNumberRange = std::int16_t(range);
            SelectTest(p, std::int16_t(type));
            t.sound.played.clear();
            typeKeys(cover ? p.frmCover.stage : p.frmESP.stage, keys);
            QCOMPARE(p.run.gItemNo > 1, ended);
            // An ended item is read from its record, an open one from the pending response.
            QCOMPARE(ended ? p.run.record(1, 1).Response : p.run.gResponse, response);
            QCOMPARE(int(t.sound.names().count("chord.wav")), errors);
        }
    }

    void symbolsRefuseAnUnselectedNumber() {
        Item i(SYMBOLS, false, 0);
        // Bit n - 1 stands for symbol n, so 0b101 selects 1 and 3. The set is already running
        // here, so typed entries are checked against the mask's present value.
        i.p().settings.gSymbolMask = 0b101;
        i.type("2\r");
        QCOMPARE(i.errors(), 1);
        // 13 is past the twelve symbols, so it is refused whatever the mask says.
        i.type("13\r");
        QCOMPARE(i.errors(), 2);
        i.type("3\r");
        QVERIFY(i.itemEnded());
        QCOMPARE(i.stored(), 3 << 16);
    }

    void clearPlaysTheClick() {
        Item i(NUMBERS, true);
        i.type("4\r00\r");
        QCOMPARE(i.p().run.gResponse, 0);
        // The list must match exactly, so the accepted 4 made no sound and only the clear clicked.
        QCOMPARE(i.t.sound.names(), QStringList({"c.wav"}));
    }

    void unscoredItemsEndOnAnyKeyOrClick() {
        Item i(SHAPES, false);
        // No Enter is sent: in Shapes a single key is enough, and so is a mouse press on the
        // stage.
        i.type("z");
        QCOMPARE(int(i.p().run.gItemNo), 2);
        i.p().frmESP.stage.onMouseDown({1, 1}, 1);
        QCOMPARE(int(i.p().run.gItemNo), 3);
    }

    void mainWindowAidsEndTheItem() {
        Item i(LETTERS, false);
        QVERIFY(i.p().frmESP.ColourKey[3].visible);
        i.p().frmESP.ColourKey[3].onClick({}, 1);
        QVERIFY(i.itemEnded());
        QCOMPARE(i.stored(), 0); // the aids only show the choices there
    }

    // The cells are 32 wide: 31 is still in cell 1, 352 / 32 = 11 gives the twelfth, and 384 = 12
    // * 32 is already outside. A y of 35 is the last that counts.
    void symbolStripHitTesting_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("image");
        QTest::newRow("first cell") << 0.0 << 10.0 << 1;
        QTest::newRow("x 31 still the first") << 31.0 << 10.0 << 1;
        QTest::newRow("twelfth from 352") << 352.0 << 10.0 << 12;
        QTest::newRow("twelfth to 383") << 383.0 << 35.0 << 12;
        QTest::newRow("beyond the strip") << 384.0 << 10.0 << 0;
        QTest::newRow("below 35") << 100.0 << 35.5 << 0;
        QTest::newRow("left of it") << -1.0 << 10.0 << 0;
    }
    void symbolStripHitTesting() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, image);
        Item i(SYMBOLS, true, 0);
        // Calls the strip's handler directly, so points outside the strip also reach the hit test.
        // With colour off, a hit ends the item at once.
        i.releaseOn(i.p().frmCover.SymBmp, {x, y});
        if (image) {
            QVERIFY(i.itemEnded());
            QCOMPARE(i.stored(), image << 16);
        } else {
            QVERIFY(!i.itemEnded());
            QCOMPARE(i.errors(), 1);
        }
    }

    // The cells are 20 wide, and the strips begin after 0, 5 and 13 letters. So x = 159 on strip 1
    // is cell 8, and 8 + 5 = 13 is M; x = 259 on strip 2 is cell 13, and 13 + 13 = 26 is Z.
    void letterStripsHitTesting_data() {
        QTest::addColumn<int>("strip");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("image");
        QTest::newRow("A") << 0 << 0.0 << 5.0 << 1;
        QTest::newRow("E") << 0 << 99.0 << 5.0 << 5;
        QTest::newRow("past E") << 0 << 100.0 << 5.0 << 0;
        QTest::newRow("F is offset by 5") << 1 << 0.0 << 5.0 << 6;
        QTest::newRow("M") << 1 << 159.0 << 33.0 << 13;
        QTest::newRow("N is offset by 13") << 2 << 0.0 << 5.0 << 14;
        QTest::newRow("Z") << 2 << 259.0 << 5.0 << 26;
        QTest::newRow("below 33") << 2 << 10.0 << 33.5 << 0;
    }
    void letterStripsHitTesting() {
        QFETCH(int, strip);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, image);
        Item i(LETTERS, true, 0);
        // Item leaves the letter range at its starting value, so this makes sure that the strip
        // under test is on show.
        QVERIFY(i.p().frmCover.AlphaBmp[strip].visible);
        i.releaseOn(i.p().frmCover.AlphaBmp[strip], {x, y});
        QCOMPARE(i.itemEnded(), image != 0);
        if (image)
            QCOMPARE(i.stored(), image << 16);
        else
            QCOMPARE(i.errors(), 1);
    }

    void mouseImageAndColourInEitherOrder() {
        Item i(LETTERS, true);
        CoverWindow& c = i.p().frmCover;
        c.ColourKey[6].onClick({}, 1);
        QVERIFY(!i.itemEnded());
        c.ColourKey[2].onClick({}, 1); // a second colour
        QCOMPARE(i.errors(), 1);
        // 45 / 20 falls in the third cell, C. The refused second colour left 6 in place, so the
        // item ends with image 3 and colour 6.
        i.releaseOn(c.AlphaBmp[0], {45, 3});
        QVERIFY(i.itemEnded());
        QCOMPARE(i.stored(), (3 << 16) + 6);
    }

    void secondImageByMouseIsRefused() {
        Item i(LETTERS, true);
        CoverWindow& c = i.p().frmCover;
        i.releaseOn(c.AlphaBmp[0], {5, 3});
        // x = 25 is B. It is refused and the pending A stays, until key 0 clears it as a typed
        // "00" would.
        i.releaseOn(c.AlphaBmp[0], {25, 3});
        QCOMPARE(i.errors(), 1);
        QCOMPARE(i.p().run.gResponse, 1 << 16);
        c.ColourKey[0].onClick({}, 1); // clear all
        QCOMPARE(i.p().run.gResponse, 0);
        QCOMPARE(i.t.sound.names().last(), QString("c.wav"));
    }

    void greyCoverOfAnUnselectedSymbol() {
        Item i(SYMBOLS, true);
        i.p().settings.gSymbolMask = 0b111;
        // The overlays follow the selection the set started with: start again.
        chooseMenu(i.p().frmCover.stage, "CmnuExitSet");
        SelectTest(i.p(), SYMBOLS);
        CoverWindow& c = i.p().frmCover;
        // The overlays count from 0, so greyed[0] belongs to symbol 1. Mask 0b111 leaves the first
        // three open and covers the others.
        QVERIFY(!c.greyed[0].visible && c.greyed[3].visible && c.greyed[11].visible);
        // The overlay has to be the control found at that point; otherwise the click would go to
        // the symbol strip below it.
        QCOMPARE(i.p().frmCover.stage.controlAt(c.greyed[5].rect.center()), &c.greyed[5]);
        c.greyed[5].onClick({}, 1);
        QCOMPARE(i.errors(), 1);
    }

    void coverAidsFollowTheSettings() {
        Item i(LETTERS, true);
        CoverWindow& c = i.p().frmCover;
        QVERIFY(c.ColourKey[0].visible && c.ColourBox.visible && c.ColourKey[8].visible);
        // The captions show the entry to type, so key 0 carries 00 and key 1 carries 01.
        QCOMPARE(c.ColourKey[0].caption, QString("CLEAR  ALL  00"));
        QCOMPARE(c.ColourKey[1].caption, QString("       01"));
        QVERIFY(!c.SymBmp.visible);
        for (auto& a : c.AlphaBmp)
            QVERIFY(a.visible);
    }

    void losingFocusHidesTheAidsAndStopsTheTimers() {
        Item i(EVENTS, true);
        CoverWindow& c = i.p().frmCover;
        QVERIFY(c.Timer1.running() && c.Timer2.running());
        c.stage.onDeactivate();
        QVERIFY(!c.Timer1.running() && !c.Timer2.running());
        i.t.scheduler.advance(4000);
        // The 4000 ms away count towards the item: 26000 are left, which makes 30000 ms in all.
        c.stage.onActivate();
        // Back in front, the item goes on where it was.
        QCOMPARE(i.t.scheduler.dueIn(&c.Timer1), 26000);
        i.t.scheduler.advance(26000);
        QCOMPARE(int(i.p().run.gItemNo), 2);
    }

    void eventsOnTheCoverRecordTheFirstClick() {
        Item i(EVENTS, true);
        i.t.scheduler.advance(2600);
        // 2600 ms into the item is recorded as 3 seconds. The key one second later changes
        // nothing, and the item ends by its timer, not by the click.
        i.p().frmCover.stage.onMouseDown({200, 200}, 1);
        i.t.scheduler.advance(1000);
        i.type("q");
        i.t.scheduler.advance(30000);
        QCOMPARE(i.stored(), 3);
        QCOMPARE(int(i.p().run.gItemNo), 2);
    }

    void theTargetStaysHiddenWhileTheCoverIsAway() {
        Item i(LETTERS, true);
        QVERIFY(i.p().targetMustStayHidden());
        i.p().frmCover.stage.onDeactivate();
        // Losing focus must not lift the protection, as the main window could then come into view;
        // only leaving the set does.
        QVERIFY(i.p().targetMustStayHidden());
        chooseMenu(i.p().frmCover.stage, "CmnuExitSet");
        QVERIFY(!i.p().targetMustStayHidden());
    }
};

ESP_TEST_GUI_MAIN(ResponsesTest)
#include "test_responses.moc"
