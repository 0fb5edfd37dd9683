#pragma once
// The set summary window: builders, layout change for Events, menus.
namespace esp {
struct Program;
// A show request: build the content, then write the record file and report.
void ShowSummaryWindow(Program& p);
void ShowSetSummary(Program& p);
void ShowEventsSummary(Program& p);
void SetEventsLayout(Program& p);
// Fills the summary's odds row from the Totals boxes that hold a count: the
// chance of scoring at least that many by guessing alone, with the exact
// value in the box's tool tip. Boxes of categories without a chance rate
// (Events, colour not guessed) stay hidden.
void FillOddsRow(Program& p);
void SmnuNextSet(Program& p);
void SmnuViewSet(Program& p);
void SmnuMM(Program& p);
} // namespace esp
