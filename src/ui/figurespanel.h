// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History window's "Weight of evidence" page: per test, range and guess
// the exact p, the Bayes factors, displacement and response bias, each with
// its meaning on hover, and a note wherever a favourite call explains a score.
#include "results/history.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace esp {

class FiguresPanel : public QWidget {
    Q_OBJECT
public:
    explicit FiguresPanel(const History& h, QWidget* parent = nullptr);

signals:
    void helpRequested();

private:
    QTableWidget* table_ = nullptr;
    QLabel* biasNote_ = nullptr;
};

} // namespace esp
