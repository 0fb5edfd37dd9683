// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History window: the user's record file read back as totals against
// chance, a running deviation plot, and a chance control on demand.
#include "results/history.h"
#include "settings/settings.h"
#include "ui/historyloader.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QTableWidget;

namespace esp {

class HelpViewer;
class HistoryPlot;
class ParticipantsBox;
class RandomSource;

// What the History window reads and uses: the user's settings (the name,
// the help folder, the sets the chance control plays), the folder of the
// result files, the help viewer, and the random source that draws the
// control's targets as it draws a real set's.
struct HistorySources {
    Settings settings;
    QString resultFolder; // with a trailing separator
    HelpViewer& help;
    RandomSource& random;
};

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    // The record file is read on a worker; its progress shows when the read
    // takes longer than progressDelayMs.
    explicit HistoryWindow(HistorySources sources, QWidget* parent = nullptr,
                           int progressDelayMs = 300);
    // The record files given (esp --history), and no other: the first is
    // shown, and with more than one they are side by side and pooled. A file
    // named twice counts once, and the window says so. None given: the
    // user's own record file.
    HistoryWindow(HistorySources sources, const QStringList& files, QWidget* parent = nullptr,
                  int progressDelayMs = 300);
    // True once the file is read and the window filled, and no participant's
    // file is being read.
    bool isLoaded() const { return loaded_ && !readingParticipants_; }
    const History& history() const { return history_; }
    // The control's tallies once it has run.
    const History& controlHistory() const { return control_; }

    // Record files of other participants, pooled with this one; they are
    // read on the worker, one list after the other.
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
    void showHistory(const QString& path, HistoryRead read);
    void participantsRead(std::vector<Participant> people);
    void showPlot(int category);
    void growToFigures();
    void fillPlotChoice();
    // The histories the plot draws: the participants' once there are two.
    std::vector<const History*> plotted() const;

    HistorySources sources_;
    QString mainPath_;  // the record file shown: the user's own, or the first given
    QString mainName_;  // whose it is, in the heading
    QStringList given_; // the files given, each once; empty for the user's own
    QStringList twice_; // files given more than once
    HistoryLoadPanel* loading_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* content_ = nullptr; // the figures, in the scroll area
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
    QStringList pendingParticipants_; // added while a read was running
    bool readingParticipants_ = false;
};

} // namespace esp
