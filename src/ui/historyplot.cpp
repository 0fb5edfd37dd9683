// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/historyplot.h"

#include "platform/onscreen.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace esp {

namespace {

// Handed to plotModel by setSeries whatever the widget's width, so a resize needs a new Layout but
// not a new model.
constexpr int kBuckets = 600;
// layout() also leaves this much room between the axes and their labels, so marks and labels move
// together when it changes.
constexpr int kTick = 5; // tick marks, in device-independent pixels

// The data's own colours; everything else comes from the palette. The
// lines' hues stay apart for the common kinds of colour blindness, the first
// is the one participant's line.
const QColor kLines[] = {QColor(0x5f, 0x9e, 0x2a), QColor(0xd5, 0x5e, 0x00),
                         QColor(0x00, 0x72, 0xb2), QColor(0xcc, 0x79, 0xa7),
                         QColor(0x7b, 0x32, 0x94)};
// Taken from the array, so that a hue added to kLines shifts the wrap in lineColour and the first
// dashed line in lineStyle together.
constexpr int kPaletteSize = int(std::size(kLines));
// Partly transparent: the grid is painted before the band and stays visible through it.
const QColor kBandFill(180, 200, 230, 140);
const QColor kBandEdge(150, 175, 215);

QColor faint(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

} // namespace

// setSeries turns the data into model_; each paint then works out a fresh Layout from that model,
// the font and the widget's size. tickLabels, plotArea and legendRects work out the same Layout
// again, so no geometry is stored that could go stale after a resize.
HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Running total of hits above chance"));
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle before
    // anything else, or old pixels would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
}

// A line's hue is kept but lifted on a dark background.
QColor HistoryPlot::lineColour(int line, const QPalette& pal) {
    const QColor c = kLines[std::max(line, 0) % kPaletteSize];
    return pal.color(QPalette::Base).lightness() < 128 ? c.lighter(150) : c;
}

Qt::PenStyle HistoryPlot::lineStyle(int line) {
    return line < kPaletteSize ? Qt::SolidLine : Qt::DashLine;
}

int HistoryPlot::paletteSize() {
    return kPaletteSize;
}

QString HistoryPlot::lineName() {
    return tr("Your hits minus chance");
}
// The 95 here is only text: the band's real width comes from kBandZ in setSeries, so the two have
// to change together.
QString HistoryPlot::bandName() {
    return tr("%1 of chance results").arg(onscreen::percent(95, 0));
}

QString HistoryPlot::widestBandName() {
    return tr("%1 of chance results, the widest participant's").arg(onscreen::percent(95, 0));
}

// NamedSeries holds a pointer, so s must stay alive at least until the call has built the model.
void HistoryPlot::setSeries(const DeviationSeries& s) {
    setSeries(std::vector<NamedSeries>{{lineName(), &s}});
}

void HistoryPlot::setSeries(const std::vector<NamedSeries>& series) {
    model_ = plotModel(series, kBuckets, kBandZ);
    // With fewer than two lines the tooltip is cleared, so that the text of an earlier plot of
    // several participants does not linger.
    setToolTip(model_.lines.size() < 2
                   ? QString()
                   : tr("A line for each participant: their running total of hits above chance, "
                        "set by set in their own record file's order. The shaded band is at "
                        "each set the widest of the participants' own %1 bands of chance, so a "
                        "line outside it is outside its own band too.")
                         .arg(onscreen::percent(95, 0)));
    update();
}

QStringList HistoryPlot::legend() const {
    // The band has to come first: layout() treats the first entry as the band, and drawLegend
    // takes entry i to be line i - 1.
    QStringList entries{model_.lines.size() > 1 ? widestBandName() : bandName()};
    for (const PlotLine& line : model_.lines)
        entries << line.name;
    return entries;
}

QFont HistoryPlot::titleFont() const {
    QFont f = font();
    f.setBold(true);
    return f;
}

QString HistoryPlot::Layout::xLabel(double v) const {
    return QLocale().toString(qlonglong(v));
}

// With a step of 2, -1e-16 is below 1 and prints as 0, while -2 keeps its sign.
QString HistoryPlot::Layout::yLabel(double v) const {
    // Rounding can leave -0 behind; it reads as 0.
    return QLocale().toString(std::abs(v) < y.step / 2 ? 0.0 : v, 'f', y.decimals);
}

// Widget y grows downwards, hence the minus. With yLow -10, yHigh 30, a plot bottom of 300 and a
// height of 200, a value of 10 lands at 300 - 20 / 40 * 200 = 200. xLast is at least 1, so the
// first division never meets zero.
QPointF HistoryPlot::Layout::map(QPointF d) const {
    return {plot.left() + d.x() / xLast * plot.width(),
            plot.bottom() - (d.y() - yLow) / (yHigh - yLow) * plot.height()};
}

// The order matters. The legend's row count fixes the plot's top, the height left over goes into
// choosing the y ticks, the widest y label fixes the left edge, and only then is the width for the
// x ticks known.
HistoryPlot::Layout HistoryPlot::layout() const {
    const QFontMetricsF fm(font()), bold(titleFont());
    // paintEvent works out the same rounded margin for the axis titles; the two have to stay
    // equal.
    const double line = fm.height(), margin = std::round(line * 0.75);
    Layout l;
    l.xLast = std::max(1.0, model_.last);

    // The legend's entries flow into as many rows as the width needs.
    const double sw = line * 0.8, space = line * 0.4, gap = 2 * line;
    const double room = std::max(line, width() - 2 * margin);
    // With a line height of 16 and a room of 776, a name may take min(756.8, 224) = 224 pixels; it
    // is never held below four line heights.
    const double most = std::max(line * 4, std::min(room - sw - space, line * 14));
    std::vector<std::vector<double>> rows(1); // entry widths, row by row
    double rowWidth = 0;
    for (const QString& entry : legend()) {
        // Names are cut short; the band's name only where nothing else fits.
        const bool band = l.legendText.isEmpty();
        const QString text = fm.elidedText(entry, Qt::ElideRight, band ? room - sw - space : most);
        // drawLegend repeats this rule for the swatch; if they differed, the text would start away
        // from its measured place.
        const double swatch = band || model_.lines.size() < 2 ? sw : 2 * sw;
        l.legendText << text;
        const double w = swatch + space + fm.horizontalAdvance(text);
        // With a room of 300 and a gap of 32, widths 120 and 100 share a row (252), and 90 more
        // would make 374, so it wraps. An empty row takes an entry of any width, so no blank row
        // is left behind.
        if (!rows.back().empty() && rowWidth + gap + w > room) {
            rows.emplace_back();
            rowWidth = 0;
        }
        rowWidth += (rows.back().empty() ? 0 : gap) + w;
        rows.back().push_back(w);
    }

    // Top to bottom: legend, plot, tick labels, axis title.
    const double top = margin + double(rows.size()) * line + margin;
    const double bottom = height() - margin - bold.height() - line * 0.4 - line - kTick;
    // At least half a hit at each end, so a flat line still gets a range of 1. From -4 to 36 the
    // pad is 2, and ticks are asked for over -6 to 38.
    const double pad = std::max(0.5, (model_.high - model_.low) * 0.05);
    l.y = valueTicks(model_.low - pad, model_.high + pad, bottom - top, line * 2.5);
    // The axis ends on the outer ticks, not on the padded range, so both edges carry a label.
    // front() and back() need at least one tick.
    l.yLow = l.y.values.front();
    l.yHigh = l.y.values.back();

    // Left to right: axis title, tick labels, plot; the last x label may
    // reach half its width past the plot.
    double yWidest = 0;
    for (double v : l.y.values)
        yWidest = std::max(yWidest, fm.horizontalAdvance(l.yLabel(v)));
    const double left = margin + bold.height() + line * 0.4 + yWidest + kTick + 2;
    const double right = width() - margin - fm.horizontalAdvance(l.xLabel(l.xLast)) / 2;
    // However small the widget, the plot keeps a pixel each way, so its width and height stay
    // positive.
    l.plot =
        QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));

    l.x = wholeTicks(long(l.xLast), l.plot.width(), fm.horizontalAdvance(QStringLiteral("00")),
                     [&](double v) { return fm.horizontalAdvance(l.xLabel(v)); });

    // Each row centred above the plot, kept inside the widget.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Starts a gap short because the loop adds one for each entry: widths 100 and 80 with a
        // gap of 32 give -32 + 132 + 112 = 212.
        double total = -gap;
        for (double w : rows[r])
            total += gap + w;
        double x = l.plot.center().x() - total / 2;
        // The left margin is applied last, so a row too wide for the widget starts at the margin
        // and not off the left edge.
        x = std::max(margin, std::min(x, width() - margin - total));
        for (double w : rows[r]) {
            l.legend.emplace_back(x, margin + double(r) * line, w, line);
            x += w + gap;
        }
    }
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

    // Confines the band and the lines to the plot. The clip has to be lifted again before the
    // axes, whose marks and labels lie outside it.
    p.save();
    p.setClipRect(l.plot);
    QPolygonF band;
    for (const QPointF& b : model_.band)
        band << l.map(b);
    // The model holds only the upper edge. The lower one is its mirror image, walked backwards so
    // that the outline does not cross itself: (1, 2), (4, 4), then (4, -4), (1, -2).
    for (auto it = model_.band.rbegin(); it != model_.band.rend(); ++it)
        band << l.map({it->x(), -it->y()});
    p.setPen(QPen(kBandEdge, 1));
    p.setBrush(kBandFill);
    p.drawPolygon(band);
    p.setPen(QPen(faint(ink, 110), 1, Qt::DashLine));
    p.drawLine(l.map({0, 0}), l.map({l.xLast, 0}));
    // The first participant's line last, on top.
    p.setBrush(Qt::NoBrush);
    // The index is signed so that the countdown can pass zero and end.
    for (int i = int(model_.lines.size()) - 1; i >= 0; --i) {
        QPolygonF dev;
        for (const QPointF& d : model_.lines[i].points.line)
            dev << l.map(d);
        p.setPen(QPen(lineColour(i, palette()), 2, lineStyle(i), Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(dev);
    }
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
    const QString xTitle = tr("Sets, in the order of the record file");
    p.drawText(QRectF(l.plot.left(), height() - std::round(line * 0.75) - bold.height(),
                      l.plot.width(), bold.height()),
               Qt::AlignCenter, xTitle);
    p.save();
    // After the turn, x runs up the widget and y to the right, so the title's rectangle is as wide
    // as the plot is high and centred on the origin.
    p.translate(std::round(line * 0.75), l.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-l.plot.height() / 2, 0, l.plot.height(), bold.height()), Qt::AlignCenter,
               tr("Hits above chance"));
    p.restore();

    drawLegend(p, l);

    p.setPen(palette().color(QPalette::Mid));
    // drawLegend leaves the band's fill as the brush; without this the frame would tint the whole
    // widget.
    p.setBrush(Qt::NoBrush);
    // The half pixel puts the one-pixel pen on whole pixels inside the edge.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void HistoryPlot::drawLegend(QPainter& p, const Layout& l) const {
    // The painter still has the bold title font here, while layout() measured the entries in the
    // plain one.
    p.setFont(font());
    const QColor ink = palette().color(QPalette::Text);
    const double line = QFontMetricsF(font()).height(), sw = line * 0.8, space = line * 0.4;
    for (std::size_t i = 0; i < l.legend.size(); ++i) {
        const QRectF at = l.legend[i];
        const double mid = at.top() + line / 2;
        double x = at.left();
        if (i == 0) {
            p.setPen(QPen(kBandEdge, 1));
            p.setBrush(kBandFill);
            p.drawRect(QRectF(x, at.top() + (line - sw) / 2, sw, sw));
            x += sw;
        } else {
            const int n = int(i) - 1;
            const double swatch = model_.lines.size() < 2 ? sw : 2 * sw;
            p.setPen(QPen(lineColour(n, palette()), 2, lineStyle(n), Qt::RoundCap));
            p.drawLine(QPointF(x, mid), QPointF(x + swatch, mid));
            x += swatch;
        }
        x += space;
        p.setPen(ink);
        p.drawText(QRectF(x, at.top(), at.right() - x + 1, line), Qt::AlignLeft | Qt::AlignVCenter,
                   l.legendText[int(i)]);
    }
}

} // namespace esp
