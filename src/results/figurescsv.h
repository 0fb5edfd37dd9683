// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// esp --report: the figures of one or more record files as CSV on stdout,
// one row per participant, test, range, category, plan, mode and cover, and
// pooled rows (participant "(pooled)", a name no participant can have) when
// there is more than one participant or file. The plan a row's sets were
// played under (see results/plan.h) and their mode are read from the sealed
// log beside each record file; the plan is empty for sets outside one. The
// cover column keeps the practice sets, played with the cover off, apart
// from the covered ones. A file named twice counts once, with a note.
// Beside the figures they come from: how p and the bias p were had,
// Stouffer's Z weighted by the root of each participant's items with its p
// (pooled rows), the Bayes factor above chance under the small-effect prior,
// and for a plan's rows whether the row is its primary outcome ("primary",
// "secondary") and its rule's prior.
#include "results/figurerow.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace esp {

// The participant of the pooled rows.
inline constexpr const char* kPooledName = "(pooled)";

struct FiguresReport {
    QString out; // the CSV, lines ended CR LF
    QString err; // files that could not be read, lines left out
    int exitCode = 0;
};
FiguresReport runFiguresReport(const QStringList& files);
// The rows the report gives of these histories: each participant's (the
// rows of one user name, in any spelling, joined), then, when there is more
// than one participant or history, the pooled rows. The History window's
// participants are these rows too, so the two agree row for row.
struct History;
std::vector<FigureRow> reportRows(const std::vector<const History*>& histories);

// The CSV of the rows, header first.
QString figuresCsv(const std::vector<FigureRow>& rows);

} // namespace esp
