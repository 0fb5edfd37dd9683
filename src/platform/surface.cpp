// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace esp {

namespace {
constexpr double kFullTurn = 6.283185307179586;
constexpr double kQuarterTurn = kFullTurn / 4;
// Angles this close to a quarter turn are taken as that quarter turn, so that
// the six-decimal angle constants of the drawings hit 3, 6, 9 and 12 o'clock
// exactly.
constexpr double kSnapAngle = 1e-5;
constexpr int kMaxArcPoints = 100000;
// Text kept as calls beyond this many is drawn as pixels, so a paint never
// has much to draw.
constexpr size_t kMaxRuns = 64;
constexpr int kDotsPerMeter = 3780; // 96 dpi, so point sizes never depend on the machine

QSize deviceSize(QSize size, qreal dpr) {
    return {std::max(1, int(std::ceil(size.width() * dpr))),
            std::max(1, int(std::ceil(size.height() * dpr)))};
}

// The formats the window backing store uses, so a paint is a plain copy.
// A see-through surface (the summary's rows over its table) keeps alpha.
QImage makeDeviceImage(QSize device, bool seeThrough) {
    QImage img(device, seeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.setDotsPerMeterX(kDotsPerMeter);
    img.setDotsPerMeterY(kDotsPerMeter);
    return img;
}

// Its lines are filled as they are first needed (Surface::rows).
QImage makeImage(QSize size, qreal dpr, bool seeThrough) {
    return makeDeviceImage(deviceSize(size, dpr), seeThrough);
}

// Font metrics as the surface's image gives them, without making it.
const QPaintDevice& metricsDevice() {
    static const QImage device = makeDeviceImage({1, 1}, false);
    return device;
}

// Fills the lines from `top` to `bottom` (exclusive) with `px` where they
// are not filled yet, and any between them and the filled ones, so the
// filled lines stay one run from `filledTop` to `filledBottom`.
void fillRows(QImage& im, int& filledTop, int& filledBottom, int top, int bottom, QRgb px) {
    top = std::clamp(top, 0, im.height());
    bottom = std::clamp(bottom, top, im.height());
    if (top >= bottom) return;
    auto fill = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            auto* line = reinterpret_cast<QRgb*>(im.scanLine(y));
            std::fill(line, line + im.width(), px);
        }
    };
    if (filledTop >= filledBottom) {
        fill(top, bottom);
        filledTop = top;
        filledBottom = bottom;
        return;
    }
    fill(top, filledTop);
    fill(filledBottom, bottom);
    filledTop = std::min(filledTop, top);
    filledBottom = std::max(filledBottom, bottom);
}

// An image whose memory the system gives page by page as it is written and
// takes back whole when the image goes: what is drawn for one paint is not
// kept, and the lines nothing is drawn on cost nothing.
QImage mappedImage(QSize size, bool seeThrough) {
    struct Mapping {
        void* at;
        size_t bytes;
    };
    const qsizetype perLine = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(perLine) * size_t(size.height());
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return makeDeviceImage(size, seeThrough);
    QImage img(
        static_cast<uchar*>(at), size.width(), size.height(), perLine,
        seeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32,
        [](void* info) {
            auto* m = static_cast<Mapping*>(info);
            munmap(m->at, m->bytes);
            delete m;
        },
        new Mapping{at, bytes});
    img.setDotsPerMeterX(kDotsPerMeter);
    img.setDotsPerMeterY(kDotsPerMeter);
    return img;
}

// A ratio that is no positive number would leave no pixels to draw on.
qreal usableRatio(qreal dpr) {
    return std::isfinite(dpr) && dpr > 0 ? dpr : 1.0;
}

bool finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Direction of an angle counter-clockwise from 3 o'clock, as (cos, sin).
QPointF direction(double a) {
    static constexpr QPointF quarters[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const double k = std::round(a / kQuarterTurn);
    if (std::abs(a - k * kQuarterTurn) < kSnapAngle) {
        const int q = int(std::fmod(std::fmod(k, 4.0) + 4.0, 4.0));
        return quarters[q];
    }
    return {std::cos(a), std::sin(a)};
}

// The device pixel that contains a point: pixel (i, j) covers [i, i+1) x [j, j+1).
QPoint pixelOf(QPointF d) {
    return {int(std::floor(d.x())), int(std::floor(d.y()))};
}

// Cuts the segment down to the rectangle (Liang-Barsky); false when nothing of
// it is inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF a0 = a;
    a = a0 + t0 * QPointF(dx, dy);
    b = a0 + t1 * QPointF(dx, dy);
    return true;
}

// One-pixel pen written straight into the image. Every segment runs from the
// pixel holding its first point to the pixel holding its last one, 8-connected,
// so pieces that share an end point share that pixel.
class ThinPen {
public:
    ThinPen(QImage& img, QRgb colour)
        : bits_(img.bits()), stride_(img.bytesPerLine()), w_(img.width()), h_(img.height()),
          colour_(colour) {}

    void plot(QPoint p) {
        if (p.x() >= 0 && p.y() >= 0 && p.x() < w_ && p.y() < h_)
            reinterpret_cast<QRgb*>(bits_ + p.y() * stride_)[p.x()] = colour_;
    }

    void segment(QPointF a, QPointF b) {
        if (!finite(a) || !finite(b)) return;
        if (!clipSegment(a, b, QRectF(-2, -2, w_ + 4, h_ + 4))) return;
        QPoint p = pixelOf(a);
        const QPoint e = pixelOf(b);
        const int dx = std::abs(e.x() - p.x()), sx = p.x() < e.x() ? 1 : -1;
        const int dy = -std::abs(e.y() - p.y()), sy = p.y() < e.y() ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            plot(p);
            if (p == e) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                p.rx() += sx;
            }
            if (e2 <= dx) {
                err += dx;
                p.ry() += sy;
            }
        }
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int w_, h_;
    QRgb colour_;
};
} // namespace

Surface::Surface(QSize designSize, qreal dpr, QColor back)
    : size_(designSize), dpr_(usableRatio(dpr)), seeThrough_(back.alpha() != 255),
      changed_(QPoint(0, 0), deviceSize(size_, dpr_)), blankColour_(back), back_(back) {}

// The image is made when first drawn on or read, so the surface of a window
// that is never shown takes no memory; its lines get the blank colour when
// first used, so the lines nothing is drawn on take none either. The text
// kept until then goes in first, as it would have been drawn.
QImage& Surface::raw() const {
    if (image_.isNull()) {
        image_ = makeImage(size_, dpr_, seeThrough_);
        filledTop_ = filledBottom_ = 0;
        const std::vector<TextRun> runs = std::exchange(runs_, {});
        for (const TextRun& run : runs) {
            QPainter p(&rows(run.top, run.bottom));
            drawRun(p, run);
        }
    }
    return image_;
}

QRgb Surface::blankPixel() const {
    const QRgb c = blankColour_.rgba();
    return seeThrough_ ? qPremultiply(c) : (c | 0xff000000u);
}

void Surface::drawRun(QPainter& p, const TextRun& run) {
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(run.font);
    p.setPen(run.colour);
    p.drawText(run.base, run.text);
}

QImage Surface::drawKept(QRect part, int& top, int& bottom) const {
    top = bottom = 0;
    if (!image_.isNull()) return {};
    QImage im;
    for (const TextRun& run : runs_) {
        if (!run.ink.intersects(part)) continue;
        // The same image, lines and calls as when the surface draws it, so
        // the same pixels.
        if (im.isNull()) im = mappedImage(deviceRect().size(), seeThrough_);
        fillRows(im, top, bottom, run.top, run.bottom, blankPixel());
        QPainter p(&im);
        drawRun(p, run);
    }
    return im;
}

QImage& Surface::rows(int top, int bottom) const {
    QImage& im = raw();
    fillRows(im, filledTop_, filledBottom_, top, bottom, blankPixel());
    return im;
}

QImage& Surface::img() const {
    return rows(0, raw().height());
}

const QImage& Surface::filledImage(int& top, int& bottom) const {
    const QImage& im = raw();
    top = filledTop_;
    bottom = filledBottom_;
    return im;
}

void Surface::resize(QSize designSize, qreal dpr) {
    size_ = designSize;
    dpr_ = usableRatio(dpr);
    image_ = QImage();
    runs_.clear();
    description_.clear();
    seeThrough_ = back_.alpha() != 255;
    changed_ = QRect(QPoint(0, 0), deviceSize(size_, dpr_));
    inked_ = QRect();
    blankColour_ = back_;
}

void Surface::setNextDpr(qreal dpr) {
    nextDpr_ = usableRatio(dpr);
    // Nothing drawn yet: nothing to lose by taking it now.
    if (nextDpr_ != dpr_ && inked_.isEmpty() && blankColour_ == back_) resize(size_, nextDpr_);
}

QRect Surface::takeChanged() {
    const QRect r = changed_;
    changed_ = QRect();
    return r;
}

void Surface::touch(const QRectF& r) {
    // Clipped in floating point first, so that a drawing far outside (a huge
    // arc) cannot overflow the integer rectangle; NaN leaves it empty.
    const QRectF inside = r.normalized().adjusted(-1, -1, 1, 1) & QRectF(deviceRect());
    if (inside.isEmpty()) return;
    const QRect d = inside.toAlignedRect() & deviceRect();
    changed_ |= d;
    inked_ |= d;
}

void Surface::clear() {
    current_ = {0, 0};
    description_.clear();
    if (nextDpr_ > 0 && nextDpr_ != dpr_) {
        resize(size_, nextDpr_);
        return;
    }
    runs_.clear(); // all it drew is covered
    if (blankColour_ != back_) {
        filledTop_ = filledBottom_ = 0; // every line takes the new colour when next used
        changed_ = QRect(QPoint(0, 0), deviceSize(size_, dpr_));
        inked_ = QRect();
        blankColour_ = back_;
        return;
    }
    // Outside the inked part every pixel has the back colour already, so
    // only that part is cleared and repainted.
    if (inked_.isEmpty()) return;
    if (image_.isNull()) {
        changed_ |= inked_;
        inked_ = QRect();
        return;
    }
    QPainter p(&rows(inked_.top(), inked_.bottom() + 1));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(inked_, back_);
    changed_ |= inked_;
    inked_ = QRect();
}

void Surface::setPixelScale() {
    pixelScale_ = true;
    left_ = 0;
    top_ = 0;
    right_ = size_.width();
    bottom_ = size_.height();
}

void Surface::setScale(double left, double top, double right, double bottom) {
    // A system without extent cannot be drawn in; the previous one stays.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
        !std::isfinite(bottom) || left == right || top == bottom)
        return;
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

QRect Surface::deviceRect() const {
    return {QPoint(0, 0), deviceSize(size_, dpr_)};
}

QPointF Surface::devicePoint(QPointF logical) const {
    const QPointF px = toPixels(logical);
    return {px.x() * dpr_, px.y() * dpr_};
}

// Thin pens go through our own pixel walk; wider ones through QPainter with
// round caps and joins, so pieces drawn one after the other overlap where they
// meet. Both without anti-aliasing: every outline pixel has the pen colour.
void Surface::strokePolyline(const QPolygonF& pts) {
    if (pts.isEmpty()) return;
    const double reachOut = std::max(1.0, devicePenWidth());
    touch(pts.boundingRect().adjusted(-reachOut, -reachOut, reachOut, reachOut));
    if (thinPen()) {
        ThinPen pen(img(), pen_.rgb());
        if (pts.size() == 1) pen.segment(pts.first(), pts.first());
        for (qsizetype i = 1; i < pts.size(); ++i)
            pen.segment(pts[i - 1], pts[i]);
        return;
    }
    const double w = devicePenWidth();
    const QRectF reach = QRectF(img().rect()).adjusted(-w, -w, w, w);
    bool inside = true;
    for (const QPointF& p : pts) {
        if (!finite(p)) return;
        inside = inside && reach.contains(p);
    }
    QPainter p(&img());
    p.setRenderHint(QPainter::Antialiasing, false);
    if (pts.size() == 1 || pts.boundingRect().isNull()) {
        if (!inside) return;
        p.setPen(Qt::NoPen);
        p.setBrush(pen_);
        p.drawEllipse(pts.first(), w / 2, w / 2);
        return;
    }
    QPen pen(pen_);
    pen.setWidthF(w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    if (inside) {
        p.drawPolyline(pts);
        return;
    }
    // Far-away points are cut back to the picture first; round caps make the
    // separate pieces join as the polyline's round joins would.
    for (qsizetype i = 1; i < pts.size(); ++i) {
        QPointF a = pts[i - 1], b = pts[i];
        if (clipSegment(a, b, reach)) p.drawLine(a, b);
    }
}

void Surface::pset(QPointF pt) {
    strokePolyline(QPolygonF{devicePoint(pt)});
    current_ = pt;
}

void Surface::line(QPointF from, QPointF to) {
    strokePolyline(QPolygonF{devicePoint(from), devicePoint(to)});
    current_ = to;
}

void Surface::lineTo(QPointF to) {
    line(current_, to);
}

void Surface::lineRel(QPointF step) {
    line(current_, current_ + step);
}

// The arc as device points: its two ends, every quarter turn it passes, and
// enough points between them that a one-pixel pen steps at most half a pixel
// and a wide pen's chords stay within a tenth of a pixel of the circle.
QPolygonF Surface::arcPoints(QPointF centre, double radius, double start, double end) const {
    QPolygonF pts;
    const QPointF c = devicePoint(centre);
    const double r = std::abs(radius * xScale() * dpr_);
    if (!finite(c) || !std::isfinite(r) || !std::isfinite(start) || !std::isfinite(end)) return pts;
    double span = end - start;
    if (start > end) span += kFullTurn; // runs counter-clockwise through 0
    span = std::clamp(span, 0.0, kFullTurn);

    std::vector<double> marks{start};
    for (double k = std::floor(start / kQuarterTurn) + 1; k * kQuarterTurn < start + span; ++k)
        marks.push_back(k * kQuarterTurn);
    marks.push_back(start + span);

    const double step = thinPen() ? 0.5 / std::max(r, 0.5) : std::sqrt(0.8 / std::max(r, 0.8));
    const int budget = kMaxArcPoints / int(marks.size());
    auto at = [&](double a) {
        const QPointF d = direction(a);
        return QPointF(c.x() + r * d.x(), c.y() - r * d.y());
    };
    pts << at(marks.front());
    for (size_t m = 1; m < marks.size(); ++m) {
        const double a0 = marks[m - 1], len = marks[m] - a0;
        const int n = int(std::clamp(std::ceil(len / step), 1.0, double(budget)));
        for (int i = 1; i < n; ++i)
            pts << at(a0 + len * i / n);
        pts << at(marks[m]);
    }
    return pts;
}

void Surface::arc(QPointF centre, double radius, double start, double end) {
    strokePolyline(arcPoints(centre, radius, start, end));
    current_ = centre;
}

void Surface::circle(QPointF centre, double radius, bool filled) {
    const QPointF c = devicePoint(centre);
    const double r = std::abs(radius * xScale() * dpr_);
    if (filled && finite(c) && std::isfinite(r)) {
        touch(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        QPainter p(&img());
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(fill_);
        p.drawEllipse(c, r, r);
    }
    strokePolyline(arcPoints(centre, radius, 0, kFullTurn));
    current_ = centre;
}

double Surface::textWidth(const QString& text) const {
    return QFontMetricsF(font_, &metricsDevice()).horizontalAdvance(text);
}

double Surface::textHeight() const {
    return QFontMetricsF(font_, &metricsDevice()).height();
}

void Surface::print(const QString& text) {
    printAt(toPixels(current_), text, pen_);
    const double w = textWidth(text);
    // Keep the current point in logical units.
    current_ = QPointF(current_.x() + w / xScale(), current_.y());
}

void Surface::printAt(QPointF topLeft, const QString& text, QColor colour) {
    QFont f = font_;
    if (f.pixelSize() > 0)
        f.setPixelSize(int(std::lround(f.pixelSize() * dpr_)));
    else
        f.setPointSizeF(f.pointSizeF() * dpr_);
    const QFontMetricsF fm(f, &metricsDevice());
    const QPointF base(topLeft.x() * dpr_, topLeft.y() * dpr_ + fm.ascent());
    // The ink can reach past the advance (italics, overhangs): a margin of a
    // line height each side.
    const double h = fm.height();
    const QRectF reach(base.x() - h, base.y() - fm.ascent() - h, fm.horizontalAdvance(text) + 2 * h,
                       3 * h);
    const int top = int(std::floor(reach.top())) - 1, bottom = int(std::ceil(reach.bottom())) + 1;
    TextRun run{base, text, f, colour, top, bottom, {}};
    touch(reach);
    if (keepsText_ && image_.isNull() && !seeThrough_ && runs_.size() < kMaxRuns) {
        if (!std::isfinite(reach.width()) || !std::isfinite(reach.height())) return;
        run.ink = reach.toAlignedRect().adjusted(-1, -1, 1, 1);
        runs_.push_back(std::move(run));
        return;
    }
    QPainter p(&rows(top, bottom));
    drawRun(p, run);
}

QRect Surface::floodFill(QPoint seed, QColor border) {
    const QPoint d(int(std::floor(seed.x() * dpr_)), int(std::floor(seed.y() * dpr_)));
    const QRect r = floodFillImage(img(), d, border.rgb(), fill_.rgb());
    if (!r.isEmpty()) touch(r);
    return r;
}

QColor Surface::pixel(int x, int y) const {
    const int dx = int(std::floor((x + 0.5) * dpr_));
    const int dy = int(std::floor((y + 0.5) * dpr_));
    if (!img().rect().contains(dx, dy)) return {};
    return img().pixelColor(dx, dy);
}

} // namespace esp
