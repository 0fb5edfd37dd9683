// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/singlecopy.h"

#include "platform/fileio.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace esp {

namespace {
constexpr int kAnswerWaitMs = 1000; // how long a copy that holds the lock has to answer
constexpr int kConnectWaitMs = 200; // one attempt to reach it
constexpr int kRetryMs = 50;        // between attempts
constexpr qsizetype kRequestBytes = 4;
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
// "history", then a record file's path a line, then an empty line. The
// answer is a line: "ok", or "no " and the reason.
const QByteArray kHistoryRequest = QByteArrayLiteral("history\n");
constexpr qsizetype kMaxRequestBytes = 256 * 1024;
constexpr int kReplyWaitMs = 3000;

bool socketAddress(const QString& path, sockaddr_un& a) {
    const QByteArray p = QFile::encodeName(path);
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    if (p.isEmpty() || size_t(p.size()) >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
    return true;
}

void pause(int ms) {
    ::poll(nullptr, 0, ms);
}

// A connected socket to the copy listening at `path`, or -1 when nobody
// listens there or it stays too busy to take the call for `waitMs`.
int connectTo(const QString& path, int waitMs) {
    sockaddr_un a;
    if (!socketAddress(path, a)) return -1;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return fd;
        const int err = errno;
        ::close(fd);
        // A full queue of callers is busy, not absent.
        if (err != EAGAIN || waited.elapsed() >= waitMs) return -1;
        pause(10);
    }
}

// Writes all of `data` to a non-blocking socket within `waitMs`.
bool sendAll(int fd, const QByteArray& data, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n =
            ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        const int left = waitMs - int(waited.elapsed());
        if (left <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, left);
    }
    return true;
}

// The lock file opened and locked, or -1; `held` tells whether another
// holder (and not an error) kept us from it.
int takeLock(const QString& path, bool& held) {
    held = false;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    held = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
}
} // namespace

struct SingleCopyGuard::Caller {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray said;
};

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
    lockPath_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
    bool held = false;
    lockFd_ = takeLock(lockPath_, held);
    // Only a copy that answers keeps this one from starting.
    if (lockFd_ < 0) first_ = !otherCopyAnswers(held);
    if (lockFd_ >= 0) listen();
}

SingleCopyGuard::~SingleCopyGuard() {
    for (const auto& c : callers_)
        ::close(c->fd);
    if (serverFd_ >= 0) {
        ::close(serverFd_);
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
    // Closing the lock file lets the kernel release the lock; the file stays,
    // so that no later copy can lock a file that is no longer there.
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleCopyGuard::otherCopyAnswers(bool lockHeld) {
    // A copy that has just taken the lock may not be listening yet, and one
    // that is ending lets go of it.
    QElapsedTimer waited;
    waited.start();
    do {
        const int fd = connectTo(socketPath_, kConnectWaitMs);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (!lockHeld) return false;
        pause(kRetryMs);
        lockFd_ = takeLock(lockPath_, lockHeld);
        if (lockFd_ >= 0) return false;
    } while (waited.elapsed() < kAnswerWaitMs);
    return false;
}

void SingleCopyGuard::listen() {
    sockaddr_un a;
    if (!socketAddress(socketPath_, a)) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // What is left there is a dead copy's: this copy holds the lock.
    const QByteArray path = QFile::encodeName(socketPath_);
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::chmod(path.constData(), 0600) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    serverFd_ = fd;
    serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(serverNotifier_.get(), &QSocketNotifier::activated,
                     [this] { acceptCallers(); });
}

void SingleCopyGuard::acceptCallers() {
    for (;;) {
        const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        auto c = std::make_unique<Caller>();
        c->fd = fd;
        c->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Caller* raw = c.get();
        QObject::connect(c->notifier.get(), &QSocketNotifier::activated,
                         [this, raw] { readCaller(raw); });
        callers_.push_back(std::move(c));
    }
}

std::optional<QByteArray> SingleCopyGuard::historyReply(const QByteArray& said, bool ended) {
    const qsizetype end = said.indexOf("\n\n", kHistoryRequest.size() - 1);
    if (end < 0 && !ended) return std::nullopt; // the rest is on its way
    if (end < 0) return QByteArrayLiteral("no the request came cut short\n");
    QStringList files;
    const QByteArray list = said.mid(kHistoryRequest.size(), end - kHistoryRequest.size() + 1);
    for (const QByteArray& line : list.split('\n'))
        if (!line.isEmpty()) files << QFile::decodeName(line);
    const QString why = onHistoryRequest ? onHistoryRequest(files)
                                         : QStringLiteral("it opens no History for another copy");
    return why.isEmpty() ? QByteArrayLiteral("ok\n")
                         : QByteArrayLiteral("no ") + why.simplified().toUtf8() + '\n';
}

void SingleCopyGuard::readCaller(Caller* c) {
    char buf[4096];
    bool ended = false;
    for (;;) {
        const ssize_t n = ::recv(c->fd, buf, sizeof buf, 0);
        if (n > 0) {
            c->said.append(buf, n);
            if (c->said.size() > kMaxRequestBytes) { // no request is that long
                ended = true;
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        ended = n == 0 || errno != EAGAIN;
        break;
    }
    if (!ended && c->said.size() < kRequestBytes) return; // the rest is on its way
    if (c->said.startsWith(kHistoryRequest.left(kRequestBytes))) {
        const std::optional<QByteArray> reply = historyReply(c->said, ended);
        if (!reply) return;
        sendAll(c->fd, *reply, kConnectWaitMs);
    }
    const bool show = c->said.startsWith(kShowRequest.left(kRequestBytes));
    // The call is over: the notifier goes once its signal has returned.
    ::close(c->fd);
    c->notifier->setEnabled(false);
    c->notifier.release()->deleteLater();
    std::erase_if(callers_, [c](const auto& p) { return p.get() == c; });
    if (show && onShowRequest) onShowRequest();
}

SingleCopyGuard::HandOver SingleCopyGuard::askRunningCopyForHistory(const QStringList& files) {
    auto notTaken = [](const QString& why) { return HandOver{false, why}; };
    QByteArray request = kHistoryRequest;
    for (const QString& f : files) {
        const QByteArray name = QFile::encodeName(f);
        if (name.isEmpty() || name.contains('\n'))
            return notTaken(QStringLiteral("the file name '%1' cannot be handed over").arg(f));
        request += name + '\n';
    }
    request += '\n';
    if (socketPath_.isEmpty()) return notTaken(QStringLiteral("no copy could be reached"));
    const int fd = connectTo(socketPath_, 1000);
    if (fd < 0) return notTaken(QStringLiteral("the running copy could not be reached"));
    if (!sendAll(fd, request, 1000)) {
        ::close(fd);
        return notTaken(QStringLiteral("the running copy took no request"));
    }
    // Its answer: one line, within a few seconds.
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!said.contains('\n') && said.size() < 4096) {
        const int left = kReplyWaitMs - int(waited.elapsed());
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
        char buf[512];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        said.append(buf, n);
    }
    ::close(fd);
    const QByteArray line = said.left(said.indexOf('\n'));
    if (!said.contains('\n'))
        return notTaken(QStringLiteral("the running copy did not answer (an older version "
                                       "takes no files)"));
    if (line == "ok") return {true, {}};
    return notTaken(line.startsWith("no ") ? QString::fromUtf8(line.mid(3))
                                           : QStringLiteral("the running copy did not say"));
}

void SingleCopyGuard::askRunningCopyToShow() {
    if (socketPath_.isEmpty()) return;
    const int fd = connectTo(socketPath_, 1000);
    if (fd < 0) return;
    sendAll(fd, kShowRequest, 1000);
    ::close(fd);
}

} // namespace esp
