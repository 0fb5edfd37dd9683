// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the sealed log (and the record file beside it) is read: a line
// at a time, so that a file of any size is read in the memory of one line.
//
// A line the log's writer never finished (a power cut, a full disk, a file
// cut by hand) is not a log line. It is a cut line, left out with a note,
// when only more cut lines follow it to the end of the file, or when the
// next whole line chains on from the whole line before it (as the writer
// goes on after a cut) or from the cut text itself (as older copies did).
// Anything else is a fault of the log.
#include "results/logformat.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;

namespace esp {

struct FileLine {
    QByteArray bytes;     // without its line end (LF, CR LF, or a last CR); empty when too long
    int number = 0;       // 1 for the first line
    qint64 start = 0;     // where it starts in the device
    bool ended = false;   // a line end follows it (false only for a file's last line)
    bool tooLong = false; // longer than LineReader::kMaxLineBytes: its bytes are not kept
};

// Reads a device line by line from where it stands, in large blocks: the
// device's position runs ahead of the lines handed out (pos() tells where
// the next line starts).
class LineReader {
public:
    // Far longer than any line the program writes.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;
    explicit LineReader(QIODevice& device);
    // Goes on reading from `device` where it stands, numbering on; what was
    // read ahead of the lines handed out is dropped.
    void readOn(QIODevice& device);
    // The next line into `line`; false at the end of the device or when it
    // cannot be read further (failed() then tells).
    bool next(FileLine& line);
    bool failed() const { return failed_; }
    // Where the next line starts in the device.
    qint64 pos() const { return pos_; }

private:
    // Reads more after what is unread; false at the end or on a failure.
    bool fill();
    QIODevice* device_;
    QByteArray block_;
    qsizetype at_ = 0, end_ = 0; // the bytes read and not handed out: block_[at_, end_)
    qint64 pos_ = 0;             // the device's position of block_[at_]
    bool atEnd_ = false;
    int number_ = 0;
    bool failed_ = false;
};

struct WholeLine {
    int number = 0;  // its line in the file
    LogLine line;    // parsed
    QByteArray hash; // its chain hash: what the next whole line chains on from
};

struct LogFault {
    int line = 0;
    QString reason;
};

// Reads a log as its chain of whole lines, leaving out cut lines.
class LogWalker {
public:
    explicit LogWalker(QIODevice& log) : reader_(log) {}
    // The next whole line, chained on from the one before it (the first from
    // chainStart()); nullopt at the end of the log or at its first fault.
    std::optional<WholeLine> next();
    const std::optional<LogFault>& fault() const { return fault_; }
    bool readFailed() const { return reader_.failed(); }
    int wholeLines() const { return wholeLines_; }
    int linesRead() const { return lastNumber_; }
    // The cut lines left out, for a note; empty when there were none.
    QString cutNote() const;
    // Goes on from where `log` stands, after the lines read so far.
    void readOn(QIODevice& log) { reader_.readOn(log); }
    // Whether every line read so far was whole and ended, without a fault:
    // then reading can go on after the last line from a later version of the
    // file. The last line's start and chain hash tell whether it is still there.
    bool endsWhole() const;
    qint64 lastLineStart() const { return lastStart_; }
    const QByteArray& lastHash() const { return prev_; }
    // Where the line after the last one read starts.
    qint64 readTo() const { return reader_.pos(); }

private:
    void closeRun(bool chainedOnCutText);
    LineReader reader_;
    FileLine raw_;
    QByteArray prev_ = chainStart();
    int prevNumber_ = 0; // the line `prev_` is the hash of; 0: the chain's start
    int wholeLines_ = 0;
    int lastNumber_ = 0;
    qint64 lastStart_ = 0;
    bool lastEnded_ = false;
    bool lastWhole_ = false;         // the last line read was a whole log line
    int runFirst_ = 0, runLast_ = 0; // the cut lines since the last whole line
    QByteArray runLastHash_;         // the last cut line's own chain hash
    struct Run {
        int first, last;
        bool chainedOnCutText;
    };
    std::vector<Run> runs_; // the first few, for the note
    int moreRuns_ = 0;
    std::optional<LogFault> fault_;
};

// Where the next line of a log chains on from: the hash of its last whole
// line, read from the end of the file.
struct LogEnd {
    bool readable = false;
    bool hasWholeLine = false; // false: no line of the log was ever finished
    QByteArray hash;           // the last whole line's chain hash
};
LogEnd logEndOfFile(const QString& path);

// How many lines a file has, a cut last line included; nullopt when it cannot
// be read.
std::optional<int> lineCountOfFile(const QString& path);

} // namespace esp
