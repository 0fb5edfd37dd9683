// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/logreader.h"

#include "platform/fileio.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace esp {

namespace {

constexpr std::size_t kRunsNamed = 5;
// How much a line reader reads at a time: room for the longest line.
constexpr qsizetype kBlock = 256 * 1024;
static_assert(kBlock > 2 * (LineReader::kMaxLineBytes + 2));
// How much of a log's end is read first for its last whole line.
constexpr qint64 kEndWindow = 256 * 1024;

QString runText(int first, int last) {
    return first == last
               ? QStringLiteral("line %1 was cut off and is left out").arg(first)
               : QStringLiteral("lines %1-%2 were cut off and are left out").arg(first).arg(last);
}

} // namespace

LineReader::LineReader(QIODevice& device) : device_(&device), pos_(device.pos()) {}

void LineReader::readOn(QIODevice& device) {
    device_ = &device;
    at_ = end_ = 0;
    pos_ = device.pos();
    atEnd_ = false;
}

bool LineReader::fill() {
    if (atEnd_ || failed_) return false;
    if (block_.isEmpty()) block_.resize(kBlock);
    if (at_ > 0) { // what is unread to the front
        std::memmove(block_.data(), block_.constData() + at_, std::size_t(end_ - at_));
        end_ -= at_;
        at_ = 0;
    }
    const qint64 got = device_->read(block_.data() + end_, kBlock - end_);
    if (got <= 0) {
        atEnd_ = true;
        failed_ = got < 0 && !device_->atEnd();
        return false;
    }
    end_ += qsizetype(got);
    return true;
}

bool LineReader::next(FileLine& line) {
    if (failed_) return false;
    const qint64 start = pos_;
    // The line's end, reading on while it is not in the block; past the
    // longest line only its end is looked for.
    qsizetype scanned = 0;
    const char* nl = nullptr;
    bool tooLong = false;
    for (;;) {
        nl = static_cast<const char*>(std::memchr(block_.constData() + at_ + scanned, '\n',
                                                  std::size_t(end_ - at_ - scanned)));
        if (nl) break;
        scanned = end_ - at_;
        if (scanned > kMaxLineBytes) { // too long: drop what is read, keep looking
            tooLong = true;
            pos_ += scanned;
            at_ = end_;
            scanned = 0;
        }
        if (!fill()) break;
    }
    if (failed_ || (!nl && !tooLong && at_ == end_)) {
        line.bytes.clear();
        return false;
    }
    line.number = ++number_;
    line.ended = nl != nullptr;
    line.tooLong = tooLong || (nl && nl - (block_.constData() + at_) > kMaxLineBytes);
    line.start = start;
    const qsizetype length = nl ? nl - (block_.constData() + at_) : end_ - at_;
    const qsizetype taken = length + (nl ? 1 : 0);
    if (line.tooLong) {
        line.bytes.clear();
    } else {
        qsizetype size = length;
        // A CR ends the line too when only its LF was lost (the file's last
        // byte): the next append puts the LF after it, which makes it whole.
        if (size > 0 && block_[at_ + size - 1] == '\r') --size;
        line.bytes.resize(size);
        std::memcpy(line.bytes.data(), block_.constData() + at_, std::size_t(size));
    }
    at_ += taken;
    pos_ += taken;
    return true;
}

std::optional<WholeLine> LogWalker::next() {
    if (fault_) return std::nullopt;
    while (reader_.next(raw_)) {
        lastNumber_ = raw_.number;
        lastStart_ = raw_.start;
        lastEnded_ = raw_.ended;
        auto parsed = raw_.tooLong ? std::nullopt : parseLogLine(QByteArrayView(raw_.bytes));
        lastWhole_ = parsed.has_value();
        if (!parsed) {
            if (runFirst_ == 0) runFirst_ = raw_.number;
            runLast_ = raw_.number;
            runLastHash_ = raw_.tooLong ? QByteArray() : chainHashOfUtf8(raw_.bytes);
            continue;
        }
        const bool onCutText = runFirst_ > 0 && !runLastHash_.isEmpty() &&
                               parsed->prev == runLastHash_ && parsed->prev != prev_;
        if (parsed->prev != prev_ && !onCutText) {
            if (runFirst_ > 0)
                fault_ = LogFault{runFirst_, QStringLiteral("not a log line, and line %1 after it "
                                                            "does not chain on from before it")
                                                 .arg(raw_.number)};
            else if (prevNumber_ == 0)
                fault_ = LogFault{raw_.number, QStringLiteral("the chain does not start here")};
            else
                fault_ = LogFault{raw_.number, QStringLiteral("chain broken: this line does not "
                                                              "follow line %1 (a line was "
                                                              "changed, removed or moved)")
                                                   .arg(prevNumber_)};
            return std::nullopt;
        }
        if (runFirst_ > 0) closeRun(onCutText);
        prev_ = chainHashOfUtf8(raw_.bytes);
        prevNumber_ = raw_.number;
        ++wholeLines_;
        return WholeLine{raw_.number, std::move(*parsed), prev_};
    }
    // Cut lines that run to the end of the file are what a crash leaves.
    if (runFirst_ > 0 && !reader_.failed()) closeRun(false);
    return std::nullopt;
}

bool LogWalker::endsWhole() const {
    return !fault_ && !reader_.failed() && lastWhole_ && lastEnded_;
}

void LogWalker::closeRun(bool chainedOnCutText) {
    if (runs_.size() < kRunsNamed)
        runs_.push_back({runFirst_, runLast_, chainedOnCutText});
    else
        ++moreRuns_;
    runFirst_ = runLast_ = 0;
    runLastHash_.clear();
}

QString LogWalker::cutNote() const {
    QStringList parts;
    for (const Run& r : runs_)
        parts << runText(r.first, r.last) +
                     (r.chainedOnCutText ? QStringLiteral(" (the line after it chains on from the "
                                                          "cut text, as older copies wrote)")
                                         : QString());
    if (moreRuns_ > 0) parts << QStringLiteral("and %1 more cut off").arg(moreRuns_);
    return parts.join(QStringLiteral("; "));
}

LogEnd logEndOfFile(const QString& path) {
    LogEnd end;
    if (fileIsEmpty(path)) {
        end.readable = true;
        return end;
    }
    QFile file;
    if (!openRegularFile(file, path)) return end;
    const qint64 size = file.size();
    // The last whole line is near the end: read the end, then more of the
    // file only while the part read holds none.
    for (qint64 window = kEndWindow;; window *= 4) {
        const qint64 from = std::max<qint64>(0, size - window);
        if (!file.seek(from)) return end;
        LineReader reader(file);
        FileLine line;
        bool partial = from > 0; // the first line read may start mid-line
        while (reader.next(line)) {
            if (std::exchange(partial, false) || line.tooLong) continue;
            if (parseLogLine(QByteArrayView(line.bytes))) {
                end.hasWholeLine = true;
                end.hash = chainHashOfUtf8(line.bytes);
            }
        }
        if (reader.failed()) return end;
        if (end.hasWholeLine || from == 0) {
            end.readable = true;
            return end;
        }
    }
}

std::optional<int> lineCountOfFile(const QString& path) {
    if (fileIsEmpty(path)) return 0;
    QFile file;
    if (!openRegularFile(file, path)) return std::nullopt;
    LineReader reader(file);
    FileLine line;
    int count = 0;
    while (reader.next(line))
        count = line.number;
    if (reader.failed()) return std::nullopt;
    return count;
}

} // namespace esp
