#pragma once
// Runs a set: opens it, starts each item, arms the limits, stores responses
// and moves between the live pass, the review pass and the end of the set.
namespace esp {

struct Program;
struct StageModel;

enum class AidsWindow { Main, Cover };

void StartItem(Program& p);
// Starts a pass over the set at its first item: a live pass with new
// targets, or the review of the set just answered.
void StartPass(Program& p, bool newTargets);
void AdvanceItem(Program& p);
void BuildTestTitle(Program& p);
void PrepareSetWindows(Program& p);
void ShowMousebars(Program& p, AidsWindow w);
void ApplySetOptions(Program& p);
void ArmResponseTimer(Program& p);
void StartEventTiming(Program& p);
void ShowStoredResponse(Program& p);

void MainTimer1(Program& p);
void MainTimer2(Program& p);
void CoverTimer1(Program& p);
void CoverTimer2(Program& p);

// Seconds from the start of the current Events item to its first key or
// click, to the nearest second; 0 when there was none.
int eventResponseSeconds(const Program& p);

} // namespace esp
