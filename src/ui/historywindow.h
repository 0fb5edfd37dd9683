#pragma once
// The History window: the user's record file read back as totals against
// chance, a running deviation plot, and a chance control on demand.
#include "results/history.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace esp {

class HistoryPlot;

struct Program;

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(Program& p, QWidget* parent = nullptr);
    const History& history() const { return history_; }
    // The control's tallies once it has run.
    const History& controlHistory() const { return control_; }

public slots:
    void runChanceControl();

private:
    void showPlot(int category);

    Program& p_;
    History history_;
    History control_;
    QTableWidget* table_ = nullptr;
    QComboBox* plotChoice_ = nullptr;
    HistoryPlot* chart_ = nullptr;
    QGroupBox* controlBox_ = nullptr;
    QLabel* controlNote_ = nullptr;
    QTableWidget* controlTable_ = nullptr;
    QPushButton* controlButton_ = nullptr;
};

} // namespace esp
