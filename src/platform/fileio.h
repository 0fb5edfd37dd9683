// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// All program files go through here: whole lines ended by CR LF, only
// regular files read or written (never a FIFO, a device or through a
// symbolic link), a replaced file either whole or untouched, an append all
// or nothing and on disk before it counts, failures returned to the caller.
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <optional>

class QFile;

namespace esp {

struct FileResult {
    bool ok = true;
    QString error; // the reason when !ok, fit to show to the user
};

// Appends the lines (each followed by CR LF) to a regular file in one write
// that is synced to disk before success is returned. All or nothing: a
// failed write cuts the file back to its old length. A file that does not
// end with a line break gets one first, so that a cut line stays a line of
// its own. A missing or empty file is made whole as writeLines makes one, so
// that a power cut leaves it absent or with all its first lines, never empty
// or cut in its header; a new file that cannot be filled is not left behind.
// A symbolic link, a FIFO, a device or a folder is refused and nothing is
// written anywhere.
FileResult appendLines(const QString& path, const QStringList& lines);
bool fileIsEmpty(const QString& path);
// One name for a file however it is named: its canonical path when it
// exists (links, "." and ".." resolved), else its absolute path.
QString sameFileName(const QString& path);
// Replaces the whole file: the lines go to a temporary file in the same
// folder, are synced, and the temporary file is renamed over the old one;
// the folder is synced after. On any failure the old file stays byte for
// byte and no temporary file is left. Anything but a regular file in its
// place is refused.
FileResult writeLines(const QString& path, const QStringList& lines);
// Reads at most maxBytes of a regular file; nullopt when it cannot be opened
// or is not a regular file. Never waits on a FIFO.
std::optional<QByteArray> readFile(const QString& path, qint64 maxBytes);
// Opens a regular file for reading into `file` (which then owns it); false
// for a missing file and for anything that is not a regular file.
bool openRegularFile(QFile& file, const QString& path);
// True when a file can be created in the folder.
bool folderWritable(const QString& folder);
// A folder only this user can reach: a real folder (not a link), ours, with
// no rights for group or others.
bool folderIsPrivate(const QString& folder);
// Makes the folder with mode 0700 when it is missing; true when it is then
// private (an existing folder is checked, never changed).
bool makePrivateFolder(const QString& folder);
// Makes the folder and any missing folders above it, each synced into the
// one that holds it, so that a power cut cannot take the folder away with
// the files written into it. True when the folder is there.
bool makeFolders(const QString& folder);

// A seam for tests and benchmarks: makes the n-th call of one step of the
// writers fail as a full or failing disk would, or go wrong as a careless
// writer would (for the tests that must catch such a writer); and tells a
// watcher every call that changes the disk.
namespace fileseam {
enum class Step { Write, Sync, Close, Rename, Truncate };
enum class Effect {
    Fail,     // the call fails with `error`
    LeaveOut, // Sync: the call is skipped and reported done
    Early,    // Rename: the temporary file is renamed before it is written and synced
};
struct Faults {
    Step step = Step::Write;
    int nth = 0;     // 1 = the next call of `step`; 0 = no fault
    qint64 keep = 0; // bytes a failing write still puts down
    int error = ENOSPC;
    bool sync = true; // false leaves out fsync (a benchmark's floor)
    Effect effect = Effect::Fail;
    QString file{}; // when set, only calls on a path holding it count (its temporary file too)
};
void set(const Faults& faults); // starts counting afresh
void clear();

// The calls that change what is on disk, as the writers make them. A write
// names the offset it lands at; a truncate names the length in `offset`.
enum class Op { Create, Write, Truncate, Sync, Rename, Unlink, MakeFolder, SyncFolder };
struct Call {
    Op op = Op::Write;
    QString path;
    QString to; // Rename: the new name
    qint64 offset = 0;
    QByteArray data;
};
// Every later call goes to `watcher` once it is done; an empty one stops.
void watch(std::function<void(const Call&)> watcher);
} // namespace fileseam

} // namespace esp
