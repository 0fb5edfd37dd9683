#pragma once
// Response capture on the main and cover windows: keys, clicks and the
// response bars, validated and folded into gResponse.
#include <QPointF>
#include <QString>

namespace esp {

struct Program;

void MainKeyPress(Program& p, const QString& text);
void CoverKeyPress(Program& p, const QString& text);
void EnterPressed(Program& p);
void ColourEntry(Program& p);
void ImageEntry(Program& p);

void MainClick(Program& p);
void MainAidClick(Program& p);
void CoverMouseDown(Program& p);
void CoverColourKeyClick(Program& p, int index);
void CoverAlphaBmpMouseUp(Program& p, int strip, QPointF pos);
void CoverSymBmpMouseUp(Program& p, QPointF pos);
void CoverGreyedClick(Program& p, int index);
void CoverDeactivate(Program& p);
// Back in front during a live item: the aids and the Events timers return.
void CoverActivate(Program& p);
void CoverExitSet(Program& p);
void CoverClose(Program& p);

} // namespace esp
