// SPDX-License-Identifier: GPL-3.0-or-later
// What a stage repaints: nothing for a key that changes nothing, the
// rectangle of the one control or the drawn part of a surface that changed,
// and at an Events item's due time only the copy of a picture drawn before.
#include "core/mainwindow.h"
#include "core/testrun.h"
#include "doubles.h"
#include "testmain.h"
#include "ui/stagepainter.h"
#include "ui/stagewidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <tuple>

using namespace esp;
using namespace esp::test;

namespace {

// Collects the paint events a widget gets.
struct PaintLog : QObject {
    explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++count;
            region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    // Lets the paints asked for so far, the first exposure's included, happen.
    void reset() {
        QTest::qWait(30);
        count = 0;
        region = {};
    }
    int count = 0;
    QRegion region;
};

// A small stage of three labels and a picture drawn on, shown at scale 2.
struct Stage {
    StageModel m;
    Control title, answer, status, picture;
    Surface pictureSurface;
    std::unique_ptr<StageWidget> w;
    std::unique_ptr<PaintLog> log;
    Stage() : pictureSurface({100, 80}, 2.0, Qt::white) {
        m.design = {640, 440};
        m.surface = Surface(m.design, 2.0, Qt::white);
        title.rect = {20, 20, 200, 20};
        title.caption = "Title";
        answer.rect = {300, 300, 80, 20};
        answer.caption = "A";
        status.rect = {20, 400, 200, 20};
        status.caption = "ready";
        picture.kind = ControlKind::Picture;
        picture.rect = {400, 40, 100, 80};
        picture.surface = &pictureSurface;
        m.controls = {&title, &answer, &status, &picture};
        w = std::make_unique<StageWidget>(m);
        w->resize(1280, 880);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        log = std::make_unique<PaintLog>(w.get());
        w->followModel();
        log->reset();
    }
    QRect onWidget(QRectF design) const {
        return w->designTransform().mapRect(design).toAlignedRect();
    }
    void key(std::function<void()> change) {
        m.onKey = [change](int, const QString&) { change(); };
        QTest::keyClick(w.get(), Qt::Key_X);
        QTest::qWait(30);
    }
};

} // namespace

class StagePaintTest : public QObject {
    Q_OBJECT
private slots:
    void aKeyThatChangesNothingPaintsNothing() {
        Stage s;
        s.key([] {});
        QCOMPARE(s.log->count, 0);
        // Clearing a blank surface and setting a caption to what it is change no pixel.
        s.key([&] {
            s.m.surface.clear();
            s.answer.caption = "A";
            s.answer.rect = {300, 300, 80, 20};
        });
        QCOMPARE(s.log->count, 0);
    }

    void aChangedControlRepaintsItsRectangleOnly_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("caption") << 0;
        QTest::newRow("colour") << 1;
        QTest::newRow("hidden") << 2;
        QTest::newRow("back colour") << 3;
    }
    void aChangedControlRepaintsItsRectangleOnly() {
        QFETCH(int, what);
        Stage s;
        s.key([&] {
            switch (what) {
            case 0:
                s.answer.caption = "B";
                break;
            case 1:
                s.answer.fore = Qt::red;
                break;
            case 2:
                s.answer.visible = false;
                break;
            default:
                s.answer.back = Qt::yellow;
                break;
            }
        });
        QVERIFY(s.log->count >= 1);
        const QRect control = s.onWidget(s.answer.rect);
        QVERIFY(s.log->region.contains(control.center()));
        // A margin for the ink of the text, nothing of the other controls.
        QVERIFY(control.adjusted(-24, -24, 24, 24).contains(s.log->region.boundingRect()));
        for (const Control* other : {&s.title, &s.status, &s.picture})
            QVERIFY(!s.log->region.intersects(s.onWidget(other->rect)));
    }

    void aMovedControlRepaintsWhereItWasAndWhereItIs() {
        Stage s;
        const QRect before = s.onWidget(s.answer.rect);
        s.key([&] { s.answer.rect.moveLeft(100); });
        const QRect after = s.onWidget(s.answer.rect);
        QVERIFY(s.log->region.contains(before.center()));
        QVERIFY(s.log->region.contains(after.center()));
        QVERIFY(!s.log->region.intersects(s.onWidget(s.status.rect)));
    }

    void drawingOnASurfaceRepaintsTheDrawnPartOnly() {
        Stage s;
        // A short line on the window's own surface.
        s.key([&] { s.m.surface.line({200, 200}, {210, 205}); });
        QVERIFY(s.log->count >= 1);
        QVERIFY(s.onWidget(QRectF(196, 196, 18, 13)).contains(s.log->region.boundingRect()));
        // A dot on the picture: its place inside the picture control.
        s.log->reset();
        s.key([&] { s.pictureSurface.pset({10, 10}); });
        QVERIFY(s.log->count >= 1);
        QVERIFY(s.onWidget(QRectF(405, 45, 10, 10)).contains(s.log->region.boundingRect()));
        // Painted as it is drawn: the dot is on the screen.
        const QImage shot = s.w->grab().toImage();
        QCOMPARE(shot.pixelColor(s.onWidget(QRectF(410, 50, 1, 1)).topLeft()), QColor(Qt::black));
    }

    void aKeyOnTheMainMenuScreenPaintsNothing() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        StageWidget w(t.p().frmESP.stage);
        w.afterEvent = [&w] { w.followModel(); };
        w.resize(1280, 880);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        PaintLog log(&w);
        log.reset();
        QTest::keyClick(&w, Qt::Key_Space);
        QTest::keyClick(&w, Qt::Key_A);
        QTest::qWait(30);
        QCOMPARE(log.count, 0);
    }

    void theNextLettersItemRepaintsLessThanTheWindow() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        Program& p = t.p();
        p.settings.gCoverOn = 0;
        p.settings.gScoringOption = 0;
        p.settings.gMousebarsOn = 0;
        StageWidget w(p.frmESP.stage);
        w.afterEvent = [&w] { w.followModel(); };
        w.resize(1280, 880);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        SelectTest(p, LETTERS);
        w.followModel();
        PaintLog log(&w);
        log.reset();
        QTest::keyClick(&w, Qt::Key_K);
        QTest::qWait(30);
        QCOMPARE(int(p.run.gItemNo), 2);
        QVERIFY(log.count >= 1);
        // The picture changed, the menu-free corners of the window did not.
        QVERIFY(log.region.intersects(
            w.designTransform().mapRect(p.frmESP.Picture1.rect).toAlignedRect()));
        QVERIFY(!log.region.contains(QPoint(2, 2)));
        QVERIFY(!log.region.contains(QPoint(1277, 877)));
    }

    void atAnEventsDueTimeOnlyTheDrawnPictureIsCopied() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        Program& p = t.p();
        p.settings.gCoverOn = 0;
        t.random.integers = {0, 0, 0, 4 * 7800}; // due 10 s into the item
        StageWidget w(p.frmESP.stage);
        t.scheduler.afterEvent = [&w] { w.followModel(); };
        w.resize(1280, 880);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        SelectTest(p, EVENTS);
        w.followModel();
        PaintLog log(&w);
        log.reset();
        // Drawn off screen at the start of the item, not shown yet.
        QVERIFY(!p.frmESP.Picture1.visible);
        QVERIFY(p.frmESP.picture1Surface.changed().isEmpty());
        t.scheduler.advance(9999);
        QTest::qWait(30);
        QCOMPARE(log.count, 0);
        t.scheduler.advance(1);
        QVERIFY(p.frmESP.Picture1.visible);
        // Nothing was drawn at the due time: the paint is the copy alone.
        QVERIFY(p.frmESP.picture1Surface.changed().isEmpty());
        QTest::qWait(30);
        QVERIFY(log.count >= 1);
        const QRect picture = w.designTransform().mapRect(p.frmESP.Picture1.rect).toAlignedRect();
        QVERIFY(log.region.contains(picture.center()));
        QVERIFY(picture.adjusted(-4, -4, 4, 4).contains(log.region.boundingRect()));
    }

    // A surface fills its lines only where something is drawn (the title
    // banner leaves most of the screen-sized surface untouched); the window
    // still shows every other line in the blank colour, as the surface reads.
    void aSurfaceShowsWhatItHoldsWhereverItIsFilled_data() {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<bool>("allLinesFilled");
        QTest::newRow("text on a new colour") << "text" << false;
        QTest::newRow("text, then cleared to another colour") << "cleared" << false;
        QTest::newRow("a new colour, nothing drawn") << "blank" << false;
        QTest::newRow("a line") << "line" << true;
    }
    void aSurfaceShowsWhatItHoldsWhereverItIsFilled() {
        QFETCH(QString, drawing);
        QFETCH(bool, allLinesFilled);
        StageModel m;
        m.design = {640, 440};
        m.surface = Surface(m.design, 2.0, Qt::white);
        m.back = Qt::white;
        Surface& s = m.surface;
        StageWidget w(m);
        w.resize(1280, 880);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s.printAt({10, 10}, QStringLiteral("before"), Qt::black);
        s.setBackColour(QColor(255, 255, 128));
        s.clear();
        QFont f;
        f.setPixelSize(12);
        f.setBold(true);
        s.setFont(f);
        if (drawing != "blank")
            for (int row = 0; row < 3; ++row)
                s.printAt({50, 80 + 14.0 * row}, QStringLiteral("----  ------"), Qt::white);
        if (drawing == "cleared") {
            s.setBackColour(QColor(0, 0, 128));
            s.clear();
            s.printAt({50, 200}, QStringLiteral("--"), Qt::white);
        }
        if (drawing == "line") s.line({0, 0}, {600, 400});
        w.followModel();
        QTest::qWait(30);

        int top = 0, bottom = 0;
        const QImage& held = s.filledImage(top, bottom);
        QCOMPARE(top == 0 && bottom == held.height(), allLinesFilled);
        const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage reads = s.image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), reads.size());
        for (int y = 0; y < reads.height(); ++y)
            for (int x = 0; x < reads.width(); ++x)
                if (shown.pixel(x, y) != reads.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        QCOMPARE(QColor(reads.pixel(5, reads.height() - 5)), s.blankColour());
    }

    // Text a surface keeps as calls is painted as the pixels it would have
    // drawn: the window's surface with rows of dashes and a picture's big
    // letter, painted whole and in odd parts, at three screen scales.
    void keptTextPaintsAsItsPixels_data() {
        QTest::addColumn<double>("scale");
        for (double scale : {1.0, 1.5, 2.0})
            QTest::newRow(qPrintable(QStringLiteral("scale %1").arg(scale))) << scale;
    }
    void keptTextPaintsAsItsPixels() {
        QFETCH(double, scale);
        auto paint = [scale](bool pixelsFirst) {
            StageModel m;
            m.design = {640, 440};
            m.back = QColor(255, 255, 128);
            m.surface = Surface(m.design, scale, m.back);
            Surface letter({200, 200}, scale, Qt::black);
            Control picture;
            picture.kind = ControlKind::Picture;
            picture.rect = {401, 37, 200, 200};
            picture.surface = &letter;
            m.controls = {&picture};
            m.surface.setKeepsText(true);
            letter.setKeepsText(true);
            if (pixelsFirst) {
                m.surface.pixel(0, 0);
                letter.pixel(0, 0);
            }
            QFont f(QStringLiteral("Arial"));
            f.setBold(true);
            f.setPixelSize(12);
            m.surface.setFont(f);
            for (int row = 0; row < 23; ++row)
                m.surface.printAt({46.67, 80 + 13.0 * row},
                                  QString(8 + row * 5 % 40, QLatin1Char('-')) +
                                      QStringLiteral("    ------"),
                                  Qt::white);
            f.setPixelSize(267);
            letter.setFont(f);
            letter.setPenColour(Qt::green);
            letter.print(QStringLiteral("Q"));
            StagePainter painter(m);
            const QSize device = (QSizeF(m.design) * scale).toSize();
            QImage whole(device, QImage::Format_RGB32), parts(device, QImage::Format_RGB32);
            whole.fill(Qt::red);
            parts.fill(Qt::red);
            {
                QPainter p(&whole);
                painter.paint(p, device, QRegion(whole.rect()), false, false);
            }
            {
                QPainter p(&parts);
                // One part at a time, as exposures come.
                for (int i = 0; i < 12; ++i)
                    painter.paint(
                        p, device,
                        QRegion(i * 97 % device.width(), i * 61 % device.height(), 53, 41), false,
                        false);
            }
            return std::tuple{whole, parts, m.surface.holdsPixels() || letter.holdsPixels()};
        };
        const auto [keptWhole, keptParts, keptHeld] = paint(false);
        const auto [drawnWhole, drawnParts, drawnHeld] = paint(true);
        QVERIFY(!keptHeld); // painting made no pixels to keep
        QVERIFY(drawnHeld);
        QCOMPARE(keptWhole, drawnWhole);
        QCOMPARE(keptParts, drawnParts);
    }
};

ESP_TEST_WIDGETS_MAIN(StagePaintTest)
#include "test_stage_paint.moc"
