// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy per user: the first copy holds a lock file and listens on
// a local socket, both in a folder only this user can reach; a later copy
// asks it to come to the front. A lock that cannot be had never stops the
// user: with no copy answering, this copy starts.
//
// The lock is the kernel's (flock), so a copy that died holds nothing, and
// the socket is a plain Unix-domain one watched by the event loop: no
// network library is loaded for either.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace esp {

class SingleCopyGuard {
public:
    // The lock and the socket go into `folder`, named after the key and the
    // user; an empty folder (none that is safe could be had) means no guard.
    SingleCopyGuard(const QString& key, const QString& folder);
    explicit SingleCopyGuard(const QString& key) : SingleCopyGuard(key, lockFolder()) {}
    ~SingleCopyGuard();
    SingleCopyGuard(const SingleCopyGuard&) = delete;
    SingleCopyGuard& operator=(const SingleCopyGuard&) = delete;
    // True when no other copy answered; it then listens for later copies
    // when it could take the lock.
    bool isFirstCopy() const { return first_; }
    bool holdsLock() const { return lockFd_ >= 0; }
    // A later copy: asks the running copy to restore its main window.
    void askRunningCopyToShow();
    std::function<void()> onShowRequest;

    // A later copy: asks the running copy to open History over these record
    // files (absolute paths), and waits a little for its answer.
    struct HandOver {
        bool taken = false;
        QString why; // when not taken: the running copy's reason, or what went wrong
    };
    HandOver askRunningCopyForHistory(const QStringList& files);
    // The running copy, asked to open History over the files: an empty text
    // when it takes them, else why not (sent back to the copy that asked).
    std::function<QString(const QStringList& files)> onHistoryRequest;

    // The user's runtime folder when it is private (ours, mode 0700, no
    // link), else a folder of ours made in `tempBase`; empty when neither.
    static QString lockFolder(const QString& runtime, const QString& tempBase);
    static QString lockFolder(); // from the environment

private:
    struct Caller; // a later copy connected to this one
    bool otherCopyAnswers(bool lockHeld);
    void listen();
    void acceptCallers();
    void readCaller(Caller* c);
    // The answer to a History request that is whole; nullopt while it is not.
    std::optional<QByteArray> historyReply(const QByteArray& said, bool ended);

    QString socketPath_;
    QString lockPath_;
    int lockFd_ = -1;
    int serverFd_ = -1;
    std::unique_ptr<QSocketNotifier> serverNotifier_;
    std::vector<std::unique_ptr<Caller>> callers_;
    bool first_ = true;
};

} // namespace esp
