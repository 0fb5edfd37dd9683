// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History plot's scales, free of widgets: which ticks the axes carry
// and which points of a long series are drawn.
#include "results/statistics.h"

#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

namespace esp {

// The band of chance holds 95 % of pure guessing: 1.96 standard deviations
// either side of zero.
inline constexpr double kBandZ = 1.96;

struct Ticks {
    double step = 1;
    int decimals = 0; // for labels: enough to tell the ticks apart
    std::vector<double> values;
};

// The smallest of 1, 2, 5 x 10^k that is at least `least`.
double niceStep(double least);

// Ticks at whole numbers over [0, last] for an axis `pixels` long, the step
// the smallest of 1, 2, 5 x 10^k at which every label, `labelWidth` wide,
// keeps `gap` clear of the next.
Ticks wholeTicks(long last, double pixels, double gap,
                 const std::function<double(double)>& labelWidth);

// Ticks covering [low, high] for an axis `pixels` long, at least `spacing`
// apart, at multiples of a 1, 2, 5 x 10^k step; the first and last enclose
// the range.
Ticks valueTicks(double low, double high, double pixels, double spacing);

// What the deviation plot draws of a series: the running deviation from the
// origin on, at most about 2 x `buckets` points, each bucket of items kept by
// its lowest and highest point in the order they came so that no excursion
// is lost; and the upper edge of the band of chance (`z` standard deviations)
// at each bucket's end, the lower edge its mirror.
struct PlotPoints {
    std::vector<QPointF> line;
    std::vector<QPointF> band;
    double low = 0, high = 0; // the values' extent, band included
    double last = 0;          // the axis of sets ends here
};
PlotPoints plotPoints(const DeviationSeries& s, int buckets, double z);

// One or more named series on one axis of sets. Each line keeps its own
// points; the band drawn is, at each point, the widest of the bands of the
// lines that reach it, so that a line outside the drawn band is outside its
// own band too. With one line the model is that line's points unchanged.
struct PlotLine {
    QString name;
    PlotPoints points;
};
struct PlotModel {
    std::vector<PlotLine> lines;
    std::vector<QPointF> band; // upper edge; the lower edge is its mirror
    double low = 0, high = 0;  // every line's extent and the band's
    double last = 0;           // the longest line ends here
};
struct NamedSeries {
    QString name;
    const DeviationSeries* series = nullptr;
};
PlotModel plotModel(const std::vector<NamedSeries>& series, int buckets, double z);

} // namespace esp
