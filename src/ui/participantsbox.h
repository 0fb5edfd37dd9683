// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History window's participants: the rows esp --report gives of their
// record files, row for row (each participant's, by test, range, category,
// plan, mode and cover, then the pooled rows once there are two or more).
#include "results/pooled.h"

#include <QGroupBox>
#include <QStringList>

class QTableWidget;

namespace esp {

class ParticipantsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ParticipantsBox(QWidget* parent = nullptr);
    // Whether the record file (by its absolute path) is in the list.
    bool holds(const QString& path) const;
    // Adds each participant whose file is not in the list yet (the files are
    // read on the History window's worker); hidden until there are two.
    void add(std::vector<Participant> people);
    const std::vector<Participant>& participants() const { return people_; }
    // The rows shown, as the report gives them.
    const std::vector<FigureRow>& rows() const { return rows_; }

private:
    void refill();

    std::vector<Participant> people_;
    std::vector<FigureRow> rows_;
    QTableWidget* table_ = nullptr;
};

} // namespace esp
