// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holds the two logs of a station pair against each other: the same sets in
// the same order, and for each item the same commitment, guess and reveal;
// each log's peer line carries the other's seal of the set. Both logs are
// read a line at a time, side by side, holding one set of each.
//
// Each log is to be verified on its own first (results/verifier.h): this
// reads only what the two logs say, not whether each chain holds.
#include <QString>
#include <optional>

class QIODevice;

namespace esp {

// Which station wrote a log: the station= of its first set played as one
// of a pair; nullopt when it has none (a log of one station alone), or the
// log cannot be read as a log.
enum class PairRole { Experimenter, Participant };
std::optional<PairRole> pairRoleOfLog(QIODevice& log);
QString pairRoleWord(PairRole role); // "experimenter", "participant"

// The first place the two logs disagree.
struct PeerDifference {
    int set = 0;   // its place among the pair's sets, from 1
    QString setId; // the experimenter's log's id of it (the participant's when it has none)
    int item = 0;  // 0: the set as a whole
    QString field; // "guess image", "commit sha256", "peer seal", "set id", ...
    QString experimenter, participant; // what each log says; "(none)" when it says nothing
};

struct PeerCheck {
    int agreed = 0;       // sets both logs hold and agree on
    int interrupted = 0;  // of those, sets left before their end on one side or both
    int oneSided = 0;     // sets one log holds that ended before any guess, the other lacks
    int alone = 0;        // sets of one station alone, left out
    int sealsCrossed = 0; // agreed sets whose both peer lines carry the other's seal
    std::optional<PeerDifference> difference;
    bool holds() const { return !difference; }
};

// Reads both logs from where they stand to their ends, or to their first
// difference.
PeerCheck checkPeerLogs(QIODevice& experimenter, QIODevice& participant);

// The tally and the first difference, in lines (English, fixed words).
QString peerCheckText(const PeerCheck& c);
QString peerDifferenceText(const PeerDifference& d);

} // namespace esp
