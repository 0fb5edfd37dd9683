// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table a stage window draws itself (the Set Summary's), in the
// accessibility tree: column headers, rows of cells, as its model's
// AccessTable holds them.
#include <QAccessibleInterface>
#include <map>

namespace esp {

class StageAccessible;
struct AccessTable;

class TableAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit TableAccessible(StageAccessible* stage);
    ~TableAccessible() override;

    const AccessTable& table() const;
    bool shown() const;
    // The cell at row, column; row -1 is the header row.
    QAccessibleInterface* cell(int row, int column) const;
    // Sends the events of a table that changed since the last call; with
    // `announce` false only takes note.
    void follow(bool announce);

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return cell(row, column); }
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    StageAccessible* stage_;
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
    QStringList seen_; // the cells' texts at the last follow, row by row
    int seenRows_ = 0;
};

} // namespace esp
