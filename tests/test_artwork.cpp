// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the windows carry: symbol strips, letter strips, faces and the
// about picture.
#include "display/layouts.h"
#include "display/symbols.h"
#include "domain/colours.h"
#include "testmain.h"

#include <QDir>
#include <map>

using namespace esp;

namespace {

// Opaque values in QImage::pixel() form, 0xAARRGGBB. White is passed to dominant() as the ground
// to skip in the coloured and letter strips, light grey as the ground of the grey strip.
const QRgb kWhite = 0xffffffff, kLightGrey = 0xffc0c0c0, kGrey = 0xff808080;

// The most frequent colour in the rectangle, leaving out the given ones, and
// how often it occurs.
std::pair<QRgb, int> dominant(const QImage& img, const QRect& r, std::initializer_list<QRgb> skip) {
    // The map is ordered by colour value and the search below uses a strict comparison, so of two
    // equally frequent colours the lower value wins on every run.
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (std::find(skip.begin(), skip.end(), c) == skip.end()) ++counts[c];
        }
    // An area holding nothing but skipped colours returns this pair, and its count of 0 fails the
    // callers' minimum counts.
    std::pair<QRgb, int> best{0, 0};
    for (const auto& [c, n] : counts)
        if (n > best.second) best = {c, n};
    return best;
}

// Compares the alpha byte too, and rgb() is always opaque, so a transparent or half-transparent
// pixel never matches.
bool isPaletteColour(QRgb c) {
    for (int n = 0; n < 16; ++n)
        if (PaletteColour(n).rgb() == c) return true;
    return false;
}

// The enlarged copy is for the eye only: the results of mkpath() and save() are ignored, so a
// directory that cannot be written does not fail a test.
void saveForLooking(const QString& name, const QImage& img, int zoom) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
    QDir().mkpath(dir);
    img.scaled(img.size() * zoom).save(dir + QLatin1Char('/') + name);
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT
private slots:
    void stripGeometry();
    void picturesUsePaletteColoursOnly();
    void facesDifferOnlyWhereTheyShould();
};

void ArtworkTest::stripGeometry() {
    const Artwork& a = artwork();
    QCOMPARE(a.symbolStrip.size(), QSize(384, 33));
    QCOMPARE(a.greyStrip.size(), QSize(384, 32));
    QCOMPARE(a.letterStrips[0].size(), QSize(100, 33));
    QCOMPARE(a.letterStrips[1].size(), QSize(160, 33));
    QCOMPARE(a.letterStrips[2].size(), QSize(260, 33));
    for (const QImage* f : {&a.faceClosed, &a.faceOpen, &a.facePlain})
        QCOMPARE(f->size(), QSize(32, 32));
    QCOMPARE(a.about.size(), QSize(505, 285));

    // Twelve cells of 32 pixels make up the 384. The area checked stops short of the last column
    // and of the number: cell 3 (i = 2) covers x 64 to 94, y 0 to 24.
    for (int i = 0; i < 12; ++i) {
        // The symbol sits above the number row, in its base colour.
        const QRect symbolArea(32 * i, 0, 31, 25);
        const auto [colour, count] = dominant(a.symbolStrip, symbolArea, {kWhite, kLightGrey});
        QVERIFY2(count >= 20, qPrintable(QStringLiteral("cell %1 nearly empty").arg(i + 1)));
        QCOMPARE(QColor(colour), PaletteColour(symbolBaseColour(i + 1)));
        // One row less than above, because row y of the grey strip belongs to row y + 1 of the
        // coloured one: rows 0 to 23 here match rows 1 to 24 there.
        const auto [grey, greyCount] =
            dominant(a.greyStrip, symbolArea.adjusted(0, 0, 0, -1), {kLightGrey});
        QVERIFY(greyCount >= 20);
        QCOMPARE(grey, kGrey);
    }
    // Laid one pixel down over the strip, the grey strip covers each drawn
    // pixel of the coloured one with a drawn pixel of its own.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 384; ++x)
            QVERIFY((a.greyStrip.pixel(x, y) != kLightGrey) ==
                    (a.symbolStrip.pixel(x, y + 1) != kWhite));

    // At 20 pixels a letter, the widths 100, 160 and 260 give 5, 8 and 13 cells: A to E, F to M
    // and N to Z.
    const char firsts[3] = {'A', 'F', 'N'};
    for (int s = 0; s < 3; ++s) {
        const QImage& strip = a.letterStrips[size_t(s)];
        QList<QImage> cells;
        for (int i = 0; i < strip.width() / 20; ++i) {
            const QRect cell(20 * i, 0, 19, 32);
            const QString name = QStringLiteral("%1").arg(QChar(firsts[s] + i));
            // The upper band (rows 0 to 22) and the lower one (rows 24 to 31) are counted apart,
            // so ink in one cannot make up for an empty other.
            QVERIFY2(dominant(strip, QRect(cell.left(), 0, 19, 23), {kWhite}).second >= 10,
                     qPrintable(name));
            QVERIFY2(dominant(strip, QRect(cell.left(), 24, 19, 8), {kWhite}).second >= 5,
                     qPrintable(name));
            QCOMPARE(dominant(strip, cell, {kWhite}).first, PaletteColour(0).rgb());
            const QImage pixels = strip.copy(cell);
            // Each cell must differ from those before it in its strip, which catches a letter
            // drawn twice.
            QVERIFY2(!cells.contains(pixels), qPrintable(name));
            cells << pixels;
        }
    }
    // A failed check returns from the test at once, so the pictures are written only when all
    // checks above have passed.
    saveForLooking(QStringLiteral("symbol-strip.png"), a.symbolStrip, 4);
    saveForLooking(QStringLiteral("grey-strip.png"), a.greyStrip, 4);
    for (int s = 0; s < 3; ++s)
        saveForLooking(QStringLiteral("letter-strip-%1.png").arg(s), a.letterStrips[size_t(s)], 4);
    saveForLooking(QStringLiteral("about.png"), a.about, 2);
}

void ArtworkTest::picturesUsePaletteColoursOnly() {
    const Artwork& a = artwork();
    const QImage* pictures[] = {&a.symbolStrip,     &a.greyStrip,       &a.letterStrips[0],
                                &a.letterStrips[1], &a.letterStrips[2], &a.faceClosed,
                                &a.faceOpen,        &a.facePlain,       &a.about};
    for (const QImage* img : pictures)
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x) {
                const QRgb c = img->pixel(x, y);
                // These pixels must be skipped before the palette check, which no transparent
                // value can pass.
                if (qAlpha(c) == 0) continue; // around the faces
                QVERIFY2(isPaletteColour(c),
                         qPrintable(QStringLiteral("%1 at %2, %3").arg(c, 8, 16).arg(x).arg(y)));
            }
}

// The blinking face opens its right eye and nothing else; the plain face is
// the closed one without the letters on the forehead.
void ArtworkTest::facesDifferOnlyWhereTheyShould() {
    const Artwork& a = artwork();
    // Both start empty and grow, by uniting one-pixel rectangles, into the bounding box of all
    // pixels that differ from the closed face.
    QRect open, letters;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (a.faceOpen.pixel(x, y) != a.faceClosed.pixel(x, y)) open |= QRect(x, y, 1, 1);
            if (a.facePlain.pixel(x, y) != a.faceClosed.pixel(x, y)) letters |= QRect(x, y, 1, 1);
        }
    QVERIFY(!open.isEmpty());
    // The whole box must lie within x 16 to 27, y 9 to 18, so a single stray pixel elsewhere
    // fails.
    QVERIFY(QRect(16, 9, 12, 10).contains(open));
    QVERIFY(!letters.isEmpty());
    QVERIFY(QRect(6, 2, 20, 8).contains(letters));
    QCOMPARE(a.faceClosed.pixel(16, 16), PaletteColour(14).rgb()); // yellow
    QCOMPARE(qAlpha(a.faceClosed.pixel(0, 0)), 0);
    QImage faces(32 * 3, 32, QImage::Format_ARGB32);
    // A new QImage has undefined contents. The fill also shows through around the faces, since the
    // loop below copies only pixels that are not fully transparent.
    faces.fill(QColor(255, 255, 128));
    for (int i = 0; i < 3; ++i) {
        const QImage& f = i == 0 ? a.faceClosed : i == 1 ? a.faceOpen : a.facePlain;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(f.pixel(x, y))) faces.setPixel(32 * i + x, y, f.pixel(x, y));
    }
    saveForLooking(QStringLiteral("faces.png"), faces, 8);
}

ESP_TEST_GUI_MAIN(ArtworkTest)
#include "test_artwork.moc"
