// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Showing the current item on the main window: the item drawn or loaded,
// its target mapped on a live pass, drawn, and its timing started.
namespace esp {

struct Program;

void ShowItem(Program& p);
// The current item's symbol on Picture1 (an Events item's shown late).
void ShowSymbolItem(Program& p);

} // namespace esp
