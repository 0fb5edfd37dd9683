// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/historyloader.h"

#include "results/planlog.h"
#include "results/verifier.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace esp {

namespace {

// Reads record files on a worker thread and reports back to the panel through two future watchers,
// one for the user's history and one for added participants. A start call resets the display and
// launches the worker, which counts finished bytes into a shared scale of 0 to kSteps and looks
// for cancellation at each step. A worker that is stopped adds no result, and the finished
// handlers take that as a cancelled read. The progress bar appears only if the read outlasts a
// timer.
constexpr int kSteps = 1000;

// A missing file counts as 0 bytes and so adds nothing to the total.
qint64 sizeOf(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

// Progress over several pieces of work of known sizes: `at` bytes are done
// before the current piece.
template <typename T> struct Steps {
    QPromise<T>& promise;
    qint64 total = 1;
    qint64 at = 0;
    // Returns false to make the reader stop. With 3000 bytes done before, 1000 done now and 8000
    // in total, the bar goes to 4000 x 1000 / 8000 = 500. The lower limit of 1 prevents a division
    // by zero when all files are empty or missing.
    bool step(qint64 done) {
        if (promise.isCanceled()) return false;
        promise.setProgressValue(int((at + done) * kSteps / std::max<qint64>(total, 1)));
        return true;
    }
    // The callback points to this object, which must outlive the read that uses it.
    ReadProgress reader() {
        return [this](qint64 done, qint64) { return step(done); };
    }
};

} // namespace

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
    close_ = buttons->button(QDialogButtonBox::Close);
    cancel_ = buttons->addButton(tr("Cancel"), QDialogButtonBox::ActionRole);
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
        show();
        bar_->setVisible(true);
        cancel_->setVisible(true);
    });
    // Both reads drive the same bar.
    for (QFutureWatcherBase* w : std::initializer_list<QFutureWatcherBase*>{&watcher_, &people_})
        connect(w, &QFutureWatcherBase::progressValueChanged, bar_, &QProgressBar::setValue);
    connect(&watcher_, &QFutureWatcherBase::finished, this, &HistoryLoadPanel::finished);
    connect(&people_, &QFutureWatcherBase::finished, this, &HistoryLoadPanel::participantsFinished);
}

HistoryLoadPanel::~HistoryLoadPanel() {
    // Disconnected first, so that no finished signal reaches a panel being destroyed.
    watcher_.disconnect(this);
    people_.disconnect(this);
    // The workers see it at their next piece and end.
    watcher_.cancel();
    people_.cancel();
}

void HistoryLoadPanel::begin(const QString& note) {
    note_->setText(note);
    bar_->setValue(0);
    bar_->setVisible(false);
    cancel_->setVisible(false);
    cancel_->setEnabled(true);
    // A read that ends within the delay stops this timer and never shows the bar.
    reveal_->start(progressDelayMs_);
}

void HistoryLoadPanel::start(const QString& path, const QString& userName, const QString& logPath) {
    begin(tr("Reading %1 ...").arg(QDir::toNativeSeparators(path)));
    // The worker gets copies only: it may outlive this panel by one piece.
    watcher_.setFuture(QtConcurrent::run([path, userName, logPath](QPromise<HistoryRead>& promise) {
        promise.setProgressRange(0, kSteps);
        // The log is read and checked first, once: the record file's plans
        // and the plan's note then find it known.
        const qint64 log = sizeOf(logPath);
        Steps<HistoryRead> steps{promise, log + sizeOf(path)};
        HistoryRead read;
        read.sealNote = sealNoteText(logPath, [&](qint64 done) { return steps.step(done); });
        // The log counts as done in full from here on, whatever its reader last reported.
        steps.at = log;
        // The seal note is plain text and does not tell whether its read was stopped, so
        // cancellation is asked for again.
        if (!steps.step(0)) return;
        std::optional<History> h = readRecordFile(path, userName, steps.reader());
        if (!h) return;
        read.history = std::move(*h);
        read.planNote = planNoteText(logPath);
        read.unfinishedNote = unfinishedSetsText(logPath);
        promise.addResult(std::move(read));
    }));
}

void HistoryLoadPanel::startParticipants(const QStringList& paths) {
    close_->setVisible(false); // the window's own Close is there
    hide();
    begin(paths.size() == 1
              ? tr("Reading the record file %1 ...").arg(QDir::toNativeSeparators(paths[0]))
              : tr("Reading the record files of %1 participants ...").arg(paths.size()));
    people_.setFuture(QtConcurrent::run([paths](QPromise<std::vector<Participant>>& promise) {
        promise.setProgressRange(0, kSteps);
        Steps<std::vector<Participant>> steps{promise, 0};
        for (const QString& path : paths)
            steps.total += sizeOf(path);
        std::vector<Participant> people;
        for (const QString& path : paths) {
            std::optional<Participant> person = readParticipant(path, steps.reader());
            // One stopped read drops the participants already read: the result is all of them or
            // none.
            if (!person) return;
            people.push_back(std::move(*person));
            steps.at += sizeOf(path);
        }
        promise.addResult(std::move(people));
    }));
}

void HistoryLoadPanel::cancel() {
    watcher_.cancel();
    people_.cancel();
    // The worker ends only at its next step, so the button is greyed meanwhile; begin() enables it
    // again.
    cancel_->setEnabled(false);
}

void HistoryLoadPanel::finished() {
    reveal_->stop();
    QFuture<HistoryRead> f = watcher_.future();
    // Checked before taking the result, since a stopped worker leaves none to take.
    if (f.isCanceled() || f.resultCount() == 0) {
        bar_->setVisible(false);
        cancel_->setVisible(false);
        note_->setText(
            tr("Reading was cancelled: nothing is shown. The record file is unchanged."));
        return;
    }
    // Moves the history out of the future, so it can be taken only once.
    emit loaded(f.takeResult());
}

void HistoryLoadPanel::participantsFinished() {
    reveal_->stop();
    QFuture<std::vector<Participant>> f = people_.future();
    if (f.isCanceled() || f.resultCount() == 0) {
        bar_->setVisible(false);
        cancel_->setVisible(false);
        note_->setText(tr("Reading was cancelled: no participant was added."));
        // The empty list tells the receiver that the read is over.
        emit participantsLoaded({});
        return;
    }
    hide();
    emit participantsLoaded(f.takeResult());
}

} // namespace esp
