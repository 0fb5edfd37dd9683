// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tidy trials file (NAME-trials.csv): RFC 4180, one header line, one row
// per guess of a live pass, plain columns with one meaning each, integers
// only, an empty cell where a value does not apply.
#include <QString>
#include <QStringList>
#include <optional>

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

// The rows a record file's content gives (no response times there). nullopt
// when a line is not a record line; `badLine` names it (1-based).
std::optional<QStringList> trialRowsFromRecord(const QByteArray& content, int* badLine);

} // namespace esp
