// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tidy trials file (NAME-trials.csv): RFC 4180, one header line, one row
// per guess of a live pass, plain columns with one meaning each, integers
// only, an empty cell where a value does not apply.
#include "domain/guessmode.h"
#include "results/verifier.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace esp {

struct SealState;
struct SetResults;

// The trials file in the result folder: folder + user name + "-trials.csv".
QString trialsFilePath(const QString& folder, const QString& userName);
QString trialsHeaderLine();

// The rows of the set that has just reached its summary; `seal` holds its
// live pass's id, times and ends.
QStringList trialRows(const SetResults& set, const SealState& seal);
// Appends the rows to the trials file in `folder` (with the header when the
// file is empty) in one write. On a failure, the file and why.
bool WriteTrialsFile(const SetResults& set, const SealState& seal, const QString& folder,
                     QString* failedPath, QString* reason = nullptr);

// What the sealed log beside a record file says of its sets, by the record
// line of each set's first item: its id, its start with its offset from UTC,
// its mode, and what each guess line says (response time, end, an image
// given), none of which the record file keeps.
struct LoggedSet {
    QString id, started;
    GuessMode mode = GuessMode::Clairvoyance;
    std::vector<LoggedGuess> guesses; // by item, from 1
};
using LoggedSets = std::map<long, LoggedSet>;
// The sets of the log beside the record file (NAME.log beside NAME.dat),
// checked with the record file; nullopt when there is no log there. A log
// that does not verify with the record file gives no sets, and `why` says so.
std::optional<LoggedSets> loggedSetsBeside(const QString& recordPath, QString* why);

// The rows a record file's content gives. A set the log has (`logged`) gets
// its id, start, mode and response times from it; any other has dat-N for
// its id (N: the line of its first item) and its start in the record's
// local time, with no offset from UTC, as the record does not keep the zone.
// nullopt when a line is not a record line; `badLine` names it (1-based).
std::optional<QStringList> trialRowsFromRecord(const QByteArray& content, int* badLine,
                                               const LoggedSets& logged = {});

} // namespace esp
