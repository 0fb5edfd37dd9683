// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, drawn by code in the colours of the 16-colour
// palette: the symbol strips, the letter strips, the face icons and the title
// picture of the about window. Nothing is smoothed on the finished pictures,
// so every pixel keeps a palette colour.
#include "display/layouts.h"
#include "display/symbols.h"
#include "domain/colours.h"
#include "domain/state.h"

#include <array>
#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QResource>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace esp {

namespace {

enum Palette {
    Black = 0,
    Navy = 1,
    DarkGrey = 8,
    LightGrey = 7,
    Cyan = 11,
    Red = 12,
    Yellow = 14,
    White = 15
};
QColor pal(int n) {
    return PaletteColour(n);
}

constexpr int kSymbolCell = 32;
constexpr int kLetterCell = 20;
constexpr int kStripHeight = 33;

// A 3 x 5 pixel font for the small cell numbers and the letters on the face.
// Each glyph is five rows of three bits, the high bit on the left.
struct Glyph {
    char c;
    std::array<std::uint8_t, 5> rows;
};
constexpr std::array<Glyph, 13> kTinyGlyphs{{
    {'0', {7, 5, 5, 5, 7}},
    {'1', {2, 6, 2, 2, 7}},
    {'2', {7, 1, 7, 4, 7}},
    {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}},
    {'5', {7, 4, 7, 1, 7}},
    {'6', {7, 4, 7, 5, 7}},
    {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}},
    {'9', {7, 5, 7, 1, 7}},
    {'E', {7, 4, 6, 4, 7}},
    {'S', {7, 4, 7, 1, 7}},
    {'P', {7, 5, 7, 4, 4}},
}};

// Width in pixels of a text in the tiny font (one blank column between glyphs).
int tinyWidth(const QString& text) {
    return text.isEmpty() ? 0 : int(text.size()) * 4 - 1;
}

void drawTiny(QImage& img, QPoint topLeft, const QString& text, QColor colour) {
    const QRgb rgb = colour.rgba();
    int x = topLeft.x();
    for (QChar ch : text) {
        for (const Glyph& g : kTinyGlyphs) {
            if (g.c != ch.toLatin1()) continue;
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g.rows[size_t(row)] & (4 >> col)) {
                        const QPoint p(x + col, topLeft.y() + row);
                        if (img.rect().contains(p)) img.setPixel(p, rgb);
                    }
        }
        x += 4;
    }
}

QFont crispFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// How much of each pixel of `box` a symbol covers (0 none .. 255 all): the
// symbol drawn on the item picture, cut to its extent and shrunk smoothly.
QImage symbolCoverage(int symbol, QSize box) {
    Surface pic(kPicture1Size, 2.0, Qt::white);
    DrawSymbol(pic, symbol, Qt::black);
    QImage grey = pic.image().convertToFormat(QImage::Format_Grayscale8);
    grey.invertPixels();
    QRect extent;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (row[x]) extent |= QRect(x, y, 1, 1);
    }
    if (extent.isEmpty()) return QImage(box, QImage::Format_Grayscale8);
    return grey.copy(extent).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Puts a shrunk symbol into the middle of `box` in one colour: pixels at least
// a third covered take the colour, the others keep what they had. The strokes
// of the line, infinity and waves shrink below a pixel, so for them a tenth
// is enough.
void stampSymbol(QImage& target, int symbol, const QRect& box, QColor colour) {
    const QImage cover = symbolCoverage(symbol, box.size());
    const bool stroked = symbol == Line || symbol == Infinity || symbol == Waves;
    const int threshold = stroked ? 26 : 85;
    const QPoint at = box.topLeft() + QPoint((box.width() - cover.width()) / 2,
                                             (box.height() - cover.height()) / 2);
    for (int y = 0; y < cover.height(); ++y) {
        const uchar* row = cover.constScanLine(y);
        for (int x = 0; x < cover.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (row[x] >= threshold && target.rect().contains(p)) target.setPixel(p, colour.rgba());
        }
    }
}

struct StripStyle {
    QColor back, rule, number;
    bool symbolColours; // each symbol in its base colour, or all in `number`
};

// One cell of a symbol strip with its frame's top-left at `origin`. The grey
// strip is drawn one row higher, as it lies one pixel down over the strip.
void paintSymbolCell(QImage& strip, int symbol, QPoint origin, const StripStyle& style) {
    {
        QPainter p(&strip);
        const QRect cell(origin, QSize(kSymbolCell, kStripHeight));
        p.fillRect(cell, style.back);
        p.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), style.rule);
        p.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), style.rule);
    }
    const QColor ink = style.symbolColours ? pal(symbolBaseColour(symbol)) : style.number;
    stampSymbol(strip, symbol, QRect(origin + QPoint(5, 2), QSize(25, 22)), ink);
    drawTiny(strip, origin + QPoint(1, 26), QString::number(symbol), style.number);
}

QImage symbolStrip(const StripStyle& style, int height, int shift) {
    QImage strip(kSymbolCell * 12, height, QImage::Format_RGB32);
    strip.fill(style.back);
    for (int s = 1; s <= 12; ++s)
        paintSymbolCell(strip, s, QPoint(kSymbolCell * (s - 1), shift), style);
    return strip;
}

// Letters `first`.. in 20-pixel cells, each black letter over its number.
QImage letterStrip(char first, int count) {
    QImage strip(kLetterCell * count, kStripHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    p.setFont(crispFont(17, true));
    p.setPen(pal(Black));
    for (int i = 0; i < count; ++i) {
        const QRect cell(kLetterCell * i, 0, kLetterCell, kStripHeight);
        p.fillRect(QRect(cell.right(), 0, 1, cell.height()), pal(LightGrey));
        p.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), pal(LightGrey));
        p.drawText(QRect(cell.left(), 2, kLetterCell - 1, 20), Qt::AlignHCenter | Qt::AlignTop,
                   QString(QChar(first + i)));
    }
    p.end();
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(first - 'A' + 1 + i);
        drawTiny(strip, QPoint(kLetterCell * i + (kLetterCell - 1 - tinyWidth(number)) / 2, 25),
                 number, pal(Black));
    }
    return strip;
}

enum class Eyes { Closed, OneOpen };
enum class Letters { None, Esp };

// The 32 x 32 face: yellow, with closed eyes or a wink, and "ESP" above the eyes.
QImage face(Eyes eyes, Letters letters) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(pal(Black), 1));
    p.setBrush(pal(Yellow));
    p.drawEllipse(QRect(1, 1, 29, 29));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal(Black), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRect(7, 11, 7, 5), 200 * 16, 140 * 16); // left eye, closed
    if (eyes == Eyes::OneOpen) {
        p.setPen(QPen(pal(Black), 1));
        p.setBrush(pal(White));
        p.drawEllipse(QRect(18, 11, 6, 6));
        p.setBrush(pal(Black));
        p.drawRect(QRect(20, 13, 2, 2));
        p.setBrush(Qt::NoBrush);
    } else {
        p.drawArc(QRect(18, 11, 7, 5), 200 * 16, 140 * 16);
    }
    p.setPen(QPen(pal(Black), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRect(9, 14, 14, 10), 200 * 16, 140 * 16); // smile
    p.end();
    if (letters == Letters::Esp) drawTiny(img, QPoint(10, 4), QStringLiteral("ESP"), pal(Red));
    return img;
}

// A few dots of light on the night-blue ground, always the same.
void starField(QImage& img, const QRect& area) {
    std::uint32_t state = 1996;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xffffu;
    };
    const QRgb colours[3] = {pal(White).rgb(), pal(LightGrey).rgb(), pal(Cyan).rgb()};
    for (int i = 0; i < 140; ++i) {
        const int x = area.left() + int(next() % unsigned(area.width()));
        const int y = area.top() + int(next() % unsigned(area.height()));
        img.setPixel(x, y, colours[next() % 3]);
    }
}

void centredText(QPainter& p, int top, int height, const QString& text, const QFont& font,
                 QColor colour, int shadow = 0) {
    p.setFont(font);
    const QRect line(0, top, p.device()->width(), height);
    if (shadow) {
        p.setPen(pal(Black));
        p.drawText(line.translated(shadow, shadow), Qt::AlignCenter, text);
    }
    p.setPen(colour);
    p.drawText(line, Qt::AlignCenter, text);
}

} // namespace

AboutLines aboutLines() {
    return {
        QCoreApplication::translate("esp::About", "Version %1").arg(QStringLiteral(ESP_VERSION)),
        QCoreApplication::translate("esp::About", "Made by the K.O.B.U. ESP team")};
}

AboutLines aboutLinesInEnglish() {
    return {QStringLiteral("Version %1").arg(QStringLiteral(ESP_VERSION)),
            QStringLiteral("Made by the K.O.B.U. ESP team")};
}

// Title picture: the program's name, a row of the twelve symbols on cards,
// the version and the makers, inside a raised frame.
QImage drawAboutPicture(const AboutLines& lines) {
    QImage img(505, 285, QImage::Format_RGB32);
    img.fill(pal(Navy));
    starField(img, QRect(8, 8, 489, 269));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect outer = img.rect();
    p.fillRect(QRect(0, 0, outer.width(), 2), pal(White));
    p.fillRect(QRect(0, 0, 2, outer.height()), pal(White));
    p.fillRect(QRect(0, outer.height() - 2, outer.width(), 2), pal(DarkGrey));
    p.fillRect(QRect(outer.width() - 2, 0, 2, outer.height()), pal(DarkGrey));
    p.setPen(pal(LightGrey));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer.adjusted(4, 4, -5, -5));

    centredText(p, 28, 70, QString::fromLatin1(kAppTitle), crispFont(58, true), pal(Yellow), 3);
    p.fillRect(QRect(60, 102, 385, 2), pal(Cyan));

    const int cardW = 34, cardH = 30, pitch = 39;
    const int left = (outer.width() - (11 * pitch + cardW)) / 2;
    QRect cards[12];
    for (int i = 0; i < 12; ++i) {
        cards[i] = QRect(left + i * pitch, 122, cardW, cardH);
        p.setPen(pal(Black));
        p.setBrush(pal(White));
        p.drawRect(cards[i].adjusted(0, 0, -1, -1));
    }
    p.setPen(pal(White));
    centredText(p, 172, 30, lines.version, crispFont(20, true), pal(White));
    centredText(p, 214, 26, lines.makers, crispFont(16, false), pal(Cyan));
    p.end();
    for (int i = 0; i < 12; ++i)
        stampSymbol(img, i + 1, cards[i].adjusted(3, 3, -3, -3), pal(symbolBaseColour(i + 1)));
    return img;
}

Artwork drawArtwork() {
    {
        Artwork a;
        a.symbolStrip =
            symbolStrip({pal(White), pal(LightGrey), pal(Black), true}, kStripHeight, 0);
        a.greyStrip = symbolStrip({pal(LightGrey), pal(DarkGrey), pal(DarkGrey), false}, 32, -1);
        a.letterStrips = {letterStrip('A', 5), letterStrip('F', 8), letterStrip('N', 13)};
        a.faceClosed = face(Eyes::Closed, Letters::Esp);
        a.faceOpen = face(Eyes::OneOpen, Letters::Esp);
        a.facePlain = face(Eyes::Closed, Letters::None);
        a.about = drawAboutPicture(aboutLinesInEnglish());
        return a;
    }
}

namespace {
// The program carries the pictures drawn at build time (drawing them takes
// longer than the rest of start-up); tests and tools draw them afresh. They
// are kept as plain pixels, so reading one is a copy and not a decoding:
// a header of four 32-bit numbers (width, height, QImage format, bytes per
// line), then the lines.
const char* const kArtNames[] = {"symbolstrip", "greystrip", "letters0",  "letters1", "letters2",
                                 "faceclosed",  "faceopen",  "faceplain", "about"};
constexpr qsizetype kArtHeader = 4 * sizeof(std::uint32_t);

std::array<QImage*, 9> artSlots(Artwork& a) {
    return {&a.symbolStrip,     &a.greyStrip,       &a.letterStrips[0],
            &a.letterStrips[1], &a.letterStrips[2], &a.faceClosed,
            &a.faceOpen,        &a.facePlain,       &a.about};
}

QString artPath(const QString& folder, size_t i) {
    return folder + QStringLiteral("/%1.art").arg(QLatin1String(kArtNames[i]));
}

// A picture over the bytes of a file written by saveArtwork. When the bytes
// stay where they are for good (the program's own resources) and their
// lines are aligned, the picture uses them in place, so nothing is copied
// and only what is drawn is read in; otherwise it gets a copy.
std::optional<QImage> readArt(const QByteArray& bytes, bool lasting) {
    if (bytes.size() < kArtHeader) return std::nullopt;
    std::uint32_t h[4];
    std::memcpy(h, bytes.constData(), sizeof h);
    const auto format = QImage::Format(h[2]);
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) return std::nullopt;
    if (h[0] == 0 || h[1] == 0 || h[0] > 4096 || h[1] > 4096 || h[3] != h[0] * 4 ||
        bytes.size() != kArtHeader + qsizetype(h[1]) * qsizetype(h[3]))
        return std::nullopt;
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData()) + kArtHeader;
    const QImage inPlace(pixels, int(h[0]), int(h[1]), int(h[3]), format);
    if (lasting && reinterpret_cast<quintptr>(pixels) % alignof(std::uint32_t) == 0) return inPlace;
    return inPlace.copy();
}

std::optional<Artwork> loadArtwork() {
    Artwork a;
    const auto images = artSlots(a);
    for (size_t i = 0; i < images.size(); ++i) {
        const QResource res(artPath(QStringLiteral(":/art"), i));
        if (!res.isValid()) return std::nullopt;
        auto img = res.compressionAlgorithm() == QResource::NoCompression
                       ? readArt(QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()),
                                                         qsizetype(res.size())),
                                 true)
                       : readArt(res.uncompressedData(), false);
        if (!img) return std::nullopt;
        *images[i] = std::move(*img);
    }
    return a;
}
} // namespace

bool saveArtwork(const Artwork& art, const QString& folder) {
    Artwork copy = art;
    const auto images = artSlots(copy);
    for (size_t i = 0; i < images.size(); ++i) {
        // In the formats the drawing gives.
        const QImage img = images[i]->convertToFormat(
            images[i]->hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const std::uint32_t h[4] = {std::uint32_t(img.width()), std::uint32_t(img.height()),
                                    std::uint32_t(img.format()), std::uint32_t(img.width() * 4)};
        QByteArray bytes(reinterpret_cast<const char*>(h), sizeof h);
        for (int y = 0; y < img.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
        QFile f(artPath(folder, i));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return false;
    }
    return true;
}

const Artwork& artwork() {
    static const Artwork art = [] {
        if (auto loaded = loadArtwork()) return *loaded;
        return drawArtwork();
    }();
    return art;
}

} // namespace esp
