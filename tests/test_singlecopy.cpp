// SPDX-License-Identifier: GPL-3.0-or-later
// One copy per user: the lock and the socket live in a folder only the user
// can reach, another user's files cannot stop the program, and a lock that
// cannot be had never stops it either.
#include "testmain.h"
#include "ui/singlecopy.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace esp;

namespace {

constexpr uid_t kOtherUid = 4242;

// Makes `path` the kind of folder a row asks for; false when this user
// cannot make it (only root can hand a folder to another user).
bool makeFolder(const QString& path, const QString& kind, const QString& scratch) {
    const QByteArray p = QFile::encodeName(path);
    if (kind == "missing") return true;
    if (kind == "file") return QFile(path).open(QIODevice::WriteOnly);
    if (kind == "link") {
        const QString target = QDir(scratch).filePath(QStringLiteral("elsewhere"));
        return ::mkdir(QFile::encodeName(target).constData(), 0700) == 0 &&
               QFile::link(target, path);
    }
    if (::mkdir(p.constData(), 0700) != 0) return false;
    if (kind == "open") return ::chmod(p.constData(), 0777) == 0;
    if (kind == "other") return ::geteuid() == 0 && ::chown(p.constData(), kOtherUid, 0) == 0;
    return kind == "private";
}

QString fallbackIn(const QString& base) {
    return QDir(base).filePath(QStringLiteral("kobu-esp-%1").arg(::geteuid()));
}

} // namespace

class TestSingleCopy : public QObject {
    Q_OBJECT
private slots:
    void lockFolderIsTheUsersOwn_data() {
        QTest::addColumn<QString>("runtime");  // the kind of $XDG_RUNTIME_DIR
        QTest::addColumn<QString>("fallback"); // what is already at our folder in TMPDIR
        QTest::addColumn<bool>("tempUsable");  // TMPDIR a folder we can write
        QTest::addColumn<QString>("chosen");   // runtime, fallback or none
        QTest::newRow("runtime folder private") << "private"
                                                << "missing" << true << "runtime";
        QTest::newRow("runtime open to all") << "open"
                                             << "missing" << true << "fallback";
        QTest::newRow("runtime a link") << "link"
                                        << "missing" << true << "fallback";
        QTest::newRow("runtime another user's") << "other"
                                                << "missing" << true << "fallback";
        QTest::newRow("runtime missing") << "missing"
                                         << "missing" << true << "fallback";
        QTest::newRow("fallback made before") << "open"
                                              << "private" << true << "fallback";
        QTest::newRow("fallback another user's") << "open"
                                                 << "other" << true << "none";
        QTest::newRow("fallback a link") << "link"
                                         << "link" << true << "none";
        QTest::newRow("fallback open to all") << "open"
                                              << "open" << true << "none";
        QTest::newRow("TMPDIR not writable") << "open"
                                             << "missing" << false << "none";
    }
    void lockFolderIsTheUsersOwn() {
        QFETCH(QString, runtime);
        QFETCH(QString, fallback);
        QFETCH(bool, tempUsable);
        QFETCH(QString, chosen);
        QTemporaryDir scratch;
        const QString run = scratch.filePath(QStringLiteral("run"));
        // Modes do not stop root: TMPDIR is made unusable by a file in its place.
        QString temp = scratch.filePath(QStringLiteral("tmp"));
        if (tempUsable)
            QVERIFY(QDir().mkdir(temp));
        else
            QVERIFY(makeFolder(temp, QStringLiteral("file"), scratch.path()));
        if (!makeFolder(run, runtime, scratch.path()) ||
            (tempUsable && !makeFolder(fallbackIn(temp), fallback, temp)))
            QSKIP("a folder of another user can only be made by root");

        const QString got = SingleCopyGuard::lockFolder(run, temp);
        const QString expected = chosen == "runtime"    ? run
                                 : chosen == "fallback" ? fallbackIn(temp)
                                                        : QString();
        QCOMPARE(got, expected);
        struct stat st {};
        if (!got.isEmpty()) {
            QCOMPARE(::lstat(QFile::encodeName(got).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(int(st.st_mode & 07777), 0700);
            QCOMPARE(st.st_uid, ::geteuid());
        }
        // A folder of someone else's is used as it is, never changed.
        if (fallback == "other") {
            QCOMPARE(::lstat(QFile::encodeName(fallbackIn(temp)).constData(), &st), 0);
            QCOMPARE(st.st_uid, kOtherUid);
        }
    }

    // The first copy takes the lock and answers; a second one hands over.
    void secondCopyHandsOverToTheFirst() {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
        SingleCopyGuard first(QStringLiteral("esp-test"), dir.path());
        QVERIFY(first.isFirstCopy());
        QVERIFY(first.holdsLock());
        bool shown = false;
        first.onShowRequest = [&] { shown = true; };
        SingleCopyGuard second(QStringLiteral("esp-test"), dir.path());
        QVERIFY(!second.isFirstCopy());
        second.askRunningCopyToShow();
        QTRY_VERIFY(shown);
        const QString user = QString::number(::geteuid());
        QVERIFY(QFile::exists(dir.filePath("esp-test-" + user + ".lock")));
        QVERIFY(QFile::exists(dir.filePath("esp-test-" + user + ".socket")));
    }

    // esp --history while a copy runs: the running copy gets the files, in
    // order, and its answer comes back, taken or with its reason; a copy
    // that takes no such request, or none at all, is said to.
    void historyIsHandedToTheRunningCopy_data() {
        QTest::addColumn<QString>("answer"); // the running copy's; "-": it takes none
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("why");
        QTest::newRow("taken") << "" << true << "";
        QTest::newRow("refused") << "a set is running" << false << "a set is running";
        QTest::newRow("not taken at all") << "-" << false << "opens no History";
    }
    void historyIsHandedToTheRunningCopy() {
        QFETCH(QString, answer);
        QFETCH(bool, taken);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
        // The running copy answers on its own event loop while this one waits.
        QStringList got;
        QSemaphore listening;
        QEventLoop* loop = nullptr;
        std::unique_ptr<QThread> running(QThread::create([&] {
            SingleCopyGuard first(QStringLiteral("esp-test"), dir.path());
            if (answer != "-")
                first.onHistoryRequest = [&](const QStringList& files) {
                    got = files;
                    return answer;
                };
            QEventLoop own;
            loop = &own;
            listening.release();
            own.exec();
        }));
        running->start();
        listening.acquire();
        const QStringList files{dir.filePath("A.dat"), dir.filePath("B B.dat")};
        SingleCopyGuard::HandOver h;
        {
            SingleCopyGuard second(QStringLiteral("esp-test"), dir.path());
            QVERIFY(!second.isFirstCopy());
            h = second.askRunningCopyForHistory(files);
        }
        QMetaObject::invokeMethod(loop, &QEventLoop::quit);
        running->wait();
        QCOMPARE(h.taken, taken);
        QVERIFY2(h.why.contains(why), qPrintable(h.why));
        QCOMPARE(got, answer == "-" ? QStringList{} : files);
    }

    void historyWithNoCopyThereSaysSo() {
        SingleCopyGuard nobody(QStringLiteral("esp-test"), QString());
        const SingleCopyGuard::HandOver h = nobody.askRunningCopyForHistory({"/x/A.dat"});
        QVERIFY(!h.taken);
        QVERIFY(!h.why.isEmpty());
    }

    // A copy that was killed leaves its lock file and its socket behind; they
    // hold nothing, so the next copy is the first, listens, and is found.
    void aDeadCopysFilesStopNobody() {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
        const QString name = "esp-test-" + QString::number(::geteuid());
        QFile lock(dir.filePath(name + ".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("999999\nesp\nhost\n"); // what an earlier version wrote
        lock.close();
        const QByteArray socketPath = QFile::encodeName(dir.filePath(name + ".socket"));
        const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, socketPath.constData(), size_t(socketPath.size()));
        QCOMPARE(::bind(dead, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(dead); // nobody listens there any more

        SingleCopyGuard first(QStringLiteral("esp-test"), dir.path());
        QVERIFY(first.isFirstCopy());
        QVERIFY(first.holdsLock());
        int shown = 0;
        first.onShowRequest = [&] { ++shown; };
        for (int i = 0; i < 2; ++i) {
            SingleCopyGuard later(QStringLiteral("esp-test"), dir.path());
            QVERIFY(!later.isFirstCopy());
            QVERIFY(!later.holdsLock());
            later.askRunningCopyToShow();
            QTRY_COMPARE(shown, i + 1);
        }
    }

    void aLockThatCannotBeHadNeverStopsTheUser_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("lock held, nobody answers") << "held";
        QTest::newRow("no safe folder") << "none";
        QTest::newRow("lock planted in the shared TMPDIR") << "planted";
    }
    void aLockThatCannotBeHadNeverStopsTheUser() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
        const QString user = QString::number(::geteuid());
        QLockFile other(dir.filePath("esp-test-" + user + ".lock"));
        if (kind == "held") QVERIFY(other.tryLock(0));
        if (kind == "planted") {
            // What anyone could leave in a shared temporary folder: the old
            // fixed name, with a live process in it.
            QFile planted(QDir::temp().filePath("kobu-esp-" + user + ".lock"));
            QVERIFY(planted.open(QIODevice::WriteOnly));
            planted.write("1\nesp\nhost\n");
            planted.close();
            const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
            SingleCopyGuard guard(QStringLiteral("kobu-esp"));
            planted.remove();
            QVERIFY(guard.isFirstCopy());
            QVERIFY(guard.holdsLock());
            QCOMPARE(SingleCopyGuard::lockFolder(), runtime);
            return;
        }
        SingleCopyGuard guard(QStringLiteral("esp-test"), kind == "none" ? QString() : dir.path());
        QVERIFY(guard.isFirstCopy());
        QVERIFY(!guard.holdsLock());
        guard.askRunningCopyToShow(); // nobody there: returns, nothing breaks
    }
};

ESP_TEST_GUILESS_MAIN(TestSingleCopy)
#include "test_singlecopy.moc"
