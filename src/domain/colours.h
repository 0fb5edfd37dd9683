// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight-colour vocabulary: colour index 1..8 with its name, its number in
// the standard 16-colour palette and its RGB value.
#include <QColor>
#include <QString>

namespace esp {

QString ColourName(int colourIndex); // "" outside 1..8
// The name as the windows show it, in the user's language ("Rot" in German);
// ColourName stays the word of the record file, the log and the reports.
QString ColourTitle(int colourIndex);
// The same for a word ColourName gave; another text is returned as it is.
QString ColourTitle(const QString& colourName);
int PaletteNumber(int colourIndex);      // 0 outside 1..8
QColor PaletteColour(int paletteNumber); // the 16-colour palette; black outside 0..15

// Palette colour of a colour index (the colour keys' back colours).
inline QColor IndexColour(int colourIndex) {
    return PaletteColour(PaletteNumber(colourIndex));
}

} // namespace esp
