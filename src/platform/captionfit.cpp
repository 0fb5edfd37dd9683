// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/captionfit.h"

namespace esp {

namespace {
bool fitsIn(const QFontMetricsF& fm, const QRectF& r, int flags, const QString& text) {
    const QRectF b = fm.boundingRect(QRectF(0, 0, r.width(), 1e6), flags, text);
    return b.width() <= r.width() + 0.01 && b.height() <= r.height() + 0.01;
}
} // namespace

FittedCaption fitCaption(const Control& c, const QFontMetricsF& fm) {
    FittedCaption f;
    f.textRect = c.rect.adjusted(1, 0, -1, 0);
    if (c.wordWrap) {
        // The leading blanks of a wrapping caption only push its words onto
        // lines of their own; centred words read the same.
        f.text = c.caption.simplified();
        f.flags = int((c.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextWordWrap);
        if (fitsIn(fm, f.textRect, f.flags, f.text)) return f;
        // Too long to wrap into the label: one line, elided.
        f.flags = int((c.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        f.text = fm.elidedText(f.text, Qt::ElideRight, f.textRect.width());
        return f;
    }
    f.flags = int(c.align);
    f.text = c.caption;
    if (fm.horizontalAdvance(f.text) <= f.textRect.width() + 0.01) return f;
    f.text = c.caption.trimmed();
    if (fm.horizontalAdvance(f.text) <= f.textRect.width() + 0.01) return f;
    f.text = fm.elidedText(f.text, Qt::ElideRight, f.textRect.width());
    return f;
}

QRectF fittedBounds(const FittedCaption& f, const QFontMetricsF& fm) {
    const QRectF b = fm.boundingRect(QRectF(0, 0, f.textRect.width(), 1e6), f.flags, f.text);
    return {f.textRect.topLeft(), b.size()};
}

} // namespace esp
