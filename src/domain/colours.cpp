// SPDX-License-Identifier: GPL-3.0-or-later
#include "domain/colours.h"

#include <QCoreApplication>
#include <array>

namespace esp {

namespace {
// Turns a colour index from 1 to 8 into a name, a translated title or a palette number, and a
// palette number into a colour, all from constant tables. Index 3, for example, is "Blue" with
// palette number 9, which PaletteColour turns into 0xff0000ff. Indices start at 1 and the table at
// 0, so the lookups by index subtract one after their range check.
struct ColourEntryDef {
    const char* name;
    int palette;
};
// The names are the translator's sources too (context esp::Colour).
constexpr std::array<ColourEntryDef, 8> kColours{{{QT_TRANSLATE_NOOP("esp::Colour", "Black"), 0},
                                                  {QT_TRANSLATE_NOOP("esp::Colour", "Brown"), 6},
                                                  {QT_TRANSLATE_NOOP("esp::Colour", "Blue"), 9},
                                                  {QT_TRANSLATE_NOOP("esp::Colour", "Magenta"), 13},
                                                  {QT_TRANSLATE_NOOP("esp::Colour", "Green"), 10},
                                                  {QT_TRANSLATE_NOOP("esp::Colour", "Red"), 12},
                                                  {QT_TRANSLATE_NOOP("esp::Colour", "Yellow"), 14},
                                                  {QT_TRANSLATE_NOOP("esp::Colour", "Grey"), 8}}};

// The position is the palette number, so reordering the rows would recolour everything that stores
// a number. Each value is alpha, red, green, blue, with full alpha.
constexpr std::array<QRgb, 16> kPalette{{
    0xff000000,
    0xff000080,
    0xff008000,
    0xff008080,
    0xff800000,
    0xff800080,
    0xff808000,
    0xffc0c0c0,
    0xff808080,
    0xff0000ff,
    0xff00ff00,
    0xff00ffff,
    0xffff0000,
    0xffff00ff,
    0xffffff00,
    0xffffffff,
}};
} // namespace

QString ColourName(int i) {
    if (i < 1 || i > 8) return {};
    return QString::fromLatin1(kColours[i - 1].name);
}

QString ColourTitle(int i) {
    if (i < 1 || i > 8) return {};
    return QCoreApplication::translate("esp::Colour", kColours[i - 1].name);
}

// Matches the untranslated names exactly, case included.
QString ColourTitle(const QString& colourName) {
    for (const ColourEntryDef& c : kColours)
        if (colourName == QLatin1String(c.name))
            return QCoreApplication::translate("esp::Colour", c.name);
    return colourName;
}

// The 0 for a bad index is also Black's number, so a caller cannot tell the two apart.
int PaletteNumber(int i) {
    if (i < 1 || i > 8) return 0;
    return kColours[i - 1].palette;
}

QColor PaletteColour(int n) {
    if (n < 0 || n > 15) return QColor(kPalette[0]);
    return QColor(kPalette[n]);
}

} // namespace esp
