// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// This copy as one of a station pair: the link to the other station, whose
// turn it is in the set, and the messages in and out. The experimenter's
// side (core/experimenter.h) and the participant's (core/participant.h)
// each take the messages meant for them; a message refused, the link lost
// or a station gone interrupts the set on both sides.
#include "platform/stationlink.h"
#include "results/stationturns.h"

#include <QString>
#include <memory>

namespace esp {

struct Program;

// What the participant's station waits for beyond the item on screen.
enum class PeerWait { Nothing, LastReveal };

struct StationSession {
    explicit StationSession(StationRole r) : role(r), turns(r) {}
    StationRole role;
    std::unique_ptr<StationLink> link;
    StationTurns turns;
    PeerWait wait = PeerWait::Nothing;
    QString problem; // why the last set was interrupted; empty while none was
    // What the station window shows of the link: its state, the address and
    // code the experimenter's station gives out, the words to compare once
    // paired, and why the link dropped or a pairing failed.
    LinkState linkState = LinkState::Connecting;
    QString address, code, words, linkProblem;
};

// Starts this copy's end of a station pair; false, with `why` set, when the
// link cannot start. The program's own link factory or a test's pair.
bool StartStation(Program& p, const LinkRequest& request, const LinkFactory& factory, QString* why);
// The station's role on this copy, when it is one of a pair.
bool isStation(const Program& p, StationRole role);

// Sends one message and notes it in the turns.
void StationSend(Program& p, const StationMessage& m);
// A payload from the other station, and a change of the link.
void StationMessageIn(Program& p, const QByteArray& payload);
void StationLinkChanged(Program& p, LinkState state, const QString& why);
// The set is given up on this side for `why`: the other station is told
// (when it can be), and this side's set is marked interrupted.
void InterruptStationSet(Program& p, const QString& why);
// This side's set has its last line on disk: a set both sides played to
// its end gets this side's seal sent to the other.
void StationSetSealed(Program& p);
// This side left the set (Exit Set, quit): the other station is told.
void TellStationSetLeft(Program& p);

} // namespace esp
