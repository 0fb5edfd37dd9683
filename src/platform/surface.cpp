#include "platform/surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace esp {

namespace {
constexpr double kTwoPi = 6.283185307179586;

QImage makeImage(QSize size, qreal dpr, QColor back) {
    const QSize device(std::max(1, int(std::ceil(size.width() * dpr))),
                       std::max(1, int(std::ceil(size.height() * dpr))));
    // A see-through surface (the summary's rows over its table) keeps alpha.
    QImage img(device, back.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    img.setDotsPerMeterX(3780); // 96 dpi, so point sizes never depend on the machine
    img.setDotsPerMeterY(3780);
    img.fill(back);
    return img;
}
} // namespace

Surface::Surface(QSize designSize, qreal dpr, QColor back)
    : size_(designSize), dpr_(dpr), image_(makeImage(designSize, dpr, back)), back_(back) {}

void Surface::resize(QSize designSize, qreal dpr) {
    size_ = designSize;
    dpr_ = dpr;
    image_ = makeImage(designSize, dpr, back_);
}

void Surface::clear() {
    image_.fill(back_);
    current_ = {0, 0};
}

void Surface::setPixelScale() {
    pixelScale_ = true;
    left_ = 0;
    top_ = 0;
    right_ = size_.width();
    bottom_ = size_.height();
}

void Surface::setScale(double left, double top, double right, double bottom) {
    pixelScale_ = false;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

double Surface::xScale() const {
    if (pixelScale_) return 1.0;
    return size_.width() / (right_ - left_);
}

double Surface::yScale() const {
    if (pixelScale_) return 1.0;
    return size_.height() / (bottom_ - top_);
}

QPointF Surface::toPixels(QPointF p) const {
    if (pixelScale_) return p;
    return {(p.x() - left_) * xScale(), (p.y() - top_) * yScale()};
}

QPointF Surface::devicePoint(QPointF logical) const {
    const QPointF px = toPixels(logical);
    return {px.x() * dpr_, px.y() * dpr_};
}

void Surface::strokePolyline(const QPolygonF& pts) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(pen_);
    if (penWidth_ <= 1 && dpr_ <= 1.0) {
        pen.setWidth(0); // one device pixel, 8-connected
    } else {
        pen.setWidthF(penWidth_ * dpr_);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    p.setPen(pen);
    if (pts.size() == 1)
        p.drawPoint(pts.first());
    else
        p.drawPolyline(pts);
}

void Surface::pset(QPointF pt) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF d = devicePoint(pt);
    const double w = std::max(1.0, penWidth_ * dpr_);
    if (w <= 1.0) {
        p.setPen(pen_);
        p.drawPoint(QPoint(int(std::floor(d.x())), int(std::floor(d.y()))));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(pen_);
        p.drawEllipse(d, w / 2, w / 2);
    }
    current_ = pt;
}

void Surface::line(QPointF from, QPointF to) {
    strokePolyline(QPolygonF{devicePoint(from), devicePoint(to)});
    current_ = to;
}

void Surface::lineTo(QPointF to) { line(current_, to); }

void Surface::lineRel(QPointF step) { line(current_, current_ + step); }

void Surface::arc(QPointF centre, double radius, double start, double end) {
    double span = end - start;
    if (start > end) span += kTwoPi;
    const QPointF c = devicePoint(centre);
    const double r = radius * xScale() * dpr_;
    // Enough segments that the chord error stays below a quarter pixel.
    const int steps = std::max(8, int(std::ceil(std::abs(span) * std::sqrt(r) * 2.0)));
    QPolygonF pts;
    pts.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = start + span * i / steps;
        pts << QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    }
    strokePolyline(pts);
    current_ = centre;
}

void Surface::circle(QPointF centre, double radius, bool filled) {
    const QPointF c = devicePoint(centre);
    const double r = radius * xScale() * dpr_;
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(pen_);
    pen.setWidthF(std::max(1.0, penWidth_ * dpr_));
    p.setPen(pen);
    p.setBrush(filled ? QBrush(fill_) : QBrush(Qt::NoBrush));
    p.drawEllipse(c, r, r);
    current_ = centre;
}

double Surface::textWidth(const QString& text) const {
    return QFontMetricsF(font_, &image_).horizontalAdvance(text);
}

double Surface::textHeight() const { return QFontMetricsF(font_, &image_).height(); }

void Surface::print(const QString& text) {
    printAt(toPixels(current_), text, pen_);
    const double w = textWidth(text);
    // Keep the current point in logical units.
    current_ = QPointF(current_.x() + w / xScale(), current_.y());
}

void Surface::printAt(QPointF topLeft, const QString& text, QColor colour) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont f = font_;
    if (f.pixelSize() > 0) f.setPixelSize(int(std::lround(f.pixelSize() * dpr_)));
    else f.setPointSizeF(f.pointSizeF() * dpr_);
    p.setFont(f);
    p.setPen(colour);
    const QFontMetricsF fm(f, &image_);
    p.drawText(QPointF(topLeft.x() * dpr_, topLeft.y() * dpr_ + fm.ascent()), text);
}

QRect Surface::floodFill(QPoint seed, QColor border) {
    const QPoint d(int(std::floor(seed.x() * dpr_)), int(std::floor(seed.y() * dpr_)));
    return floodFillImage(image_, d, border.rgb(), fill_.rgb());
}

QColor Surface::pixel(int x, int y) const {
    const int dx = int(std::floor((x + 0.5) * dpr_));
    const int dy = int(std::floor((y + 0.5) * dpr_));
    if (!image_.rect().contains(dx, dy)) return {};
    return image_.pixelColor(dx, dy);
}

} // namespace esp
