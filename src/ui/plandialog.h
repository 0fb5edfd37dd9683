// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Declare a Plan: the test, its mode and primary outcome, the number of
// sets, the stopping points with the first look and the looks after it,
// and the prior of the stopping rule; the range and set size are the
// current settings'. Below them, the plan's operating figures for the
// values as they stand, worked out again a moment after each change. Once
// declared, the plan is shown and cannot be changed until it is complete.
#include "core/plandeclare.h"
#include "domain/guessmode.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;
class QTimer;

namespace esp {

struct Program;

class PlanDialog : public QDialog {
    Q_OBJECT
public:
    PlanDialog(Program& p, QWidget* parent = nullptr);

private:
    void buildForm();
    void showSealed(const QString& openText);
    void selectMode(GuessMode mode);
    PlanRequest request() const;
    void showSettings();
    void showFigures();
    void declare();

    Program& p_;
    QLabel* intro_;
    QComboBox* test_;
    QComboBox* mode_;
    QComboBox* primary_;
    QLabel* settings_;
    QSpinBox* sets_;
    QLineEdit* above_;
    QLineEdit* below_;
    QSpinBox* firstLook_;
    QSpinBox* every_;
    QComboBox* prior_;
    QDoubleSpinBox* effect_;
    QLabel* figures_;
    QLabel* problem_;
    QPushButton* declare_;
    QTimer* refigure_;
};

} // namespace esp
