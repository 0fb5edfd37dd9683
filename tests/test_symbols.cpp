// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve symbols on the 500 x 353 item picture.
#include "display/symbols.h"
#include "domain/colours.h"
#include "testmain.h"

#include <QDir>
#include <QPainter>
#include <cmath>

using namespace esp;

namespace {

const QColor kBack(Qt::white);
const QSize kPicture(500, 353);
const QPoint kSeed(250, 176);

QColor baseColour(int symbol) {
    return PaletteColour(symbolBaseColour(symbol));
}

// Design pixel of a point of the unit system (-1..1 both ways).
QPointF unitToPixels(QPointF p) {
    return {(p.x() + 1) * 250, (p.y() + 1) * 176.5};
}
QPoint unitPixel(QPointF p) {
    const QPointF d = unitToPixels(p);
    return {int(std::floor(d.x())), int(std::floor(d.y()))};
}

// Back-coloured pixels that no path of back pixels joins to the picture's
// edge: parts of a symbol the fill never reached. Diagonal steps count, so a
// lone pixel in the tip of an outside wedge between two thick strokes is not
// taken for a hole.
int enclosedBackPixels(const QImage& img, QRgb back) {
    const int w = img.width(), h = img.height();
    std::vector<char> reached(size_t(w * h), 0);
    std::vector<int> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const int i = y * w + x;
        if (reached[size_t(i)] || img.pixel(x, y) != back) return;
        reached[size_t(i)] = 1;
        todo.push_back(i);
    };
    for (int x = 0; x < w; ++x)
        visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y)
        visit(0, y), visit(w - 1, y);
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                visit(x + dx, y + dy);
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!reached[size_t(y * w + x)] && img.pixel(x, y) == back) ++enclosed;
    return enclosed;
}

// Coloured pixels met on a straight walk across a stroke, in design pixels.
int strokeWidth(const Surface& s, QPointF centre, QPointF across, QColor c) {
    int n = 0;
    for (int t = -20; t <= 20; ++t) {
        const QPointF p = centre + across * t;
        if (s.pixel(int(std::floor(p.x())), int(std::floor(p.y()))) == c) ++n;
    }
    return n;
}

struct FilledShape {
    int symbol;
    const char* name;
    QRectF box; // unit system, without the pen
    QList<QPointF> inside, outside;
};

const FilledShape kFilled[] = {
    {Heart,
     "heart",
     QRectF(QPointF(-0.5, -0.855), QPointF(0.5, 0.75)),
     {{0.25, -0.6}, {-0.25, -0.6}, {0, 0.5}},
     {{0, -0.8}, {0.45, 0.3}, {-0.45, 0.3}}},
    {Spade,
     "spade",
     QRectF(QPointF(-0.5, -0.75), QPointF(0.5, 0.855)),
     {{0.3, 0.4}, {-0.3, 0.4}, {0, 0.75}, {0, -0.5}},
     {{0.4, -0.2}, {-0.4, -0.2}}},
    {Diamond,
     "diamond",
     QRectF(QPointF(-0.5, -0.75), QPointF(0.5, 0.75)),
     {{0, 0.5}, {0.3, 0}},
     {{0.4, 0.6}, {-0.4, -0.6}}},
    {Club,
     "club",
     QRectF(QPointF(-0.5, -0.605), QPointF(0.5, 0.855)),
     {{0.35, 0.25}, {-0.35, 0.25}, {0, -0.4}, {0, 0.75}},
     {{0.4, -0.4}, {-0.4, -0.4}}},
    {Triangle,
     "triangle",
     QRectF(QPointF(-0.6, -0.75), QPointF(0.6, 0.75)),
     {{0, 0.6}, {0.4, 0.6}},
     {{0.5, -0.5}, {-0.5, -0.5}}},
    {Square,
     "square",
     QRectF(QPointF(-0.6, -0.75), QPointF(0.6, 0.75)),
     {{0.5, 0.6}, {-0.5, -0.6}},
     {}},
    {Star,
     "star",
     QRectF(QPointF(-0.6545, -0.75), QPointF(0.6545, 0.744)),
     {{0, -0.5}, {0, 0.3}},
     {{0, 0.6}, {0.5, 0.05}, {-0.5, 0.05}}},
    {Cross,
     "cross",
     QRectF(QPointF(-0.5, -0.6), QPointF(0.5, 0.6)),
     {{0.4, 0}, {-0.4, 0}, {0, 0.5}, {0, -0.5}},
     {{0.3, 0.3}, {-0.3, -0.3}}},
};

} // namespace

class SymbolsTest : public QObject {
    Q_OBJECT
private slots:
    void baseColours_data();
    void baseColours();
    void filledSymbolStaysInside_data();
    void filledSymbolStaysInside();
    void heartAfterLineHasThickOutline();
    void strokedSymbolsUseThickPen_data();
    void strokedSymbolsUseThickPen();
    void circleIsFilledDisc_data();
    void circleIsFilledDisc();
    void starClosesOnItsStartPoint();
    void numberOutsideOneToTwelveDrawsNothing_data();
    void numberOutsideOneToTwelveDrawsNothing();
    void allTwelveRenderDistinctly();
};

void SymbolsTest::baseColours_data() {
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("palette");
    const int expected[13] = {-1, 12, 0, 12, 0, 2, 12, 9, 13, 2, 13, 9, 12};
    for (int s = 0; s <= 12; ++s)
        QTest::addRow("symbol %d", s) << s << expected[s];
    QTest::newRow("13") << 13 << -1;
    QTest::newRow("-1") << -1 << -1;
}

void SymbolsTest::baseColours() {
    QFETCH(int, symbol);
    QFETCH(int, palette);
    QCOMPARE(symbolBaseColour(symbol), palette);
}

void SymbolsTest::filledSymbolStaysInside_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<int>("pen");
    QTest::addColumn<QColor>("colour");
    for (int i = 0; i < int(std::size(kFilled)); ++i)
        for (double dpr : {1.0, 2.0})
            for (int pen : {1, 15})
                for (bool black : {false, true})
                    QTest::addRow("%s dpr %g pen %d %s", kFilled[i].name, dpr, pen,
                                  black ? "black" : "base colour")
                        << i << dpr << pen
                        << (black ? QColor(Qt::black) : baseColour(kFilled[i].symbol));
}

void SymbolsTest::filledSymbolStaysInside() {
    QFETCH(int, index);
    QFETCH(double, dpr);
    QFETCH(int, pen);
    QFETCH(QColor, colour);
    const FilledShape& shape = kFilled[index];
    Surface pic(kPicture, dpr, kBack);
    pic.setPenWidth(pen);
    QVERIFY(DrawSymbol(pic, shape.symbol, colour));
    QVERIFY(pic.isPixelScale());
    QCOMPARE(pic.pixel(kSeed.x(), kSeed.y()), colour);
    for (QPointF p : shape.inside)
        QVERIFY2(pic.pixel(unitPixel(p).x(), unitPixel(p).y()) == colour,
                 "inside point not filled");
    for (QPointF p : shape.outside)
        QVERIFY2(pic.pixel(unitPixel(p).x(), unitPixel(p).y()) == kBack, "outside point changed");

    // Nothing changes outside the symbol's box widened by half the pen, nor
    // on the picture's edge rows and columns.
    const QImage& img = pic.image();
    const double margin = pen / 2.0 + 1.5;
    const QRectF box(unitToPixels(shape.box.topLeft()), unitToPixels(shape.box.bottomRight()));
    const QRectF allowed = box.adjusted(-margin, -margin, margin, margin);
    int strays = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1;
            const QPointF design((x + 0.5) / dpr, (y + 0.5) / dpr);
            if ((edge || !allowed.contains(design)) && img.pixel(x, y) != kBack.rgb()) ++strays;
        }
    QCOMPARE(strays, 0);
    QCOMPARE(enclosedBackPixels(img, kBack.rgb()), 0);
}

void SymbolsTest::heartAfterLineHasThickOutline() {
    const QColor red = baseColour(Heart);
    // Left edge of the heart, from (-0.5, -0.5) to (0, 0.75): its middle, and
    // the outward normal in pixels.
    const QPointF a = unitToPixels({-0.5, -0.5}), b = unitToPixels({0, 0.75});
    const QPointF mid = (a + b) / 2;
    const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF out(-along.y(), along.x());
    auto at = [&](const Surface& s, double d) {
        const QPointF p = mid + out * d;
        return s.pixel(int(std::floor(p.x())), int(std::floor(p.y())));
    };
    for (double dpr : {1.0, 2.0}) {
        Surface pic(kPicture, dpr, kBack);
        DrawSymbol(pic, Line, baseColour(Line));
        QCOMPARE(pic.penWidth(), 15);
        DrawSymbol(pic, Heart, red);
        QCOMPARE(pic.penWidth(), 15);
        QCOMPARE(at(pic, -10), red); // filled inside
        QCOMPARE(at(pic, 5.5), red); // the outer half of a 15-pixel outline
        QCOMPARE(at(pic, 10), kBack);
        QCOMPARE(pic.pixel(80, 3), kBack); // the line is gone

        Surface thin(kPicture, dpr, kBack);
        DrawSymbol(thin, Heart, red);
        QCOMPARE(at(thin, 5.5), kBack);
    }
}

// Line, infinity and waves: strokes of the 15-pixel pen, never filled. Each
// row names a point on the middle of a stroke, the direction across it, and a
// point between strokes or inside a loop.
void SymbolsTest::strokedSymbolsUseThickPen_data() {
    QTest::addColumn<int>("symbol");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<QPointF>("onStroke");
    QTest::addColumn<QPointF>("across");
    QTest::addColumn<QPointF>("clear");
    const QPointF lineAcross(0.7357, -0.6773); // normal of the direction (325, 353)
    for (double dpr : {1.0, 2.0}) {
        QTest::addRow("line dpr %g", dpr)
            << int(Line) << dpr << QPointF(237.5, 176.5) << lineAcross << QPointF(300, 176);
        // leftmost point of the left loop; the loop's centre
        QTest::addRow("infinity dpr %g", dpr) << int(Infinity) << dpr << QPointF(61.67, 176.5)
                                              << QPointF(1, 0) << QPointF(133.3, 176.5);
        // top of the first crest; half-way to the second one
        QTest::addRow("waves dpr %g", dpr)
            << int(Waves) << dpr << QPointF(150, 64.7) << QPointF(0, 1) << QPointF(150, 94);
    }
}

void SymbolsTest::strokedSymbolsUseThickPen() {
    QFETCH(int, symbol);
    QFETCH(double, dpr);
    QFETCH(QPointF, onStroke);
    QFETCH(QPointF, across);
    QFETCH(QPointF, clear);
    const QColor c = baseColour(symbol);
    Surface pic(kPicture, dpr, kBack);
    QVERIFY(DrawSymbol(pic, symbol, c));
    QCOMPARE(pic.penWidth(), 15);
    const int width = strokeWidth(pic, onStroke, across, c);
    QVERIFY2(width >= 14 && width <= 17, qPrintable(QString::number(width)));
    QCOMPARE(pic.pixel(int(clear.x()), int(clear.y())), kBack);
    QCOMPARE(enclosedBackPixels(pic.image(), kBack.rgb()) > 0, symbol == Infinity);
}

void SymbolsTest::circleIsFilledDisc_data() {
    QTest::addColumn<double>("dpr");
    QTest::addColumn<int>("pen");
    QTest::addColumn<int>("edge"); // outer radius in pixels
    QTest::newRow("dpr 1 pen 1") << 1.0 << 1 << 125;
    QTest::newRow("dpr 2 pen 1") << 2.0 << 1 << 125;
    QTest::newRow("dpr 1 pen 15") << 1.0 << 15 << 132;
}

void SymbolsTest::circleIsFilledDisc() {
    QFETCH(double, dpr);
    QFETCH(int, pen);
    QFETCH(int, edge);
    const QColor green = baseColour(Circle);
    Surface pic(kPicture, dpr, kBack);
    pic.setPenWidth(pen);
    QVERIFY(DrawSymbol(pic, Circle, green));
    for (int r : {0, 60, edge - 3}) {
        QCOMPARE(pic.pixel(250 + r, 176), green);
        QCOMPARE(pic.pixel(250, 176 - r), green);
    }
    QCOMPARE(pic.pixel(250 + edge + 3, 176), kBack);
    QCOMPARE(pic.pixel(250, 176 + edge + 3), kBack);
    QCOMPARE(pic.currentPoint(), QPointF(0, 0));
}

void SymbolsTest::starClosesOnItsStartPoint() {
    Surface pic(kPicture, 1.0, kBack);
    const QColor green = baseColour(Star);
    DrawStar(pic, green);
    // The ten relative steps add up to nothing: the walk ends where it began,
    // but for the 1e-7 that the six-decimal pi leaves (a ten-thousandth of a
    // pixel).
    QVERIFY(std::abs(pic.currentPoint().x() - 0) < 1e-6);
    QVERIFY(std::abs(pic.currentPoint().y() + 0.75) < 1e-6);
    const QPointF corners[] = {
        {0, -0.75},  {0.1545, -0.1794}, {0.6545, -0.1794}, {0.25, 0.1733},     {0.4045, 0.7439},
        {0, 0.3913}, {-0.4045, 0.7439}, {-0.25, 0.1733},   {-0.6545, -0.1794}, {-0.1545, -0.1794}};
    for (QPointF c : corners) {
        const QPoint p = unitPixel(c);
        QVERIFY2(pic.pixel(p.x(), p.y()) == green || pic.pixel(p.x() - 1, p.y()) == green ||
                     pic.pixel(p.x(), p.y() - 1) == green,
                 qPrintable(QStringLiteral("corner %1, %2").arg(c.x()).arg(c.y())));
    }
    // The outer points stick out: beyond each tip the picture is untouched.
    QCOMPARE(pic.pixel(250, 40), kBack);
    QCOMPARE(pic.pixel(unitPixel({0.6545, -0.1794}).x() + 3, unitPixel({0.6545, -0.1794}).y()),
             kBack);
}

void SymbolsTest::numberOutsideOneToTwelveDrawsNothing_data() {
    QTest::addColumn<int>("symbol");
    QTest::newRow("0") << 0;
    QTest::newRow("13") << 13;
    QTest::newRow("-1") << -1;
    QTest::newRow("65536") << 65536;
}

void SymbolsTest::numberOutsideOneToTwelveDrawsNothing() {
    QFETCH(int, symbol);
    Surface pic(kPicture, 1.0, kBack);
    pic.setPenColour(Qt::red);
    pic.line({0, 0}, {100, 100});
    const QImage before = pic.image();
    QVERIFY(!DrawSymbol(pic, symbol, Qt::blue));
    QCOMPARE(pic.image(), before);
    QCOMPARE(pic.penWidth(), 1);
}

// All twelve at both device ratios, saved beside the test for a look; each
// picture is drawn and differs from every other one.
void SymbolsTest::allTwelveRenderDistinctly() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
    QVERIFY(QDir().mkpath(dir));
    for (double dpr : {1.0, 2.0})
        for (int pen : {1, 15}) {
            QImage sheet(QSize(4 * 500, 3 * 353) * dpr, QImage::Format_RGB32);
            sheet.fill(Qt::gray);
            QPainter painter(&sheet);
            std::vector<QImage> pictures;
            for (int s = 1; s <= 12; ++s) {
                Surface pic(kPicture, dpr, kBack);
                pic.setPenWidth(pen);
                QVERIFY(DrawSymbol(pic, s, baseColour(s)));
                QVERIFY2(pic.image() != Surface(kPicture, dpr, kBack).image(), "empty picture");
                for (const QImage& other : pictures)
                    QVERIFY(other != pic.image());
                pictures.push_back(pic.image());
                const QRectF cell(QPointF((s - 1) % 4 * 500, (s - 1) / 4 * 353) * dpr,
                                  QSizeF(500, 353) * dpr);
                painter.drawImage(cell.topLeft(), pic.image());
                painter.setPen(Qt::darkGray);
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
            painter.end();
            QVERIFY(sheet.save(
                QStringLiteral("%1/symbols-dpr%2-pen%3.png").arg(dir).arg(dpr).arg(pen)));
        }
}

ESP_TEST_GUILESS_MAIN(SymbolsTest)
#include "test_symbols.moc"
