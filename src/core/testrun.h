// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a set: opens it, starts each item, arms the limits, stores responses
// and moves between the live pass, the review pass and the end of the set.
namespace esp {

struct MainWindow;
struct Program;
struct RunState;
struct Settings;
class Timer;

enum class AidsWindow { Main, Cover };
// The live pass draws new targets and takes the guesses; the review pass
// shows the set just answered with its guesses read back.
enum class Pass { Live, Review };

void StartItem(Program& p);
// Starts a pass over the set at its first item.
void StartPass(Program& p, Pass pass);
void AdvanceItem(Program& p);
// The end of a pass once its last item is over: the live pass's targets
// revealed and the review pass begun, or the summary.
void EndPass(Program& p);
// The test's title under the settings, with its range (gTestTitle).
void BuildTestTitle(RunState& r, const Settings& s);
void PrepareSetWindows(Program& p);
void ShowMousebars(Program& p, AidsWindow w);
// Items per set and the time limit of a new set, from the settings.
void ApplySetOptions(RunState& r, const Settings& s);
// The item's time limit on `limit` (the main window's Timer1); none for
// Events items or with no limit set.
void ArmResponseTimer(Timer& limit, const RunState& r);
void StartEventTiming(Program& p);
// The stored response of the review item, read back on the main window.
void ShowStoredResponse(MainWindow& w, RunState& r, const Settings& s);

void MainTimer1(Program& p);
// The Events display shown, without the cover.
void MainTimer2(MainWindow& w);
void CoverTimer1(Program& p);
void CoverTimer2(Program& p);

// Seconds from the start of the current Events item to its first key or
// click, to the nearest second; 0 when there was none.
int eventResponseSeconds(const RunState& r);

} // namespace esp
