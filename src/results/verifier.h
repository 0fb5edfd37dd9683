// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks a sealed log (and, when given, the record file beside it): the hash
// chain line by line, every reveal against its commitment, the summary's hits
// against the guesses and targets, and the record file's lines against the log.
#include "results/plan.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace esp {

// What a guess line of a set says beyond the guess itself.
struct LoggedGuess {
    bool logged = false;     // the item has a guess line
    bool imageGiven = false; // an image was given (not only a colour)
    bool timedOut = false;   // the time limit ended the item
    int rtMs = -1;           // its response time; -1 when the line gives none
};

struct VerifiedSet {
    int number = 0;
    QString id, started, test;
    int items = 0;
    QString hits;        // "letter 1, colour 2"; empty before the summary
    QString verdict;     // sealed, exited at item n, incomplete, FAILED (with how it ended)
    bool sealed = false; // every guess and target is in and the log holds up to it
    QByteArray seal;     // chain hash of the set's last line
    QString plan;        // the id of the plan the set belongs to; empty outside one
    GuessMode mode = GuessMode::Clairvoyance;
    int recordFirst = 0;              // the record file line of its first item; 0: none
    Cover cover = Cover::Covered;     // uncovered: practice
    int answered = -1;                // left in its live pass: the items answered; else -1
    QString leftBy;                   // its review pass left by (the log's word); empty: not
    std::vector<LoggedGuess> guesses; // by item, from 1 (0 unused)
    // Checked against the record file: its lines are there and agree.
    bool recordAgrees = false;
    // The first record line of each copy its summaries name (a View Set
    // writes the set again).
    std::vector<int> recordCopies;
    int lastLine = 0; // the log line of its last line
    // The seal each of its summaries showed (the chain hash of its summary
    // line), in order; a View Set adds one.
    std::vector<QByteArray> summarySeals;
    // Whether a noted seal (hex digits, lower case) is one this set had: its
    // last line's or a summary's.
    bool hadSeal(const QString& hex) const;
};

// Sets of one kind the log holds: how many, and the numbers of the first few.
struct SetList {
    int count = 0;
    std::vector<int> first;
    void add(int setNumber);
};

struct Verification {
    bool readable = true;    // false: not a sealed log at all
    bool readFailed = false; // a file could not be read to its end
    // Every set in order; only a log verified in memory keeps them (a file's
    // sets go to the caller one at a time).
    std::vector<VerifiedSet> sets;
    int setCount = 0;
    std::optional<VerifiedSet> lastSet;
    std::vector<PlanProgress> plans; // in the order they were declared
    // The same once another set begins: a last set of a plan that never
    // ended (a crash, a write that failed) counts then, by the plan's rule.
    std::vector<PlanProgress> plansForNextSet;
    // Sets left in their live pass (Exit Set, the program closed), sets
    // whose review pass was left without their summary window, and sets
    // played with the cover off.
    SetList exited, left, practice;
    int failedLine = 0; // 0 when everything holds
    bool failedInRecord = false;
    QString failure;
    QString note; // lines cut off, and the like
    QByteArray lastSeal;
    QString participant; // as the log's first line names it
    bool holds() const { return failedLine == 0; }
};

// Each set once its verdict is known (the next set has begun, or the log ended).
using SetSeen = std::function<void(const VerifiedSet&)>;

// Reads the log, and the record file when given, a line at a time: a log of
// any size is checked in the memory of one set.
Verification verifyLog(QIODevice& log, QIODevice* record, const SetSeen& seen);
// A reading of a log that can go on later from where it stopped, when the
// file has grown: only the new lines are read and checked.
class LogFollow {
public:
    // Reads `log` from where it stands to its end.
    explicit LogFollow(QIODevice& log, const SetSeen& seen = {}, QIODevice* record = nullptr,
                       const std::function<bool()>& goOn = {});
    ~LogFollow();
    LogFollow(const LogFollow&) = delete;
    LogFollow& operator=(const LogFollow&) = delete;
    // Reads on from where `log` stands (where the last read stopped), to its
    // end or until `goOn`, asked now and then, says to stop.
    void readOn(QIODevice& log, const std::function<bool()>& goOn = {});
    // Whether the lines read so far hold and the last was whole and ended:
    // only then can a later read go on after it.
    bool endsWhole() const;
    qint64 lastLineStart() const;       // where the last line read starts
    const QByteArray& lastHash() const; // its chain hash
    qint64 readTo() const;              // where the line after it starts
    // What the lines read so far verify to, the set being read as it stands.
    Verification sofar() const;
    // The end of the log: the set being read closes (to the SetSeen too).
    Verification finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

// A log (and record file) in memory; every set is kept in `sets`.
Verification verifyLog(const QByteArray& log, const std::optional<QByteArray>& record);
// The log file; nullopt when it cannot be opened or read to its end.
std::optional<Verification> verifyLogFile(const QString& logPath, const SetSeen& seen = {});

// One line per set (its number, start, test, size, mode, hits and verdict),
// then the plans, the last seal, and what failed.
QString verificationText(const Verification& v);
QString verifiedSetText(const VerifiedSet& s); // a set's line
// The lines after the sets; `more` (the checks beside the log's own) go
// before the verdict. When the log holds, `moreFailure` is the failure of
// one of them, and `unchecked` what could not be checked.
QString verificationEndText(const Verification& v, const QStringList& more = {},
                            const QString& moreFailure = {}, const QString& unchecked = {});
// The seal of the last set in the log file; empty when there is none or the
// log does not verify.
QString lastSealOfFile(const QString& logPath);
// What the History window says of the log: the last set's seal (its first 16
// hex digits), or where the log fails; empty when there is no log.
// `progress` is told the bytes read now and then; false stops the read.
using LogProgress = std::function<bool(qint64 bytesRead)>;
QString sealNoteText(const QString& logPath, const LogProgress& progress = {});

} // namespace esp
