#pragma once
// Checks a sealed log (and, when given, the record file beside it): the hash
// chain line by line, every reveal against its commitment, the summary's hits
// against the guesses and targets, and the record file's lines against the log.
#include "results/plan.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace esp {

struct VerifiedSet {
    int number = 0;
    QString id, started, test;
    int items = 0;
    QString hits;    // "letter 1, colour 2"; empty before the summary
    QString verdict; // sealed, exited at item n, incomplete, FAILED
    QByteArray seal; // chain hash of the set's last line
    QString plan;    // the id of the plan the set belongs to; empty outside one
    GuessMode mode = GuessMode::Clairvoyance;
    int recordFirst = 0; // the record file line of its first item; 0: none
};

struct Verification {
    bool readable = true; // false: not a sealed log at all
    std::vector<VerifiedSet> sets;
    std::vector<PlanProgress> plans; // in the order they were declared
    int failedLine = 0;              // 0 when everything holds
    bool failedInRecord = false;
    QString failure;
    QString note; // a last line cut off, and the like
    QByteArray lastSeal;
    bool holds() const { return failedLine == 0; }
};

Verification verifyLog(const QByteArray& log, const std::optional<QByteArray>& record);
// One line per set (its number, start, test, size, mode, hits and verdict),
// then the plans, the last seal, and what failed.
QString verificationText(const Verification& v);
// The seal of the last set in the log file; empty when there is none or the
// log does not verify.
QString lastSealOfFile(const QString& logPath);
// What the History window says of the log: the last set's seal (its first 16
// hex digits), or where the log fails; empty when there is no log.
QString sealNoteText(const QString& logPath);

} // namespace esp
