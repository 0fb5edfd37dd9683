// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace esp {

namespace {

using fileseam::Effect;
using fileseam::Op;
using fileseam::Step;

fileseam::Faults g_faults;
int g_calls = 0; // calls of the faulty step since the seam was set
std::function<void(const fileseam::Call&)> g_watcher;

// True when this call of `step` on `name` is the one the seam picks.
bool faultNow(Step step, const QByteArray& name, Effect effect = Effect::Fail) {
    if (g_faults.nth == 0 || step != g_faults.step || effect != g_faults.effect) return false;
    if (!g_faults.file.isEmpty() && !QFile::decodeName(name).contains(g_faults.file)) return false;
    return ++g_calls == g_faults.nth;
}

void tell(Op op, const QByteArray& name, qint64 offset = 0, const QByteArray& data = {},
          const QByteArray& to = {}) {
    if (g_watcher) g_watcher({op, QFile::decodeName(name), QFile::decodeName(to), offset, data});
}

QByteArray joined(const QStringList& lines) {
    QByteArray out;
    for (const auto& l : lines) {
        out += l.toUtf8();
        out += "\r\n";
    }
    return out;
}

FileResult failure(int error) {
    return {false, qt_error_string(error)};
}

// The reasons of a refused file, as the user reads them, in their language.
FileResult notRegular() {
    return {false, QCoreApplication::translate("esp::Files", "it is not a regular file")};
}
FileResult refusal(int error) {
    if (error == ELOOP)
        return {false,
                QCoreApplication::translate(
                    "esp::Files", "it is a symbolic link; only a regular file is written to")};
    if (error == ENXIO) return notRegular();
    return failure(error);
}

// Writes every byte at `offset` on (the file's end for an append); false
// with errno set on a failed or short write.
bool writeAll(int fd, const QByteArray& name, qint64 offset, const QByteArray& data) {
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        if (faultNow(Step::Write, name)) {
            const auto kept = std::size_t(std::min(g_faults.keep, left));
            if (kept > 0 && ::write(fd, at, kept) < 0) return false;
            if (kept > 0) tell(Op::Write, name, offset, QByteArray(at, qsizetype(kept)));
            errno = g_faults.error;
            return false;
        }
        const ssize_t n = ::write(fd, at, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        tell(Op::Write, name, offset, QByteArray(at, n));
        at += n;
        offset += n;
        left -= n;
    }
    return true;
}

bool syncFile(int fd, const QByteArray& name, Op op = Op::Sync) {
    if (!g_faults.sync || faultNow(Step::Sync, name, Effect::LeaveOut)) return true;
    if (faultNow(Step::Sync, name)) {
        errno = EIO;
        return false;
    }
    int r;
    do
        r = ::fsync(fd);
    while (r < 0 && errno == EINTR);
    if (r == 0) tell(op, name);
    return r == 0;
}

// Closes the file whatever happens; false when the close reported an error.
bool closeFile(int fd, const QByteArray& name) {
    if (faultNow(Step::Close, name)) {
        ::close(fd);
        errno = EIO;
        return false;
    }
    return ::close(fd) == 0; // never retried: the descriptor is gone either way
}

bool cutBack(int fd, const QByteArray& name, off_t length) {
    if (faultNow(Step::Truncate, name)) {
        errno = EIO;
        return false;
    }
    if (::ftruncate(fd, length) != 0) return false;
    tell(Op::Truncate, name, length);
    return syncFile(fd, name);
}

// The append after a failed close: the file is opened again and, when it is
// still the same file, cut back.
void cutBackByPath(const QByteArray& name, const struct stat& was) {
    const int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_dev == was.st_dev && now.st_ino == was.st_ino)
        cutBack(fd, name, was.st_size);
    ::close(fd);
}

// A new name in a folder reaches the disk with the folder.
void syncFolder(const QByteArray& folder) {
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        syncFile(dir, folder, Op::SyncFolder);
        ::close(dir);
    }
}

// Opens a path for reading or writing without following a final symbolic
// link and without waiting on a FIFO; fails with ENXIO for anything but a
// regular file.
int openRegular(const QByteArray& name, int flags, mode_t mode, struct stat* st) {
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Where the whole file goes: over the file there (replaced), or only where
// no file is (a new one).
enum class Place { Over, OnlyNew };

bool renameTo(const QByteArray& temp, const QByteArray& name, Place place) {
    if (place == Place::Over) return ::rename(temp.constData(), name.constData()) == 0;
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link fails as well when the
    // name is taken; one without hard links gets the plain rename once the
    // name is seen free.
    if (::link(temp.constData(), name.constData()) == 0) {
        ::unlink(temp.constData());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    if (::access(name.constData(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(temp.constData(), name.constData()) == 0;
}

// Puts `data` down as the whole file: a temporary file in the same folder
// is written, synced and renamed to `name`, then the folder is synced. 0 or
// the error; on an error no temporary file is left. `old` (when there is
// one) gives its rights to the new file.
int putWhole(const QByteArray& name, const QByteArray& data, const struct stat* old, Place place) {
    const QFileInfo info(QFile::decodeName(name));
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = folder + "/." + QFile::encodeName(info.fileName()) + '.' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    tell(Op::Create, temp);
    if (old) ::fchmod(fd, old->st_mode & 07777); // the old file's rights go on

    // A planted fault: the name is taken before the bytes are on disk.
    const bool early = faultNow(Step::Rename, name, Effect::Early);
    const bool renamed = early && renameTo(temp, name, place);
    if (renamed) tell(Op::Rename, temp, 0, {}, name);
    const QByteArray& written = renamed ? name : temp;
    bool ok = (!early || renamed) && writeAll(fd, written, 0, data) && syncFile(fd, written);
    int error = errno;
    if (!ok) {
        ::close(fd);
    } else if (!closeFile(fd, written)) {
        ok = false;
        error = errno;
    } else if (!renamed && faultNow(Step::Rename, temp)) {
        ok = false;
        error = EIO;
    } else if (!renamed && !renameTo(temp, name, place)) {
        ok = false;
        error = errno;
    } else if (!renamed) {
        tell(Op::Rename, temp, 0, {}, name);
    }
    if (!ok) {
        if (::unlink(temp.constData()) == 0) tell(Op::Unlink, temp);
        return error;
    }
    syncFolder(folder); // the rename itself
    return 0;
}

} // namespace

namespace fileseam {
void set(const Faults& faults) {
    g_faults = faults;
    g_calls = 0;
}
void clear() {
    set(Faults{});
}
void watch(std::function<void(const Call&)> watcher) {
    g_watcher = std::move(watcher);
}
} // namespace fileseam

FileResult appendLines(const QString& path, const QStringList& lines) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    int fd = openRegular(name, O_RDWR | O_APPEND | O_NOFOLLOW, 0, &st);
    if (fd < 0 && errno == ENOENT) {
        const int error = putWhole(name, joined(lines), nullptr, Place::OnlyNew);
        if (error != EEXIST) return error == 0 ? FileResult{} : failure(error);
        fd = openRegular(name, O_RDWR | O_APPEND | O_NOFOLLOW, 0, &st); // made meanwhile
    }
    if (fd < 0) return refusal(errno);
    if (st.st_size == 0) {
        // Nothing in it to keep: it is made whole, as a new file is.
        ::close(fd);
        const int error = putWhole(name, joined(lines), &st, Place::Over);
        return error == 0 ? FileResult{} : failure(error);
    }
    QByteArray data;
    // A file cut mid-line (by a full disk, or by hand) gets a line break
    // first, so the next line does not run on from it.
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        data = last == '\r' ? "\n" : "\r\n";
    data += joined(lines);
    if (!writeAll(fd, name, st.st_size, data) || !syncFile(fd, name)) {
        const int error = errno;
        const bool cut = cutBack(fd, name, st.st_size);
        ::close(fd);
        FileResult r = failure(error);
        if (!cut)
            r.error += QStringLiteral("; ") +
                       QCoreApplication::translate(
                           "esp::Files", "the file could not be cut back to its old length");
        return r;
    }
    if (!closeFile(fd, name)) {
        const int error = errno;
        cutBackByPath(name, st);
        return failure(error);
    }
    return {};
}

QString sameFileName(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool fileIsEmpty(const QString& path) {
    QFileInfo fi(path);
    return !fi.exists() || fi.size() == 0;
}

FileResult writeLines(const QString& path, const QStringList& lines) {
    const QByteArray name = QFile::encodeName(path);
    struct stat old {};
    const bool existed = ::lstat(name.constData(), &old) == 0;
    if (existed && S_ISLNK(old.st_mode)) return refusal(ELOOP);
    if (existed && !S_ISREG(old.st_mode)) return notRegular();
    const int error = putWhole(name, joined(lines), existed ? &old : nullptr, Place::Over);
    return error == 0 ? FileResult{} : failure(error);
}

bool openRegularFile(QFile& file, const QString& path) {
    struct stat st {};
    const int fd = openRegular(QFile::encodeName(path), O_RDONLY, 0, &st);
    if (fd < 0) return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

std::optional<QByteArray> readFile(const QString& path, qint64 maxBytes) {
    QFile f;
    if (!openRegularFile(f, path)) return std::nullopt;
    return f.read(maxBytes);
}

bool folderWritable(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".esp-write-probe-XXXXXX")));
    return probe.open();
}

bool folderIsPrivate(const QString& folder) {
    struct stat st {};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
           (st.st_mode & 0700) == 0700;
}

bool makeFolders(const QString& folder) {
    QStringList missing;
    for (QString at = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(at);
         at = QFileInfo(at).path())
        missing.prepend(at);
    for (const QString& f : missing) {
        const QByteArray name = QFile::encodeName(f);
        if (::mkdir(name.constData(), 0777) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        tell(Op::MakeFolder, name);
        syncFolder(QFile::encodeName(QFileInfo(f).path()));
    }
    return QFileInfo(folder).isDir();
}

bool makePrivateFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) return false;
    return folderIsPrivate(folder);
}

} // namespace esp
