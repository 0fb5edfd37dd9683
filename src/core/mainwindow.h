#pragma once
// Program start, the main window's menus and screens, test selection, the
// clock and the end of the program.
#include <QString>
#include <cstdint>

namespace esp {

struct Program;

// Connects the window models' handlers and menu commands to the procedures.
void wireWindows(Program& p);

// Start sequence from "create the windows" on; the single-copy check and the
// start-up picture are the caller's (they need the platform).
void StartProgram(Program& p);
void InitSettings(Program& p);
// The file the build writes beside the program and an install never copies:
// it tells a build folder from an installed copy.
inline constexpr const char* kBuildFolderMarker = "esp-build-folder";
bool isBuildFolder(const QString& programFolder);
// A build folder that can be written, else the user's data folder.
void chooseResultFolder(Program& p);
// Where the sounds and help are: beside the program, or in ../share/kobu-esp.
QString resourceFolderFor(const QString& programFolder);
void MainLoad(Program& p);
void ApplyClockSetting(Program& p);
void ClockTick(Program& p);

void SetMenuState(Program& p, int state);
void ResetDisplay(Program& p);
void ShowMainMenu(Program& p);
void SelectTest(Program& p, std::int16_t testType);

void mnuExitSet(Program& p);
void mnuNextSet(Program& p);
void mnuScoring(Program& p);
void mnuMM(Program& p);
void mnuQuit(Program& p);
void mnuSettings(Program& p);
void mnuChgUserName(Program& p);
void mnuContents(Program& p);
void mnuAbout(Program& p);
void mnuHistory(Program& p);
void mnuPlan(Program& p);

} // namespace esp
