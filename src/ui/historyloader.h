#pragma once
// The record file read on a worker thread for the History window: the
// window paints and answers Close while a file of any size is read, and a
// read that takes a while shows its progress with a Cancel button. The
// worker holds nothing of the window, so closing it mid-read only asks the
// worker to stop.
#include "results/history.h"

#include <QFutureWatcher>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace esp {

class HistoryLoadPanel : public QWidget {
    Q_OBJECT
public:
    explicit HistoryLoadPanel(QWidget* parent = nullptr);
    ~HistoryLoadPanel() override; // stops a read still running
    void start(const QString& path, const QString& userName);
    // How long a read runs before its progress is shown.
    void setProgressDelay(int ms) { progressDelayMs_ = ms; }
    // The read, for a test that outlives the window.
    QFuture<History> future() const { return watcher_.future(); }

signals:
    void loaded(esp::History history);
    void closeRequested();

private:
    void cancel();
    void finished();

    int progressDelayMs_ = 300;
    QFutureWatcher<History> watcher_;
    QTimer* reveal_ = nullptr;
    QLabel* note_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace esp
