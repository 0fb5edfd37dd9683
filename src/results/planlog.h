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
// The same as it will stand once the next set begins (Verification::
// plansForNextSet): what a set about to start is held to.
std::optional<PlanProgress> lastPlanForNextSet(const QString& logPath);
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
// What the sealed log says of the sets that did not end in their summary
// window: how many were left in their live pass (by Exit Set or by closing
// the program; they are in no record file) and how many had their review
// pass left without the summary (written all the same). Empty when there
// were none, or the log is missing or does not verify.
QString unfinishedSetsText(const QString& logPath);

} // namespace esp
