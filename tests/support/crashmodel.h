// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folders a power cut could leave behind. The file layer's calls are
// recorded while a scripted run plays; for every cut point in them the
// model builds what the disk could hold after a cut there: whatever was
// synced is kept, and of the calls not yet synced, in order, the first ones
// reach the disk and the rest are lost, one of them may be a write torn at
// a byte or a write whose length arrived but not its bytes (zeros), or one
// alone is lost while the others arrived. A file's bytes are made durable
// by its fsync, a folder's entries (a new file, a rename, an unlink, a new
// folder) by the folder's fsync.
#include "platform/fileio.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <set>
#include <vector>

namespace esp::test {

// What a root folder holds: its folders and files by path under the root.
struct Tree {
    std::set<QString> folders; // never the root itself
    std::map<QString, QByteArray> files;
    bool operator==(const Tree&) const = default;
    QByteArray digest() const;
};
Tree readTree(const QString& root);
// Makes `root` hold the tree, where it holds `held` now: what differs is
// written or removed, the rest left as it is.
bool writeTree(const Tree& tree, const QString& root, const Tree& held);

// Records the file layer's calls under `root` (paths made relative to it)
// and the points where the program told the user that something was stored.
class CallRecorder {
public:
    explicit CallRecorder(const QString& root);
    ~CallRecorder();
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;
    struct Mark {
        int at = 0; // the calls made before it
        QString what;
    };
    void mark(const QString& what) { marks.push_back({int(calls.size()), what}); }
    std::vector<fileseam::Call> calls;
    std::vector<Mark> marks;
};

// How many places a torn write is torn at: a few telling ones (the first
// byte, between CR and LF, after the first line, the middle, the last byte)
// or every byte.
enum class Tears { Few, EveryByte };

struct CrashState {
    int cut = 0; // the calls made before the power went
    QString how; // which unsynced calls reached the disk
    Tree tree;
};

class CrashModel {
public:
    // `calls` made on a root that held `start`; a call on a path the model
    // does not know throws.
    CrashModel(std::vector<fileseam::Call> calls, Tree start);
    int size() const { return int(steps_.size()); }
    // Every call before the cut on disk: what a killed program leaves.
    Tree liveAt(int cut) const;
    // The distinct trees a power cut after `cut` calls can leave.
    std::vector<CrashState> statesAt(int cut, Tears tears) const;
    // "call 12: write ESP_USER.dat, 230 bytes at 0"
    QString callText(int i) const;

private:
    enum class Arrives { Whole, Lost, Torn, Zeros };
    struct Step {
        fileseam::Call call;
        int inode = -1;
        QString folder; // the folder whose entries it changes or syncs
    };
    struct Choice {
        std::map<int, Arrives> arrives; // by step; steps not named arrive whole
        int tornAt = 0;
    };
    std::vector<int> unsynced(int cut) const;
    Tree build(int cut, const Choice& c) const;
    Tree start_;
    std::map<QString, int> startInodes_;
    std::vector<Step> steps_;
};

} // namespace esp::test
