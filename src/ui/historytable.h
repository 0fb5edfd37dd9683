// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History window's table of rows against chance, by test, guess and
// chance: the totals of the record file and those of the chance control.
#include "results/history.h"

#include <QString>

class QTableWidget;
class QWidget;

namespace esp {

// The table, empty, with its headings; `name` is its object name.
QTableWidget* makeHistoryTable(QWidget* parent, const QString& name);
// Fills it with the history's rows, tall enough for a dozen of them.
void fillHistoryTable(QTableWidget* t, const History& h);
// A category as the window heads it: "Letter", "Colour".
QString categoryHeading(int category);

} // namespace esp
