// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// esp --report: the figures of one or more record files as CSV on stdout,
// one row per participant, test, range and category, and pooled rows
// (participant "all") when there is more than one participant or file. The
// last column names the plan a row's sets were played under (see
// results/plan.h), read from the sealed log beside each record file; it is
// empty for sets outside a plan.
#include "results/figurerow.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace esp {

struct FiguresReport {
    QString out; // the CSV, lines ended CR LF
    QString err; // files that could not be read, lines left out
    int exitCode = 0;
};
FiguresReport runFiguresReport(const QStringList& files);

// The CSV of the rows, header first.
QString figuresCsv(const std::vector<FigureRow>& rows);

} // namespace esp
