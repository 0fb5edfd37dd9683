// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/experimenter.h"

#include "core/program.h"
#include "core/sender.h"
#include "core/station.h"
#include "core/targets.h"
#include "core/testrun.h"
#include "results/logformat.h"
#include "results/scoring.h"
#include "results/sealedlog.h"
#include "results/stationmessage.h"

namespace esp {

namespace {

// Plays the experimenter's end of a station pair, driven by the participant's messages through
// ExperimenterTake. A set start opens a set and commits to item 1; each guess is stored and
// sealed, answered with a reveal, and followed by the next item's commitment or the set's end.
// State lives in p.run and p.seal, and the order of log writes and messages matters: the log is
// written before the matching message goes out. In precognition mode the target is drawn after the
// guess, so no Commit message is sent.
bool precognition(const Program& p) {
    return drawsTargetAfterGuess(p.run.gGuessMode);
}

void drawItem(Program& p) {
    NewItem(p.run, p.svc.random);
    MapTarget(p.run, p.settings, p.svc.random);
}

// The current item drawn and committed to in this log, and the commitment
// sent; a precognition item is drawn only once its guess is in.
void commitItem(Program& p) {
    RunState& r = p.run;
    if (precognition(p)) {
        SealCommitItem(p.sealContext());
        return;
    }
    drawItem(p);
    // Comes before the message is built, so the commitment is in this log before the participant
    // receives it.
    SealCommitItem(p.sealContext());
    const int i = r.gItemNo;
    const ItemRecord& rec = r.record(r.gSetNo, i);
    StationMessage m;
    m.kind = StationMessageKind::Commit;
    m.setId = p.seal.setId;
    m.item = i;
    // The digest covers the set, item, image, colour and salt. The Reveal message later carries
    // the draw and the same salt, so the participant can compute it again and compare.
    m.sha256 = commitment(p.seal.setId, i, plainImage(r.gTestType, rec.Target), rec.TargetColour,
                          p.seal.salt[std::size_t(i)]);
    StationSend(p, m);
    ShowSenderItem(p);
}

void openSet(Program& p, const StationMessage& m) {
    RunState& r = p.run;
    Settings& s = p.settings;
    // The participant's set, drawn under its ranges.
    s.gLetterRange = m.set.letterRange;
    s.gNumberRange = m.set.numberRange;
    s.gSymbolMask = m.set.symbolMask;
    s.gColourOn = m.set.colourOn;
    s.gCoverOn = 1;
    r.gTestType = m.set.testType;
    r.gGuessMode = m.set.mode;
    r.gStation = StationSide::Experimenter;
    r.gNewTargets = true;
    r.gScoringOn = 1;
    r.gItemsPerSet = m.set.items;
    r.gTimingSecs = m.set.limitSecs;
    // The number moves on before NewSetRecord, so the new set gets its own record and earlier ones
    // stay.
    r.gSetNo = static_cast<std::int16_t>(r.gSetNo + 1);
    r.gItemNo = 1;
    NewSetRecord(r, p.svc.clock.now());
    BuildTestTitle(r, s);
    // Takes the participant's set id, so both logs name the same set. It must precede commitItem,
    // which reads the id from p.seal.
    SealSetStart(p.sealContext(), m.setId);
    commitItem(p);
}

// The set's end on this side: the targets revealed in this log, its
// tallies summed, and this log's seal sent.
void endSet(Program& p) {
    RunState& r = p.run;
    SealLiveEnd(p.sealContext());
    // Items count from 1, and by now each has its target and response.
    for (int i = 1; i <= r.gItemsPerSet; ++i)
        ScoreItem(p.score, r, i);
    SealSummary(p.sealContext(), p.score, 0, false);
    HideSender(p);
    StationMessage m;
    m.kind = StationMessageKind::SetEnd;
    m.setId = p.seal.setId;
    m.seal = p.seal.lastSeal.toLatin1();
    // Only a full seal of 64 characters is sent; with any other length the participant gets no
    // SetEnd.
    if (m.seal.size() == 64) StationSend(p, m);
}

void takeGuess(Program& p, const StationMessage& m) {
    RunState& r = p.run;
    // The sealing calls below work from the run's state, so the item number and response are set
    // there first.
    r.gItemNo = static_cast<std::int16_t>(m.item);
    ItemRecord& rec = r.record(r.gSetNo, m.item);
    rec.Response = m.response;
    r.gResponse = m.response;
    r.gImageChosen = m.image == GuessImage::Given;
    p.seal.timeLimitFired = m.end == GuessEnd::TimeLimit;
    // The guess is on this disk before the target leaves this station.
    SealItemEnd(p.sealContext());
    if (precognition(p)) {
        // The draw follows SealItemEnd, so the log shows the guess was fixed before this target
        // existed.
        drawItem(p);
        SealTargetItem(p.sealContext());
        ShowSenderItem(p);
    }
    StationMessage reveal;
    reveal.kind = StationMessageKind::Reveal;
    reveal.setId = p.seal.setId;
    reveal.item = m.item;
    reveal.draw = r.record(r.gSetNo, m.item);
    // A precognition item had no commitment sent, so there is no salt to disclose.
    reveal.salt = precognition(p) ? QByteArray(32, '0') : p.seal.salt[std::size_t(m.item)];
    StationSend(p, reveal);
    // In a set of 20, guess 19 leads to the commitment for item 20, and guess 20 ends the set.
    if (m.item < r.gItemsPerSet) {
        r.gItemNo = static_cast<std::int16_t>(m.item + 1);
        commitItem(p);
        return;
    }
    endSet(p);
}

} // namespace

void ExperimenterTake(Program& p, const StationMessage& m) {
    switch (m.kind) {
    case StationMessageKind::SetStart:
        openSet(p, m);
        break;
    case StationMessageKind::Guess:
        takeGuess(p, m);
        break;
    case StationMessageKind::SetEnd:
        // The participant's final seal goes into this log, tying the two logs together.
        SealPeer(p.sealContext(), StationSide::Participant, m.seal);
        break;
    default:
        break;
    }
}

void ExperimenterInterrupted(Program& p) {
    HideSender(p);
    // Nothing is written when no set is open or its targets are already revealed: such a set has
    // ended and was not interrupted.
    if (!p.seal.active || p.seal.revealed) return;
    SealExit(p.sealContext(), SetLeft::Interrupted);
}

} // namespace esp
