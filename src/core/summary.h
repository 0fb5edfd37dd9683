// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set summary window: builders, layout change for Events, menus.
#include "results/sealedlog.h"

namespace esp {
struct Program;
struct RunState;
struct ScoreWindow;
struct Settings;
// Shows the summary of the set just played, then appends the set to the
// record file and the report (and its live pass to the trials file, once).
void ShowSummaryWindow(Program& p);
// A set whose live pass has ended counts however it is left: leaving its
// review pass (by Next Set, Main Menu or Quit) before its summary was shown
// writes its results as the summary would have, without showing it.
// Nothing happens when its results are written already.
void RecordLeftSet(Program& p, SummaryBy by);
void ShowSetSummary(Program& p);
void ShowEventsSummary(Program& p);
// The summary's design layout changed for an Events set.
void SetEventsLayout(ScoreWindow& w);
// Fills the summary's odds row from the Totals boxes that hold a count: the
// chance of scoring at least that many by guessing alone, with the exact
// value in the box's tool tip. Boxes of categories without a chance rate
// (Events, colour not guessed) stay hidden.
void FillOddsRow(ScoreWindow& w, const RunState& r, const Settings& s);
void SmnuNextSet(Program& p);
void SmnuViewSet(Program& p);
void SmnuMM(Program& p);
} // namespace esp
