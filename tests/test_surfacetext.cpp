// SPDX-License-Identifier: GPL-3.0-or-later
// Text on a surface: kept as the calls while the surface holds no pixels,
// it shows the pixels it would have drawn at once.
#include "platform/surface.h"
#include "testmain.h"

#include <algorithm>

using namespace esp;

namespace {

// Text as the program draws it: the title banner's rows, an item's big
// letter, point sizes, italics that reach past their advance, overlaps.
void drawTexts(Surface& s, const QString& drawing) {
    QFont f(QStringLiteral("Arial"));
    if (drawing == "banner rows") {
        f.setBold(true);
        f.setPixelSize(12);
        s.setFont(f);
        const double h = s.textHeight();
        for (int row = 0; row < 23; ++row)
            s.printAt({46.67, 80 + row * h},
                      QString(10 + row * 7 % 30, QLatin1Char('-')) + QStringLiteral("   ----"),
                      Qt::white);
    } else if (drawing == "big letters") {
        f.setBold(true);
        f.setPixelSize(267);
        s.setFont(f);
        s.setPenColour(Qt::red);
        s.print(QStringLiteral("W"));
        s.print(QStringLiteral("7"));
    } else if (drawing == "point sizes and italics") {
        f.setPointSizeF(13.5);
        f.setItalic(true);
        s.setFont(f);
        s.printAt({3.3, 5.7}, QStringLiteral("Item 12 of 25  fjQ"), Qt::blue);
        f.setPointSize(30);
        s.setFont(f);
        s.printAt({180.25, 150.5}, QStringLiteral("gyp"), QColor(0, 128, 0));
    } else if (drawing == "overlapping") {
        f.setPixelSize(40);
        s.setFont(f);
        s.printAt({20.5, 20.25}, QStringLiteral("OVER"), Qt::black);
        s.printAt({31.75, 34.5}, QStringLiteral("lapping"), QColor(200, 0, 200, 128));
    } else if (drawing == "more than are kept") {
        f.setPixelSize(9);
        s.setFont(f);
        for (int i = 0; i < 100; ++i)
            s.printAt({double(i % 10) * 39.5, double(i / 10) * 29.3}, QStringLiteral("r%1").arg(i),
                      Qt::black);
    } else if (drawing == "cleared and drawn again") {
        f.setPixelSize(20);
        s.setFont(f);
        s.printAt({10, 10}, QStringLiteral("gone"), Qt::black);
        s.clear();
        s.setBackColour(QColor(0, 0, 128));
        s.clear();
        s.printAt({100, 200}, QStringLiteral("kept"), Qt::white);
    }
}

} // namespace

class SurfaceTextTest : public QObject {
    Q_OBJECT
private slots:
    void textKeptAsCallsShowsTheSamePixels_data();
    void textKeptAsCallsShowsTheSamePixels();
};

// Text drawn while a surface holds no pixels is kept as the calls; any part
// a view draws from them, and the image they become once pixels are needed,
// are the pixels of the same text drawn at once.
void SurfaceTextTest::textKeptAsCallsShowsTheSamePixels_data() {
    QTest::addColumn<double>("dpr");
    QTest::addColumn<QString>("drawing");
    for (double dpr : {1.0, 1.5, 2.0})
        for (const char* d : {"banner rows", "big letters", "point sizes and italics",
                              "overlapping", "more than are kept", "cleared and drawn again"})
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(d)).arg(dpr)))
                << dpr << QString::fromLatin1(d);
}

void SurfaceTextTest::textKeptAsCallsShowsTheSamePixels() {
    QFETCH(double, dpr);
    QFETCH(QString, drawing);
    const QColor back(255, 255, 128);
    Surface kept({400, 300}, dpr, back);
    kept.setKeepsText(true);
    Surface drawn({400, 300}, dpr, back);
    drawn.pixel(0, 0); // holds pixels from the start, so each call draws at once
    drawTexts(kept, drawing);
    drawTexts(drawn, drawing);
    const bool keepsCalls = drawing != "more than are kept";
    QCOMPARE(kept.holdsPixels(), !keepsCalls);
    QCOMPARE(kept.inked(), drawn.inked());
    QCOMPARE(kept.currentPoint(), drawn.currentPoint());
    const QImage want = drawn.image();
    // What a view copies for a part: the lines the drawing filled, the blank
    // colour on the others.
    auto shown = [&](QRect part) {
        int top = 0, bottom = 0;
        const QImage im = kept.drawKept(part, top, bottom);
        QImage out(part.size(), want.format());
        out.fill(kept.blankColour());
        for (int y = std::max(top, part.top()); y < std::min(bottom, part.bottom() + 1); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(im.constScanLine(y)) + part.left(),
                        part.width(), reinterpret_cast<QRgb*>(out.scanLine(y - part.top())));
        return out;
    };
    for (QSize step :
         {QSize(97, 61), QSize(want.width(), 7), QSize(29, want.height()), want.size()})
        for (int y = 0; y < want.height(); y += step.height())
            for (int x = 0; x < want.width(); x += step.width()) {
                const QRect r = QRect(QPoint(x, y), step) & want.rect();
                if (keepsCalls && shown(r) != want.copy(r))
                    QFAIL(qPrintable(QStringLiteral("part %1,%2 %3x%4")
                                         .arg(r.x())
                                         .arg(r.y())
                                         .arg(r.width())
                                         .arg(r.height())));
            }
    QCOMPARE(kept.holdsPixels(), !keepsCalls); // drawing parts made no image
    QCOMPARE(kept.image(), want);
    // A surface not told to keep text draws it at once, so a picture drawn
    // ahead of its time is only copied when it is due.
    Surface plain({400, 300}, dpr, back);
    drawTexts(plain, drawing);
    QVERIFY(plain.holdsPixels());
    QCOMPARE(plain.image(), want);
    QVERIFY(kept.holdsPixels());
}

ESP_TEST_GUI_MAIN(SurfaceTextTest)
#include "test_surfacetext.moc"
