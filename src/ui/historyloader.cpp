#include "ui/historyloader.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace esp {

namespace {
constexpr int kSteps = 1000;
}

HistoryLoadPanel::HistoryLoadPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("historyLoadPanel"));
    auto* layout = new QVBoxLayout(this);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("loadNote"));
    note_->setWordWrap(true);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("loadProgress"));
    bar_->setRange(0, kSteps);
    bar_->setVisible(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::ActionRole);
    cancel_->setObjectName(QStringLiteral("loadCancel"));
    cancel_->setVisible(false);
    // Neither button ever becomes the dialog's default: the window's own
    // buttons take over once the file is read.
    for (QAbstractButton* b : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
    layout->addWidget(note_);
    layout->addWidget(bar_);
    layout->addStretch();
    layout->addWidget(buttons);
    connect(cancel_, &QPushButton::clicked, this, &HistoryLoadPanel::cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &HistoryLoadPanel::closeRequested);

    reveal_ = new QTimer(this);
    reveal_->setSingleShot(true);
    connect(reveal_, &QTimer::timeout, this, [this] {
        bar_->setVisible(true);
        cancel_->setVisible(true);
    });
    connect(&watcher_, &QFutureWatcherBase::progressValueChanged, bar_, &QProgressBar::setValue);
    connect(&watcher_, &QFutureWatcherBase::finished, this, &HistoryLoadPanel::finished);
}

HistoryLoadPanel::~HistoryLoadPanel() {
    watcher_.disconnect(this);
    watcher_.cancel(); // the worker sees it at its next piece and ends
}

void HistoryLoadPanel::start(const QString& path, const QString& userName) {
    note_->setText(QStringLiteral("Reading %1 ...").arg(QDir::toNativeSeparators(path)));
    // The worker gets copies only: it may outlive this panel by one piece.
    watcher_.setFuture(QtConcurrent::run([path, userName](QPromise<History>& promise) {
        promise.setProgressRange(0, kSteps);
        std::optional<History> h = readRecordFile(path, userName, [&](qint64 done, qint64 total) {
            if (promise.isCanceled()) return false;
            promise.setProgressValue(total > 0 ? int(done * kSteps / total) : 0);
            return true;
        });
        if (h) promise.addResult(std::move(*h));
    }));
    reveal_->start(progressDelayMs_);
}

void HistoryLoadPanel::cancel() {
    watcher_.cancel();
    cancel_->setEnabled(false);
}

void HistoryLoadPanel::finished() {
    reveal_->stop();
    QFuture<History> f = watcher_.future();
    if (f.isCanceled() || f.resultCount() == 0) {
        bar_->setVisible(false);
        cancel_->setVisible(false);
        note_->setText(QStringLiteral("Reading was cancelled: nothing is shown. The record file "
                                      "is unchanged."));
        return;
    }
    emit loaded(f.takeResult());
}

} // namespace esp
