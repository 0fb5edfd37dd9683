// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogscale.h"

#include <QScreen>
#include <algorithm>

namespace esp {

// Fits dialogs laid out in twips to the screen: dialogScaleFor picks the scale, and dialogFont
// applies it to the text, so 8 points at 1.5 become 16 pixels.
QFont dialogFont(const QString& family, double points, bool bold, double scale) {
    QFont f;
    // Liberation Sans keeps the captions' widths close to the design's.
    f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPixelSize(qRound(points * 96.0 / 72.0 * scale));
    f.setBold(bold);
    return f;
}

double dialogScaleFor(QSize clientTwips, const QScreen* screen, QSize frame) {
    if (!screen || clientTwips.isEmpty()) return kDialogScale;
    const QSize room = screen->availableGeometry().size() - frame;
    // With 15 twips a pixel, 7500 x 6000 twips in 600 x 400 pixels gives min(1.2, 1.0) = 1.0.
    const double fit = std::min(room.width() * 15.0 / clientTwips.width(),
                                room.height() * 15.0 / clientTwips.height());
    // The lower bound keeps the scale positive even when the frame exceeds the free area.
    return std::clamp(fit, 0.25, kDialogScale);
}

} // namespace esp
