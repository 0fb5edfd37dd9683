// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Declare a Plan: the test, its mode, the number of sets and the stopping
// points; the range and set size are the current settings'. Once declared, the plan is
// shown and cannot be changed until it is complete.
#include "domain/guessmode.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;

namespace esp {

struct Program;

class PlanDialog : public QDialog {
    Q_OBJECT
public:
    PlanDialog(Program& p, QWidget* parent = nullptr);

private:
    void selectMode(GuessMode mode);
    void showSettings();
    void declare();

    Program& p_;
    QComboBox* test_;
    QComboBox* mode_;
    QLabel* settings_;
    QSpinBox* sets_;
    QLineEdit* above_;
    QLineEdit* below_;
    QSpinBox* every_;
    QLabel* problem_;
    QPushButton* declare_;
};

} // namespace esp
