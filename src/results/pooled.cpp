// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/pooled.h"

#include "results/history.h"

#include <algorithm>

#include <QFileInfo>
#include <cmath>

namespace esp {

Participant readParticipant(const QString& path) {
    return *readParticipant(path, {});
}

std::optional<Participant> readParticipant(const QString& path, const ReadProgress& progress) {
    std::optional<History> h = readRecordFile(path, QString(), progress);
    if (!h) return std::nullopt;
    return Participant{QFileInfo(path).completeBaseName(), path, std::move(*h)};
}

double PooledRow::stoufferZ() const {
    return participants > 0 ? zSum / std::sqrt(double(participants)) : 0.0;
}

double PooledRow::stoufferP() const {
    return std::erfc(std::fabs(stoufferZ()) / std::sqrt(2.0));
}

double PooledRow::weightedZ() const {
    return items > 0 ? weightedZSum / std::sqrt(double(items)) : 0.0;
}

double PooledRow::weightedP() const {
    return std::erfc(std::fabs(weightedZ()) / std::sqrt(2.0));
}

std::vector<PooledRow> poolParticipants(const std::vector<Participant>& participants) {
    std::vector<PooledRow> pooled;
    for (const Participant& person : participants) {
        for (const ChanceRow& row : person.history.rows) {
            if (row.items <= 0 || row.range < 2) continue;
            auto it = std::find_if(pooled.begin(), pooled.end(), [&](const PooledRow& p) {
                return p.testType == row.testType && p.cover == row.cover &&
                       p.category == row.category && p.range == row.range;
            });
            if (it == pooled.end()) {
                pooled.push_back(
                    {row.testType, row.cover, row.category, row.range, 0, 0, 0, 0.0, 0.0});
                it = pooled.end() - 1;
            }
            ++it->participants;
            it->items += row.items;
            it->hits += row.hits;
            it->zSum += row.z();
            it->weightedZSum += std::sqrt(double(row.items)) * row.z();
        }
    }
    return pooled;
}

} // namespace esp
