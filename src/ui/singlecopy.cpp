#include "ui/singlecopy.h"

#include "platform/fileio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace esp {

namespace {
constexpr int kAnswerWaitMs = 1000; // how long a copy that holds the lock has to answer
}

QString SingleCopyGuard::lockFolder(const QString& runtime, const QString& tempBase) {
    if (folderIsPrivate(runtime)) return runtime;
    if (tempBase.isEmpty()) return {};
    const QString own = QDir(tempBase).filePath(QStringLiteral("kobu-esp-%1").arg(::geteuid()));
    return makePrivateFolder(own) ? own : QString();
}

QString SingleCopyGuard::lockFolder() {
    return lockFolder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                      QDir::tempPath());
}

SingleCopyGuard::SingleCopyGuard(const QString& key, const QString& folder) {
    if (folder.isEmpty()) return; // no safe place for a lock: this copy starts
    const QString name = QStringLiteral("%1-%2").arg(key).arg(::geteuid());
    socketPath_ = QDir(folder).filePath(name + QStringLiteral(".socket"));
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(100)) {
        listen();
        return;
    }
    // Only a copy that answers keeps this one from starting.
    first_ = !otherCopyAnswers(lock_->error() == QLockFile::LockFailedError);
}

bool SingleCopyGuard::otherCopyAnswers(bool lockHeld) const {
    // A copy that has just taken the lock may not be listening yet.
    QElapsedTimer waited;
    waited.start();
    do {
        QLocalSocket s;
        s.connectToServer(socketPath_);
        if (s.waitForConnected(200)) return true;
        if (!lockHeld) return false;
        QThread::msleep(50);
    } while (waited.elapsed() < kAnswerWaitMs);
    return false;
}

void SingleCopyGuard::listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath_);
    server_->listen(socketPath_);
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
                if (s->readAll().startsWith("show") && onShowRequest) onShowRequest();
                s->disconnectFromServer();
            });
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

void SingleCopyGuard::askRunningCopyToShow() {
    if (socketPath_.isEmpty()) return;
    QLocalSocket s;
    s.connectToServer(socketPath_);
    if (!s.waitForConnected(1000)) return;
    s.write("show\n");
    s.flush();
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
}

} // namespace esp
