// SPDX-License-Identifier: GPL-3.0-or-later
#include "crashmodel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace esp::test {

using fileseam::Call;
using fileseam::Op;

namespace {

// The part before the last slash: "a/b.dat" gives "a", and a bare name gives the empty string,
// which stands for the root. The recorder leaves the same empty path for the root itself, so a
// root entry and a sync of the root match on it.
QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

bool isEntryOp(Op op) {
    return op == Op::Create || op == Op::Rename || op == Op::Unlink || op == Op::MakeFolder;
}

bool isDataOp(Op op) {
    return op == Op::Write || op == Op::Truncate;
}

// Where the folder chain of `path` is there in `folders`.
bool reachable(const QString& path, const std::set<QString>& folders) {
    // Walks upwards, "a/b/c.dat" asking for "a/b" and then "a", and stops at the root, which is
    // not looked up because the set does not hold it.
    for (QString f = parentOf(path); !f.isEmpty(); f = parentOf(f))
        if (!folders.count(f)) return false;
    return true;
}

void put(QByteArray& content, qint64 offset, const QByteArray& bytes) {
    // A write past the end fills the gap with zeros: 3 bytes at 10 into 4 bytes give 13, with
    // bytes 4 to 9 zero. This comes up when an earlier write to the file was lost and a later one
    // arrived.
    if (content.size() < offset + bytes.size()) content.resize(offset + bytes.size(), '\0');
    std::copy(bytes.begin(), bytes.end(), content.begin() + offset);
}

// Points lie strictly inside the data, since 0 bytes would be a lost write and all of them a whole
// one; data of one byte or none has no tear.
QList<int> tearPoints(const QByteArray& data, Tears tears) {
    QList<int> at;
    const int n = int(data.size());
    if (tears == Tears::EveryByte) {
        for (int i = 1; i < n; ++i)
            at << i;
        return at;
    }
    // With "ab\r\ncd\r\n" the CR is at 2 and the candidates 1, 3, 4, 4, 7 give 1, 3, 4, 7. Without
    // a CR the index is -1, so its two candidates are 0, which is dropped, and 1, which is there
    // already.
    const int cr = int(data.indexOf('\r'));
    for (int i : {1, cr + 1, cr + 2, n / 2, n - 1})
        if (i > 0 && i < n && !at.contains(i)) at << i;
    return at;
}

} // namespace

QByteArray Tree::digest() const {
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The kind letter, the NUL after each path and the size before the bytes mark where each part
    // ends, so names and contents cannot run into each other. Set and map are sorted, so equal
    // trees give equal digests however they were built.
    for (const QString& f : folders)
        h.addData(QByteArray("d ") + f.toUtf8() + '\0');
    for (const auto& [path, bytes] : files) {
        h.addData(QByteArray("f ") + path.toUtf8() + '\0' + QByteArray::number(bytes.size()) +
                  '\0');
        h.addData(bytes);
    }
    return h.result();
}

Tree readTree(const QString& root) {
    Tree t;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = base.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            t.folders.insert(rel);
            continue;
        }
        QFile f(path);
        // A file that cannot be opened still gets its entry, with no bytes.
        t.files[rel] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return t;
}

// The folder itself is not read, so `held` must match it: a file equal in both trees is skipped
// even if it was changed on disk since, and a held file already gone makes the removal fail. After
// false the folder may be part way between the two trees.
bool writeTree(const Tree& tree, const QString& root, const Tree& held) {
    QDir dir(root);
    for (const auto& [path, bytes] : held.files)
        if (!tree.files.count(path) && !QFile::remove(dir.filePath(path))) return false;
    // A folder sorts before what is in it, so going backwards removes "a/b" before "a".
    for (auto f = held.folders.rbegin(); f != held.folders.rend(); ++f)
        if (!tree.folders.count(*f) && !QDir(dir.filePath(*f)).removeRecursively()) return false;
    if (!QDir().mkpath(root)) return false;
    for (const QString& f : tree.folders)
        if (!dir.mkpath(f)) return false;
    for (const auto& [path, bytes] : tree.files) {
        if (const auto was = held.files.find(path); was != held.files.end() && was->second == bytes)
            continue;
        QFile f(dir.filePath(path));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return false;
    }
    return true;
}

CallRecorder::CallRecorder(const QString& root) {
    // The closing slash keeps a sibling such as "run2" from passing as part of "run".
    const QString base = QDir(root).absolutePath() + QLatin1Char('/');
    // The handler holds `this`, so it must not outlive the recorder; the destructor puts an empty
    // one in its place.
    fileseam::watch([this, base](const Call& c) {
        if (!c.path.startsWith(base) && c.path + QLatin1Char('/') != base) return;
        Call rel = c;
        rel.path = c.path.mid(base.size()); // the root itself: ""
        if (!c.to.isEmpty()) rel.to = c.to.mid(base.size());
        calls.push_back(rel);
    });
}

CallRecorder::~CallRecorder() {
    fileseam::watch({});
}

CrashModel::CrashModel(std::vector<Call> calls, Tree start) : start_(std::move(start)) {
    std::map<QString, int> entries;
    int inodes = 0;
    // Files are followed by number, not by name, so a write made before a rename still belongs to
    // the same file after it.
    for (const auto& [path, bytes] : start_.files)
        entries[path] = startInodes_[path] = inodes++;
    auto known = [&](const QString& path) {
        const auto it = entries.find(path);
        if (it == entries.end())
            throw std::runtime_error("a call on a file the model never saw made: " +
                                     path.toStdString());
        return it->second;
    };
    for (Call& c : calls) {
        Step s{c, -1, parentOf(c.path)};
        switch (c.op) {
        case Op::Create:
            // A new number even where the name is taken: if this create is lost, the name still
            // leads to the older file with its old bytes.
            s.inode = entries[c.path] = inodes++;
            break;
        case Op::Write:
        case Op::Truncate:
        case Op::Sync:
            s.inode = known(c.path);
            break;
        case Op::Rename:
            s.inode = known(c.path);
            // A step carries one folder, whose sync makes it durable; a move between two folders
            // would depend on two syncs.
            if (parentOf(c.to) != s.folder)
                throw std::runtime_error("a rename between folders: " + c.to.toStdString());
            entries.erase(c.path);
            entries[c.to] = s.inode;
            break;
        case Op::Unlink:
            s.inode = known(c.path);
            entries.erase(c.path);
            break;
        case Op::MakeFolder:
            break;
        case Op::SyncFolder:
            // Here the folder is the path itself, not its parent, so it matches the folder noted
            // for the entries inside it.
            s.folder = c.path;
            break;
        }
        steps_.push_back(s);
    }
}

// For create, write, fsync, fsync folder on one file in the root, cut 2 gives steps 0 and 1, cut 3
// gives step 0 and cut 4 none. The result is in call order, which statesAt relies on.
std::vector<int> CrashModel::unsynced(int cut) const {
    std::vector<int> out;
    for (int i = 0; i < cut; ++i) {
        const Step& s = steps_[i];
        if (!isEntryOp(s.call.op) && !isDataOp(s.call.op)) continue;
        bool synced = false;
        for (int j = i + 1; j < cut && !synced; ++j) {
            const Step& later = steps_[j];
            synced = isDataOp(s.call.op)
                         ? later.call.op == Op::Sync && later.inode == s.inode
                         : later.call.op == Op::SyncFolder && later.folder == s.folder;
        }
        if (!synced) out.push_back(i);
    }
    return out;
}

// Replays the steps with names and contents kept apart, so either can arrive without the other: a
// create kept while its write is lost gives an empty file.
Tree CrashModel::build(int cut, const Choice& c) const {
    std::map<int, QByteArray> content;
    std::map<QString, int> entries = startInodes_;
    std::set<QString> folders = start_.folders;
    for (const auto& [path, bytes] : start_.files)
        content[startInodes_.at(path)] = bytes;
    for (int i = 0; i < cut; ++i) {
        const Step& s = steps_[i];
        const auto it = c.arrives.find(i);
        const Arrives how = it == c.arrives.end() ? Arrives::Whole : it->second;
        if (how == Arrives::Lost) continue;
        // Folder steps use the slot -1, which no entry points at.
        QByteArray& bytes = content[s.inode];
        switch (s.call.op) {
        case Op::Write:
            put(bytes, s.call.offset,
                how == Arrives::Torn    ? s.call.data.left(c.tornAt)
                : how == Arrives::Zeros ? QByteArray(s.call.data.size(), '\0')
                                        : s.call.data);
            break;
        case Op::Truncate:
            bytes.resize(s.call.offset);
            break;
        case Op::Create:
            entries[s.call.path] = s.inode;
            break;
        case Op::Rename:
            // The old name goes only if it still leads to this file. When the create was lost, the
            // name may belong to an older file, which has to stay.
            if (const auto e = entries.find(s.call.path);
                e != entries.end() && e->second == s.inode)
                entries.erase(e);
            entries[s.call.to] = s.inode;
            break;
        case Op::Unlink:
            if (const auto e = entries.find(s.call.path);
                e != entries.end() && e->second == s.inode)
                entries.erase(e);
            break;
        case Op::MakeFolder:
            folders.insert(s.call.path);
            break;
        default:
            break;
        }
    }
    Tree t;
    for (const QString& f : folders)
        if (reachable(f, folders)) t.folders.insert(f);
    // A file whose folder never reached the disk is dropped with it.
    for (const auto& [path, inode] : entries)
        if (reachable(path, folders)) t.files[path] = content[inode];
    return t;
}

Tree CrashModel::liveAt(int cut) const {
    return build(cut, {});
}

std::vector<CrashState> CrashModel::statesAt(int cut, Tears tears) const {
    const std::vector<int> open = unsynced(cut);
    std::vector<CrashState> out;
    std::set<QByteArray> seen;
    auto add = [&](const QString& how, const Choice& c) {
        Tree t = build(cut, c);
        // The first description of a tree is the one kept, so the plainest state is added first.
        if (seen.insert(t.digest()).second) out.push_back({cut, how, std::move(t)});
    };
    add(QStringLiteral("every call kept"), {});
    const int n = int(open.size());
    for (int k = 0; k < n; ++k) {
        Choice from; // the calls before open[k] arrived, it and the rest are lost
        // With open calls a, b, c the rounds lose abc, bc and c, and besides these a, b or c
        // alone; the last repeats a tree and is dropped by its digest.
        for (int j = k; j < n; ++j)
            from.arrives[open[j]] = Arrives::Lost;
        add(k == 0 ? QStringLiteral("every unsynced call lost")
                   : QStringLiteral("lost from %1 on").arg(callText(open[k])),
            from);
        const Step& s = steps_[open[k]];
        if (s.call.op == Op::Write) {
            Choice torn = from;
            // Overrides the loss of this one call; the open calls after it stay lost.
            torn.arrives[open[k]] = Arrives::Torn;
            for (int at : tearPoints(s.call.data, tears)) {
                torn.tornAt = at;
                add(QStringLiteral("%1 torn after %2 bytes, the rest lost")
                        .arg(callText(open[k]))
                        .arg(at),
                    torn);
            }
            Choice zeros = from;
            zeros.arrives[open[k]] = Arrives::Zeros;
            add(QStringLiteral("%1 arrived as zeros, the rest lost").arg(callText(open[k])), zeros);
        }
        // With a single open call, losing it alone is the state already added above.
        if (n > 1) {
            Choice alone;
            alone.arrives[open[k]] = Arrives::Lost;
            add(QStringLiteral("only %1 lost").arg(callText(open[k])), alone);
        }
    }
    return out;
}

QString CrashModel::callText(int i) const {
    const Call& c = steps_[i].call;
    // Indexed by the value of Op, so the order here must follow that enum.
    static const char* const names[] = {"create", "write",  "truncate",    "fsync",
                                        "rename", "unlink", "make folder", "fsync folder"};
    QString text = QStringLiteral("call %1: %2 %3")
                       .arg(i + 1)
                       .arg(QString::fromLatin1(names[int(c.op)]),
                            c.path.isEmpty() ? QStringLiteral(".") : c.path);
    if (c.op == Op::Write)
        text += QStringLiteral(", %1 bytes at %2").arg(c.data.size()).arg(c.offset);
    if (c.op == Op::Truncate) text += QStringLiteral(" to %1 bytes").arg(c.offset);
    if (c.op == Op::Rename) text += QStringLiteral(" to ") + c.to;
    return text;
}

} // namespace esp::test
