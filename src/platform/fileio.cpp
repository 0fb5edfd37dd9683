// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileio.h"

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

fileseam::Faults g_faults;
int g_calls = 0; // calls of the faulty step since the seam was set

// True when this call of `step` is the one the seam makes fail.
bool faultNow(fileseam::Step step) {
    if (g_faults.nth == 0 || step != g_faults.step) return false;
    return ++g_calls == g_faults.nth;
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

// The reasons of a refused file, as the user reads them.
FileResult refusal(int error) {
    if (error == ELOOP)
        return {false, QStringLiteral("it is a symbolic link; only a regular file is written to")};
    if (error == ENXIO) return {false, QStringLiteral("it is not a regular file")};
    return failure(error);
}
const FileResult kNotRegular{false, QStringLiteral("it is not a regular file")};

// Writes every byte; false with errno set on a failed or short write.
bool writeAll(int fd, const QByteArray& data) {
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        if (faultNow(fileseam::Step::Write)) {
            if (g_faults.keep > 0 &&
                ::write(fd, at, std::size_t(std::min(g_faults.keep, left))) < 0)
                return false;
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
        at += n;
        left -= n;
    }
    return true;
}

bool syncFile(int fd) {
    if (!g_faults.sync) return true;
    if (faultNow(fileseam::Step::Sync)) {
        errno = EIO;
        return false;
    }
    int r;
    do
        r = ::fsync(fd);
    while (r < 0 && errno == EINTR);
    return r == 0;
}

// Closes the file whatever happens; false when the close reported an error.
bool closeFile(int fd) {
    if (faultNow(fileseam::Step::Close)) {
        ::close(fd);
        errno = EIO;
        return false;
    }
    return ::close(fd) == 0; // never retried: the descriptor is gone either way
}

bool cutBack(int fd, off_t length) {
    if (faultNow(fileseam::Step::Truncate)) {
        errno = EIO;
        return false;
    }
    return ::ftruncate(fd, length) == 0 && syncFile(fd);
}

// The append after a failed close: the file is opened again and, when it is
// still the same file, cut back.
void cutBackByPath(const QByteArray& name, const struct stat& was) {
    const int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_dev == was.st_dev && now.st_ino == was.st_ino)
        cutBack(fd, was.st_size);
    ::close(fd);
}

// A new name in a folder reaches the disk with the folder.
void syncFolder(const QByteArray& folder) {
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        syncFile(dir);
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

} // namespace

namespace fileseam {
void set(const Faults& faults) {
    g_faults = faults;
    g_calls = 0;
}
void clear() {
    set(Faults{});
}
} // namespace fileseam

FileResult appendLines(const QString& path, const QStringList& lines) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const int fd = openRegular(name, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW, 0666, &st);
    if (fd < 0) return refusal(errno);
    QByteArray data;
    // A file cut mid-line (by a full disk, or by hand) gets a line break
    // first, so the next line does not run on from it.
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        data = last == '\r' ? "\n" : "\r\n";
    data += joined(lines);
    if (!writeAll(fd, data) || !syncFile(fd)) {
        const int error = errno;
        const bool cut = cutBack(fd, st.st_size);
        ::close(fd);
        FileResult r = failure(error);
        if (!cut) r.error += QStringLiteral("; the file could not be cut back to its old length");
        return r;
    }
    if (!closeFile(fd)) {
        const int error = errno;
        cutBackByPath(name, st);
        return failure(error);
    }
    if (st.st_size == 0) syncFolder(QFile::encodeName(QFileInfo(path).absolutePath()));
    return {};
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
    if (existed && !S_ISREG(old.st_mode)) return kNotRegular;

    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = folder + "/." + QFile::encodeName(info.fileName()) + '.' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return failure(errno);
    }
    if (fd < 0) return failure(EEXIST);
    if (existed) ::fchmod(fd, old.st_mode & 07777); // the old file's rights go on

    const QByteArray data = joined(lines);
    bool ok = writeAll(fd, data) && syncFile(fd);
    int error = errno;
    if (!ok) {
        ::close(fd);
    } else if (!closeFile(fd)) {
        ok = false;
        error = errno;
    } else if (faultNow(fileseam::Step::Rename)) {
        ok = false;
        error = EIO;
    } else if (::rename(temp.constData(), name.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return failure(error);
    }
    syncFolder(folder); // the rename itself
    return {};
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

bool makePrivateFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) return false;
    return folderIsPrivate(folder);
}

} // namespace esp
