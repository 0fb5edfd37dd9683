// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/witnesscheck.h"

#include "platform/fileio.h"
#include "platform/gitcommand.h"
#include "results/witnessrepo.h"

#include <QFile>

namespace esp {

namespace {

// Fetches a participant's branch into a bare scratch repository and compares the published parts
// with the local log byte by byte. checkWitness runs git step by step, lists the commits oldest
// first and feeds the output of git cat-file to BatchReader. That reader splits it into objects
// and draws one byte from LocalLog for each published byte. LocalLog keeps its place from one
// publication to the next, so the parts laid end to end must equal the start of the log. The
// outcome gathers in one WitnessCheck, which witnessCheckLines turns into text.
constexpr qsizetype kShown = 100; // characters of a differing line shown

// The log file read alongside the publications, counting its lines.
class LocalLog {
public:
    explicit LocalLog(QFile& f) : file_(f) {}
    // The next byte; nullopt at the end of the file.
    std::optional<char> next() {
        if (at_ == buf_.size()) {
            buf_ = file_.read(64 * 1024);
            at_ = 0;
            if (buf_.isEmpty()) return std::nullopt;
        }
        const char c = buf_[at_++];
        ++offset_;
        // The count goes up as the line end itself is handed out, so a caller that has just
        // received '\n' finds that line already counted.
        if (c == '\n') ++line_;
        return c;
    }
    // The rest of the line being read, for a failure's text.
    QByteArray restOfLine() {
        // Reads through next() and so uses up bytes of the log: the comparison cannot go on after
        // this call. It stops at a line end or after kShown bytes.
        QByteArray rest;
        while (rest.size() < kShown) {
            const auto c = next();
            if (!c || *c == '\n' || *c == '\r') break;
            rest += *c;
        }
        return rest;
    }
    qint64 offset() const { return offset_; }
    int line() const { return line_; } // whole lines read so far

private:
    QFile& file_;
    QByteArray buf_;
    qsizetype at_ = 0;
    qint64 offset_ = 0;
    int line_ = 0;
};

// The dots appear only when something was left out: 100 bytes are shown whole, 101 are cut to 100
// and get them.
QString shown(const QByteArray& text) {
    QString t = QString::fromUtf8(text.left(kShown));
    return QLatin1Char('"') + t +
           (text.size() > kShown ? QStringLiteral("...\"") : QStringLiteral("\""));
}

// Reads `git cat-file --batch` output: a header line, the object, a line end.
class BatchReader {
public:
    BatchReader(LocalLog& log, const QStringList& commits, WitnessCheck& w)
        : log_(log), commits_(commits), w_(w) {}
    bool feed(const QByteArray& piece);

private:
    bool header(const QByteArray& line);
    bool content(char published);
    QString publication() const {
        return QStringLiteral("publication %1 (commit %2)")
            .arg(index_ + 1)
            .arg(commits_.value(index_).left(12));
    }
    // The log, the commit list and the result are held by reference and must outlive the reader;
    // checkWitness keeps all three as locals around it.
    LocalLog& log_;
    const QStringList& commits_;
    WitnessCheck& w_;
    QByteArray headerLine_;
    QByteArray lineSoFar_; // the line being compared, up to here
    qint64 left_ = -1;     // bytes of the object still to come; -1: a header is next
    // Set once an object's last byte is read: the line end git writes after it is no part of the
    // log and must not be compared.
    bool separator_ = false;
    // Place in commits_ of the object being read; header() adds one before use, so the first
    // object gets 0 and is named publication 1.
    int index_ = -1;
};

// The state lives in the fields because a piece of output may end anywhere, even inside a header.
// For an object of 3 bytes it collects the header up to its '\n', sets left_ to 3, compares three
// bytes, then drops one separator byte and waits for the next header. It returns false at the
// first failure, with the reason in w_.difference.
bool BatchReader::feed(const QByteArray& piece) {
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (separator_) {
            separator_ = false;
            continue;
        }
        if (left_ < 0) {
            if (c != '\n') {
                headerLine_ += c;
                continue;
            }
            if (!header(std::exchange(headerLine_, {}))) return false;
            continue;
        }
        if (!content(c)) return false;
        if (--left_ == 0) {
            left_ = -1;
            separator_ = true;
        }
    }
    return true;
}

bool BatchReader::header(const QByteArray& line) {
    ++index_;
    const QList<QByteArray> words = line.split(' ');
    // A good header is name, type and size. For an object git cannot find it prints the name and
    // "missing", which makes two words and ends the check here.
    if (words.size() != 3 || words[1] != "blob") {
        w_.difference = QStringLiteral("%1 holds no %2: it is not a publication of this program")
                            .arg(publication(), QString::fromLatin1(kWitnessPartFile));
        return false;
    }
    ++w_.publications;
    left_ = words[2].toLongLong();
    // An empty object has no content byte to count left_ down to 0 in feed(), so the step to the
    // separator is made here.
    if (left_ == 0) left_ = -1, separator_ = true;
    return true;
}

// Takes one byte from the log for one published byte. Bytes the log has beyond the last
// publication are never asked for, so they cannot cause a difference.
bool BatchReader::content(char published) {
    const auto local = log_.next();
    if (!local) {
        w_.difference = QStringLiteral("the log ends at line %1, but %2 holds more of it: the log "
                                       "was cut short after it was published")
                            .arg(log_.line())
                            .arg(publication());
        return false;
    }
    ++w_.publishedBytes;
    if (*local == published) {
        if (published == '\n') {
            ++w_.publishedLines;
            lineSoFar_.clear();
        } else if (lineSoFar_.size() < kShown) {
            lineSoFar_ += published;
        }
        return true;
    }
    const int line = log_.line() + (*local == '\n' ? 0 : 1);
    const auto plain = [](char c) {
        return c == '\n' || c == '\r' ? QByteArray() : QByteArray(1, c);
    };
    QByteArray mine = lineSoFar_ + plain(*local);
    // If the log's byte was a line end, reading on would add text of the following line to this
    // one.
    if (!plain(*local).isEmpty()) mine += log_.restOfLine();
    const QByteArray theirs = lineSoFar_ + plain(published);
    w_.difference = QStringLiteral("log line %1 is not what %2 published: the log has %3 where "
                                   "the witness has %4")
                        .arg(line)
                        .arg(publication(), shown(mine), shown(theirs));
    return false;
}

} // namespace

// Each git step runs only if the one before it succeeded, so r holds the first failure when the
// chain ends.
WitnessCheck checkWitness(const QString& logPath, const QString& participant, const QString& remote,
                          const QString& scratchFolder) {
    WitnessCheck w;
    const QString repo = scratchFolder + QStringLiteral("/witness.git");
    const QString branch = witnessBranch(participant);
    const QString gitDir = QStringLiteral("--git-dir=") + repo;
    GitResult r = runGit({QStringLiteral("init"), QStringLiteral("--bare"),
                          QStringLiteral("--quiet"), QStringLiteral("--"), repo});
    if (r.ok())
        r = runGit({gitDir, QStringLiteral("ls-remote"), QStringLiteral("--exit-code"),
                    QStringLiteral("--"), remote, branch});
    // With --exit-code, ls-remote exits with 2 when no ref matches. That is an answer and not a
    // failure, so it is sorted out before the r.ok() tests; publications stays 0.
    if (r.started && !r.timedOut && r.exitCode == 2) { // reached: nothing published for it
        w.fetched = true;
        return w;
    }
    if (r.ok())
        r = runGit({gitDir, QStringLiteral("fetch"), QStringLiteral("--quiet"),
                    QStringLiteral("--no-tags"), QStringLiteral("--"), remote,
                    branch + QLatin1Char(':') + branch});
    // Oldest first along the first parents: each part continues the log where the one before it
    // stopped, so another order would compare the wrong bytes.
    if (r.ok())
        r = runGit({gitDir, QStringLiteral("rev-list"), QStringLiteral("--first-parent"),
                    QStringLiteral("--reverse"), branch});
    if (!r.ok()) {
        w.problem = r.reason();
        return w;
    }
    w.fetched = true;
    const QStringList commits =
        QString::fromLatin1(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QFile file;
    if (!openRegularFile(file, logPath)) {
        // Clearing fetched makes holds() false, so a log that was not compared cannot pass for one
        // that agrees.
        w.fetched = false;
        w.problem = QStringLiteral("cannot read %1").arg(logPath);
        return w;
    }
    LocalLog log(file);
    BatchReader reader(log, commits, w);
    QByteArray asked;
    // One "commit:path" name per line; git answers them in the order asked, which lets index_
    // match objects to commits.
    for (const QString& c : commits)
        asked += c.toLatin1() + ':' + kWitnessPartFile + '\n';
    r = runGit({gitDir, QStringLiteral("cat-file"), QStringLiteral("--batch")},
               {asked, {}, 0, 0, {}},
               [&reader](const QByteArray& piece) { return reader.feed(piece); });
    // feed() ends the reading early on a difference, and git may then count as failed. The
    // difference is the result in that case; only a failure without one means that the check was
    // not completed.
    if (!r.ok() && w.difference.isEmpty()) {
        w.fetched = false;
        w.problem = r.reason();
    }
    return w;
}

QStringList witnessCheckLines(const WitnessCheck& w, const QString& remote, int sets,
                              int unpublished) {
    if (!w.fetched)
        return {QStringLiteral("witness: %1 cannot be asked: %2").arg(remote, w.problem)};
    QStringList out;
    if (w.publications == 0)
        out << QStringLiteral("witness: %1 holds nothing of this log").arg(remote);
    else
        out << QStringLiteral("witness: %1 from %2, the last up to log line %3")
                   .arg(w.publications == 1 ? QStringLiteral("1 publication")
                                            : QStringLiteral("%1 publications").arg(w.publications))
                   .arg(remote)
                   .arg(w.publishedLines);
    // After a difference neither the prefix line nor the count of waiting sets is given.
    if (!w.difference.isEmpty()) return out;
    if (w.publications > 0)
        out << QStringLiteral("witness: every state it published is a prefix of the log");
    out << QStringLiteral("witness: %1 of %2 sets not yet published").arg(unpublished).arg(sets);
    return out;
}

} // namespace esp
