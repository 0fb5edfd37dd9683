#include "ui/singlecopy.h"

#include <QDir>
#include <QLocalSocket>
#include <unistd.h>

namespace esp {

SingleCopyGuard::SingleCopyGuard(const QString& key) {
    // Per user: the uid is part of both names.
    name_ = QStringLiteral("%1-%2").arg(key).arg(::getuid());
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(name_ + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);
    first_ = lock_->tryLock(100);
    if (!first_) return;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name_);
    server_->listen(name_);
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
    QLocalSocket s;
    s.connectToServer(name_);
    if (!s.waitForConnected(1000)) return;
    s.write("show\n");
    s.flush();
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
}

} // namespace esp
