// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the stage windows tell a screen reader: the names of their controls,
// the item on screen, and each guess taken or refused. The ui reads these
// from the window models into its accessibility tree.
#include "core/responses.h"

#include <QString>

namespace esp {

struct Program;

// The names that do not change: the colour keys, the cells of the letter
// and symbol strips.
void NameWindowParts(Program& p);

// The item just started: the target as the window shows it (never a target
// behind the cover, whose response is not stored yet), and in the review
// pass the response read back, which is also announced.
void DescribeItem(Program& p);

// A guess's part taken (`what`: the image or colour), refused or the
// response cleared: announced on the window that takes the responses, and
// marked on the cover when the user chose so.
void NoteGuess(Program& p, Entry entry, const QString& what = {});
// The cover's timer that takes the mark away again.
void WireGuessMark(Program& p);
// What a guessed image is called: "K", "12", "5 Circle".
QString imageSaid(const Program& p, int image);
// A symbol by the number that chooses it and its name: "1 Heart"; empty for
// a number that is no symbol's.
QString symbolSaid(int symbol);
QString colourSaid(int colour); // "03 Green"

} // namespace esp
