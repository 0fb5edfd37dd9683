// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/showitem.h"

#include "core/program.h"
#include "core/targets.h"
#include "core/testrun.h"
#include "display/renderer.h"
#include "domain/colours.h"
#include "domain/events.h"

namespace esp {

namespace {

bool isEvents(const Program& p) {
    return p.run.gTestType == EVENTS;
}

// A live item's target is mapped when it is first drawn.
void mapLiveTarget(Program& p) {
    if (p.run.gNewTargets) MapTarget(p.run, p.settings, p.svc.random);
}

void drawLetter(Program& p) {
    mapLiveTarget(p);
    DrawLetter(p.frmESP, p.run.item, p.colour, p.settings, isEvents(p));
}

void drawNumber(Program& p) {
    mapLiveTarget(p);
    DrawNumber(p.frmESP, p.run.item, p.colour, p.settings, isEvents(p));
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
        NewItem(r, p.svc.random);
    } else {
        LoadItem(r);
        p.frmCover.stage.visible = false;
        if (r.gScoringOn == 1) ShowStoredResponse(w, r, p.settings);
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
            DrawLineShape(w.stage.surface, r.item, p.colour, p.settings);
        else
            DrawPolygon(w.stage.surface, r.item, p.colour);
        break;
    case SYMBOLS:
        ShowSymbolItem(p);
        w.Picture1.visible = true;
        break;
    case NUMBERS:
        p.colour.gBaseColour = 0;
        drawNumber(p);
        w.Picture1.visible = true;
        break;
    case LETTERS:
        p.colour.gBaseColour = 0;
        drawLetter(p);
        w.Picture1.visible = true;
        break;
    case EVENTS:
        switch (p.settings.gEventShow) {
        case EventLetter:
            p.colour.gBaseColour = 0;
            drawLetter(p);
            break;
        case EventNumber:
            p.colour.gBaseColour = 0;
            drawNumber(p);
            break;
        case EventSymbol:
            ShowSymbolItem(p);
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

void ShowSymbolItem(Program& p) {
    mapLiveTarget(p);
    DrawSymbolItem(p.frmESP, p.run.item, p.colour, p.settings, isEvents(p));
}

} // namespace esp
