// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command-line action run in this process, and the record file and report
// read back, for the tests that play sets and then look at what they left.
#include "core/headless.h"
#include "results/history.h"
#include "results/statistics.h"

#include <QStringList>
#include <map>

namespace esp::test {

inline HeadlessResult runAction(CommandLine::Action action, const QStringList& files) {
    CommandLine cl;
    cl.action = action;
    cl.files = files;
    return runHeadless(cl);
}

// The report's rows that contain `part`, in order.
inline QStringList rowsWith(const QString& report, const QString& part) {
    QStringList out;
    for (const QString& row : report.split("\r\n", Qt::SkipEmptyParts))
        if (row.contains(part)) out << row;
    return out;
}

// A report row's field by its column name (the report's first row names them).
inline QString reportField(const QString& report, const QString& row, const QString& column) {
    const QStringList names = report.section(QStringLiteral("\r\n"), 0, 0).split(',');
    return row.split(',').value(names.indexOf(column));
}

// The letter-match items of ESP_USER's record file, summed by one field of
// their figure rows.
template <class Key>
std::map<Key, long> letterItemsBy(const QString& datPath, Key FigureRow::*field) {
    const History h = readRecordFile(datPath, "ESP_USER");
    std::map<Key, long> items;
    for (const FigureRow& row : h.figureRows)
        if (row.category == LetterMatch) items[row.*field] += row.items;
    return items;
}

} // namespace esp::test
