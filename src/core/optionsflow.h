// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options window's handlers that reach beyond its model: the help
// files, the settings file, the run and the main window.
#include "settings/options.h"

namespace esp {

struct Program;

// The window becomes active: context help file, controls from the settings,
// closed-eye face, blink timer on.
void OptionsActivate(Program& p);
// The window has been hidden by OK, Save or Cancel: program help file back,
// the settings applied and perhaps saved, blink timer off.
void OptionsDeactivate(Program& p);

// OK, Save and Cancel: record how the window is being closed.
void OptionsClose(Program& p, OptionsResult how);
// Help button: the current help file at its contents.
void OptionsHelpButton(Program& p);
// F1 on a control with this help context number (0: the control has none).
void OptionsF1(Program& p, int helpContext);

} // namespace esp
