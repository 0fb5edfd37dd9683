// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer under faults: a replaced file is whole or untouched, an
// append is all or nothing and never runs on from a cut line, and only
// regular files are read or written (no FIFO, device, folder or link). The
// bytes on disk are checked afterwards, not only the answers.
#include "platform/fileio.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace esp;
using fileseam::Step;

// Runs writeLines, appendLines and readFile on files in temporary folders, then compares raw bytes
// and folder listings with what should be left. Most faults come from a shared seam that a
// SeamGuard arms for one scope, so an append after that scope meets no fault. One test uses
// SmallDisk instead, where the kernel itself refuses the write. Declaring Step as a metatype lets
// the data tables carry it as a column.
Q_DECLARE_METATYPE(esp::fileseam::Step)

namespace {

// These 19 bytes are longer than the 13 of kNewBytes, so a replacement written over them in place
// without truncation would show a tail of the old file.
const QByteArray kOld = "1\r\n0\r\n4095\r\n\"OLD\"\r\n";
const QStringList kNew{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("\"NEW\"")};
const QByteArray kNewBytes = "0\r\n1\r\n\"NEW\"\r\n";

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Writes through QFile and not through the layer under test, so the starting bytes do not depend
// on the code being checked.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Hidden brings in names that start with a dot, and System brings in FIFOs and broken links;
// without them a leftover temporary file or a special file could go unnoticed.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

// Clears the seam however a test ends.
struct SeamGuard {
    explicit SeamGuard(const fileseam::Faults& f) { fileseam::set(f); }
    ~SeamGuard() { fileseam::clear(); }
};

// A 64 KiB tmpfs, filled to the last byte but `room`, for a real full disk;
// only where the test may mount (as root, with the right to mount).
struct SmallDisk {
    QTemporaryDir dir;
    bool mounted = false;
    explicit SmallDisk() {
        // The mount is tried only as root. If it is not made, mounted stays false and the
        // destructor leaves the folder alone. When it is made, the destructor's body unmounts
        // before the member dir is destroyed, so the folder is free to be removed.
        mounted = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(dir.path()).constData(),
                                              "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount(QFile::encodeName(dir.path()).constData());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void fill() {
        QFile f(path("filler"));
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray block(512, 'x');
        // QFile buffers, so write alone could accept a block that the disk has no room for.
        // Flushing after each block brings the refusal out here and ends the loop.
        while (f.write(block) == block.size() && f.flush()) {
        }
        f.close();
    }
};

} // namespace

class TestFileIo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fileseam::clear(); }

    void replaceIsWholeOrNothing_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("nth");
        QTest::addColumn<qint64>("keep");
        QTest::addColumn<bool>("existed");
        // An nth of 0 stands for no fault; otherwise it says which call of the step fails. The
        // checks below take nth == 0 as the sign that the write must succeed.
        QTest::newRow("no fault") << Step::Write << 0 << qint64(0) << true;
        QTest::newRow("no fault, new file") << Step::Write << 0 << qint64(0) << false;
        QTest::newRow("disk full at once") << Step::Write << 1 << qint64(0) << true;
        // The first five bytes of kNewBytes are "0\r\n1\r", a cut inside the second line ending,
        // so a partial file could be taken for neither the old nor the new one.
        QTest::newRow("disk full after 5 bytes") << Step::Write << 1 << qint64(5) << true;
        QTest::newRow("disk full, new file") << Step::Write << 1 << qint64(3) << false;
        QTest::newRow("fsync fails") << Step::Sync << 1 << qint64(0) << true;
        QTest::newRow("close fails") << Step::Close << 1 << qint64(0) << true;
        QTest::newRow("rename fails") << Step::Rename << 1 << qint64(0) << true;
    }
    // esp.ini is either the new bytes or the old ones, never a mix and never
    // empty, and no temporary file is left beside it.
    void replaceIsWholeOrNothing() {
        QFETCH(Step, step);
        QFETCH(int, nth);
        QFETCH(qint64, keep);
        QFETCH(bool, existed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("esp.ini"));
        if (existed) put(path, kOld);
        const SeamGuard seam({step, nth, keep});
        const FileResult r = writeLines(path, kNew);
        QCOMPARE(r.ok, nth == 0);
        QCOMPARE(r.error.isEmpty(), nth == 0);
        QCOMPARE(bytesOf(path), nth == 0 ? kNewBytes : existed ? kOld : QByteArray("<none>"));
        QCOMPARE(entries(dir.path()),
                 (existed || nth == 0) ? QStringList{QStringLiteral("esp.ini")} : QStringList{});
    }

    void appendIsAllOrNothing_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<Step>("step");
        QTest::addColumn<qint64>("keep");
        QTest::newRow("disk full at once") << kOld << Step::Write << qint64(0);
        // Nine bytes of kNewBytes are two whole lines (six bytes) and the first three characters
        // of "NEW" with its quote. Left in place, they would make the file 28 bytes long instead
        // of 19.
        QTest::newRow("disk full mid-line") << kOld << Step::Write << qint64(9);
        QTest::newRow("disk full, empty file") << QByteArray() << Step::Write << qint64(4);
        QTest::newRow("fsync fails") << kOld << Step::Sync << qint64(0);
        QTest::newRow("close fails") << kOld << Step::Close << qint64(0);
    }
    // A failed append leaves the file as it was, and the next one follows
    // on a line of its own.
    void appendIsAllOrNothing() {
        QFETCH(QByteArray, before);
        QFETCH(Step, step);
        QFETCH(qint64, keep);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ESP_USER.dat"));
        put(path, before);
        {
            // The inner block ends the fault before the second append, which has to succeed on the
            // same file.
            const SeamGuard seam({step, 1, keep});
            const FileResult r = appendLines(path, kNew);
            QVERIFY(!r.ok);
            QVERIFY(!r.error.isEmpty());
        }
        QCOMPARE(bytesOf(path), before);
        QVERIFY(appendLines(path, {QStringLiteral("next")}).ok);
        QCOMPARE(bytesOf(path), before + "next\r\n");
    }

    void aNewFileThatCannotBeFilledIsNotLeft_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<qint64>("keep");
        QTest::newRow("disk full at once") << Step::Write << qint64(0);
        QTest::newRow("disk full after 5 bytes") << Step::Write << qint64(5);
        QTest::newRow("fsync fails") << Step::Sync << qint64(0);
        QTest::newRow("close fails") << Step::Close << qint64(0);
        // Here a failing rename must fail the append too, so a file that an append starts is
        // expected to reach its name by a rename.
        QTest::newRow("rename fails") << Step::Rename << qint64(0);
    }
    // A file the append would start and cannot fill is not there after it,
    // not even empty, and the next append starts it whole.
    void aNewFileThatCannotBeFilledIsNotLeft() {
        QFETCH(Step, step);
        QFETCH(qint64, keep);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ESP_USER-trials.csv"));
        {
            const SeamGuard seam({step, 1, keep});
            QVERIFY(!appendLines(path, kNew).ok);
        }
        // Listing the whole folder also catches a temporary file left under another name.
        QCOMPARE(entries(dir.path()), QStringList{});
        QVERIFY(appendLines(path, kNew).ok);
        QCOMPARE(bytesOf(path), kNewBytes);
    }

    void cutLineKeepsALineOfItsOwn_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The missing CR LF is added after "Tues", so the cut line stays as it is and x starts a
        // new one.
        QTest::newRow("cut mid-line") << QByteArray("a,b\r\nESP_USER,Tues")
                                      << QByteArray("a,b\r\nESP_USER,Tues\r\nx\r\ny\r\n");
        // With the CR already there, just the LF is added.
        QTest::newRow("cut between CR and LF")
            << QByteArray("a,b\r") << QByteArray("a,b\r\nx\r\ny\r\n");
        // A bare LF counts as a finished line: it is neither changed to CR LF nor followed by an
        // empty line.
        QTest::newRow("ends with LF only") << QByteArray("a,b\n") << QByteArray("a,b\nx\r\ny\r\n");
        QTest::newRow("whole lines") << QByteArray("a,b\r\n") << QByteArray("a,b\r\nx\r\ny\r\n");
        QTest::newRow("empty") << QByteArray() << QByteArray("x\r\ny\r\n");
    }
    void cutLineKeepsALineOfItsOwn() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ESP_USER.dat"));
        put(path, before);
        QVERIFY(appendLines(path, {QStringLiteral("x"), QStringLiteral("y")}).ok);
        QCOMPARE(bytesOf(path), after); // nothing of the old bytes removed
    }

    void onlyRegularFilesAreUsed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("FIFO") << "fifo" << false;
        // Reading may go through a link although writing may not, so this is the one readable row.
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("link to nowhere") << "dangling" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("device") << "device" << false;
    }
    // None of these blocks, follows a link for writing, or writes anywhere.
    void onlyRegularFilesAreUsed() {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target"));
        const QString other = dir.filePath(QStringLiteral("other"));
        // Opening a FIFO normally waits for its other end, and nothing opens that here, so a call
        // that failed to refuse it could hang the test.
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "link") put(other, kOld);
        if (kind == "link" || kind == "dangling") QVERIFY(QFile::link(other, path));
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("target")));
        if (kind == "device") QVERIFY(QFile::link(QStringLiteral("/dev/null"), other));
        const QString used = kind == "device" ? QStringLiteral("/dev/null") : path;
        // Taken after the set-up, so the entries made for the row itself count as expected.
        const QStringList was = entries(dir.path());

        const FileResult appended = appendLines(used, kNew);
        QVERIFY(!appended.ok);
        if (kind == "link" || kind == "dangling")
            QVERIFY2(appended.error.contains(QLatin1String("symbolic link")),
                     qPrintable(appended.error));
        if (kind == "fifo" || kind == "device")
            QCOMPARE(appended.error, QStringLiteral("it is not a regular file"));
        // In the device row path names nothing, and writeLines would simply make an ordinary file
        // there instead of meeting a device.
        if (kind != "device") {
            const FileResult replaced = writeLines(path, kNew);
            QVERIFY(!replaced.ok);
            QVERIFY(!replaced.error.isEmpty());
        }
        QCOMPARE(readFile(used, 1024).has_value(), readable);
        if (readable) QCOMPARE(*readFile(used, 1024), kOld);

        QCOMPARE(entries(dir.path()), was); // nothing made, nothing replaced
        if (kind == "link") QCOMPARE(bytesOf(other), kOld);
        struct stat st {};
        // The listing shows names alone, so a link or FIFO replaced by a plain file of the same
        // name would pass it. lstat does not follow links and so tells what path itself is, even
        // for a link to nowhere; in the device row it fails, as path was never made.
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), kind == "device" ? -1 : 0);
        if (kind == "fifo") QVERIFY(S_ISFIFO(st.st_mode));
        if (kind == "link" || kind == "dangling") QVERIFY(S_ISLNK(st.st_mode));
    }

    // The same on a real full disk: a small tmpfs filled to the brim.
    void realFullDiskLosesNothing() {
        SmallDisk disk;
        if (!disk.mounted)
            QSKIP("needs root and the right to mount a tmpfs; the seam rows cover it");
        // Both files must be there before the fill, which leaves no room to create them.
        put(disk.path("esp.ini"), kOld);
        put(disk.path("ESP_USER.dat"), kOld);
        disk.fill();
        QStringList lines;
        // 200 lines of 100 characters and CR LF make 20,400 bytes. A tmpfs hands out whole pages,
        // so a short append could still fit into the unused rest of the file's last page; with
        // pages of 4 KiB this much cannot.
        for (int i = 0; i < 200; ++i)
            lines << QString(100, QLatin1Char('a' + i % 26));
        QVERIFY(!writeLines(disk.path("esp.ini"), lines).ok);
        QCOMPARE(bytesOf(disk.path("esp.ini")), kOld);
        const FileResult r = appendLines(disk.path("ESP_USER.dat"), lines);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, qt_error_string(ENOSPC));
        QCOMPARE(bytesOf(disk.path("ESP_USER.dat")), kOld);
        // QDir sorts by name without regard to case, and '.' comes before '_', so esp.ini stands
        // before ESP_USER.dat.
        QCOMPARE(entries(disk.dir.path()), (QStringList{"esp.ini", "ESP_USER.dat", "filler"}));
    }
};

ESP_TEST_GUILESS_MAIN(TestFileIo)
#include "test_fileio.moc"
