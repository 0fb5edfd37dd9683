// SPDX-License-Identifier: GPL-3.0-or-later
// The test run: sets, items, passes, captions, time limits, Events timing,
// menu states and the way back to the main-menu screen.
#include "core/mainwindow.h"
#include "core/testrun.h"
#include "doubles.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {
// A whole program running in a temporary folder, with scripted time, random numbers, sound and
// dialogs. The folder is declared before the program because its path is passed to it, and it is
// destroyed after it. The cover setting is written after the start and before a test is selected.
struct Run {
    QTemporaryDir dir;
    TestProgram t{dir.path()};
    explicit Run(bool cover = false) {
        t.start();
        p().settings.gCoverOn = cover ? 1 : 0;
    }
    Program& p() { return t.p(); }
    StageModel& main() { return p().frmESP.stage; }
    // The name must belong to an entry of the main screen's menu, since the result of the search
    // is used directly.
    bool menuVisible(const char* name) {
        return main().findMenu(QString::fromLatin1(name))->visible;
    }
    // Keys go to the cover while it is on and the live pass runs, otherwise to the main screen.
    // The target is chosen once per call, so a string that ends the live pass still sends its
    // remaining keys to the cover.
    void type(const QString& keys) {
        typeKeys(p().settings.gCoverOn && p().run.gNewTargets ? p().frmCover.stage : main(), keys);
    }
};
} // namespace

// Time passes only when a test advances the scheduler, so limits can be checked to the
// millisecond. Unless a test changes it, a set has three items: a live pass with new targets,
// then, for every type but Events, a review pass over the same items.
class TestRunTest : public QObject {
    Q_OBJECT
private slots:
    void captionsOfEveryTestType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("caption");
        QTest::newRow("letters A-E")
            << int(LETTERS) << 0 << 4095 << "LETTERS [ A - E ]     [ Item 1 of  3 ] ";
        QTest::newRow("letters N-Z")
            << int(LETTERS) << 2 << 4095 << "LETTERS [ N - Z ]     [ Item 1 of  3 ] ";
        QTest::newRow("numbers 0-9")
            << int(NUMBERS) << 0 << 4095 << "NUMBERS [ 0 - 9 ]     [ Item 1 of  3 ] ";
        QTest::newRow("numbers 0-99")
            << int(NUMBERS) << 1 << 4095 << "NUMBERS [ 0 - 99 ]     [ Item 1 of  3 ] ";
        // Bits 0, 2 and 11 are set, which the caption lists as symbols 1, 3 and 12. The mask 4095
        // of the other rows has all twelve bits set.
        QTest::newRow("symbols") << int(SYMBOLS) << 0 << 0b100000000101
                                 << "SYMBOLS [  1, 3, 12 ]     [ Item 1 of  3 ] ";
        QTest::newRow("polygons") << int(SHAPES) << 0 << 4095 << "SHAPES    [ Item 1 of  3 ] ";
        QTest::newRow("events") << int(EVENTS) << 0 << 4095 << "EVENTS    [ Item 1 of  3 ] ";
    }
    void captionsOfEveryTestType() {
        QFETCH(int, type);
        QFETCH(int, range);
        QFETCH(int, mask);
        QFETCH(QString, caption);
        // The cover is on so that both windows can be checked for the same caption.
        Run r(true);
        r.p().settings.gLetterRange = std::int16_t(range);
        r.p().settings.gNumberRange = std::int16_t(range);
        r.p().settings.gSymbolMask = mask;
        SelectTest(r.p(), std::int16_t(type));
        QCOMPARE(r.main().caption, caption);
        QCOMPARE(r.p().frmCover.stage.caption, caption);
        // Selecting a test opens exactly one modal window, the Relax one.
        QVERIFY(r.t.host.modals.size() == 1 && r.t.host.modals[0] == ModalWindow::Relax);
    }

    // Items index 2 stands for ten items and timing index 1 for seven seconds. Nobody answers, so
    // the time limit alone moves the set on.
    void tenItemsWithSevenSecondLimitsEndItemByItem() {
        Run r;
        r.p().settings.gItemsIndex = 2;
        r.p().settings.gTimingIndex = 1;
        SelectTest(r.p(), LETTERS);
        QCOMPARE(int(r.p().run.gItemsPerSet), 10);
        for (int item = 1; item <= 10; ++item) {
            QCOMPARE(int(r.p().run.gItemNo), item);
            QVERIFY(r.p().run.gNewTargets);
            // One millisecond before the limit the item must still be current, and the next
            // millisecond ends it. This also shows that each item starts its limit afresh.
            r.t.scheduler.advance(6999);
            QCOMPARE(int(r.p().run.gItemNo), item);
            r.t.scheduler.advance(1);
        }
        // The review pass begins, timed as well.
        QVERIFY(!r.p().run.gNewTargets);
        QCOMPARE(int(r.p().run.gItemNo), 1);
        QCOMPARE(r.main().caption, QString("LETTERS [ A - Z ]     [ Item 1 of  10 ] "));
        // Items that ran out of time keep the response 0.
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(r.p().run.record(1, i).Response, 0);
    }

    void reviewPassShowsTheSameTargetsAndResponses() {
        Run r;
        SelectTest(r.p(), NUMBERS);
        std::vector<int> targets, colours;
        // Each string holds two entries, each closed by Return. The second Return completes the
        // answer and moves to the next item.
        const QStringList answers = {"12\r03\r", "07\r5\r", "99\r08\r"};
        for (const QString& a : answers) {
            // Target and colour are read before typing, because the answer replaces the current
            // item with the next one.
            targets.push_back(r.p().run.item.gTarget);
            colours.push_back(r.p().run.item.gTargetColour);
            r.type(a);
        }
        QVERIFY(!r.p().run.gNewTargets);
        QVERIFY(r.menuVisible("mnuNextSet") && r.menuVisible("mnuMM") &&
                !r.menuVisible("mnuExitSet"));
        // The review pass starts again at item 1 and must show the stored targets and colours, not
        // new draws.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(int(r.p().run.gItemNo), i + 1);
            QCOMPARE(r.p().run.item.gTarget, targets[i]);
            QCOMPARE(int(r.p().run.item.gTargetColour), colours[i]);
            QVERIFY(r.p().frmESP.Label1.visible && r.p().frmESP.Label3.visible);
            r.type("x"); // any key moves on in the review pass
        }
        // A response packs the image into the upper 16 bits and the colour into the lower ones, so
        // image 12 with colour 3 is 786435.
        QCOMPARE(r.p().run.record(1, 1).Response, 12 * 65536 + 3);
        QCOMPARE(r.p().run.record(1, 2).Response, 5 * 65536 + 7); // "07" is colour 7, then image 5
        QCOMPARE(r.p().run.record(1, 3).Response, 99 * 65536 + 8);
        // The sounds are counted over the whole run, live pass and review pass together.
        QCOMPARE(r.t.sound.names().count("tada.wav"), 2);
        QCOMPARE(r.t.sound.names().count("c.wav"), 3);
    }

    void readBackLabelsOfTheReviewPass() {
        Run r;
        SelectTest(r.p(), LETTERS);
        r.type("N\r03\r");
        r.type("x"); // unanswered items need both parts: time them out instead
        // Item 2 is still unanswered here. Jumping to item 3, the last of the set, makes the next
        // advance end the live pass, and the review begins at item 1 with its stored answer.
        r.p().run.gItemNo = 3;
        AdvanceItem(r.p()); // end the live pass
        QCOMPARE(r.p().frmESP.Label2.caption, QString("N"));
        QCOMPARE(r.p().frmESP.Label4.caption, QString("03"));
        QCOMPARE(r.p().frmESP.Label1.caption, QString("Your response was"));
    }

    // Each event item lasts 30 seconds whether or not anyone responds, so three take 90. Scoring
    // is switched off while the set runs and is back on once the summary shows.
    void eventsSetOfThreeTakesNinetySecondsWithoutClicks() {
        Run r;
        SelectTest(r.p(), EVENTS);
        QCOMPARE(int(r.p().run.gScoringOn), 0);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(int(r.p().run.gItemNo), i);
            r.t.scheduler.advance(29999);
            QCOMPARE(int(r.p().run.gItemNo), i);
            r.t.scheduler.advance(1);
        }
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(r.p().run.record(1, i).Response, 0);
        QVERIFY(r.p().frmScore.stage.visible); // summary without a review pass
        QVERIFY(r.p().run.gNewTargets);
        QCOMPARE(int(r.p().run.gScoringOn), 1);
    }

    void aClickFourSecondsIntoAnEventItemStoresFour() {
        Run r;
        // NewItem takes line width, colour and point count from the first three integers, and the
        // fourth becomes the raw target, from which the delay follows.
        r.t.random.integers = {0, 0, 0, 4 * 7800}; // delay 10 s
        SelectTest(r.p(), EVENTS);
        QCOMPARE(r.t.scheduler.dueIn(&r.p().frmESP.Timer2), 10000);
        r.t.scheduler.advance(4000);
        r.main().onMouseDown({10, 10}, 1);
        // This brings the time to 7 seconds. The key pressed then must not replace the response
        // stored at 4.
        r.t.scheduler.advance(3000);
        r.type("k"); // later ones do not count
        QVERIFY(!r.p().frmESP.Picture1.visible);
        r.t.scheduler.advance(3000);
        QVERIFY(r.p().frmESP.Picture1.visible); // the event is shown at 10 s
        // With the 10 seconds already passed this completes the item's 30.
        r.t.scheduler.advance(20000);
        QCOMPARE(r.p().run.record(1, 1).Response, 4);
        QCOMPARE(r.p().run.record(1, 1).Target, 4 * 7800); // the raw draw is kept
    }

    void eventTimeIsRoundedToTheNearestSecond() {
        Run r;
        SelectTest(r.p(), EVENTS);
        // At 6499 ms the click is one millisecond short of halfway to 7, so 6 is stored.
        r.t.scheduler.advance(6499);
        r.main().onMouseDown({10, 10}, 1);
        // Another 30 seconds carries the run past the end of item 1, into item 2, before the
        // record is read.
        r.t.scheduler.advance(30000);
        QCOMPARE(r.p().run.record(1, 1).Response, 6);
    }

    void polygonsRunBothPassesUnscoredAndReturnToTheMainMenu() {
        Run r;
        SelectTest(r.p(), SHAPES);
        QCOMPARE(int(r.p().run.gScoringOn), 0);
        // Three items in two passes need six clicks, one for each item shown. After the last one
        // the program is back at the main menu without a summary.
        for (int i = 0; i < 6; ++i)
            r.main().onMouseDown({10, 10}, 1);
        QCOMPARE(int(r.p().run.gScoringOn), 1);
        QVERIFY(r.menuVisible("mnuLetters") && !r.menuVisible("mnuNextSet"));
        QCOMPARE(r.main().caption, QString(kAppTitle));
        QVERIFY(r.p().frmESP.Picture2.visible);
        QVERIFY(!r.p().frmScore.stage.visible);
    }

    void summaryMenuIsDisabledWhenTheSetIsNotScored() {
        Run r;
        r.p().settings.gScoringOption = 0;
        SelectTest(r.p(), LETTERS);
        // With scoring off a single key finishes an item, so three keys end the live pass. The
        // summary entry then shows in the review pass but cannot be chosen.
        for (int i = 0; i < 3; ++i)
            r.type("a");
        QVERIFY(r.menuVisible("mnuScoring"));
        QVERIFY(!r.main().findMenu("mnuScoring")->enabled);
    }

    // Leaving a set takes the set number back from 1 to 0, so the next test selected is set 1
    // again and no number is skipped.
    void exitSetReusesTheSetSlot() {
        Run r;
        SelectTest(r.p(), LETTERS);
        QCOMPARE(int(r.p().run.gSetNo), 1);
        chooseMenu(r.main(), "mnuExitSet");
        QCOMPARE(int(r.p().run.gSetNo), 0);
        QVERIFY(r.menuVisible("mnuLetters"));
        SelectTest(r.p(), NUMBERS);
        QCOMPARE(int(r.p().run.gSetNo), 1);
    }

    void exitSetOnTheCover() {
        Run r(true);
        SelectTest(r.p(), SYMBOLS);
        QVERIFY(r.p().frmCover.stage.visible);
        // The cover has a menu of its own, with its own entry name for leaving the set. It must
        // undo the set number just as the main screen's entry does, and also hide the cover.
        chooseMenu(r.p().frmCover.stage, "CmnuExitSet");
        QCOMPARE(int(r.p().run.gSetNo), 0);
        QVERIFY(!r.p().frmCover.stage.visible);
        QVERIFY(r.p().frmESP.Picture2.visible);
    }

    void nextSetStartsAFreshLivePass() {
        Run r;
        SelectTest(r.p(), LETTERS);
        // Advancing by 0 runs what is already due without moving the time.
        r.t.scheduler.advance(0);
        for (int i = 0; i < 3; ++i) {
            // The item is marked as answered by hand, as no keys are typed. Three advances end the
            // live pass and reach the review pass, where the next-set entry is offered.
            r.p().run.gAnswered = true;
            AdvanceItem(r.p());
        }
        chooseMenu(r.main(), "mnuNextSet");
        QVERIFY(r.p().run.gNewTargets);
        QCOMPARE(int(r.p().run.gSetNo), 2);
        QCOMPARE(int(r.p().run.gItemNo), 1);
        QCOMPARE(int(r.p().run.gTestType), int(LETTERS));
    }

    void symbolsWithoutSelectionAreRefused() {
        Run r;
        r.p().settings.gSymbolMask = 0;
        SelectTest(r.p(), SYMBOLS);
        QCOMPARE(int(r.t.dialogs.messages.size()), 1);
        QCOMPARE(r.t.dialogs.messages[0].title, QString("We have a problem here."));
        QCOMPARE(
            r.t.dialogs.messages[0].text,
            QString(
                "          No Symbols selected !\n\nClick on 'Options' to choose some Symbols."));
        // The refusal comes before a set is opened: the set number stays 0 and the main menu with
        // its white background remains.
        QCOMPARE(int(r.p().run.gSetNo), 0);
        QVERIFY(r.menuVisible("mnuSymbols"));
        QCOMPARE(r.main().back, QColor(Qt::white));
    }

    void keysOnTheMainMenuScreenStartNothing() {
        Run r;
        SelectTest(r.p(), LETTERS);
        for (int i = 0; i < 3; ++i)
            r.type("A\r01\r");
        chooseMenu(r.main(), "mnuMM");
        // The number is remembered after returning to the main menu, so the check holds whatever
        // that return does to it.
        const auto set = r.p().run.gSetNo;
        r.type("abc\r");
        r.main().onMouseDown({5, 5}, 1);
        QCOMPARE(r.p().run.gSetNo, set);
        QVERIFY(r.menuVisible("mnuLetters"));
    }

    void clockShowsAfterAHundredMsThenEveryThreeSeconds() {
        Run r;
        QCOMPARE(r.p().frmESP.Label5.caption, QString("02:05 PM"));
        QVERIFY(r.p().frmESP.Label5.visible && r.p().frmCover.Label5.visible);
        QCOMPARE(r.t.scheduler.dueIn(&r.p().frmESP.Timer3), 100);
        // The first tick comes after 100 ms, and every later one sets the timer to 3000 ms. After
        // 60 more seconds the twentieth of those ticks falls exactly at the end, so the label
        // shows the new minute.
        r.t.scheduler.advance(100);
        QCOMPARE(r.t.scheduler.dueIn(&r.p().frmESP.Timer3), 3000);
        r.t.scheduler.advance(60000);
        QCOMPARE(r.p().frmESP.Label5.caption, QString("02:06 PM"));
        // Changing the setting is followed by ApplyClockSetting, which hides the label on both
        // windows and stops the timer.
        r.p().settings.gClockOn = 0;
        ApplyClockSetting(r.p());
        QVERIFY(!r.p().frmESP.Label5.visible && !r.p().frmCover.Label5.visible);
        QVERIFY(!r.t.scheduler.isArmed(&r.p().frmESP.Timer3));
    }

    void mainMenuStateAtStart() {
        Run r;
        QCOMPARE(r.main().caption, QString(kAppTitle));
        QStringList captions;
        // Only visible entries are collected, in menu order. The two blank captions count as
        // entries, so the list must contain them in their places.
        for (const auto& e : r.main().menu)
            if (e.visible) captions << e.caption;
        QCOMPARE(captions, QStringList({"&Quit  ", "&Options  ", "&Help  ", " ", "&Events",
                                        "&Letters", "&Numbers", "&Polygons", "&Symbols", ""}));
        QCOMPARE(r.main().findMenu("mnuOptions")->children[0].caption, QString("&Settings..."));
        QCOMPARE(r.main().findMenu("mnuOptions")->children[1].caption, QString("&Change Username"));
        QVERIFY(r.main().findMenu("mnuHelp")->children[1].separator);
        QVERIFY(!r.main().findMenu("mnuSpace")->enabled);
    }

    void quitEndsTheProgramAndWritesNothing() {
        Run r;
        // Quitting only sends the host a request, which the double counts, so the test goes on and
        // can look for the settings file.
        chooseMenu(r.main(), "mnuQuit");
        QCOMPARE(r.t.host.endRequests, 1);
        QVERIFY(!QFile::exists(r.p().settingsPath));
    }
};

ESP_TEST_GUI_MAIN(TestRunTest)
#include "test_testrun.moc"
