// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History window's files read on a worker thread: the user's record
// file with what the sealed log beside it says, and the record files of
// added participants. The window paints and answers Close while files of
// any size are read, and a read that takes a while shows its progress with a
// Cancel button. The worker holds nothing of the window, so closing it
// mid-read only asks the worker to stop.
#include "results/history.h"
#include "results/pooled.h"

#include <QFutureWatcher>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace esp {

// What the worker reads for the window: the record file, then the sealed
// log's notes (its last seal, its last plan, the sets it has that did not
// end in their summary window).
struct HistoryRead {
    History history;
    QString sealNote, planNote, unfinishedNote;
};

class HistoryLoadPanel : public QWidget {
    Q_OBJECT
public:
    explicit HistoryLoadPanel(QWidget* parent = nullptr);
    ~HistoryLoadPanel() override; // stops a read still running
    void start(const QString& path, const QString& userName, const QString& logPath);
    // Reads the participants' record files, in order. The panel shows itself
    // (without its Close button) only when the read takes longer than the delay.
    void startParticipants(const QStringList& paths);
    // How long a read runs before its progress is shown.
    void setProgressDelay(int ms) { progressDelayMs_ = ms; }
    // The reads, for a test that outlives the window.
    QFuture<HistoryRead> future() const { return watcher_.future(); }
    QFuture<std::vector<Participant>> participantsFuture() const { return people_.future(); }

signals:
    void loaded(esp::HistoryRead read);
    // The participants read, or none when the read was cancelled.
    void participantsLoaded(std::vector<esp::Participant> people);
    void closeRequested();

private:
    void cancel();
    void finished();
    void participantsFinished();
    void begin(const QString& note);

    int progressDelayMs_ = 300;
    QFutureWatcher<HistoryRead> watcher_;
    QFutureWatcher<std::vector<Participant>> people_;
    QTimer* reveal_ = nullptr;
    QLabel* note_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace esp
