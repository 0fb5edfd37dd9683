// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/showitem.h"

#include "core/program.h"
#include "core/targets.h"
#include "core/testrun.h"
#include "display/renderer.h"
#include "domain/colours.h"
#include "domain/kind.h"

namespace esp {

namespace {

// A live item's target is mapped when it is first drawn.
void mapLiveTarget(Program& p) {
    if (p.run.gNewTargets) MapTarget(p.run, p.settings, p.svc.random);
}

} // namespace

void ShowItem(Program& p) {
    RunState& r = p.run;
    MainWindow& w = p.frmESP;
    // The item picture gets the screen's resolution when it is first needed.
    if (w.picture1Surface.dpr() != p.surfaceDpr)
        w.picture1Surface.resize(kPicture1Size, p.surfaceDpr);
    if (r.noLiveTarget()) {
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
    const TestKind& kind = testKind(r.gTestType);
    mapLiveTarget(p);
    DrawItem(kind.drawing(), {w, r.item, p.colour, p.settings});
    if (kind.timed()) {
        w.Timer1.setEnabled(false);
        w.Timer2.setEnabled(false);
        p.frmCover.Timer1.setEnabled(false);
        p.frmCover.Timer2.setEnabled(false);
        StartEventTiming(p);
    }
    r.gAnswered = false;
}

void ShowSymbolItem(Program& p) {
    mapLiveTarget(p);
    const PictureOf shown = testKind(p.run.gTestType).drawing() == ItemDrawing::Event
                                ? PictureOf::EventDisplay
                                : PictureOf::Target;
    DrawSymbolItem(p.frmESP, p.run.item, p.colour, p.settings, shown);
}

} // namespace esp
