// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whose turn it is between two stations in a set, and what the other side
// may send next. Each station keeps one: it notes what it sends, and asks
// before it takes a message in; a message out of turn, repeated, of another
// set or whose reveal does not match its commitment is refused with the
// reason, and the set is interrupted from then on.
#include "platform/stationlink.h"
#include "results/stationmessage.h"

#include <array>

namespace esp {

enum class SetPhase {
    Idle,        // no set open: the participant may start one
    Open,        // the set is being played
    Ended,       // both guesses and targets are all in; seals may pass
    Interrupted, // given up, by either side or by a refused message
};

class StationTurns {
public:
    explicit StationTurns(StationRole role) : role_(role) {}

    // The reason a message from the other side is refused, or empty when it
    // is taken (and the turn moves on). A refusal interrupts the set.
    QString take(const StationMessage& m);
    // What this side sent; the turn moves on.
    void sent(const StationMessage& m);
    // The set is given up (the link dropped, a station quit).
    void interrupt() {
        if (phase_ == SetPhase::Open || phase_ == SetPhase::Ended) phase_ = SetPhase::Interrupted;
    }

    SetPhase phase() const { return phase_; }
    const QString& setId() const { return set_.isEmpty() ? none_ : set_; }
    const StationSet& set() const { return shape_; }
    // The commitment the experimenter sent for an item (participant's side).
    const QByteArray& commitment(int item) const { return at(item).sha; }
    bool revealed(int item) const { return at(item).revealed; }
    bool committed(int item) const { return at(item).committed; }
    bool guessed(int item) const { return at(item).guessed; }
    bool endSent() const { return endSent_; }

private:
    struct ItemTurn {
        bool committed = false, guessed = false, revealed = false;
        QByteArray sha;
    };
    const ItemTurn& at(int item) const {
        return items_.at(std::size_t(qBound(0, item, kMaxItems)));
    }
    ItemTurn& at(int item) { return items_.at(std::size_t(qBound(0, item, kMaxItems))); }
    void open(const StationMessage& m);
    void note(const StationMessage& m);
    QString check(const StationMessage& m) const;
    QString checkItem(const StationMessage& m) const;
    bool allIn() const;
    void markEnded();

    StationRole role_;
    SetPhase phase_ = SetPhase::Idle;
    QString set_;
    QString none_;
    StationSet shape_;
    std::array<ItemTurn, kMaxItems + 1> items_{};
    bool endSent_ = false, endTaken_ = false;
};

} // namespace esp
