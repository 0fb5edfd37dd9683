// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sender.h"

#include "core/program.h"
#include "display/renderer.h"
#include "domain/colours.h"
#include "domain/kind.h"

#include <QCoreApplication>

namespace esp {

namespace {

// Shows the current target on a window of its own during a telepathy set, and empties and hides
// that window afterwards. The window is built at the first telepathy item and kept in the Program,
// so HideSender may find none.
struct SenderText {
    Q_DECLARE_TR_FUNCTIONS(esp::Sender)
};

} // namespace

void ShowSenderItem(Program& p) {
    const RunState& r = p.run;
    if (r.gGuessMode != GuessMode::Telepathy) return;
    if (!p.frmSender) {
        p.frmSender = std::make_unique<MainWindow>(p.svc.scheduler);
        SetUpDisplay(*p.frmSender, p.frmCover);
        // The sender sees the target alone: no clock, no face.
        p.frmSender->Label5.visible = false;
        p.frmSender->Picture2.visible = false;
    }
    MainWindow& w = *p.frmSender;
    if (w.picture1Surface.dpr() != p.surfaceDpr)
        w.picture1Surface.resize(kPicture1Size, p.surfaceDpr);
    w.stage.surface.clear();
    w.picture1Surface.clear();
    // A target colour outside 1 to 8 leaves gDrawColour as it was.
    if (r.item.gTargetColour >= 1 && r.item.gTargetColour <= 8)
        p.colour.gDrawColour = static_cast<std::int16_t>(PaletteNumber(r.item.gTargetColour));
    DrawItem(testKind(r.gTestType).drawing(), {w, r.item, p.colour, p.settings});
    w.stage.caption = SenderText::tr("Sender: item %1 of %2").arg(r.gItemNo).arg(r.gItemsPerSet);
    w.stage.visible = true;
    w.stage.raise();
    ++p.senderShown;
}

void HideSender(Program& p) {
    if (!p.frmSender) return;
    // Both surfaces are wiped as well as hidden, so the last target's pixels do not outlive its
    // set.
    p.frmSender->stage.surface.clear();
    p.frmSender->picture1Surface.clear();
    p.frmSender->Picture1.visible = false;
    p.frmSender->stage.visible = false;
}

} // namespace esp
