#include "ui/historyplot.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace esp {

namespace {

constexpr int kBuckets = 600;
constexpr double kBandZ = 1.96; // 95 % of a normal spread
constexpr int kTick = 5;        // tick marks, in device-independent pixels

// The data's own colours; everything else comes from the palette.
const QColor kLine(0x5f, 0x9e, 0x2a);
const QColor kBandFill(180, 200, 230, 140);
const QColor kBandEdge(150, 175, 215);

// The line keeps its hue but is lifted on a dark background.
QColor lineColour(const QPalette& pal) {
    return pal.color(QPalette::Base).lightness() < 128 ? kLine.lighter(150) : kLine;
}

QColor faint(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

} // namespace

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Running total of hits above chance"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
}

QString HistoryPlot::lineName() {
    return QStringLiteral("Your hits minus chance");
}
QString HistoryPlot::bandName() {
    return QStringLiteral("95 % of chance results");
}

void HistoryPlot::setSeries(const DeviationSeries& s) {
    points_ = plotPoints(s, kBuckets, kBandZ);
    update();
}

QFont HistoryPlot::titleFont() const {
    QFont f = font();
    f.setBold(true);
    return f;
}

QString HistoryPlot::Layout::xLabel(double v) const {
    return QLocale().toString(qlonglong(v));
}

QString HistoryPlot::Layout::yLabel(double v) const {
    // Rounding can leave -0 behind; it reads as 0.
    return QLocale().toString(std::abs(v) < y.step / 2 ? 0.0 : v, 'f', y.decimals);
}

QPointF HistoryPlot::Layout::map(QPointF d) const {
    return {plot.left() + d.x() / xLast * plot.width(),
            plot.bottom() - (d.y() - yLow) / (yHigh - yLow) * plot.height()};
}

HistoryPlot::Layout HistoryPlot::layout() const {
    const QFontMetricsF fm(font()), bold(titleFont());
    const double line = fm.height(), margin = std::round(line * 0.75);
    Layout l;
    l.xLast = std::max(1.0, points_.last);

    // Top to bottom: legend, plot, tick labels, axis title.
    const double top = margin + line + margin;
    const double bottom = height() - margin - bold.height() - line * 0.4 - line - kTick;
    const double pad = std::max(0.5, (points_.high - points_.low) * 0.05);
    l.y = valueTicks(points_.low - pad, points_.high + pad, bottom - top, line * 2.5);
    l.yLow = l.y.values.front();
    l.yHigh = l.y.values.back();

    // Left to right: axis title, tick labels, plot; the last x label may
    // reach half its width past the plot.
    double yWidest = 0;
    for (double v : l.y.values)
        yWidest = std::max(yWidest, fm.horizontalAdvance(l.yLabel(v)));
    const double left = margin + bold.height() + line * 0.4 + yWidest + kTick + 2;
    const double right = width() - margin - fm.horizontalAdvance(l.xLabel(l.xLast)) / 2;
    l.plot =
        QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));

    l.x = wholeTicks(long(l.xLast), l.plot.width(), fm.horizontalAdvance(QStringLiteral("00")),
                     [&](double v) { return fm.horizontalAdvance(l.xLabel(v)); });
    return l;
}

QStringList HistoryPlot::tickLabels(Qt::Orientation axis) const {
    const Layout l = layout();
    QStringList labels;
    for (double v : axis == Qt::Horizontal ? l.x.values : l.y.values)
        labels << (axis == Qt::Horizontal ? l.xLabel(v) : l.yLabel(v));
    return labels;
}

void HistoryPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QColor ink = palette().color(QPalette::Text);
    const Layout l = layout();
    const QFontMetricsF fm(font()), bold(titleFont());
    const double line = fm.height();

    // Grid, then the band of chance, the zero line and the deviation.
    p.setPen(QPen(faint(ink, 36), 1));
    for (double v : l.x.values)
        p.drawLine(l.map({v, l.yLow}), l.map({v, l.yHigh}));
    for (double v : l.y.values)
        p.drawLine(l.map({0, v}), l.map({l.xLast, v}));

    p.save();
    p.setClipRect(l.plot);
    QPolygonF band;
    for (const QPointF& b : points_.band)
        band << l.map(b);
    for (auto it = points_.band.rbegin(); it != points_.band.rend(); ++it)
        band << l.map({it->x(), -it->y()});
    p.setPen(QPen(kBandEdge, 1));
    p.setBrush(kBandFill);
    p.drawPolygon(band);
    p.setPen(QPen(faint(ink, 110), 1, Qt::DashLine));
    p.drawLine(l.map({0, 0}), l.map({l.xLast, 0}));
    QPolygonF dev;
    for (const QPointF& d : points_.line)
        dev << l.map(d);
    p.setPen(QPen(lineColour(palette()), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(dev);
    p.restore();

    // Axes, ticks and their labels.
    p.setPen(QPen(ink, 1));
    p.drawLine(l.plot.bottomLeft(), l.plot.bottomRight());
    p.drawLine(l.plot.bottomLeft(), l.plot.topLeft());
    for (double v : l.x.values) {
        const QPointF at = l.map({v, l.yLow});
        p.drawLine(at, at + QPointF(0, kTick));
        const QString s = l.xLabel(v);
        const double w = fm.horizontalAdvance(s);
        p.drawText(QRectF(at.x() - w / 2 - 1, at.y() + kTick, w + 2, line), Qt::AlignCenter, s);
    }
    for (double v : l.y.values) {
        const QPointF at = l.map({0, v});
        p.drawLine(at, at - QPointF(kTick, 0));
        p.drawText(QRectF(0, at.y() - line / 2, at.x() - kTick - 2, line),
                   Qt::AlignRight | Qt::AlignVCenter, l.yLabel(v));
    }

    // Axis titles: below, and up the left side.
    p.setFont(titleFont());
    const QString xTitle = QStringLiteral("Sets, in the order of the record file");
    p.drawText(QRectF(l.plot.left(), height() - std::round(line * 0.75) - bold.height(),
                      l.plot.width(), bold.height()),
               Qt::AlignCenter, xTitle);
    p.save();
    p.translate(std::round(line * 0.75), l.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-l.plot.height() / 2, 0, l.plot.height(), bold.height()), Qt::AlignCenter,
               QStringLiteral("Hits above chance"));
    p.restore();

    // The legend, centred above the plot.
    p.setFont(font());
    const double sw = line * 0.8, space = line * 0.4;
    const double bandW = fm.horizontalAdvance(bandName()), lineW = fm.horizontalAdvance(lineName());
    double x = l.plot.center().x() - (sw + space + bandW + 2 * line + sw + space + lineW) / 2;
    const double y = std::round(line * 0.75);
    p.setPen(QPen(kBandEdge, 1));
    p.setBrush(kBandFill);
    p.drawRect(QRectF(x, y + (line - sw) / 2, sw, sw));
    x += sw + space;
    p.setPen(ink);
    p.drawText(QRectF(x, y, bandW + 1, line), Qt::AlignLeft | Qt::AlignVCenter, bandName());
    x += bandW + 2 * line;
    p.setPen(QPen(lineColour(palette()), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y + line / 2), QPointF(x + sw, y + line / 2));
    x += sw + space;
    p.setPen(ink);
    p.drawText(QRectF(x, y, lineW + 1, line), Qt::AlignLeft | Qt::AlignVCenter, lineName());

    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace esp
