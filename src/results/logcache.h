// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program knows of each sealed log it has read, kept between reads:
// a set's start, its end and the History window ask the log's plans and
// seals, and a log is read again only as far as it changed. When the file
// only grew after the last line read (the program's own sets, or another
// copy's), only the new lines are read and checked; when it was cut or
// replaced (its size or the hash of the last line read differ) it is read
// again from its start.
#include "results/planlog.h"
#include "results/verifier.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace esp {

struct KnownLog {
    bool empty = false;                       // no log, or an empty file
    std::optional<Verification> verification; // nullopt: it cannot be read
    // The plan or mode of each set by its first record line (only sets in a
    // plan or of another mode than clairvoyance).
    const std::map<long, RecordSetInfo>* sets = nullptr;
};

// Brings what is known of the log at `path` up to the file's state and hands
// it to `use`, under a lock (any thread may ask).
// `progress`, when given, is told the bytes read now and then; when it
// says to stop, `use` is not called (what was read is kept for the next time).
void withKnownLog(const QString& path, const std::function<void(const KnownLog&)>& use,
                  const LogProgress& progress = {});

// The log's verification as known after bringing it up to the file's
// state; nullopt when it cannot be read or is empty.
std::optional<Verification> knownVerification(const QString& path,
                                              const LogProgress& progress = {});

// How many bytes of the file the last reading read, and how many times it
// was read from its start (for tests and benchmarks).
struct KnownLogReads {
    qint64 readTo = 0;
    int wholeReads = 0;
};
KnownLogReads knownLogReads(const QString& path);

} // namespace esp
