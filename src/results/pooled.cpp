// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/pooled.h"

#include "results/history.h"

#include <QFileInfo>

namespace esp {

// Loads a record file into a Participant named after it; the one-argument form passes an empty
// progress, so it expects a value where the other may return nullopt.
Participant readParticipant(const QString& path) {
    return *readParticipant(path, {});
}

std::optional<Participant> readParticipant(const QString& path, const ReadProgress& progress) {
    std::optional<History> h = readRecordFile(path, QString(), progress);
    if (!h) return std::nullopt;
    return Participant{QFileInfo(path).completeBaseName(), path, std::move(*h)};
}

} // namespace esp
