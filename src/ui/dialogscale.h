// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale the small dialogs (the options window, the relax prompt) are
// shown at, laid out in twips as they were designed.
#include <QFont>
#include <QSize>
#include <QString>

class QScreen;

namespace esp {

// The small dialogs are laid out in twips and shown 1.5 times their design
// size, which suits today's screens; fonts grow alike. Where the screen has
// less room (large text: a scale factor, or fonts at 192 dpi, leave a
// 1280 x 1024 screen 640 x 512 pixels) they are shown as large as fits.
inline constexpr double kDialogScale = 1.5;
constexpr int dialogPixels(double twips, double scale = kDialogScale) {
    return int(twips / 15.0 * scale + 0.5);
}
// The scale for a client area of the given size in twips: kDialogScale when
// it fits the screen's free area with `frame` pixels to spare (the window
// frame and title bar), else the largest that fits.
double dialogScaleFor(QSize clientTwips, const QScreen* screen, QSize frame);
// A font of the design's point size, grown by the dialog scale (96 dpi).
QFont dialogFont(const QString& family, double points, bool bold, double scale = kDialogScale);

} // namespace esp
