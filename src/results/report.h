#pragma once
// The user's text report: one fixed-pitch report per summary shown.
#include <QString>
#include <QStringList>
namespace esp {
struct Program;
// The report of the current set; the totals and chance texts are those the
// summary window shows.
QStringList reportLines(Program& p);
// Appends the report, whole or not at all; returns false (with the path in
// `failedPath` and the reason in `reason`) when the file could not be written.
bool WriteReport(Program& p, QString* failedPath, QString* reason = nullptr);
} // namespace esp
