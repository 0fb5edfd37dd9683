// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sender window of a telepathy set on the experimenter's station: each
// target as the participant's item screen would draw it, full screen, on the
// screen the experimenter chose. Other modes show the sender nothing.
namespace esp {

struct Program;

// The current item's target, in a telepathy set.
void ShowSenderItem(Program& p);
// The sender window emptied and hidden (the set over or given up).
void HideSender(Program& p);

} // namespace esp
