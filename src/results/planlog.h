// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan's progress and its sets, as the sealed log beside a record file
// tells them (read through the verifier, so that only a log that holds counts).
#include "results/figurerow.h"
#include "results/plan.h"

#include <QString>
#include <map>
#include <optional>

namespace esp {

// The last plan declared in the log file, with its progress; none when the
// log has no plan or does not verify.
std::optional<PlanProgress> lastPlanOfFile(const QString& logPath);
// The plan of each set in a record file by the line of its first item, from
// the sealed log beside it (NAME.dat, NAME.log); empty when the log is
// missing or does not verify.
// What the History window says of the user's last plan; empty when there is none.
QString planNoteText(const QString& logPath);
std::map<long, RecordSetInfo> setsOfRecordFile(const QString& recordPath);

// The sets of a record file that its sealed log seals, the two checked
// against each other: each copy's first record line and its items, of the
// sets whose every guess and target the log holds and whose record lines
// agree with it. `problem` says what did not hold (and from where on no set
// counts); empty when all did.
struct SealedSets {
    bool logFound = false; // false: no log to read (missing or empty)
    std::map<long, int> sets;
    QString problem;
};
SealedSets sealedSetsOfRecordFile(const QString& recordPath, const QString& logPath);
// The log beside a record file: NAME.log for NAME.dat.
QString logBeside(const QString& recordPath);

} // namespace esp
