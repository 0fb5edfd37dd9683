// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tableaccessible.h"

#include "ui/stageaccessible.h"
#include "ui/stagewidget.h"

#include <QWindow>

namespace esp {

namespace {

// One cell of the table; row -1 is a column header.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Holds only its position and reads the table afresh at each question, so one object serves
    // its place while the contents change. The table pointer is not owned; the table's destructor
    // deletes its cells, so they do not outlive it.
    CellAccessible(TableAccessible* table, int row, int column)
        : table_(table), row_(row), column_(column) {}

    bool isValid() const override { return table_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* parent() const override { return table_; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QString text(QAccessible::Text t) const override {
        // exists() must come first, as rows[row_] is not checked against the row count. A row
        // shorter than the headings is harmless, because value() gives an empty string past its
        // end.
        if (t != QAccessible::Name || !exists()) return {};
        const AccessTable& tab = table_->table();
        return row_ < 0 ? tab.columns.value(column_) : tab.rows[row_].value(column_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!exists()) return {};
        // The table's rectangle shared out evenly: a place to point at.
        const QRect t = table_->rect();
        // One more row for the headers. Neither division can be by zero, as exists() has proved at
        // least one column. In a table 400 by 100 with 4 columns and 4 rows, a cell is 100 by 20,
        // and the one at row 1, column 2 lies 200 right and 40 down.
        const int rows = table_->rowCount() + 1, columns = table_->columnCount();
        const int w = t.width() / columns, h = t.height() / rows;
        return {t.left() + column_ * w, t.top() + (row_ + 1) * h, w, h};
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        // A cell that has dropped out of the table is still a valid object, since a client may
        // hold it; it reports itself invisible, with no text and an empty rectangle.
        s.invisible = !exists();
        s.readOnly = true;
        return s;
    }
    // The cast to the second base has to be made here, where the full type is known: that base
    // lies at another address than the first, and a void pointer carries no type to correct it.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        if (row_ < 0) return {};
        return {table_->cell(-1, column_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_; }

private:
    bool exists() const {
        // Row -1 passes the row test even with no rows, so the headers exist as soon as a table
        // with columns is shown.
        return table_->shown() && row_ < table_->rowCount() && column_ < table_->columnCount();
    }
    TableAccessible* table_;
    int row_, column_;
};

} // namespace

TableAccessible::TableAccessible(StageAccessible* stage) : stage_(stage) {}

TableAccessible::~TableAccessible() {
    // Registering gave the interfaces to Qt's accessibility cache, so they are deleted by id
    // there. It has to happen now, since each cell points back to this table.
    for (const auto& [key, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
}

const AccessTable& TableAccessible::table() const {
    return stage_->stage()->model().table;
}

bool TableAccessible::shown() const {
    // The counts, texts and rectangle all hang on this: a hidden stage or an empty table answers
    // as a table of no rows and no columns.
    return stage_->stage()->isVisible() && !table().empty();
}

// Makes a cell when it is first asked for and keeps it, so the same row and column give the same
// pointer each time, which indexOfChild() relies on. There is no upper bound on purpose of use:
// follow() also asks for cells of rows that are gone.
QAccessibleInterface* TableAccessible::cell(int row, int column) const {
    if (row < -1 || column < 0) return nullptr;
    auto& id = cells_[{row, column}];
    // A new map entry starts as 0, which stands for a cell not yet registered.
    if (!id)
        id = QAccessible::registerAccessibleInterface(
            new CellAccessible(const_cast<TableAccessible*>(this), row, column));
    return QAccessible::accessibleInterface(id);
}

bool TableAccessible::isValid() const {
    return stage_->isValid();
}

QWindow* TableAccessible::window() const {
    return stage_->window();
}

QAccessibleInterface* TableAccessible::parent() const {
    return stage_;
}

int TableAccessible::columnCount() const {
    return shown() ? int(table().columns.size()) : 0;
}

int TableAccessible::rowCount() const {
    return shown() ? int(table().rows.size()) : 0;
}

int TableAccessible::childCount() const {
    return columnCount() * (rowCount() + 1);
}

QAccessibleInterface* TableAccessible::child(int index) const {
    const int columns = columnCount();
    // With no columns childCount() is 0, so every index returns here and the division below is
    // never by zero.
    if (index < 0 || index >= childCount()) return nullptr;
    // Children run row by row from the header row. With 3 columns, index 1 is the second header
    // (row -1), and index 7 is row 7 / 3 - 1 = 1, column 1.
    return cell(index / columns - 1, index % columns);
}

int TableAccessible::indexOfChild(const QAccessibleInterface* c) const {
    // Searches only the cells the table has now, so one left over from a longer table gives -1.
    for (int i = 0; i < childCount(); ++i)
        if (child(i) == c) return i;
    return -1;
}

QAccessibleInterface* TableAccessible::childAt(int x, int y) const {
    // The cells' sizes are rounded down, so a point in the strip left over at the right or bottom
    // edge belongs to no cell.
    for (int i = 0; i < childCount(); ++i)
        if (child(i)->rect().contains(x, y)) return child(i);
    return nullptr;
}

QString TableAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name && shown() ? table().name : QString();
}

QRect TableAccessible::rect() const {
    return shown() ? stage_->toScreen(table().rect) : QRect();
}

QAccessible::State TableAccessible::state() const {
    QAccessible::State s;
    s.invisible = !shown();
    s.readOnly = true;
    return s;
}

void* TableAccessible::interface_cast(QAccessible::InterfaceType t) {
    return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                            : nullptr;
}

QString TableAccessible::columnDescription(int column) const {
    return shown() ? table().columns.value(column) : QString();
}

QString TableAccessible::rowDescription(int row) const {
    // The text of a row's first cell describes the row.
    return shown() && row >= 0 && row < rowCount() ? table().rows[row].value(0) : QString();
}

// Flattens the texts of the headers and rows into one list and compares it with the list of the
// last call. Only texts count: a table that merely moved is not a change.
void TableAccessible::follow(bool announce) {
    QStringList now;
    const int rows = rowCount();
    for (int r = -1; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c)
            now << cell(r, c)->text(QAccessible::Name);
    const bool changed = now != seen_;
    const int before = seenRows_;
    // Noted even when nothing is announced, so the next call compares with this state and does not
    // report old changes.
    seen_ = now;
    seenRows_ = rows;
    if (!announce || !changed) return;
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    stage_->stage()->sendAccessibleEvent(&reset);
    QAccessibleEvent shownEvent(this, shown() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    stage_->stage()->sendAccessibleEvent(&shownEvent);
    // Cells new to the table are children added; the rest changed names.
    for (int r = -1; r < std::max(rows, before); ++r)
        for (int c = 0; c < int(table().columns.size()); ++c) {
            // The loop takes its columns from the table itself, because columnCount() is 0 while
            // the stage is hidden and the vanished rows would then go unreported.
            QAccessibleInterface* cellIface = cell(r, c);
            // Going from 2 rows to 4, rows -1 to 1 get a name change and rows 2 and 3 are created;
            // going from 4 to 2, rows 2 and 3 are destroyed. The event only tells clients so: the
            // cell objects stay in cells_ and serve again if the rows return.
            const QAccessible::Event type = r >= rows     ? QAccessible::ObjectDestroyed
                                            : r >= before ? QAccessible::ObjectCreated
                                                          : QAccessible::NameChanged;
            QAccessibleEvent e(cellIface, type);
            stage_->stage()->sendAccessibleEvent(&e);
        }
}

} // namespace esp
