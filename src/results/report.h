// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's text report: one fixed-pitch report per summary shown.
#include <QString>
#include <QStringList>
namespace esp {
struct ChanceTexts;
struct SetResults;
// The report of the current set; `foot` holds the totals and chance texts
// the summary window shows.
QStringList reportLines(const SetResults& set, const ChanceTexts& foot);
// Appends the report to the user's report in `folder`, whole or not at all;
// returns false (with the path in `failedPath` and the reason in `reason`)
// when the file could not be written.
bool WriteReport(const SetResults& set, const ChanceTexts& foot, const QString& folder,
                 QString* failedPath, QString* reason = nullptr);
} // namespace esp
