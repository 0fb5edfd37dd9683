#pragma once
// One running copy per user: the first copy holds a lock file and listens on
// a local socket; a later copy asks it to come to the front.
#include <QLocalServer>
#include <QLockFile>
#include <functional>
#include <memory>

namespace esp {

class SingleCopyGuard {
public:
    explicit SingleCopyGuard(const QString& key);
    // True when this is the only copy; it then listens for later copies.
    bool isFirstCopy() const { return first_; }
    // A later copy: asks the running copy to restore its main window.
    void askRunningCopyToShow();
    std::function<void()> onShowRequest;

private:
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool first_ = false;
};

} // namespace esp
