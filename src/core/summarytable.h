// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Set Summary's table as a screen reader reads it. The summary prints
// its rows on the window; each text printed goes, by where it stands, into
// the column whose heading stands above it, and the totals, chances and
// odds below the table become its last rows.
#include "platform/controls.h"

#include <vector>

namespace esp {

struct ScoreWindow;

class SummaryTable {
public:
    // The headings, left to right, and where each column but the last ends
    // (design pixels).
    SummaryTable(QStringList headings, std::vector<double> columnEnds);
    // A text printed at x in the row being printed; texts in one column are
    // read one after the other.
    void add(double x, const QString& text);
    void endRow();
    // The table with the window's foot (its captions and boxes that are
    // shown) as its last rows.
    AccessTable finish(const ScoreWindow& w) const;
    // The foot in words, what a screen reader is told as the summary opens:
    // "Your Totals : Letter Match 1.0, Colour Match 2.0. ..."
    QString footSaid(const AccessTable& t) const;

private:
    int columnAt(double x) const;
    QStringList headings_;
    std::vector<double> ends_;
    std::vector<QStringList> rows_;
    QStringList row_;
};

// The caption of a heading as one line: "Item #", "Letter Match".
QString headingText(const Control& heading);

} // namespace esp
