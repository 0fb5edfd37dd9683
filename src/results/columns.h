// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of the tables the program writes for analysis, described for
// the people and programs that read them: the trials file (NAME-trials.csv)
// and the CSV of esp --report. Each column has its long name, meaning,
// format ("string", "integer", "number", "datetime"), unit and levels, and a
// table's description is written as a JSON sidecar in the form BIDS gives
// tabular files (NAME-trials.json beside NAME-trials.csv), in the table's
// column order.
#include <QString>
#include <QStringList>
#include <vector>

namespace esp {

struct ColumnLevel {
    QString value, meaning;
};

struct ColumnDescription {
    QString name, longName, description;
    QString format;
    QString units; // empty: none
    std::vector<ColumnLevel> levels;
    bool fromRecordFile = true; // a trials row rebuilt from a record file fills it
};

const std::vector<ColumnDescription>& trialsColumns();
const std::vector<ColumnDescription>& reportColumns();

// The sidecar of a table with these columns, in this order; a column not in
// `known` gets a description that says so. Lines end with '\n'.
QString columnsSidecar(const QStringList& columns, const std::vector<ColumnDescription>& known);
// The report's sidecar, as esp --report-columns prints it.
QString reportSidecar();

// NAME-trials.json for NAME-trials.csv.
QString trialsSidecarPath(const QString& trialsPath);
// Writes the sidecar of the trials file at `trialsPath` for the columns of
// its header line, when it has none yet; true when it is there after.
bool WriteTrialsSidecar(const QString& trialsPath, QString* error);

// The trials columns a row rebuilt from a record file leaves empty.
QStringList columnsNotInRecordFile();

} // namespace esp
