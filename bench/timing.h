// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks share: the median of their timings, and the median
// time of a piece of work run several times.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace esp::bench {

// The middle value; of an even count, the upper of the two in the middle.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median, in milliseconds, of `runs` runs of `work`.
inline double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(std::move(ms));
}

} // namespace esp::bench
