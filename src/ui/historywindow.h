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

class HistoryLoadPanel;
class HistoryPlot;
class ParticipantsBox;

struct Program;

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    // The record file is read on a worker; its progress shows when the read
    // takes longer than progressDelayMs.
    HistoryWindow(Program& p, QWidget* parent = nullptr, int progressDelayMs = 300);
    // True once the file is read and the window filled.
    bool isLoaded() const { return loaded_; }
    const History& history() const { return history_; }
    // The control's tallies once it has run.
    const History& controlHistory() const { return control_; }

    // Record files of other participants, pooled with this one.
    void addParticipants(const QStringList& paths);
    ParticipantsBox* participantsBox() const { return participants_; }

signals:
    void loaded();

public slots:
    void runChanceControl();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void showHistory(const QString& path, History h);
    void showPlot(int category);
    void fillPlotChoice();
    // The histories the plot draws: the participants' once there are two.
    std::vector<const History*> plotted() const;

    Program& p_;
    HistoryLoadPanel* loading_ = nullptr;
    bool loaded_ = false;
    History history_;
    History control_;
    QTableWidget* table_ = nullptr;
    QLabel* plotLabel_ = nullptr;
    QComboBox* plotChoice_ = nullptr;
    HistoryPlot* chart_ = nullptr;
    QGroupBox* controlBox_ = nullptr;
    QLabel* controlNote_ = nullptr;
    QTableWidget* controlTable_ = nullptr;
    QPushButton* controlButton_ = nullptr;
    ParticipantsBox* participants_ = nullptr;
    QStringList pendingParticipants_; // added before the read was done
};

} // namespace esp
