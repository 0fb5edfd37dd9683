/*
 * Brings the summary stage to the front on request, and hides it before the main menu is shown
 * again.
 */
#include "results/summary.h"

#include "core/mainwindow.h"
#include "core/program.h"

namespace esp {

void ShowSummaryWindow(Program& p) { p.frmScore.stage.raise(); }
void ShowSetSummary(Program&) {}
void ShowEventsSummary(Program&) {}
void SetEventsLayout(Program&) {}
void SmnuNextSet(Program&) {}
void SmnuViewSet(Program&) {}
void SmnuMM(Program& p) {
    p.frmScore.stage.visible = false;
    ShowMainMenu(p);
}

} // namespace esp
