// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/plotaxes.h"

#include <algorithm>
#include <cmath>

namespace esp {

// Chooses axis ticks and thins long deviation series to the points worth drawing. Both tick
// builders start from a step and enlarge it through niceStep until the labels or the number of
// steps fit the axis. plotModel runs plotPoints on each series, then merges the extents and bands,
// using bandAt to read a band between its own points.
double niceStep(double least) {
    // Zero, negative, NaN and infinite requests all get step 1, as the logarithm below needs a
    // finite positive value.
    if (!(least > 0) || !std::isfinite(least)) return 1;
    double unit = std::pow(10.0, std::floor(std::log10(least)));
    // For 30 the unit is 10 and 50 is the first fit; for 70 none of 10, 20, 50 reaches it, so the
    // unit grows and 100 is returned.
    for (;;) {
        for (double m : {1.0, 2.0, 5.0})
            if (m * unit >= least * (1 - 1e-9)) return m * unit;
        unit *= 10;
    }
}

namespace {

int decimalsFor(double step) {
    // A step of 0.05 gives 1.3, rounded up to 2 decimals; the small subtraction keeps 0.1 at 1
    // decimal despite rounding error.
    return step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
}

// Multiples of `step` from `from` to `to`, both multiples themselves; built
// from whole counts so that no rounding creeps in.
std::vector<double> multiples(double from, double to, double step) {
    std::vector<double> v;
    const long first = std::lround(from / step), last = std::lround(to / step);
    for (long k = first; k <= last; ++k)
        v.push_back(double(k) * step);
    return v;
}

} // namespace

Ticks wholeTicks(long last, double pixels, double gap,
                 const std::function<double(double)>& labelWidth) {
    // Keeps the divisions by `last` below from dividing by zero on an empty axis.
    last = std::max(last, 1L);
    Ticks t;
    // The factor 1.5 moves to the next nice step: 1, 2, 5, 10 and so on.
    for (double step = 1;; step = niceStep(step * 1.5)) {
        t.step = step;
        t.values = multiples(0, std::floor(double(last) / step) * step, step);
        double widest = 0;
        for (double v : t.values)
            widest = std::max(widest, labelWidth(v));
        // With 100 sets on 400 pixels, labels 30 wide and a gap of 10, step 5 gives 20 pixels and
        // fails, while step 10 gives the 40 needed.
        if (pixels * step / double(last) >= widest + gap) break;
        if (step >= double(last)) { // no step fits: the origin alone
            t.values.resize(1);
            break;
        }
    }
    return t;
}

Ticks valueTicks(double low, double high, double pixels, double spacing) {
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    const double most = std::max(1.0, std::floor(pixels / std::max(spacing, 1.0)));
    Ticks t;
    t.step = niceStep((high - low) / most);
    // Enclosing the range can add a step at either end; widen until it fits.
    for (;;) {
        // The tolerance keeps an end that already lies on a tick from gaining a step through
        // rounding. For -1 to 9 with room for 5 steps, step 2 needs 6 (-2 to 10), so step 5 is
        // taken, from -5 to 10.
        const double from = std::floor(low / t.step + 1e-9) * t.step;
        const double to = std::ceil(high / t.step - 1e-9) * t.step;
        // A range such as -3 to 12 spans two steps even when the step is far larger than the
        // range, so with room for one only the second test ends the loop.
        if ((to - from) / t.step <= most || t.step > (high - low) * 1e6) {
            t.values = multiples(from, to, t.step);
            break;
        }
        t.step = niceStep(t.step * 1.5);
    }
    t.decimals = decimalsFor(t.step);
    return t;
}

PlotPoints plotPoints(const DeviationSeries& s, int buckets, double z) {
    PlotPoints out;
    const std::size_t n = std::min({s.deviation.size(), s.variance.size(), s.at.size()});
    out.line.emplace_back(0, 0);
    out.band.emplace_back(0, 0);
    if (n == 0) return out;
    // Rounded up so the bucket count stays within `buckets`: 1000 items in 300 buckets gives 4
    // items each, 250 buckets.
    const std::size_t bucket = std::max<std::size_t>(
        1, (n + std::size_t(std::max(buckets, 1)) - 1) / std::size_t(buckets));
    for (std::size_t start = 0; start < n; start += bucket) {
        const std::size_t end = std::min(n, start + bucket);
        const auto first = s.deviation.begin();
        const auto [lo, hi] = std::minmax_element(first + start, first + end);
        auto add = [&](auto it) { out.line.emplace_back(s.at[it - first], *it); };
        add(std::min(lo, hi));
        // Both iterators are the same only in a bucket of one item, which would otherwise be drawn
        // twice.
        if (lo != hi) add(std::max(lo, hi));
        const double band = z * std::sqrt(double(s.variance[end - 1]));
        out.band.emplace_back(s.at[end - 1], band);
        out.low = std::min({out.low, double(*lo), -band});
        out.high = std::max({out.high, double(*hi), band});
    }
    // The subtraction absorbs rounding noise: 3.00001 ends the axis at 3, not 4.
    out.last = std::ceil(double(s.at[n - 1]) - 1e-4);
    return out;
}

namespace {

// The band's edge at x, straight between its points; none past its end.
double bandAt(const std::vector<QPointF>& band, double x) {
    const auto after = std::lower_bound(band.begin(), band.end(), x,
                                        [](const QPointF& p, double v) { return p.x() < v; });
    // The -1 loses to the caller's starting value of 0, so a line that has ended does not affect
    // the widest band.
    if (after == band.end()) return -1;
    if (after == band.begin() || after->x() == x) return after->y();
    const QPointF a = *(after - 1), b = *after;
    // Between (2, 4) and (4, 8), x = 3 gives 6.
    return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
}

} // namespace

PlotModel plotModel(const std::vector<NamedSeries>& series, int buckets, double z) {
    PlotModel m;
    for (const NamedSeries& s : series) {
        if (!s.series) continue;
        m.lines.push_back({s.name, plotPoints(*s.series, buckets, z)});
        const PlotPoints& pts = m.lines.back().points;
        m.low = std::min(m.low, pts.low);
        m.high = std::max(m.high, pts.high);
        m.last = std::max(m.last, pts.last);
    }
    if (m.lines.size() == 1) {
        m.band = m.lines.front().points.band;
        return m;
    }
    // Every line's band points, each lifted to the widest band there.
    std::vector<double> xs;
    for (const PlotLine& l : m.lines)
        for (const QPointF& b : l.points.band)
            xs.push_back(b.x());
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    for (double x : xs) {
        double widest = 0;
        for (const PlotLine& l : m.lines)
            widest = std::max(widest, bandAt(l.points.band, x));
        m.band.emplace_back(x, widest);
    }
    // Reached only when no series was given, since each line's band has at least the origin.
    if (m.band.empty()) m.band.emplace_back(0, 0);
    return m;
}

} // namespace esp
