// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/historytable.h"

#include "platform/onscreen.h"
#include "ui/historywindow.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace esp {

namespace {

// Works on its own copy; the test keeps s[0] from being touched in an empty string.
QString capitalised(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

// A row of another mode than clairvoyance, or of practice (the cover off),
// says so beside its test.
QString testCell(const ChanceRow& row) {
    QString text = testTypeTitle(row.testType);
    if (row.mode != GuessMode::Clairvoyance)
        text += QStringLiteral(", ") + guessModeTitle(row.mode);
    if (row.cover == Cover::Uncovered)
        text += QCoreApplication::translate("esp::HistoryWindow", ", practice (cover off)");
    return text;
}

} // namespace

// The table's Guess column and the window's plot choice both take their wording from here, so they
// agree.
QString categoryHeading(int category) {
    return capitalised(categoryTitle(category));
}

// The headings' order is the order of the cells in fillHistoryTable, which also counts on column 3
// being the first number and column 9 being p. A column added here has to be added there.
QTableWidget* makeHistoryTable(QWidget* parent, const QString& name) {
    const QStringList headings{HistoryWindow::tr("Test"),     HistoryWindow::tr("Guess"),
                               HistoryWindow::tr("Chance"),   HistoryWindow::tr("Sets"),
                               HistoryWindow::tr("Items"),    HistoryWindow::tr("Hits"),
                               HistoryWindow::tr("Expected"), HistoryWindow::tr("Hit rate"),
                               HistoryWindow::tr("z"),        HistoryWindow::tr("p (two-tailed)")};
    auto* t = new QTableWidget(0, int(headings.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headings);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // fillHistoryTable multiplies this row height to size the table, so rows are meant to keep it.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    return t;
}

// Can be called again on the same table, as each chance control does: setRowCount drops surplus
// rows, and setItem deletes the item it replaces.
void fillHistoryTable(QTableWidget* t, const History& h) {
    t->setRowCount(int(h.rows.size()));
    for (int r = 0; r < int(h.rows.size()); ++r) {
        const ChanceRow& row = h.rows[r];
        // Worked out once and used for both the cell and its tooltip, so the two cannot disagree.
        const double pValue = row.pValue();
        const QStringList cells{testCell(row),
                                categoryHeading(row.category),
                                HistoryWindow::tr("1 in %1").arg(onscreen::count(row.range)),
                                onscreen::count(row.sets),
                                onscreen::count(qlonglong(row.items)),
                                onscreen::count(qlonglong(row.hits)),
                                onscreen::decimal(row.expected(), 1),
                                onscreen::percent(row.hitRate() * 100.0, 1),
                                onscreen::decimal(row.z(), 2),
                                probabilityText(pValue)};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Test, guess and chance stay left-aligned; the numbers from the Sets column on line
            // up at the right.
            if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, item);
        }
        // The item exists because the loop above has just filled all ten columns of this row.
        t->item(r, 9)->setToolTip(
            HistoryWindow::tr("Chance of a result at least this far from chance, "
                              "above or below: %1 (%2)")
                .arg(probabilityText(pValue, 10), oddsText(pValue)));
    }
    // Tall enough for every row up to a dozen; beyond that it scrolls.
    const int shown = std::min(t->rowCount(), 12);
    // Header, rows and both frame edges: 5 rows give a table 5 rows high, 30 rows one of 12 that
    // scrolls.
    t->setFixedHeight(t->horizontalHeader()->sizeHint().height() +
                      shown * t->verticalHeader()->defaultSectionSize() + 2 * t->frameWidth());
}

} // namespace esp
