// SPDX-License-Identifier: GPL-3.0-or-later
#include "domain/colours.h"

#include <array>

namespace esp {

namespace {
struct ColourEntryDef {
    const char* name;
    int palette;
};
constexpr std::array<ColourEntryDef, 8> kColours{{{"Black", 0},
                                                  {"Brown", 6},
                                                  {"Blue", 9},
                                                  {"Magenta", 13},
                                                  {"Green", 10},
                                                  {"Red", 12},
                                                  {"Yellow", 14},
                                                  {"Grey", 8}}};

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

int PaletteNumber(int i) {
    if (i < 1 || i > 8) return 0;
    return kColours[i - 1].palette;
}

QColor PaletteColour(int n) {
    if (n < 0 || n > 15) return QColor(kPalette[0]);
    return QColor(kPalette[n]);
}

} // namespace esp
