// SPDX-License-Identifier: GPL-3.0-or-later
// The stage windows as the user sees them: scaling, letterboxing, input in
// design pixels, and no target visible behind a missing cover.
#include "core/mainwindow.h"
#include "doubles.h"
#include "testmain.h"
#include "ui/stagewidget.h"
#include "ui/stagewindow.h"

#include <QMenuBar>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

// Drives StageWidget and StageWindow over a StageModel, either built by hand or taken from the
// frmESP of a started TestProgram. Results are judged from outside: rendered pixels, the positions
// handed to click handlers, and the menu actions a user would see. The window's menus are read
// only after syncFromModel, so a test that changes the model's menu state has to sync again before
// looking. Mouse and key input goes through QTest, and the program's timers are moved on by the
// test scheduler.
class StageUiTest : public QObject {
    Q_OBJECT
private slots:
    void designIsScaledUniformlyAndLetterboxed() {
        StageModel m;
        m.design = {640, 440};
        m.back = QColor(255, 255, 128);
        m.surface = Surface({640, 440}, 1.0, m.back);
        StageWidget w(m);
        w.resize(1920, 1080);
        const QTransform t = w.designTransform();
        // Height is the tighter side: 1080/440 is about 2.45 while 1920/640 is 3. The design is
        // then about 1571 wide, leaving a band of roughly 174 on each side, which is why x = 5
        // below lies outside it and x = 960 inside.
        QCOMPARE(t.m11(), 1080.0 / 440.0);
        QCOMPARE(w.toDesign(t.map(QPointF(100, 50))), QPointF(100, 50));
        const QImage img = w.render({1920, 1080});
        QCOMPARE(img.pixelColor(5, 540), m.back); // the band beside the design
        QCOMPARE(img.pixelColor(960, 540), m.back);
    }

    void aClickReachesTheControlUnderIt() {
        StageModel m;
        m.surface = Surface({640, 440});
        // The model keeps only a pointer to this control, so it is declared before the widget and
        // outlives it.
        Control c;
        c.rect = {100, 100, 50, 20};
        QPointF got(-1, -1);
        c.onClick = [&](QPointF p, int) { got = p; };
        m.controls = {&c};
        int surfaceClicks = 0;
        m.onMouseDown = [&](QPointF, int) { ++surfaceClicks; };
        StageWidget w(m);
        w.resize(1280, 880); // scale 2
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(250, 230));
        // (250, 230) halved is (125, 115), inside the control's rectangle. The handler gets stage
        // coordinates, not an offset from the control's corner, which would be (25, 15).
        QCOMPARE(got, QPointF(125, 115));
        QCOMPARE(surfaceClicks, 0);
        // Halved this is (10, 10), outside the control, so the surface handler gets it.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(surfaceClicks, 1);
    }

    void noTargetIsVisibleWhileTheCoverIsAway() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        Program& p = t.p();
        p.settings.gLetterRange = 3;
        SelectTest(p, LETTERS);
        // Without this check the zero count below could pass simply because no target had been
        // drawn.
        QVERIFY(p.frmESP.Picture1.visible);
        StageWidget w(p.frmESP.stage);
        // Asked through a callback, so the same widget can hide the target now and show it later
        // as the program's state changes.
        w.hideTarget = [&p] { return p.targetMustStayHidden(); };
        // Counts coloured pixels on every second row and column; white, black and greys have no
        // saturation and do not count.
        auto inked = [](const QImage& img) {
            int n = 0;
            for (int y = 0; y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2) {
                    const QColor c = img.pixelColor(x, y);
                    if (c != QColor(Qt::white) && c.saturation() > 0) ++n;
                }
            return n;
        };
        // The cover is minimised or moved away mid-item: the main window shows nothing.
        p.frmCover.stage.onDeactivate();
        QCOMPARE(inked(w.render({640, 440})), 0);
        // In the review pass, the same target is there to see.
        for (int i = 0; i < 3; ++i) {
            // Each round marks the item answered and re-arms Timer1 with an interval the scheduler
            // then steps over.
            p.run.gAnswered = true;
            p.frmESP.Timer1.setInterval(1);
            p.frmESP.Timer1.setEnabled(true);
            t.scheduler.advance(1);
        }
        // Confirms that the review pass was reached before the pixels are judged.
        QVERIFY(!p.run.gNewTargets);
        QVERIFY(inked(w.render({640, 440})) > 0);
    }

    void menuBarFollowsTheModel() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        StageWindow win(t.p().frmESP.stage);
        win.syncFromModel();
        QStringList shown;
        for (QAction* a : win.menuBar()->actions())
            if (a->isVisible()) shown << a->text();
        QCOMPARE(shown.first(), QString("&Quit  "));
        QVERIFY(!shown.contains("&Exit Set     "));
        SetMenuState(t.p().frmESP, MenuState::LivePass, t.p().run);
        win.syncFromModel();
        shown.clear();
        // Entries with an empty text are skipped here, since the whole list is compared and not
        // just its first entry.
        for (QAction* a : win.menuBar()->actions())
            if (a->isVisible() && !a->text().isEmpty()) shown << a->text();
        QCOMPARE(shown, QStringList({"&Exit Set     "}));
    }

    void accessKeysReachTheShownEntries_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("type");
        // Each shares its letter with an entry hidden on the main-menu screen.
        QTest::newRow("Alt+N Numbers") << int(Qt::Key_N) << int(NUMBERS);
        QTest::newRow("Alt+S Symbols") << int(Qt::Key_S) << int(SYMBOLS);
        QTest::newRow("Alt+E Events") << int(Qt::Key_E) << int(EVENTS);
        QTest::newRow("Alt+L Letters") << int(Qt::Key_L) << int(LETTERS);
    }
    void accessKeysReachTheShownEntries() {
        QFETCH(int, key);
        QFETCH(int, type);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        StageWindow win(t.p().frmESP.stage);
        win.syncFromModel();
        win.show();
        // Shortcuts are matched only in an active window, so it must be exposed and activated
        // before the key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        win.activateWindow();
        QTest::keyClick(&win, Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(int(t.p().run.gTestType), type);
    }
};

ESP_TEST_WIDGETS_MAIN(StageUiTest)
#include "test_stage_ui.moc"
