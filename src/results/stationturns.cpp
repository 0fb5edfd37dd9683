// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/stationturns.h"

#include "results/logformat.h"
#include "results/sealedlog.h"

namespace esp {

namespace {

// Keeps one station's picture of a set being played and decides whether the next message fits it.
// Incoming messages go through take(), which asks check() and, for item messages, checkItem(),
// before note() records them; outgoing ones go through sent(), which records them without a check.
// Both directions write the same item flags and phase, so a station must report what it sends or
// the replies to it will be refused. With a commitment the order for an item is commit, guess,
// reveal; in precognition it is guess then reveal, with no commitment.
bool precognition(const StationSet& s) {
    return drawsTargetAfterGuess(s.mode);
}

} // namespace

bool StationTurns::allIn() const {
    for (int i = 1; i <= shape_.items; ++i)
        if (!at(i).revealed) return false;
    return true;
}

// Only an open set can end: sent() notes a reveal without checking it, and the phase test keeps a
// late one from reviving an interrupted set.
void StationTurns::markEnded() {
    if (phase_ == SetPhase::Open && allIn()) phase_ = SetPhase::Ended;
}

void StationTurns::open(const StationMessage& m) {
    phase_ = SetPhase::Open;
    set_ = m.setId;
    shape_ = m.set;
    // Flags and hashes of the previous set must go, or its items would count as repeats in this
    // one.
    items_ = {};
    endSent_ = endTaken_ = false;
}

QString StationTurns::checkItem(const StationMessage& m) const {
    const int n = m.item;
    if (n < 1 || n > shape_.items) return QStringLiteral("an item the set does not have");
    const ItemTurn& it = at(n);
    switch (m.kind) {
    case StationMessageKind::Commit:
        if (role_ != StationRole::Participant || precognition(shape_))
            return QStringLiteral("a commitment this side never takes");
        if (it.committed) return QStringLiteral("a second commitment to item %1").arg(n);
        if (n > 1 && !at(n - 1).guessed)
            return QStringLiteral("a commitment to item %1 before the guess before it").arg(n);
        return {};
    case StationMessageKind::Guess:
        if (role_ != StationRole::Experimenter)
            return QStringLiteral("a guess this side never takes");
        if (it.guessed) return QStringLiteral("a second guess of item %1").arg(n);
        // In precognition the guess of item 3 needs item 2 revealed; otherwise it needs item 3
        // itself committed. Item 1 in precognition has nothing to wait for.
        if (precognition(shape_) ? n > 1 && !at(n - 1).revealed : !it.committed)
            return QStringLiteral("a guess of item %1 before its turn").arg(n);
        return {};
    case StationMessageKind::Reveal: {
        if (role_ != StationRole::Participant)
            return QStringLiteral("a reveal this side never takes");
        if (it.revealed) return QStringLiteral("a second reveal of item %1").arg(n);
        if (!it.guessed) return QStringLiteral("a reveal of item %1 before its guess").arg(n);
        // No commitment was taken in this mode, so there is no hash to compare.
        if (precognition(shape_)) return {};
        // The hash is computed again from the revealed target and salt and compared with the one
        // note() stored. The esp:: is needed because the member commitment(int) hides the free
        // function.
        const QByteArray sha = esp::commitment(set_, n, plainImage(shape_.testType, m.draw.Target),
                                               m.draw.TargetColour, m.salt);
        if (sha != it.sha)
            return QStringLiteral("a reveal of item %1 that does not match its commitment").arg(n);
        return {};
    }
    default:
        return {};
    }
}

QString StationTurns::check(const StationMessage& m) const {
    if (m.kind == StationMessageKind::SetStart) {
        if (role_ != StationRole::Experimenter)
            return QStringLiteral("a set start this side never takes");
        // A set whose items are all in is over on both sides: the next may
        // start whether or not the seals have passed yet.
        if (phase_ == SetPhase::Open) return QStringLiteral("a new set before this one was closed");
        if (m.setId == set_) return QStringLiteral("a set that was played already");
        return {};
    }
    // From here on the message must belong to the current set, which is open or ended once these
    // two tests are passed.
    if (phase_ == SetPhase::Idle || m.setId != set_)
        return QStringLiteral("a message of another set");
    if (phase_ == SetPhase::Interrupted)
        return QStringLiteral("a message of a set that was interrupted");
    switch (m.kind) {
    case StationMessageKind::Interrupted:
        return {};
    case StationMessageKind::SetEnd:
        // The last reveal, sent or taken, moves the phase to Ended, so an end that overtakes a
        // reveal is refused.
        if (phase_ != SetPhase::Ended)
            return QStringLiteral("the set's end before all its items are in");
        if (endTaken_) return QStringLiteral("a second end of the set");
        return {};
    default:
        if (phase_ != SetPhase::Open) return QStringLiteral("an item after the set's end");
        return checkItem(m);
    }
}

// What a message says of its item or of the set, taken or sent alike; the
// set's end and an interruption are each direction's own.
void StationTurns::note(const StationMessage& m) {
    // at() clamps the index, so a message about the whole set also gets a valid slot; slot 0
    // belongs to no item.
    ItemTurn& it = at(m.item);
    switch (m.kind) {
    case StationMessageKind::SetStart:
        open(m);
        break;
    case StationMessageKind::Commit:
        it.committed = true;
        it.sha = m.sha256;
        break;
    case StationMessageKind::Guess:
        it.guessed = true;
        break;
    case StationMessageKind::Reveal:
        it.revealed = true;
        markEnded();
        break;
    case StationMessageKind::SetEnd:
    case StationMessageKind::Interrupted:
        break;
    }
}

QString StationTurns::take(const StationMessage& m) {
    const QString why = check(m);
    if (!why.isEmpty()) {
        // This leaves an idle station idle, so a stray message before the first set does not block
        // a later start.
        interrupt();
        return why;
    }
    note(m);
    if (m.kind == StationMessageKind::SetEnd) endTaken_ = true;
    // check() lets an interruption through only while the set is open or ended, so the phase can
    // be set directly.
    if (m.kind == StationMessageKind::Interrupted) phase_ = SetPhase::Interrupted;
    return {};
}

void StationTurns::sent(const StationMessage& m) {
    note(m);
    if (m.kind == StationMessageKind::SetEnd) endSent_ = true;
    if (m.kind == StationMessageKind::Interrupted) interrupt();
}

} // namespace esp
