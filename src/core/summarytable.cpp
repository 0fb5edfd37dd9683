// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/summarytable.h"

#include "display/layouts.h"
#include "domain/recordwords.h"

#include <QCoreApplication>
#include <algorithm>

namespace esp {

namespace {

// A mark of a match is a "+" on screen; a screen reader would say "plus".
QString said(const QString& text) {
    // Blanks and line breaks are folded before the comparison, so a mark printed with padding is
    // still recognised.
    const QString t = text.simplified();
    return t == markWord(true) ? QCoreApplication::translate("esp::ScreenReader", "match") : t;
}

} // namespace

QString headingText(const Control& heading) {
    return heading.caption.simplified();
}

SummaryTable::SummaryTable(QStringList headings, std::vector<double> columnEnds)
    : headings_(std::move(headings)), ends_(std::move(columnEnds)) {
    // The row being filled has a cell for each heading from the start, since add() writes by
    // index.
    row_.resize(headings_.size());
}

int SummaryTable::columnAt(double x) const {
    // An end belongs to the next column: with ends 100 and 200, x = 100 gives column 1 and x = 250
    // column 2. The cap keeps x within the headings.
    const auto it = std::upper_bound(ends_.begin(), ends_.end(), x);
    return std::min<int>(int(it - ends_.begin()), int(headings_.size()) - 1);
}

void SummaryTable::add(double x, const QString& text) {
    const QString t = said(text);
    // Without headings columnAt() would return -1, so this test comes before the indexing.
    if (t.isEmpty() || headings_.isEmpty()) return;
    QString& cell = row_[columnAt(x)];
    cell = cell.isEmpty() ? t : cell + QLatin1Char(' ') + t;
}

void SummaryTable::endRow() {
    rows_.push_back(row_);
    row_ = QStringList();
    row_.resize(headings_.size());
}

AccessTable SummaryTable::finish(const ScoreWindow& w) const {
    AccessTable t;
    t.name = w.stage.caption;
    t.rect = w.Shape2.rect | w.Shape1.rect;
    t.columns = headings_;
    t.rows = rows_;
    const std::pair<const Control*, const std::array<Control, 5>*> foot[] = {
        {&w.Label6, &w.Totals}, {&w.Label5, &w.Chance}, {&w.Label12, &w.Odds}};
    for (const auto& [caption, boxes] : foot) {
        if (!caption->visible) continue;
        // A scratch table places the boxes by the same column ends, leaving this table's own rows
        // untouched.
        SummaryTable row(headings_, ends_);
        row.row_[0] = caption->caption.simplified();
        for (const Control& box : *boxes)
            if (box.visible) row.add(box.rect.left() + 1, box.caption);
        t.rows.push_back(row.row_);
    }
    return t;
}

QString SummaryTable::footSaid(const AccessTable& t) const {
    QStringList rows;
    // finish() appends the foot after the printed rows, so the foot starts at rows_.size(); t must
    // come from this table with no endRow() since.
    for (size_t r = rows_.size(); r < t.rows.size(); ++r) {
        const QStringList& row = t.rows[r];
        QStringList cells;
        for (qsizetype c = 1; c < row.size() && c < t.columns.size(); ++c)
            if (!row[c].isEmpty())
                cells << QCoreApplication::translate("esp::ScreenReader", "%1 %2")
                             .arg(t.columns[c], row[c]);
        // A foot row with no filled cell past its caption is left out.
        if (!cells.isEmpty())
            rows << row.value(0) + QLatin1Char(' ') + cells.join(QStringLiteral(", "));
    }
    return rows.join(QStringLiteral(". "));
}

} // namespace esp
