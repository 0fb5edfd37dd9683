// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stagepainter.h"

#include "platform/captionfit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace esp {

namespace {

// Paints a window model in device pixels and works out which parts need painting again. The
// changes() method compares each control with the record kept from the last call and returns the
// old and new places of those that differ; paint() then draws the background, the window's surface
// and the controls in layer order. Both rely on bounds(), which must cover all the ink a control
// can leave. The records are renewed in changes(), before any painting, so a difference is
// reported once and the caller must see that it gets painted.
QRect snapped(const QRectF& r) {
    // Edges are rounded, not sizes, so that rectangles sharing an edge still meet: 10.4 to 15.6
    // becomes 10 to 16, width 6, where rounding the width 5.2 would give 5.
    const int left = int(std::lround(r.left())), top = int(std::lround(r.top()));
    return {left, top, int(std::lround(r.right())) - left, int(std::lround(r.bottom())) - top};
}

// Copies the parts of `image` placed at `origin` that lie in `region`.
void blit(QPainter& p, const QImage& image, QPoint origin, QRect source, const QRegion& region) {
    // `source` is in image pixels and `origin` is where its top left corner lands. With source at
    // (0, 20) and origin (100, 50), the device point (100, 55) is read from image point (0, 25).
    const QRect placed = source.translated(origin - source.topLeft());
    for (const QRect& r : region) {
        const QRect part = r & placed;
        if (!part.isEmpty())
            p.drawImage(part.topLeft(), image, part.translated(source.topLeft() - origin));
    }
}

QFont labelFont(const Control& c, const QFont& windowFont) {
    return c.fontIn(windowFont);
}

} // namespace

QTransform StagePainter::deviceTransform(QSizeF d, QSizeF size) {
    const double s = std::min(size.width() / d.width(), size.height() / d.height());
    const double ox = std::round((size.width() - d.width() * s) / 2);
    const double oy = std::round((size.height() - d.height() * s) / 2);
    return QTransform(s, 0, 0, s, ox, oy);
}

QRectF StagePainter::bounds(const Control& c) const {
    switch (c.kind) {
    case ControlKind::Shape: {
        // The pen is centred on the edge, so half the border lies outside the rectangle; the full
        // width plus one also leaves room for antialiasing.
        const double b = c.borderWidth + 1;
        return c.rect.adjusted(-b, -b, b, b);
    }
    case ControlKind::Line: {
        // A level or upright line has a rectangle without height or width, which would intersect
        // nothing; the margin gives it an area. The ends may come in either order, hence
        // normalized().
        const double b = c.lineWidth + 1;
        return QRectF(c.lineGeom.p1(), c.lineGeom.p2()).normalized().adjusted(-b, -b, b, b);
    }
    case ControlKind::Label: {
        QRectF r = c.rect;
        const QFont f = labelFont(c, model_.font);
        const QFontMetricsF fm(f);
        // The text may reach beyond the label's rectangle, so the place of the fitted text is
        // added to it.
        if (!c.caption.isEmpty()) {
            const FittedCaption fit = fitCaption(c, fm);
            r |= fm.boundingRect(fit.textRect, fit.flags, fit.text);
        }
        // Hinting at the screen's size can push the ink a little further.
        const double m = 2 + fm.height() * 0.1;
        return r.adjusted(-m, -m, m, m);
    }
    case ControlKind::Picture:
        if (c.surface) return c.rect.adjusted(-1, -1, 1, 1);
        // A plain picture is drawn at its own size from the top left corner, whatever the size of
        // the rectangle; only a surface is bound to the rectangle.
        return QRectF(c.rect.topLeft(), QSizeF(c.picture.size())).adjusted(-1, -1, 1, 1);
    }
    return c.rect;
}

// Whatever affects the look must be both copied here and compared in same(), or a change to it
// would not be repainted. An unseen control gets no bounds, so check `visible` before using them.
StagePainter::Drawn StagePainter::record(const Control& c) const {
    Drawn d;
    d.control = &c;
    d.visible = c.visible;
    d.rect = c.rect;
    d.back = c.back;
    d.fore = c.fore;
    d.border = c.border;
    d.borderWidth = c.borderWidth;
    d.caption = c.caption;
    d.align = c.align;
    d.wordWrap = c.wordWrap;
    d.font = c.font;
    d.pictureKey = c.picture.cacheKey();
    d.pictureSize = c.picture.size();
    d.surface = c.surface;
    d.line = c.lineGeom;
    d.lineWidth = c.lineWidth;
    if (c.visible) d.bounds = bounds(c);
    return d;
}

bool StagePainter::same(const Drawn& d, const Control& c) {
    if (d.control != &c || d.visible != c.visible) return false;
    if (!c.visible) return true; // an unseen control may change at will
    return d.rect == c.rect && d.back == c.back && d.fore == c.fore && d.border == c.border &&
           d.borderWidth == c.borderWidth && d.caption == c.caption && d.align == c.align &&
           d.wordWrap == c.wordWrap && d.font == c.font && d.pictureKey == c.picture.cacheKey() &&
           d.pictureSize == c.picture.size() && d.surface == c.surface && d.line == c.lineGeom &&
           d.lineWidth == c.lineWidth;
}

std::vector<QRectF> StagePainter::changes(bool hidden, bool& full) {
    std::vector<QRectF> out;
    const auto& controls = model_.controls;
    // The records match the controls by index, so an added, removed or reordered control makes
    // them useless and forces a full repaint.
    bool listSame = drawn_.size() == controls.size();
    for (size_t i = 0; listSame && i < controls.size(); ++i)
        listSame = drawn_[i].control == controls[i];
    full = !known_ || !listSame || hidden != hidden_ || back_ != model_.back ||
           font_ != model_.font || surfaceOverShapes_ != model_.surfaceOverShapes;
    if (full) {
        known_ = true;
        hidden_ = hidden;
        back_ = model_.back;
        font_ = model_.font;
        surfaceOverShapes_ = model_.surfaceOverShapes;
        // The surfaces' changed parts are taken and dropped here, because the full repaint covers
        // them; left in place, they would be reported again next time.
        drawn_.clear();
        for (const Control* c : controls) {
            drawn_.push_back(record(*c));
            if (c->surface) c->surface->takeChanged();
        }
        model_.surface.takeChanged();
        return out;
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = *controls[i];
        Drawn& d = drawn_[i];
        if (!same(d, c)) {
            // Both places count: a control moved from x 10 to x 50 must be erased at the first and
            // drawn at the second. One just shown or hidden adds a single rectangle.
            if (d.visible) out.push_back(d.bounds);
            d = record(c);
            if (d.visible) out.push_back(d.bounds);
        }
        if (c.surface) {
            // Taken even while the surface is unseen. Nothing is lost: showing the control
            // repaints its whole bounds, and a change of `hidden` repaints everything.
            const QRect ch = c.surface->takeChanged();
            if (!ch.isEmpty() && c.visible && !hidden) {
                const qreal r = c.surface->dpr();
                // From surface pixels to design pixels: at a ratio of 2, a change at (20, 10)
                // sized 8x4 in a control at (100, 50) becomes (110, 55) sized 4x2.
                const QRectF part(c.rect.x() + ch.x() / r, c.rect.y() + ch.y() / r, ch.width() / r,
                                  ch.height() / r);
                out.push_back(part & c.rect);
            }
        }
    }
    const QRect ch = model_.surface.takeChanged();
    if (!ch.isEmpty() && !hidden) {
        const qreal r = model_.surface.dpr();
        out.emplace_back(ch.x() / r, ch.y() / r, ch.width() / r, ch.height() / r);
    }
    return out;
}

const QImage& StagePainter::devicePicture(const Control& c, QSize size) {
    Scaled& s = pictures_[&c];
    // The scaled copy is kept until the picture or the wanted size changes, so ordinary repaints
    // do no scaling.
    if (s.key != c.picture.cacheKey() || s.image.size() != size) {
        s.key = c.picture.cacheKey();
        // Nearest pixels: the pictures are drawn in palette colours and stay so.
        const QImage::Format f = c.picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32;
        s.image = c.picture.convertToFormat(f).scaled(size, Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
    }
    return s.image;
}

void StagePainter::copySurface(QPainter& p, const Surface& s, const QRectF& target,
                               const QTransform& t, const QRegion& region) {
    const QTransform base = p.worldTransform();
    const QRectF source(0, 0, target.width() * s.dpr(), target.height() * s.dpr());
    // A surface is copied unscaled when the difference in scale adds up to less than one pixel
    // over the longer side: for 800 design pixels at ratio 1.5, a screen scale of 1.501 is off by
    // 0.8 and is copied, 1.502 is off by 1.6 and is scaled.
    if (!s.seeThrough() &&
        std::abs(s.dpr() - t.m11()) * std::max(target.width(), target.height()) < 1.0) {
        // Lines the surface has not filled yet are all its blank colour.
        int top = 0, bottom = 0;
        const QRect src = source.toRect() & s.deviceRect();
        const QPoint origin = snapped(t.mapRect(target)).topLeft();
        // A surface that keeps its text as calls draws what this paint needs.
        const QImage kept =
            s.holdsPixels()
                ? QImage()
                : s.drawKept(region.boundingRect().translated(src.topLeft() - origin), top, bottom);
        const QImage& img = s.holdsPixels() ? s.filledImage(top, bottom) : kept;
        const QRect filled = QRect(0, top, img.width(), bottom - top) & src;
        blit(p, img, origin + (filled.topLeft() - src.topLeft()), filled, region);
        // The unfilled rest must be painted here, since paint() leaves out the back colour under
        // an opaque window surface that is copied.
        const QRegion all(src.translated(origin - src.topLeft()));
        const QRegion blank = (all - QRegion(filled.translated(origin - src.topLeft()))) & region;
        for (const QRect& r : blank)
            p.fillRect(r, s.blankColour());
        return;
    }
    const QImage& img = s.image();
    if (std::abs(s.dpr() - t.m11()) * std::max(target.width(), target.height()) < 1.0) {
        const QRect src = source.toRect() & img.rect();
        blit(p, img, snapped(t.mapRect(target)).topLeft(), src, region);
        return;
    }
    // The scaled draw covers the whole target, not just `region`; the painter's own clip limits
    // it. The smoothing hint set in paint() applies here.
    p.setWorldTransform(t * base);
    p.drawImage(target, img, source);
    p.setWorldTransform(base);
}

void StagePainter::drawControl(QPainter& p, const Control& c, const QTransform& t) {
    const QTransform base = p.worldTransform();
    if (c.kind == ControlKind::Picture && !c.surface && !c.picture.isNull()) {
        // Drawn before the design transform is set, so the scaled picture lands pixel for pixel on
        // the device.
        const QRect device = snapped(t.mapRect(QRectF(c.rect.topLeft(), QSizeF(c.picture.size()))));
        if (device.isEmpty()) return;
        const QImage& img = devicePicture(c, device.size());
        p.drawImage(device.topLeft(), img);
        return;
    }
    p.setWorldTransform(t * base);
    switch (c.kind) {
    case ControlKind::Shape:
        // A pen of width 0 would still draw a thin line in Qt, so no border needs NoPen.
        p.setPen(c.borderWidth > 0 ? QPen(c.border, c.borderWidth) : QPen(Qt::NoPen));
        p.setBrush(c.back.alpha() ? QBrush(c.back) : QBrush(Qt::NoBrush));
        p.drawRect(c.rect);
        break;
    case ControlKind::Line:
        p.setPen(QPen(c.fore, c.lineWidth));
        p.drawLine(c.lineGeom);
        break;
    case ControlKind::Label: {
        if (c.back.alpha()) p.fillRect(c.rect, c.back);
        if (c.borderWidth > 0) {
            p.setPen(QPen(c.border, c.borderWidth));
            p.setBrush(Qt::NoBrush);
            // Moved in by half a pixel, a border of width 1 lies wholly inside the label: an edge
            // at 10 is drawn centred on 10.5 and covers 10 to 11.
            p.drawRect(c.rect.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        p.setFont(labelFont(c, model_.font));
        p.setPen(c.fore);
        const FittedCaption fit = fitCaption(c, QFontMetricsF(p.font()));
        p.drawText(fit.textRect, fit.flags, fit.text);
        break;
    }
    // Surfaces are copied by paint() and pictures drawn above, so only an empty picture comes
    // here.
    case ControlKind::Picture:
        break;
    }
    p.setWorldTransform(base);
}

void StagePainter::paint(QPainter& p, QSize deviceSize, const QRegion& region, bool hidden,
                         bool cull) {
    const QSizeF d = model_.design;
    const QTransform t = deviceTransform(d, QSizeF(deviceSize));
    const QRectF designRect(QPointF(0, 0), d);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF cullRect =
        t.inverted().mapRect(QRectF(region.boundingRect())).adjusted(-1, -1, 1, 1);

    // The back colour only where no opaque surface copy goes over it.
    const Surface& surface = model_.surface;
    // This must stay the same test as the one for the unscaled opaque copy in copySurface(); if
    // they disagreed, pixels could be left with neither back colour nor surface. With
    // surfaceOverShapes the back colour is needed under the shapes.
    const bool surfaceCovers =
        !hidden && !model_.surfaceOverShapes && !surface.seeThrough() &&
        std::abs(surface.dpr() - t.m11()) * std::max(d.width(), d.height()) < 1.0;
    QRegion back = region;
    if (surfaceCovers) back -= snapped(t.mapRect(designRect));
    for (const QRect& r : back)
        p.fillRect(r, model_.back);
    if (hidden) p.fillRect(snapped(t.mapRect(designRect)), Qt::white);

    auto drawWindowSurface = [&] {
        if (!hidden) copySurface(p, surface, designRect, t, region);
    };
    auto isGraphic = [](const Control* c) {
        return c->kind == ControlKind::Shape || c->kind == ControlKind::Line;
    };
    if (!model_.surfaceOverShapes) drawWindowSurface();
    const auto& controls = model_.controls;
    // With surfaceOverShapes the order is shapes and lines, window surface, other controls.
    // Without it the surface is already down and the first pass draws nothing.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control* c = controls[i];
            if (!c->visible || (hidden && c->surface)) continue;
            // Without the layering all controls go in the second pass.
            const bool first = model_.surfaceOverShapes && isGraphic(c);
            if (first != (pass == 0)) continue;
            if (cull) {
                // The recorded bounds save measuring the text again, but hold only while the
                // control still matches its record.
                const bool known = i < drawn_.size() && same(drawn_[i], *c);
                if (!(known ? drawn_[i].bounds : bounds(*c)).intersects(cullRect)) continue;
            }
            if (c->kind == ControlKind::Picture && c->surface) {
                copySurface(p, *c->surface, c->rect, t, region);
                continue;
            }
            drawControl(p, *c, t);
        }
        if (pass == 0 && model_.surfaceOverShapes) drawWindowSurface();
    }
}

} // namespace esp
