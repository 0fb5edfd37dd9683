// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/renderer.h"

#include "display/layouts.h"
#include "display/symbols.h"
#include "domain/colours.h"
#include "domain/events.h"
#include "domain/state.h"
#include "settings/settings.h"

#include <array>
#include <cmath>

namespace esp {

namespace {

// Draws one test item at a time in the main window. DrawItem picks a drawing from a table;
// letters, numbers and symbols go to the surface behind Picture1, polygons and lines straight onto
// the stage. The small wrappers set the base colour, call the public Draw functions and then show
// Picture1, or keep it hidden for an event. With gColourOn at 1 the draw colour chosen beforehand
// is kept; otherwise it follows the base colour. Scale and pen width stay on a surface between
// items, so some steps exist only to restore them.
QColor textPen(const ColourState& colour, const Settings& s, PictureOf shown) {
    int palette = colour.gBaseColour;
    if (s.gColourOn == 1) palette = colour.gDrawColour;
    // Tested last so that it wins: an event with its own colour ignores both the base and the draw
    // colour.
    if (shown == PictureOf::EventDisplay && s.gEventsColour != 0) palette = s.gEventsPalette;
    return PaletteColour(palette);
}

// Narrows Picture1 to the text and centres it in the main window.
void fitPictureToText(MainWindow& mw, double w) {
    Control& pic = mw.Picture1;
    const double clientWidth = mw.stage.design.width();
    // At least one pixel, so that empty text does not give an empty rect.
    const double width = std::max(1.0, std::round(w));
    // Rounded down to a whole pixel: a text 201 wide starts at floor(439 / 2) = 219.
    pic.rect = QRectF(std::floor((clientWidth - width) / 2), kPicture1Standing.top(), width,
                      kPicture1Standing.height());
}

// Undoes what earlier items leave behind: the stage's polygon scale after a line, and a Picture1
// narrowed to the last text.
void startCharacterItem(MainWindow& w) {
    w.stage.surface.setPixelScale();
    w.Picture1.rect.setWidth(kPicture1Standing.width());
}

} // namespace

// The target is a character code here: 65 draws "A". An event draws the text from the settings
// instead.
void DrawLetter(MainWindow& mw, const CurrentItem& item, const ColourState& colour,
                const Settings& settings, PictureOf shown) {
    startCharacterItem(mw);
    Surface& s = mw.picture1Surface;
    s.clear();
    s.setPenColour(textPen(colour, settings, shown));
    const QString text =
        shown == PictureOf::EventDisplay ? settings.gEventText : QString(QChar(item.gTarget));
    const double w = s.textWidth(text);
    s.print(text);
    fitPictureToText(mw, w);
}

// Builds the figures from character codes, 48 being "0", which works for targets from 0 to 99.
void DrawNumber(MainWindow& mw, const CurrentItem& item, const ColourState& colour,
                const Settings& settings, PictureOf shown) {
    startCharacterItem(mw);
    Surface& s = mw.picture1Surface;
    const std::int32_t t = item.gTarget;
    const QChar tens(static_cast<char16_t>(t / 10 + 48));
    const QChar units(static_cast<char16_t>(t % 10 + 48));
    s.clear();
    s.setPenColour(textPen(colour, settings, shown));
    double w = 0;
    if (shown == PictureOf::EventDisplay) {
        w = std::round(s.textWidth(settings.gEventText));
        s.print(settings.gEventText);
    } else {
        w = std::round(s.textWidth(QString::number(t)));
        // No leading zero: 7 gives "0" for the tens, which is skipped, while 42 prints "4" and
        // then "2". The width above is measured on the same figures.
        if (tens.unicode() > 48) s.print(QString(tens));
        s.print(QString(units));
    }
    fitPictureToText(mw, w);
}

void DrawSymbolItem(MainWindow& w, const CurrentItem& item, ColourState& colour,
                    const Settings& settings, PictureOf shown) {
    // Stays hidden on return; the caller decides whether to show it.
    w.Picture1.visible = false;
    const bool event = shown == PictureOf::EventDisplay;
    int symbol = item.gTarget;
    if (event) {
        bool ok = false;
        symbol = settings.gEventText.toInt(&ok);
        // Event text that is not a number counts as symbol 0.
        if (!ok) symbol = 0;
    }
    const int base = symbolBaseColour(symbol);
    // A negative base colour leaves both colours as they were.
    if (base >= 0) {
        colour.gBaseColour = static_cast<std::int16_t>(base);
        if (settings.gColourOn != 1) colour.gDrawColour = colour.gBaseColour;
        // Comes after the base colour so that an event's own colour wins.
        if (event && settings.gEventsColour != 0) colour.gDrawColour = settings.gEventsPalette;
    }
    Surface& s = w.picture1Surface;
    // Undoes any narrowing left by fitPictureToText.
    if (symbol == Infinity) w.Picture1.rect = kPicture1Standing;
    // If nothing was drawn, the surface is blanked so that the previous item does not stay on it.
    if (!DrawSymbol(s, symbol, PaletteColour(colour.gDrawColour))) s.clear();
}

void DrawLineShape(Surface& s, const CurrentItem& c, ColourState& colour,
                   const Settings& settings) {
    s.clear();
    s.setScale(-kPolySpan, -kPolySpan, kPolySpan, kPolySpan);
    s.setPenWidth(c.gLineWidth);
    if (settings.gColourOn != 1) colour.gDrawColour = 0;
    s.setPenColour(PaletteColour(colour.gDrawColour));
    s.line({c.gLineX1, c.gLineY1}, {c.gLineX2, c.gLineY2});
    // Only the pen width is put back. The polygon scale stays on the surface until
    // startCharacterItem or ResetDrawing restores pixels.
    s.setPenWidth(1);
}

// The first corner lies on the unit circle at gPolyStart, so gPolyRadius[0] is not used. The
// others have their own radius in ten-thousandths: 8500 gives 0.85.
void DrawPolygon(Surface& s, const CurrentItem& c, const ColourState& drawn) {
    const QColor colour = PaletteColour(drawn.gDrawColour);
    s.clear();
    s.setScale(-kPolySpan, -kPolySpan, kPolySpan, kPolySpan);
    s.setPenColour(colour);
    s.setFillColour(colour);
    const double start = c.gPolyStart;
    s.pset({std::cos(start), std::sin(start)});
    // Equal angles: five points are 72 degrees apart. gPolyPoints must not be 0.
    const double step = kTwoPi / c.gPolyPoints;
    for (int i = 1; i <= c.gPolyPoints - 1; ++i) {
        const double a = start + i * step;
        const float r = static_cast<float>(c.gPolyRadius[i]) / 10000.0f;
        s.lineTo({r * std::cos(a), r * std::sin(a)});
    }
    // Closes the outline; the fill would run out through a gap.
    s.lineTo({std::cos(start), std::sin(start)});
    // The fill's starting point is in pixels, so the scale has to change first. On a 640 x 440
    // stage it is (320, 220), the origin the corners surround.
    s.setPixelScale();
    const QSize size = s.designSize();
    s.floodFill(QPoint(size.width() / 2, size.height() / 2), colour);
}

namespace {

void drawNothing(const ItemCanvas&) {}

void drawPolygonItem(const ItemCanvas& c) {
    c.colour.gBaseColour = 0;
    if (c.s.gColourOn != 1) c.colour.gDrawColour = c.colour.gBaseColour;
    // Two points enclose no area to fill, so they are drawn as a line from its own end points.
    if (c.item.gPolyPoints == 2)
        DrawLineShape(c.w.stage.surface, c.item, c.colour, c.s);
    else
        DrawPolygon(c.w.stage.surface, c.item, c.colour);
}

void drawLetterItem(const ItemCanvas& c) {
    c.colour.gBaseColour = 0;
    DrawLetter(c.w, c.item, c.colour, c.s, PictureOf::Target);
    c.w.Picture1.visible = true;
}

void drawNumberItem(const ItemCanvas& c) {
    c.colour.gBaseColour = 0;
    DrawNumber(c.w, c.item, c.colour, c.s, PictureOf::Target);
    c.w.Picture1.visible = true;
}

// Sets no base colour, as DrawSymbolItem takes it from the symbol.
void drawSymbolItem(const ItemCanvas& c) {
    DrawSymbolItem(c.w, c.item, c.colour, c.s, PictureOf::Target);
    c.w.Picture1.visible = true;
}

// What the options chose to show, hidden until the event's moment.
void drawEventItem(const ItemCanvas& c) {
    switch (c.s.gEventShow) {
    case EventLetter:
        c.colour.gBaseColour = 0;
        DrawLetter(c.w, c.item, c.colour, c.s, PictureOf::EventDisplay);
        break;
    case EventNumber:
        c.colour.gBaseColour = 0;
        DrawNumber(c.w, c.item, c.colour, c.s, PictureOf::EventDisplay);
        break;
    case EventSymbol:
        DrawSymbolItem(c.w, c.item, c.colour, c.s, PictureOf::EventDisplay);
        break;
    default:
        // Any other choice leaves a blank picture, not the previous item.
        c.w.picture1Surface.clear();
        break;
    }
    // The picture is ready by now, so the event only has to make it visible.
    c.w.Picture1.visible = false;
}

// One drawing per ItemDrawing, in its order.
constexpr std::array<void (*)(const ItemCanvas&), kItemDrawings> kDrawings{
    drawNothing, drawPolygonItem, drawLetterItem, drawNumberItem, drawSymbolItem, drawEventItem};

} // namespace

// The value of how is used directly as the index, so a new ItemDrawing needs its entry at the same
// place in the table.
void DrawItem(ItemDrawing how, const ItemCanvas& c) {
    kDrawings[static_cast<std::size_t>(how)](c);
}

// Covers both surfaces, since either may hold a scale or pen width from the last item.
void ResetDrawing(MainWindow& w) {
    for (Surface* s : {&w.stage.surface, &w.picture1Surface}) {
        s->setPixelScale();
        s->setPenWidth(1);
    }
}

// Can be repeated: it sets the big font again and lays the covers over wherever the strips are
// now.
void SetUpDisplay(MainWindow& w, CoverWindow& c) {
    QFont big(QStringLiteral("Arial"));
    big.setBold(true);
    big.setPixelSize(267); // 200 points at 96 dpi
    w.picture1Surface.setFont(big);
    placeGreyedSymbols(w.greyed, w.SymBmp);
    placeGreyedSymbols(c.greyed, c.SymBmp);
}

} // namespace esp
