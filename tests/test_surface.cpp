// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing layer: coordinate systems, lines, arcs, the current point and
// the flood fill.
#include "platform/surface.h"
#include "testmain.h"

#include <cmath>
#include <deque>
#include <random>

using namespace esp;

namespace {

constexpr QRgb kBack = 0xffffffff;
const QColor kPen(255, 0, 0);
constexpr double kDeg = 3.14159265358979323846 / 180;

// Any pixel of the colour within `reach` design pixels of p.
bool colourNear(const Surface& s, QPointF p, QColor c, int reach) {
    const int x0 = int(std::floor(p.x())), y0 = int(std::floor(p.y()));
    for (int y = y0 - reach; y <= y0 + reach; ++y)
        for (int x = x0 - reach; x <= x0 + reach; ++x)
            if (s.pixel(x, y) == c) return true;
    return false;
}

// Reference boundary fill: one pixel at a time, breadth first.
QRect referenceFill(QImage& img, QPoint seed, QRgb border, QRgb fill) {
    std::vector<char> seen(size_t(img.width() * img.height()), 0);
    auto open = [&](QPoint p) {
        return img.rect().contains(p) && !seen[size_t(p.y() * img.width() + p.x())] &&
               img.pixel(p) != border;
    };
    QRect dirty;
    std::deque<QPoint> todo;
    if (open(seed)) todo.push_back(seed);
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop_front();
        if (!open(p)) continue;
        seen[size_t(p.y() * img.width() + p.x())] = 1;
        if (img.pixel(p) != fill) dirty |= QRect(p, QSize(1, 1));
        img.setPixel(p, fill);
        for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            todo.push_back(p + d);
    }
    return dirty;
}

} // namespace

class SurfaceTest : public QObject {
    Q_OBJECT
private slots:
    void coordinateSystems();
    void degenerateSystemIsIgnored();
    void linesMoveTheCurrentPoint();
    void arcRunsCounterClockwise_data();
    void arcRunsCounterClockwise();
    void arcEndsOnItsAngles();
    void arcAndCircleLeaveCurrentPointAtCentre();
    void arcClosesOutlineWithLine_data();
    void arcClosesOutlineWithLine();
    void floodFillStaysInsideOutline_data();
    void floodFillStaysInsideOutline();
    void floodFillRunsOverPixelsOfFillColour();
    void floodFillFromBorderOrOutsideDoesNothing();
    void floodFillMatchesReference_data();
    void floodFillMatchesReference();
    void badGeometryIsHarmless();
    void changedPartsAreWhatWasDrawnOrCleared();
};

// What a view must repaint: the drawn part, on clearing only what was inked,
// and all of it when the colour or the resolution changes.
void SurfaceTest::changedPartsAreWhatWasDrawnOrCleared() {
    Surface s({200, 100}, 2.0, Qt::white);
    QCOMPARE(s.takeChanged(), QRect(0, 0, 400, 200));
    s.clear();
    QVERIFY(s.takeChanged().isEmpty()); // blank already
    s.line({10, 10}, {20, 15});
    const QRect line = s.takeChanged();
    QVERIFY(line.contains(QRect(20, 20, 21, 11)));
    QVERIFY(QRect(16, 16, 30, 20).contains(line));
    s.clear();
    QCOMPARE(s.takeChanged(), line);
    QCOMPARE(s.pixel(15, 12), QColor(Qt::white));
    s.setBackColour(Qt::yellow);
    s.clear();
    QCOMPARE(s.takeChanged(), QRect(0, 0, 400, 200));
    QCOMPARE(s.pixel(150, 80), QColor(Qt::yellow));
    // A new resolution waits for the next clear while something is drawn.
    s.line({10, 10}, {20, 15});
    s.setNextDpr(3.0);
    QCOMPARE(s.dpr(), 2.0);
    QCOMPARE(s.pixel(15, 12), QColor(Qt::black));
    s.takeChanged();
    s.clear();
    QCOMPARE(s.dpr(), 3.0);
    QCOMPARE(s.image().size(), QSize(600, 300));
    QCOMPARE(s.takeChanged(), QRect(0, 0, 600, 300));
    s.setNextDpr(1.5); // blank: at once
    QCOMPARE(s.dpr(), 1.5);
}

void SurfaceTest::coordinateSystems() {
    Surface s(QSize(500, 353));
    QCOMPARE(s.toPixels({12, 34}), QPointF(12, 34));
    s.setScale(-1, -1, 1, 1);
    QCOMPARE(s.toPixels({-1, -1}), QPointF(0, 0));
    QCOMPARE(s.toPixels({1, 1}), QPointF(500, 353));
    QCOMPARE(s.toPixels({0, 0}), QPointF(250, 176.5));
    QCOMPARE(s.xScale(), 250.0);
    QCOMPARE(s.yScale(), 176.5);
    s.setScale(-1.5, -1.5, 1.5, 1.5);
    QCOMPARE(s.toPixels({1.5, -1.5}), QPointF(500, 0));
    s.setPixelScale();
    QVERIFY(s.isPixelScale());
    QCOMPARE(s.toPixels({7, 8}), QPointF(7, 8));
}

void SurfaceTest::degenerateSystemIsIgnored() {
    Surface s(QSize(100, 100));
    s.setScale(0, 0, 10, 10);
    s.setScale(3, 3, 3, 7);
    s.setScale(0, qInf(), 1, 1);
    QCOMPARE(s.toPixels({5, 5}), QPointF(50, 50));
}

void SurfaceTest::linesMoveTheCurrentPoint() {
    Surface s(QSize(100, 100));
    s.setScale(0, 0, 10, 10);
    s.setPenColour(kPen);
    s.pset({1, 1});
    QCOMPARE(s.currentPoint(), QPointF(1, 1));
    QCOMPARE(s.pixel(10, 10), kPen);
    s.lineRel({4, 0}); // relative steps are in logical units
    QCOMPARE(s.currentPoint(), QPointF(5, 1));
    QCOMPARE(s.pixel(30, 10), kPen);
    QCOMPARE(s.pixel(50, 10), kPen);
    QCOMPARE(s.pixel(52, 10), QColor(kBack));
    s.lineTo({5, 6});
    QCOMPARE(s.currentPoint(), QPointF(5, 6));
    QCOMPARE(s.pixel(50, 40), kPen);
    s.line({8, 8}, {9, 2});
    QCOMPARE(s.currentPoint(), QPointF(9, 2));
    QCOMPARE(s.pixel(80, 80), kPen);
    QCOMPARE(s.pixel(90, 20), kPen);
}

// An arc on a system whose x and y units differ: centre (200, 150) pixels,
// radius 0.3 x units = 60 pixels whatever the y unit.
void SurfaceTest::arcRunsCounterClockwise_data() {
    QTest::addColumn<double>("dpr");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QList<int>>("drawn"); // degrees counter-clockwise from 3 o'clock
    QTest::addColumn<QList<int>>("clear");
    struct Row {
        const char* name;
        double start, end;
        QList<int> drawn, clear;
    };
    const Row rows[] = {
        {"0 to pi/2 is the upper right", 0, 1.5707965, {15, 45, 75}, {105, 180, 270, 345}},
        {"pi/2 to pi is the upper left", 1.5707965, 3.141593, {105, 135, 165}, {45, 225, 315}},
        {"3pi/2 to pi/2 passes through 0",
         4.712389,
         1.5707965,
         {285, 330, 0, 30, 75},
         {120, 180, 240}},
        {"pi to 0 is the lower half", 3.141593, 0, {195, 270, 345}, {15, 90, 165}},
        {"2pi to pi is the upper half", 6.283186, 3.141593, {10, 90, 170}, {190, 270, 350}},
    };
    for (double dpr : {1.0, 2.0})
        for (const Row& r : rows)
            QTest::addRow("%s, dpr %g", r.name, dpr)
                << dpr << r.start << r.end << r.drawn << r.clear;
}

void SurfaceTest::arcRunsCounterClockwise() {
    QFETCH(double, dpr);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QList<int>, drawn);
    QFETCH(QList<int>, clear);
    Surface s(QSize(400, 300), dpr);
    s.setScale(0, 0, 2, 1);
    s.setPenColour(kPen);
    s.arc({1, 0.5}, 0.3, start, end);
    auto at = [](int deg) {
        return QPointF(200 + 60 * std::cos(deg * kDeg), 150 - 60 * std::sin(deg * kDeg));
    };
    for (int deg : drawn)
        QVERIFY2(colourNear(s, at(deg), kPen, 1), qPrintable(QString::number(deg)));
    for (int deg : clear)
        QVERIFY2(!colourNear(s, at(deg), kPen, 3), qPrintable(QString::number(deg)));
}

// With a one-pixel pen the end pixels are exactly those holding the end
// points, and the six-decimal constants land on the quarter turns.
void SurfaceTest::arcEndsOnItsAngles() {
    Surface s(QSize(200, 200));
    s.setScale(-1, -1, 1, 1);
    s.setPenColour(kPen);
    s.arc({0, 0}, 0.5, 1.5707965, 6.283186);   // top through left and bottom to 3 o'clock
    QCOMPARE(s.pixel(100, 50), kPen);          // 12 o'clock
    QCOMPARE(s.pixel(50, 100), kPen);          // 9 o'clock
    QCOMPARE(s.pixel(100, 150), kPen);         // 6 o'clock
    QCOMPARE(s.pixel(150, 100), kPen);         // 3 o'clock, the end
    QCOMPARE(s.pixel(150, 99), QColor(kBack)); // nothing past the end
    QVERIFY(
        !colourNear(s, {100 + 50 * std::cos(45 * kDeg), 100 - 50 * std::sin(45 * kDeg)}, kPen, 3));
}

void SurfaceTest::arcAndCircleLeaveCurrentPointAtCentre() {
    Surface s(QSize(500, 353));
    s.setScale(-1, -1, 1, 1);
    s.pset({0.9, 0.9});
    s.arc({-0.35, 0.5}, 0.25, 4.712389, 6.283186);
    QCOMPARE(s.currentPoint(), QPointF(-0.35, 0.5));
    s.circle({0.2, -0.1}, 0.3, false);
    QCOMPARE(s.currentPoint(), QPointF(0.2, -0.1));
}

// A half disc: an arc over a diameter line. Either the arc starts and ends on
// the line's ends, or (as the heart's bumps do) it runs a little past them and
// passes through them on the way. Off-pixel centres, both pen widths, two
// device ratios: the fill must stay inside every time.
void SurfaceTest::arcClosesOutlineWithLine_data() {
    QTest::addColumn<double>("dpr");
    QTest::addColumn<int>("pen");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("overshoot");
    const QPointF centres[] = {{5, 5}, {5.013, 4.9871}, {5.025, 5.025}, {4.9629, 5.0371}};
    for (double dpr : {1.0, 2.0})
        for (int pen : {1, 15})
            for (double overshoot : {0.0, 0.0523598})
                for (const QPointF& c : centres)
                    for (double r : {2.5, 3.1234})
                        QTest::addRow("dpr %g pen %d overshoot %g centre (%g, %g) r %g", dpr, pen,
                                      overshoot, c.x(), c.y(), r)
                            << dpr << pen << c << r << overshoot;
}

void SurfaceTest::arcClosesOutlineWithLine() {
    QFETCH(double, dpr);
    QFETCH(int, pen);
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    QFETCH(double, overshoot);
    Surface s(QSize(200, 160), dpr);
    s.setScale(0, 0, 10, 8); // 20 pixels per unit both ways
    s.setPenColour(kPen);
    s.setFillColour(kPen);
    s.setPenWidth(pen);
    s.line(centre - QPointF(radius, 0), centre + QPointF(radius, 0));
    s.arc(centre, radius, 6.283186 - overshoot, 3.141593 + overshoot);
    const QPointF inside = s.toPixels(centre - QPointF(0, radius / 2));
    const QRectF halfDisc(s.toPixels(centre) - QPointF(radius * 20, radius * 20),
                          QSizeF(radius * 40, radius * 20));
    s.setPixelScale();
    const QRect dirty = s.floodFill(inside.toPoint(), kPen);
    QVERIFY(!dirty.isEmpty());
    const QImage& img = s.image();
    for (QPoint corner : {QPoint(0, 0), QPoint(img.width() - 1, 0), QPoint(0, img.height() - 1),
                          QPoint(img.width() - 1, img.height() - 1)})
        QCOMPARE(img.pixel(corner), kBack);
    const QRectF deviceBox(halfDisc.topLeft() * dpr, halfDisc.size() * dpr);
    QVERIFY2(deviceBox.adjusted(-2, -2, 2, 2).contains(QRectF(dirty)),
             qPrintable(QStringLiteral("dirty rect %1,%2 %3x%4")
                            .arg(dirty.x())
                            .arg(dirty.y())
                            .arg(dirty.width())
                            .arg(dirty.height())));
}

void SurfaceTest::floodFillStaysInsideOutline_data() {
    QTest::addColumn<double>("dpr");
    QTest::newRow("dpr 1") << 1.0;
    QTest::newRow("dpr 2") << 2.0;
    QTest::newRow("dpr 1.5") << 1.5;
}

void SurfaceTest::floodFillStaysInsideOutline() {
    QFETCH(double, dpr);
    Surface s(QSize(60, 40), dpr);
    const QColor blue(0, 0, 255);
    s.setPenColour(blue);
    s.setFillColour(blue);
    s.pset({10, 10});
    for (QPointF p : {QPointF(50, 10), QPointF(50, 30), QPointF(10, 30), QPointF(10, 10)})
        s.lineTo(p);
    const QImage before = s.image();
    const QRect dirty = s.floodFill(QPoint(30, 20), blue);
    QCOMPARE(s.pixel(30, 20), blue);
    QCOMPARE(s.pixel(11, 11), blue);
    QCOMPARE(s.pixel(49, 29), blue);
    QCOMPARE(s.pixel(8, 20), QColor(Qt::white));
    QCOMPARE(s.pixel(52, 20), QColor(Qt::white));
    QCOMPARE(s.pixel(30, 32), QColor(Qt::white));
    // The dirty rectangle holds every changed device pixel and nothing but
    // the inside of the outline.
    const QImage& after = s.image();
    QRect changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    QCOMPARE(dirty, changed);
    QVERIFY(QRectF(10 * dpr, 10 * dpr, 40 * dpr, 20 * dpr).contains(QRectF(dirty)));
}

// With a fill colour other than the border colour, pixels that already had
// the fill colour do not stop the fill.
void SurfaceTest::floodFillRunsOverPixelsOfFillColour() {
    Surface s(QSize(60, 40));
    const QColor red(255, 0, 0), blue(0, 0, 255);
    s.setPenColour(red);
    s.pset({10, 10});
    for (QPointF p : {QPointF(50, 10), QPointF(50, 30), QPointF(10, 30), QPointF(10, 10)})
        s.lineTo(p);
    s.setPenColour(blue);
    s.line({30, 11}, {30, 29}); // splits the inside in two
    s.setFillColour(blue);
    const QRect dirty = s.floodFill(QPoint(20, 20), red);
    QCOMPARE(s.pixel(20, 20), blue);
    QCOMPARE(s.pixel(40, 20), blue);
    QCOMPARE(s.pixel(49, 29), blue);
    QCOMPARE(s.pixel(55, 20), QColor(Qt::white));
    QCOMPARE(dirty, QRect(QPoint(11, 11), QPoint(49, 29)));
}

void SurfaceTest::floodFillFromBorderOrOutsideDoesNothing() {
    Surface s(QSize(40, 40));
    s.setPenColour(kPen);
    s.line({0, 20}, {39, 20});
    s.setFillColour(kPen);
    const QImage before = s.image();
    QVERIFY(s.floodFill(QPoint(10, 20), kPen).isEmpty());
    QVERIFY(s.floodFill(QPoint(-1, 5), kPen).isEmpty());
    QVERIFY(s.floodFill(QPoint(5, 400), kPen).isEmpty());
    QCOMPARE(s.image(), before);
    // and a plain fill from either side stops at the line
    QCOMPARE(s.floodFill(QPoint(5, 5), kPen), QRect(0, 0, 40, 20));
    QCOMPARE(s.pixel(5, 30), QColor(Qt::white));
}

// Random mazes of border pixels, with specks of the fill colour, against a
// pixel-by-pixel fill.
void SurfaceTest::floodFillMatchesReference_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<double>("density");
    QTest::addColumn<bool>("sameColour");
    for (int seed = 1; seed <= 6; ++seed)
        for (double density : {0.2, 0.4, 0.55})
            for (bool same : {true, false})
                QTest::addRow("maze %d density %g %s", seed, density,
                              same ? "fill = border" : "fill != border")
                    << seed << density << same;
}

void SurfaceTest::floodFillMatchesReference() {
    QFETCH(int, seed);
    QFETCH(double, density);
    QFETCH(bool, sameColour);
    const QRgb border = 0xff000000, fill = sameColour ? border : 0xff00ff00;
    std::mt19937 gen{std::uint32_t(seed)};
    std::uniform_real_distribution<double> u(0, 1);
    QImage maze(73, 41, QImage::Format_RGB32);
    for (int y = 0; y < maze.height(); ++y)
        for (int x = 0; x < maze.width(); ++x) {
            const double v = u(gen);
            maze.setPixel(x, y, v < density ? border : v < density + 0.05 ? fill : kBack);
        }
    const QPoint start(36, 20);
    maze.setPixel(start, kBack);
    QImage expected = maze;
    const QRect expectedDirty = referenceFill(expected, start, border, fill);
    QImage actual = maze;
    const QRect dirty = floodFillImage(actual, start, border, fill);
    QCOMPARE(actual, expected);
    // Pixels that had the fill colour already may be inside the rectangle too.
    if (sameColour)
        QCOMPARE(dirty, expectedDirty);
    else
        QVERIFY(dirty.contains(expectedDirty));
    QVERIFY(maze.rect().contains(dirty));
}

void SurfaceTest::badGeometryIsHarmless() {
    Surface s(QSize(100, 100));
    s.setPenColour(kPen);
    const QImage blank = s.image();
    s.arc({50, 50}, qQNaN(), 0, 1);
    s.arc({50, 50}, 10, qInf(), 1);
    s.line({qQNaN(), 0}, {50, 50});
    s.pset({qInf(), 3});
    QCOMPARE(s.image(), blank);
    s.arc({50, 50}, 1e12, 0, 6.283186); // far outside: clipped, and quick
    s.circle({50, 50}, -20, false);     // a negative radius counts as its size
    QCOMPARE(s.pixel(70, 50), kPen);
    s.line({-1e12, 5}, {1e12, 5});
    QCOMPARE(s.pixel(50, 5), kPen);
    s.setPenWidth(40);
    s.line({-1e9, 90}, {1e9, 90});
    QCOMPARE(s.pixel(50, 80), kPen);
    QCOMPARE(s.image().size(), QSize(100, 100));
    for (qreal dpr : {0.0, -2.0, qQNaN()}) {
        const Surface odd(QSize(10, 10), dpr);
        QCOMPARE(odd.dpr(), 1.0);
        QCOMPARE(odd.image().size(), QSize(10, 10));
    }
}

ESP_TEST_GUILESS_MAIN(SurfaceTest)
#include "test_surface.moc"
