// SPDX-License-Identifier: GPL-3.0-or-later
// The item renderer: letters and numbers in Picture1, polygons and lines on
// the main window, the drawing-colour rule.
#include "core/mainwindow.h"
#include "core/showitem.h"
#include "core/targets.h"
#include "display/renderer.h"
#include "domain/colours.h"
#include "doubles.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <cmath>

using namespace esp;
using namespace esp::test;

namespace {
// A started program with the cover off, a white stage and a first item ready to be drawn. Its
// random source is a script: a test loads the draws, calls ShowItem(), then reads the item's
// fields and the pixels on the surfaces. Setting gNewTargets makes ShowItem() draw a new target
// instead of showing the stored one.
struct Render {
    // Declared before the program, which is built from its path; members are built in this order
    // and destroyed in reverse, so the folder outlasts the program.
    QTemporaryDir dir;
    TestProgram t{dir.path()};
    Render() {
        t.start();
        p().settings.gCoverOn = 0;
        p().frmESP.stage.surface.setBackColour(Qt::white); // as a test starts
        p().run.gSetNo = 1;
        NewSetRecord(p().run, t.clock.now());
        p().run.gItemNo = 1;
        p().run.gNewTargets = true;
    }
    Program& p() { return t.p(); }
    // Shows a new item whose raw draw and colour are given.
    void show(std::int16_t type, std::int32_t raw, int colour) {
        p().run.gTestType = type;
        // The draws are used in this order: line width, colour, number of points, raw target.
        // Colour indexes start at 1 and draws at 0, so colour 6 is scripted as 5.
        t.random.integers = {0, std::uint32_t(colour - 1), 1, std::uint32_t(raw)};
        ShowItem(p());
    }
};

// Counts the columns that hold at least one pixel unlike the background. The break makes a column
// count once however much ink it has, so the result measures the width of the drawing, gaps left
// out.
int columnsWithInk(const Surface& s, QColor back) {
    int n = 0;
    for (int x = 0; x < s.designSize().width(); ++x)
        for (int y = 0; y < s.designSize().height(); ++y)
            if (s.pixel(x, y) != back) {
                ++n;
                break;
            }
    return n;
}
} // namespace

class RendererTest : public QObject {
    Q_OBJECT
private slots:
    void letterIsCentredInTheMainWindow() {
        Render r;
        r.p().settings.gLetterRange = 3;
        // Letters count from A = 0 in steps of 6000 over the range A-Z, so 22 * 6000 is W.
        r.show(LETTERS, 22 * 6000, 6); // W, the widest letter
        const Control& pic = r.p().frmESP.Picture1;
        const double w = r.p().frmESP.picture1Surface.textWidth("W");
        QVERIFY(w > 200 && w < 300);
        QCOMPARE(pic.rect.width(), std::round(w));
        // The width is rounded before the picture is centred, and the left edge is rounded down: a
        // width of 251 gives 194.5, so 194.
        QCOMPARE(pic.rect.left(), std::floor((640 - std::round(w)) / 2));
        QCOMPARE(pic.rect.top(), 56.0);
        QCOMPARE(pic.rect.height(), 353.0);
        QVERIFY(pic.visible);
        // Drawn in the target colour (red).
        QVERIFY(columnsWithInk(r.p().frmESP.picture1Surface, Qt::white) > 150);
        QCOMPARE(r.p().colour.gDrawColour, std::int16_t(12));
    }

    void sevenIsOneDigitAndTenIsTwo() {
        Render r;
        r.p().settings.gNumberRange = 1;
        // Over 0-99 one number takes 1560 raw values, so 7 * 1560 gives 7 and 10 * 1560 gives 10.
        r.show(NUMBERS, 7 * 1560, 1);
        const double seven = r.p().frmESP.Picture1.rect.width();
        QCOMPARE(seven, std::round(r.p().frmESP.picture1Surface.textWidth("7")));
        const int inkSeven = columnsWithInk(r.p().frmESP.picture1Surface, Qt::white);
        r.p().run.gItemNo = 2;
        r.show(NUMBERS, 10 * 1560, 1);
        const double ten = r.p().frmESP.Picture1.rect.width();
        QCOMPARE(ten, std::round(r.p().frmESP.picture1Surface.textWidth("10")));
        // The limit is 1.8 and not 2 because the digits need not be equally wide.
        QVERIFY(ten > 1.8 * seven);
        QVERIFY(columnsWithInk(r.p().frmESP.picture1Surface, Qt::white) > inkSeven);
    }

    void colourOffDrawsLettersBlack() {
        Render r;
        r.p().settings.gColourOn = 0;
        r.show(LETTERS, 0, 6);
        const Surface& s = r.p().frmESP.picture1Surface;
        bool red = false, black = false;
        for (int x = 0; x < 250; ++x)
            for (int y = 0; y < 353; ++y) {
                const QColor c = s.pixel(x, y);
                // Exact matches only, so blended pixels at the edges of the letter count neither
                // as red nor as black.
                red |= c == QColor(255, 0, 0);
                black |= c == QColor(0, 0, 0);
            }
        QVERIFY(black && !red);
    }

    void eventsColourOverridesTheItemColour() {
        Render r;
        // The item itself is drawn in colour 3 (Blue), so yellow pixels can come only from the
        // events colour, 7. The index and its palette number are two fields and are set together
        // here.
        r.p().settings.gEventsColour = 7;
        r.p().settings.gEventsPalette = std::int16_t(PaletteNumber(7));
        r.p().settings.gEventShow = 0;
        r.p().settings.gEventText = "A";
        r.show(EVENTS, 0, 3);
        const Surface& s = r.p().frmESP.picture1Surface;
        bool yellow = false;
        for (int x = 0; x < 250 && !yellow; ++x)
            for (int y = 0; y < 353; ++y)
                yellow |= s.pixel(x, y) == QColor(255, 255, 0);
        QVERIFY(yellow);
        QVERIFY(!r.p().frmESP.Picture1.visible); // until the event falls due
    }

    void triangleHasItsCornersAtTheStoredRadii() {
        Render r;
        Program& p = r.p();
        p.run.gTestType = SHAPES;
        // width, colour Blue, 3 points, raw; start angle pi/2 - pi/30 offset removed.
        r.t.random.integers = {0, 2, 1, 0};
        // The fifth draw is a fraction of a full turn: (pi/2 - pi/30) / (2 pi) is about 0.233. The
        // last two, 0.1 and 0.6, become the radii 0.5 and 1.0 checked below.
        r.t.random.rnds = {0.5f, 0.5f, 0.5f, 0.5f, float((kHalfPi - kPiBy30) / kTwoPi), 0.1f, 0.6f};
        ShowItem(p);
        QCOMPARE(int(p.run.item.gPolyPoints), 3);
        const Surface& s = p.frmESP.stage.surface;
        const QColor blue(0, 0, 255);
        // Maps the span from -1.6 to 1.6 on both axes onto 640 by 440 pixels: (0, 0) lands on
        // (320, 220) and (1, 0) on (520, 220).
        auto toPixel = [](double x, double y) {
            return QPoint(int(std::lround((x + 1.6) / 3.2 * 640)),
                          int(std::lround((y + 1.6) / 3.2 * 440)));
        };
        const double start = p.run.item.gPolyStart;
        const double step = kTwoPi / 3;
        // Radii are stored in ten-thousandths, so 5000 means 0.5. The first corner is taken at
        // radius 1, which is why index 0 isn't read.
        const double r1 = p.run.item.gPolyRadius[1] / 10000.0,
                     r2 = p.run.item.gPolyRadius[2] / 10000.0;
        QVERIFY(std::abs(r1 - 0.5) < 1e-3 && std::abs(r2 - 1.0) < 1e-3);
        const QPoint corners[] = {
            toPixel(std::cos(start), std::sin(start)),
            toPixel(r1 * std::cos(start + step), r1 * std::sin(start + step)),
            toPixel(r2 * std::cos(start + 2 * step), r2 * std::sin(start + 2 * step))};
        // Rounding can move a corner by a pixel, so one blue pixel among the nine around it is
        // enough.
        for (QPoint c : corners) {
            bool near = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    near |= s.pixel(c.x() + dx, c.y() + dy) == blue;
            QVERIFY2(near, qPrintable(QString("corner %1,%2").arg(c.x()).arg(c.y())));
        }
        // Filled inside, nothing outside.
        QCOMPARE(s.pixel(320, 220), blue);
        QCOMPARE(s.pixel(2, 2), QColor(Qt::white));
        QCOMPARE(s.pixel(637, 437), QColor(Qt::white));
        QVERIFY(!p.frmESP.Picture1.visible);
    }

    void twoVertexItemDrawsOneLineOfItsWidthAndNoFill() {
        Render r;
        Program& p = r.p();
        p.run.gTestType = SHAPES;
        // Draws count from 0: 9 gives width 10, 4 gives colour 5 (Green) and 0 gives the smallest
        // number of points, 2.
        r.t.random.integers = {9, 4, 0, 0}; // width 10, Green, 2 points
        r.t.random.rnds = {0.1f, 0.5f, 0.9f, 0.5f, 0.0f, 0.3f};
        ShowItem(p);
        QCOMPARE(int(p.run.item.gPolyPoints), 2);
        const Surface& s = p.frmESP.stage.surface;
        const QColor green(0, 255, 0);
        // A horizontal line across y = 0.1 of the span: thickness 10 pixels.
        const int y = int(std::lround((0.1 + 1.6) / 3.2 * 440));
        int thick = 0;
        // The line is expected at row 234 (233.75 rounded). The 25 rows around it are counted in
        // the middle column, with one pixel of leeway either way for rounding.
        for (int dy = -12; dy <= 12; ++dy)
            thick += s.pixel(320, y + dy) == green;
        QVERIFY(thick >= 9 && thick <= 11);
        QCOMPARE(s.pixel(320, 50), QColor(Qt::white));
        // The pen must be back at 1 after the wide line, or later drawing on this surface would
        // inherit its width.
        QCOMPARE(s.penWidth(), 1);
    }

    void reviewPassShowsTheStoredTarget() {
        Render r;
        r.p().settings.gLetterRange = 0;
        // The raw value 155999 falls on E, the last letter of the range A-E.
        r.show(LETTERS, 155999, 2);
        QCOMPARE(r.p().run.item.gTarget, int('E'));
        // From here ShowItem() must take the item as stored; a fresh draw could replace the E.
        r.p().run.gNewTargets = false;
        r.p().run.gScoringOn = 1;
        ShowItem(r.p());
        QCOMPARE(r.p().run.item.gTarget, int('E'));
        QVERIFY(!r.p().frmCover.stage.visible);
    }
};

ESP_TEST_GUI_MAIN(RendererTest)
#include "test_renderer.moc"
