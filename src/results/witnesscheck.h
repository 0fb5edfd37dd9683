// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// esp --verify --witness: fetches what the witness holds of a participant's
// log (results/witnessrepo.h) and checks that every state of the log it
// published is a prefix of the log as it is now: a line changed, removed or
// added before the last publication, or a log cut short after it, is
// caught. What was written after the last publication the witness cannot
// vouch for; those sets are counted.
#include <QString>
#include <QStringList>
#include <optional>

namespace esp {

struct WitnessCheck {
    bool fetched = false; // false: the witness could not be asked (`problem` says why)
    QString problem;
    int publications = 0; // commits on the participant's branch
    qint64 publishedBytes = 0;
    int publishedLines = 0; // the log's whole lines the last publication holds
    QString difference;     // the first difference; empty when there is none
    bool holds() const { return fetched && difference.isEmpty(); }
};

// Fetches `participant`'s branch of `remote` (an address checkWitnessUrl
// takes) into a scratch repository made in `scratchFolder`, and compares
// each publication with the log file, a piece at a time.
WitnessCheck checkWitness(const QString& logPath, const QString& participant, const QString& remote,
                          const QString& scratchFolder);

// What --verify prints of it: how much was published and how many sets
// (of `sets`, of which `unpublished` end past the last publication) wait.
QStringList witnessCheckLines(const WitnessCheck& w, const QString& remote, int sets,
                              int unpublished);

} // namespace esp
