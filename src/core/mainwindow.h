// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program start, the main window's menus and screens, test selection, the
// clock and the end of the program.
#include "results/sealedlog.h"

#include <QString>
#include <cstdint>

namespace esp {

struct MainWindow;
struct Program;
struct RunState;

// Connects the window models' handlers and menu commands to the procedures.
void wireWindows(Program& p);

// Starts the program once its windows exist: the default settings, the
// result folder, esp.ini, the clock and the title screen. The single-copy
// check and the start-up picture are the caller's (they need the platform).
void StartProgram(Program& p);
void InitSettings(Program& p);
// The file the build writes beside the program and an install never copies:
// it tells a build folder from an installed copy.
inline constexpr const char* kBuildFolderMarker = "esp-build-folder";
bool isBuildFolder(const QString& programFolder);
// Where the results go for a program in `programFolder`: the build folder
// when it can be written, else the user's data folder (made when missing).
QString chooseResultFolder(const QString& programFolder);
// Where the sounds and help are: beside the program, or in ../share/kobu-esp.
QString resourceFolderFor(const QString& programFolder);
void MainLoad(Program& p);
void ApplyClockSetting(Program& p);
void ClockTick(Program& p);

// The main window's menus on the main-menu screen, during a live pass (Exit
// Set only) and during the review pass (Next Set, Summary while the run is
// scored, Main Menu).
enum class MenuState { MainMenu, LivePass, Review };
void SetMenuState(MainWindow& w, MenuState state, const RunState& r);
void ResetDisplay(Program& p);
void ShowMainMenu(Program& p);
void SelectTest(Program& p, std::int16_t testType);

void mnuExitSet(Program& p);
// Leaves the live pass (Exit Set, the program closed, a station pair's set
// interrupted): the log says how, and the main menu returns.
void LeaveLivePass(Program& p, SetLeft how);
void mnuNextSet(Program& p);
void mnuScoring(Program& p);
void mnuMM(Program& p);
void mnuQuit(Program& p);
void mnuSettings(Program& p);
void mnuChgUserName(Program& p);
void mnuContents(Program& p);
void mnuAbout(Program& p);
void mnuHistory(Program& p);
// Why the History window cannot open now at another copy's request (esp
// --history while this copy runs): a set is under way, and while it runs no
// window offers what the main menu does. Empty when it can.
QString historyRefusal(const Program& p);
void mnuPlan(Program& p);

} // namespace esp
