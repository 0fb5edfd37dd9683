// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A history of letter sets to plot, and a check that tick labels stand
// clear of each other, for the plot's tests.
#include "domain/state.h"
#include "results/statistics.h"

#include <QString>
#include <functional>
#include <vector>

namespace esp::test {

using Values = std::vector<double>;

// Adjacent labels, centred on their ticks, stand `gap` apart at least.
bool labelsClear(const Values& v, long last, double pixels, double gap,
                 const std::function<double(double)>& width) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        const double apart = (v[i] - v[i - 1]) * pixels / double(last);
        if (apart + 1e-9 < (width(v[i]) + width(v[i - 1])) / 2 + gap) return false;
    }
    return true;
}

// A history of `sets` letter sets of `items` items, every third item a hit.
DeviationSeries letterSeries(int sets, int items) {
    HistoryBuilder b;
    int n = 0;
    for (int s = 0; s < sets; ++s) {
        b.beginSet(QStringLiteral("set %1").arg(s + 1));
        for (int i = 0; i < items; ++i) {
            ScoredItem item;
            item.testType = LETTERS;
            item.range[LetterMatch] = 5;
            item.hit[LetterMatch] = (n++ % 3) == 0;
            b.addItem(item);
        }
    }
    return b.finish().series[LetterMatch];
}

} // namespace esp::test
