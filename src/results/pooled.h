// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A participant of the History window: a record file read as one person's
// history. Their rows side by side and pooled are the report's
// (results/figurescsv.h: reportRows).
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

} // namespace esp
