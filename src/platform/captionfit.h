// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a label's caption is drawn so that it stays inside the label at any
// font and scale: blanks that only place the caption go first, then the
// text is elided.
#include "platform/controls.h"

#include <QFontMetricsF>

namespace esp {

struct FittedCaption {
    QString text;
    int flags = 0; // for QPainter::drawText into textRect
    QRectF textRect;
};

FittedCaption fitCaption(const Control& c, const QFontMetricsF& fm);
// The space the caption takes when drawn as fitted, for checks.
QRectF fittedBounds(const FittedCaption& f, const QFontMetricsF& fm);

} // namespace esp
