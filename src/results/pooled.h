// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Several participants' histories side by side and pooled: per test type,
// category and chance, the hits and items added (with the exact binomial p
// of the sum) and Stouffer's Z over the participants' own z.
#include "results/history.h"
#include "results/statistics.h"

#include <QString>
#include <optional>
#include <vector>

namespace esp {

struct Participant {
    QString name; // the record file's name without ".dat"
    QString path;
    History history;
};

// Reads a record file as one participant's (any user name in it counts).
Participant readParticipant(const QString& path);
// The same, in pieces with their progress; nullopt when `progress` stops it.
std::optional<Participant> readParticipant(const QString& path, const ReadProgress& progress);

struct PooledRow {
    std::int16_t testType = 0;
    Cover cover = Cover::Covered; // practice sets pool only with practice sets
    int category = 0;
    int range = 0;
    int participants = 0;
    long items = 0;
    long hits = 0;
    double zSum = 0;         // of the participants' z
    double weightedZSum = 0; // of the participants' z, each times the root of their items
    double chance() const { return 1.0 / range; }
    double pValue() const { return binomialTwoTailed(hits, items, chance()); }
    // Stouffer's Z: the participants' z added, over the root of their number.
    double stoufferZ() const;
    double stoufferP() const; // two-tailed, normal
    // Stouffer's Z weighted by the root of each participant's items: a
    // participant of 20 items counts as much as 20 items, not as much as one
    // of 2,000. With one chance for all it is the z of the hits added.
    double weightedZ() const;
    double weightedP() const;
};

// One row per test type, category and chance that any participant has, in
// the order the histories give them.
std::vector<PooledRow> poolParticipants(const std::vector<Participant>& participants);

} // namespace esp
