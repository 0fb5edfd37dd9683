// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The participant's station: the usual item screen and cover take the
// guesses, but the targets stay on the experimenter's station. Each item
// takes its response only once the experimenter's commitment to it is in
// this copy's log; the guess is sent, and only the reveal brings the target.
#include <QString>

namespace esp {

struct Program;
struct StationMessage;

// The set's start is in the log: the experimenter's station is told.
void ParticipantSetOpened(Program& p);
// A live item is on screen: its commitment is stored when it is here, or
// the item waits for it (nothing blocks; a time limit still ends it).
void ParticipantItemStart(Program& p);
// A live item's guess is stored: it goes to the experimenter's station.
void ParticipantItemEnd(Program& p);
// The last guess is sent: true while a reveal is still to come, and the
// live pass then ends when it does.
bool ParticipantAwaitsReveals(Program& p);
// A message from the experimenter's station, taken in turn.
void ParticipantTake(Program& p, const StationMessage& m);
// The set given up (`why` says by what): the log says so and the
// participant is told once.
void ParticipantInterrupted(Program& p, const QString& why);

} // namespace esp
