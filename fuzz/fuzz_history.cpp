// SPDX-License-Identifier: GPL-3.0-or-later
// Any record file content reads without a crash: damaged lines are counted,
// never fatal, and what is counted stays consistent.
#include "results/history.h"
#include "results/statistics.h"

#include <QByteArrayView>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const esp::History h =
        esp::parseRecordText(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)),
                             QStringLiteral("ESP_USER"));
    if (h.badLines < 0 || h.itemLines < 0 || h.sets < 0) std::abort();
    for (const esp::ChanceRow& r : h.rows) {
        if (r.hits < 0 || r.hits > r.items || r.range < 1) std::abort();
        if (!std::isfinite(r.expected())) std::abort();
    }
    (void)esp::badLinesText(h);
    (void)esp::bestSetWarning(h);
    return 0;
}
