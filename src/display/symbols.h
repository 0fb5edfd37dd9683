// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The twelve symbols as vector drawings on a 500 x 353 picture.
#include "platform/surface.h"

namespace esp {

enum Symbol {
    Heart = 1,
    Spade,
    Diamond,
    Club,
    Circle,
    Triangle,
    Square,
    Line,
    Star,
    Infinity,
    Waves,
    Cross
};

// Base palette colour of a symbol (its colour with the colour option off);
// -1 for a number outside 1..12.
int symbolBaseColour(int symbol);

// Draws symbol 1..12 into the surface in the colour; any other number draws
// nothing and returns false. The pen width the surface has is used for the
// outlines; the line, infinity and waves set it to 15 and leave it there.
bool DrawSymbol(Surface& pic, int symbol, QColor colour);

void DrawHeart(Surface& pic, QColor c);
void DrawSpade(Surface& pic, QColor c);
void DrawDiamond(Surface& pic, QColor c);
void DrawClub(Surface& pic, QColor c);
void DrawCircle(Surface& pic, QColor c);
void DrawTriangle(Surface& pic, QColor c);
void DrawSquare(Surface& pic, QColor c);
void DrawLine(Surface& pic, QColor c);
void DrawStar(Surface& pic, QColor c);
void DrawInfinity(Surface& pic, QColor c);
void DrawWaves(Surface& pic, QColor c);
void DrawCross(Surface& pic, QColor c);
// Flood fill from the centre of the picture to the colour.
void FillSymbol(Surface& pic, QColor c);

} // namespace esp
