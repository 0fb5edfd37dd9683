// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History window's participants: a row per participant and a pooled row
// per test, category and chance once there are two or more.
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
    const std::vector<PooledRow>& pooled() const { return pooled_; }

private:
    void refill();

    std::vector<Participant> people_;
    std::vector<PooledRow> pooled_;
    QTableWidget* table_ = nullptr;
};

} // namespace esp
