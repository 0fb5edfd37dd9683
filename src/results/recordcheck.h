// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record file checked both ways against the log, read alongside it a
// line at a time: every set's lines are at the places its summaries name
// and agree with the log in every field the set owns, match marks
// included; and every record line belongs to a set of the log, so a set
// added to the record file, or a log cut short with record sets past its
// end, fails naming the set.
//
// Record lines before the log's first set are from before the log (an
// older copy of the program, a log that could not be started): they are
// told in a note as not sealed. The record lines right after a set's own may be that set's once
// more, when they agree with it: a summary line lost to a crash between the record file's write and
// the log's, or a set the log holds only in part (a write of it failed, so it is not sealed); that
// is told in a note. Lines that are no record line at all (a write cut short) are told too and
// counted by no reader. The fields a set carries over from an earlier set of the run (the time
// fields of a Letters, Numbers or Symbols line, the image fields of an Events line) and the
// weekday's name (in the writer's language) are not the set's own and are not checked; the date and
// time are, by their numbers.
#include "platform/fileio.h"
#include "results/logreader.h"
#include "results/setcheck.h"

#include <QStringList>
#include <optional>

class QIODevice;

namespace esp::verify {

class RecordCheck {
public:
    RecordCheck(QIODevice& record, QString participant)
        : reader_(record), participant_(std::move(participant)) {}
    // The set's record lines, once it is closed (sets come in the log's
    // order); the lines before them no set has named are checked first.
    std::optional<Failure> set(const SetCheck& s);
    // The log has ended: the record lines after the last set's.
    std::optional<Failure> end();
    bool readFailed() const { return reader_.failed(); }
    QStringList notes() const;

private:
    // Record line n, when the file has it.
    const FileLine* lineAt(int n);
    // Lines up to `before` (not included) that no summary named.
    std::optional<Failure> unnamedUpTo(int before);
    std::optional<Failure> checkLines(const SetCheck& s, int first, int summaryLine);
    // Whether the lines from n on are set s's once more, up to a line cut
    // short, the end of the file or line `before`.
    bool repeats(const SetCheck& s, int n, int before);
    LineReader reader_;
    FileLine line_;
    QString participant_;
    int lastChecked_ = 0; // the last record line read
    // The last set: the record lines after its own may be its again.
    std::optional<SetCheck> last_;
    QStringList notes_;
    bool anySet_ = false; // a set of the log has named its record lines
    int beforeFirst_ = 0, beforeLast_ = 0, beforeSets_ = 0; // record lines before that
};

// The fields of record line `f` (23 of them) that disagree with item `item`
// of the set, by name; empty when all agree.
QStringList disagreeingFields(const QList<QStringView>& f, const SetCheck& s, int item,
                              const QString& participant);

} // namespace esp::verify
