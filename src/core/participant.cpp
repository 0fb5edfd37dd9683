// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/participant.h"

#include "core/mainwindow.h"
#include "core/program.h"
#include "core/station.h"
#include "core/testrun.h"
#include "results/sealedlog.h"
#include "results/stationmessage.h"

#include <QCoreApplication>

namespace esp {

namespace {

// Runs the participant's half of a paired set: it announces the set, holds an item back until it
// may take a response, sends the guess, and fills in the target when the reveal arrives. Incoming
// messages pass through ParticipantTake, while the set and item handlers send the outgoing ones.
// The two directions meet in p.itemGate, which lets an item take its response, and in
// p.station->wait, which puts off the end of the pass until the last reveal. Much of this
// dereferences p.station untested, so a session must exist first.
struct StationText {
    Q_DECLARE_TR_FUNCTIONS(esp::Station)
};

StationTurns& turns(Program& p) {
    return p.station->turns;
}

// The item on screen takes its response once its commitment is on disk.
void storeCommit(Program& p) {
    // The gate opens only after the write has succeeded; opened sooner, it could take a guess
    // before the commitment was on record. On a failed write the set is interrupted instead.
    if (SealPeerCommit(p.sealContext(), turns(p).commitment(p.run.gItemNo))) {
        p.itemGate = ItemGate::Open;
        return;
    }
    InterruptStationSet(p, StationText::tr("The experimenter's commitment could not be stored."));
}

// A target drawn after its guess (precognition) comes with the reveal of
// the item before: the item after it waits for it.
bool previousRevealed(Program& p) {
    // Item 1 has no item before it, and the short circuit keeps item 0 from being looked up.
    return p.run.gItemNo == 1 || turns(p).revealed(p.run.gItemNo - 1);
}

bool precognition(const Program& p) {
    return drawsTargetAfterGuess(p.run.gGuessMode);
}

void takeReveal(Program& p, const StationMessage& m) {
    RunState& r = p.run;
    ItemRecord& rec = r.record(r.gSetNo, m.item);
    // The whole record is replaced by the drawn one, so the participant's own response is saved
    // here and put back afterwards.
    const std::int32_t response = rec.Response;
    rec = m.draw;
    rec.Response = response;
    rec.mapped = true;
    if (!precognition(p)) {
        p.seal.salt[std::size_t(m.item)] = m.salt;
    } else {
        // The target line follows its guess at once in the log.
        RunState at = r;
        // The revealed item need not be the one on screen, so the target line is written from a
        // copy of the run state set to the revealed item, and p.run keeps its place.
        at.gItemNo = static_cast<std::int16_t>(m.item);
        SealContext c = p.sealContext();
        SealTargetItem({c.seal, c.plan, at, c.settings, c.folder, c.clock, c.salt, c.setEnded});
        // Only the item right after the revealed one waits for it: the reveal of item 5 opens item
        // 6.
        if (p.itemRunning && p.itemGate == ItemGate::AwaitingCommit && r.gItemNo == m.item + 1)
            p.itemGate = ItemGate::Open;
    }
    // True only when ParticipantAwaitsReveals has put off the end of the pass and this was the
    // reveal it lacked.
    if (p.station->wait == PeerWait::LastReveal && turns(p).phase() == SetPhase::Ended) {
        p.station->wait = PeerWait::Nothing;
        EndPass(p);
    }
}

} // namespace

void ParticipantSetOpened(Program& p) {
    const Settings& s = p.settings;
    StationMessage m;
    m.kind = StationMessageKind::SetStart;
    m.setId = p.seal.setId;
    m.set = {p.run.gTestType, s.gLetterRange,     s.gNumberRange,    s.gSymbolMask,
             s.gColourOn,     p.run.gItemsPerSet, p.run.gTimingSecs, p.run.gGuessMode};
    p.station->wait = PeerWait::Nothing;
    p.station->problem.clear();
    StationSend(p, m);
}

void ParticipantItemStart(Program& p) {
    if (precognition(p)) {
        SealCommitItem(p.sealContext()); // nothing to commit to: the onset is noted
        // Here AwaitingCommit means waiting for the previous item's reveal; takeReveal opens the
        // gate.
        p.itemGate = previousRevealed(p) ? ItemGate::Open : ItemGate::AwaitingCommit;
        return;
    }
    // A commitment may come before its item is on screen or after. An early one is stored here; a
    // late one finds the gate waiting and is stored by ParticipantTake.
    if (turns(p).committed(p.run.gItemNo))
        storeCommit(p);
    else
        p.itemGate = ItemGate::AwaitingCommit;
}

void ParticipantItemEnd(Program& p) {
    const RunState& r = p.run;
    StationMessage m;
    m.kind = StationMessageKind::Guess;
    m.setId = p.seal.setId;
    m.item = r.gItemNo;
    m.response = r.record(r.gSetNo, r.gItemNo).Response;
    m.image = r.gImageChosen ? GuessImage::Given : GuessImage::NotGiven;
    m.end = p.seal.timedOut[std::size_t(r.gItemNo)] ? GuessEnd::TimeLimit : GuessEnd::Answer;
    StationSend(p, m);
}

bool ParticipantAwaitsReveals(Program& p) {
    if (turns(p).phase() == SetPhase::Ended) return false;
    p.station->wait = PeerWait::LastReveal;
    return true;
}

void ParticipantTake(Program& p, const StationMessage& m) {
    switch (m.kind) {
    case StationMessageKind::Commit:
        if (p.itemRunning && p.itemGate == ItemGate::AwaitingCommit && p.run.gItemNo == m.item)
            storeCommit(p);
        break;
    case StationMessageKind::Reveal:
        takeReveal(p, m);
        break;
    case StationMessageKind::SetEnd:
        SealPeer(p.sealContext(), StationSide::Experimenter, m.seal);
        break;
    default:
        break;
    }
}

void ParticipantInterrupted(Program& p, const QString& why) {
    if (p.station->wait == PeerWait::LastReveal) {
        // Every guess is in, a target is not: the live pass ends here.
        p.station->wait = PeerWait::Nothing;
        // Set again so that the test below lets the interruption through; otherwise a set lacking
        // only a target would pass for finished.
        p.itemRunning = true;
    }
    if (!p.itemRunning || !p.run.gNewTargets) return; // its live pass was over: nothing is lost
    LeaveLivePass(p, SetLeft::Interrupted);
    p.svc.dialogs.message(
        MessageIcon::Warning, StationText::tr("The set was interrupted"),
        StationText::tr("%1\n\nThe set is marked interrupted in both stations' logs; nothing "
                        "of it is lost. The next set can start once the stations are paired.")
            .arg(why));
}

} // namespace esp
