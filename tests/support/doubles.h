// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole program on the service doubles, and the user's moves on its
// windows: menu commands, key presses, a whole set played.
#include "core/program.h"
#include "platform/gitcommand.h"
#include "servicedoubles.h"

#include <functional>
#include <memory>
#include <vector>

namespace esp::test {

class FakeHost : public WindowHost {
public:
    void showModal(ModalWindow w) override;
    void setBusyCursor(bool b) override { busy = b; }
    void endProgram() override { ++endRequests; }
    void showAboutModeless(bool v) override { aboutVisible = v; }
    std::vector<ModalWindow> modals;
    // Runs while the window is "open" (for the options window: set controls,
    // press a button).
    std::function<void(ModalWindow)> onModal;
    bool busy = false, aboutVisible = false;
    int endRequests = 0;
};

// A whole program on doubles, started as the real one is (without the
// single-copy check), in a private folder.
struct TestProgram {
    explicit TestProgram(const QString& folder = {});
    ManualScheduler scheduler;
    FakeClock clock{scheduler};
    ScriptedRandom random;
    ScriptedSalt salt;
    RecordingSound sound;
    RecordingHelp help;
    QueuedDialogs dialogs;
    FakeHost host;
    ProcessGitRunner git; // runs git only when a test sets a witness
    std::unique_ptr<Program> program;
    Program& p() { return *program; }
    // Calls StartProgram after putting the settings file in `folder`.
    void start();
    QString folder;
};

// The menu command of the main window, as the user would choose it.
void chooseMenu(StageModel& stage, const QString& entryName);
// Types characters on a window as key presses (Enter as "\r").
void typeKeys(StageModel& stage, const QString& keys);
// The window that takes responses now: the cover during a covered live pass.
StageModel& respondingWindow(Program& p);
// Starts a set and plays it to its end: the keys on every item, a click, and
// 31 s passing, whatever the settings.
void runWholeSet(TestProgram& t, std::int16_t testType, const QString& keys);

} // namespace esp::test
