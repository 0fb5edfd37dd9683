#include "display/renderer.h"

#include "core/program.h"
#include "core/targets.h"
#include "core/testrun.h"
#include "display/symbols.h"
#include "domain/colours.h"
#include "domain/events.h"

#include <cmath>

namespace esp {

namespace {

bool isEvents(const Program& p) {
    return p.run.gTestType == EVENTS;
}

QColor textPen(const Program& p) {
    int palette = p.colour.gBaseColour;
    if (p.settings.gColourOn == 1) palette = p.colour.gDrawColour;
    if (isEvents(p) && p.settings.gEventsColour != 0) palette = p.settings.gEventsPalette;
    return PaletteColour(palette);
}

// Narrows Picture1 to the text and centres it in the main window.
void fitPictureToText(Program& p, double w) {
    Control& pic = p.frmESP.Picture1;
    const double clientWidth = p.frmESP.stage.design.width();
    const double width = std::max(1.0, std::round(w));
    pic.rect = QRectF(std::floor((clientWidth - width) / 2), kPicture1Standing.top(), width,
                      kPicture1Standing.height());
}

void startCharacterItem(Program& p) {
    p.frmESP.stage.surface.setPixelScale();
    p.frmESP.Picture1.rect.setWidth(kPicture1Standing.width());
    if (p.run.gNewTargets) MapTarget(p);
}

} // namespace

void ShowItem(Program& p) {
    RunState& r = p.run;
    MainWindow& w = p.frmESP;
    // The item picture gets the screen's resolution when it is first needed.
    if (w.picture1Surface.dpr() != p.surfaceDpr)
        w.picture1Surface.resize(kPicture1Size, p.surfaceDpr);
    if (r.gNewTargets && r.gPrecognition) {
        // No target exists before the guess: nothing to draw under the cover.
        r.item = CurrentItem{};
        r.gResponse = 0;
        w.picture1Surface.clear();
        w.Picture1.visible = false;
        r.gAnswered = false;
        return;
    }
    if (r.gNewTargets) {
        NewItem(p);
    } else {
        LoadItem(p);
        p.frmCover.stage.visible = false;
        if (r.gScoringOn == 1) ShowStoredResponse(p);
    }
    const int mapped = PaletteNumber(r.item.gTargetColour);
    if (r.item.gTargetColour >= 1 && r.item.gTargetColour <= 8)
        p.colour.gDrawColour = static_cast<std::int16_t>(mapped);
    w.Picture1.visible = false;
    switch (r.gTestType) {
    case SHAPES:
        p.colour.gBaseColour = 0;
        if (p.settings.gColourOn != 1) p.colour.gDrawColour = p.colour.gBaseColour;
        if (r.item.gPolyPoints == 2)
            DrawLineShape(p);
        else
            DrawPolygon(p);
        break;
    case SYMBOLS:
        DrawSymbolItem(p);
        w.Picture1.visible = true;
        break;
    case NUMBERS:
        p.colour.gBaseColour = 0;
        DrawNumber(p);
        w.Picture1.visible = true;
        break;
    case LETTERS:
        p.colour.gBaseColour = 0;
        DrawLetter(p);
        w.Picture1.visible = true;
        break;
    case EVENTS:
        switch (p.settings.gEventShow) {
        case EventLetter:
            p.colour.gBaseColour = 0;
            DrawLetter(p);
            break;
        case EventNumber:
            p.colour.gBaseColour = 0;
            DrawNumber(p);
            break;
        case EventSymbol:
            DrawSymbolItem(p);
            break;
        default:
            w.picture1Surface.clear();
            break;
        }
        w.Picture1.visible = false;
        w.Timer1.setEnabled(false);
        w.Timer2.setEnabled(false);
        p.frmCover.Timer1.setEnabled(false);
        p.frmCover.Timer2.setEnabled(false);
        StartEventTiming(p);
        break;
    default:
        break;
    }
    r.gAnswered = false;
}

void DrawLetter(Program& p) {
    startCharacterItem(p);
    Surface& s = p.frmESP.picture1Surface;
    s.clear();
    s.setPenColour(textPen(p));
    const QString text = isEvents(p) ? p.settings.gEventText : QString(QChar(p.run.item.gTarget));
    const double w = s.textWidth(text);
    s.print(text);
    fitPictureToText(p, w);
}

void DrawNumber(Program& p) {
    startCharacterItem(p);
    Surface& s = p.frmESP.picture1Surface;
    const std::int32_t t = p.run.item.gTarget;
    const QChar tens(static_cast<char16_t>(t / 10 + 48));
    const QChar units(static_cast<char16_t>(t % 10 + 48));
    s.clear();
    s.setPenColour(textPen(p));
    double w = 0;
    if (isEvents(p)) {
        w = std::round(s.textWidth(p.settings.gEventText));
        s.print(p.settings.gEventText);
    } else {
        w = std::round(s.textWidth(QString::number(t)));
        if (tens.unicode() > 48) s.print(QString(tens));
        s.print(QString(units));
    }
    fitPictureToText(p, w);
}

void DrawSymbolItem(Program& p) {
    MainWindow& w = p.frmESP;
    w.Picture1.visible = false;
    if (p.run.gNewTargets) MapTarget(p);
    int symbol = p.run.item.gTarget;
    if (isEvents(p)) {
        bool ok = false;
        symbol = p.settings.gEventText.toInt(&ok);
        if (!ok) symbol = 0;
    }
    const int base = symbolBaseColour(symbol);
    if (base >= 0) {
        p.colour.gBaseColour = static_cast<std::int16_t>(base);
        if (p.settings.gColourOn != 1) p.colour.gDrawColour = p.colour.gBaseColour;
        if (isEvents(p) && p.settings.gEventsColour != 0)
            p.colour.gDrawColour = p.settings.gEventsPalette;
    }
    Surface& s = w.picture1Surface;
    if (symbol == Infinity) w.Picture1.rect = kPicture1Standing;
    if (!DrawSymbol(s, symbol, PaletteColour(p.colour.gDrawColour))) s.clear();
}

void DrawLineShape(Program& p) {
    Surface& s = p.frmESP.stage.surface;
    const CurrentItem& c = p.run.item;
    s.clear();
    s.setScale(-kPolySpan, -kPolySpan, kPolySpan, kPolySpan);
    s.setPenWidth(c.gLineWidth);
    if (p.settings.gColourOn != 1) p.colour.gDrawColour = 0;
    s.setPenColour(PaletteColour(p.colour.gDrawColour));
    s.line({c.gLineX1, c.gLineY1}, {c.gLineX2, c.gLineY2});
    s.setPenWidth(1);
}

void DrawPolygon(Program& p) {
    Surface& s = p.frmESP.stage.surface;
    const CurrentItem& c = p.run.item;
    const QColor colour = PaletteColour(p.colour.gDrawColour);
    s.clear();
    s.setScale(-kPolySpan, -kPolySpan, kPolySpan, kPolySpan);
    s.setPenColour(colour);
    s.setFillColour(colour);
    const double start = c.gPolyStart;
    s.pset({std::cos(start), std::sin(start)});
    const double step = kTwoPi / c.gPolyPoints;
    for (int i = 1; i <= c.gPolyPoints - 1; ++i) {
        const double a = start + i * step;
        const float r = static_cast<float>(c.gPolyRadius[i]) / 10000.0f;
        s.lineTo({r * std::cos(a), r * std::sin(a)});
    }
    s.lineTo({std::cos(start), std::sin(start)});
    s.setPixelScale();
    const QSize size = s.designSize();
    s.floodFill(QPoint(size.width() / 2, size.height() / 2), colour);
}

void ResetDrawing(Program& p) {
    for (Surface* s : {&p.frmESP.stage.surface, &p.frmESP.picture1Surface}) {
        s->setPixelScale();
        s->setPenWidth(1);
    }
}

void SetUpDisplay(Program& p) {
    QFont big(QStringLiteral("Arial"));
    big.setBold(true);
    big.setPixelSize(267); // 200 points at 96 dpi
    p.frmESP.picture1Surface.setFont(big);
    for (auto* greyed : {&p.frmESP.greyed, &p.frmCover.greyed}) {
        const Control& bar = (greyed == &p.frmESP.greyed) ? p.frmESP.SymBmp : p.frmCover.SymBmp;
        for (int i = 0; i < 12; ++i)
            (*greyed)[i].rect = QRectF(bar.rect.left() + 32 * i, bar.rect.top() + 1, 32, 32);
    }
}

} // namespace esp
