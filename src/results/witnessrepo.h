// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a log is kept in a witness repository. Each participant has a branch
// of their own (refs/heads/NAME). Each commit on it publishes the log's
// lines written since the commit before it: its tree holds one file,
// part.log, with those bytes, and its message ends with "Log-End: N", the
// log's length in bytes up to that point. The log as published by a commit
// is the part.log of every commit from the first one to it, in order, so a
// commit costs what it adds and never the whole log again.
#include <QByteArray>
#include <QString>
#include <optional>

namespace esp {

inline constexpr const char* kWitnessPartFile = "part.log";
// The folder of the local repository, in the result folder.
inline constexpr const char* kWitnessRepoFolder = "witness.git";

QString witnessBranch(const QString& participant); // "refs/heads/NAME"

// The commit message of a part: what it adds, the seal of its last line and
// the trailer the next commit starts from.
QByteArray witnessMessage(const QString& logName, qint64 from, qint64 to,
                          const QByteArray& lastSeal);
// The "Log-End: N" trailer of a message; nullopt when it has none.
std::optional<qint64> witnessLogEnd(const QByteArray& message);

} // namespace esp
