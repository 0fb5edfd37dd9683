#pragma once
// The set summary window: builders, layout change for Events, menus.
namespace esp {
struct Program;
// A show request: build the content, then write the record file and report.
void ShowSummaryWindow(Program& p);
void ShowSetSummary(Program& p);
void ShowEventsSummary(Program& p);
void SetEventsLayout(Program& p);
void SmnuNextSet(Program& p);
void SmnuViewSet(Program& p);
void SmnuMM(Program& p);
} // namespace esp
