// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Response capture on the main and cover windows: keys, clicks and the
// response bars, validated and folded into gResponse.
#include <QPointF>
#include <QString>

namespace esp {

struct CoverWindow;
struct Program;
struct RunState;
struct Settings;

void MainKeyPress(Program& p, const QString& text);
void CoverKeyPress(Program& p, const QString& text);
void EnterPressed(Program& p);

// What became of a typed entry: taken into the response, the whole response
// cleared ("0" or "00"), or refused (the response stays as it was).
enum class Entry { Taken, Cleared, Refused };
// The entry typed so far (gTyped) as a colour, or as an image of the test
// under the settings; gTyped is emptied whatever becomes of it.
Entry ColourEntry(RunState& r);
Entry ImageEntry(RunState& r, const Settings& s);

void MainClick(Program& p);
void MainAidClick(Program& p);
void CoverMouseDown(Program& p);
void CoverColourKeyClick(Program& p, int index);
void CoverAlphaBmpMouseUp(Program& p, int strip, QPointF pos);
void CoverSymBmpMouseUp(Program& p, QPointF pos);
void CoverGreyedClick(Program& p, int index);
void CoverDeactivate(CoverWindow& c);
// Back in front during a live item: the aids and the Events timers return.
void CoverActivate(Program& p);
void CoverExitSet(Program& p);
void CoverClose(Program& p);

} // namespace esp
