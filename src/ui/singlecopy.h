#pragma once
// One running copy per user: the first copy holds a lock file and listens on
// a local socket, both in a folder only this user can reach; a later copy
// asks it to come to the front. A lock that cannot be had never stops the
// user: with no copy answering, this copy starts.
#include <QLocalServer>
#include <QLockFile>
#include <functional>
#include <memory>

namespace esp {

class SingleCopyGuard {
public:
    // The lock and the socket go into `folder`, named after the key and the
    // user; an empty folder (none that is safe could be had) means no guard.
    SingleCopyGuard(const QString& key, const QString& folder);
    explicit SingleCopyGuard(const QString& key) : SingleCopyGuard(key, lockFolder()) {}
    // True when no other copy answered; it then listens for later copies
    // when it could take the lock.
    bool isFirstCopy() const { return first_; }
    bool holdsLock() const { return lock_ && lock_->isLocked(); }
    // A later copy: asks the running copy to restore its main window.
    void askRunningCopyToShow();
    std::function<void()> onShowRequest;

    // The user's runtime folder when it is private (ours, mode 0700, no
    // link), else a folder of ours made in `tempBase`; empty when neither.
    static QString lockFolder(const QString& runtime, const QString& tempBase);
    static QString lockFolder(); // from the environment

private:
    bool otherCopyAnswers(bool lockHeld) const;
    void listen();

    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool first_ = true;
};

} // namespace esp
