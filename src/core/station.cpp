// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/station.h"

#include "core/experimenter.h"
#include "core/participant.h"
#include "core/program.h"

#include <QCoreApplication>

namespace esp {

namespace {

// Runs this copy's end of a station pair around the session in p.station. Payloads come in through
// the link's callback, are decoded, checked against the turns and handed to the role's own code.
// Messages from StationSend are noted in the turns, then encoded and sent. A refused message, or a
// link lost during a set, interrupts the turns and then the role's side of the set.
struct StationText {
    Q_DECLARE_TR_FUNCTIONS(esp::Station)
};

// An Ended set still counts as open: its items are played but the seals are not settled, so a lost
// link must still interrupt it.
bool setOpen(const StationSession& s) {
    return s.turns.phase() == SetPhase::Open || s.turns.phase() == SetPhase::Ended;
}

// This side's set marked interrupted, by the role's own flow.
void interruptHere(Program& p, const QString& why) {
    StationSession& s = *p.station;
    s.problem = why;
    if (s.role == StationRole::Experimenter)
        ExperimenterInterrupted(p);
    else
        ParticipantInterrupted(p, why);
}

// Gives the set up for `why`: the other station is told while the set was
// open between them and the link still stands.
void giveUp(Program& p, const QString& why, bool wasOpen) {
    StationSession& s = *p.station;
    if (wasOpen && s.link && s.link->state() == LinkState::Paired) {
        StationMessage m;
        m.kind = StationMessageKind::Interrupted;
        m.setId = s.turns.setId();
        m.why = why;
        // This goes straight to the link, not through StationSend; the turns are settled by
        // interrupt() just below.
        s.link->send(encodeStationMessage(m));
    }
    s.turns.interrupt();
    interruptHere(p, why);
}

} // namespace

bool StartStation(Program& p, const LinkRequest& request, const LinkFactory& factory,
                  QString* why) {
    // The session is built aside and moved into p only once it has a link, so a failed start
    // leaves p.station untouched.
    auto session = std::make_unique<StationSession>(request.role);
    if (factory) session->link = factory(request, why);
    if (!session->link) {
        if (why->isEmpty()) *why = StationText::tr("The link between the stations cannot start.");
        return false;
    }
    session->link->onMessage = [&p](const QByteArray& payload) { StationMessageIn(p, payload); };
    session->link->onState = [&p](LinkState state, const QString& reason) {
        StationLinkChanged(p, state, reason);
    };
    // A state change reported before the session is stored in p cannot reach it, so the link's
    // state is copied by hand here.
    session->linkState = session->link->state();
    session->address = session->link->address();
    session->code = request.code;
    p.station = std::move(session);
    if (request.role == StationRole::Participant) {
        // The participant's copy holds no target to show: its sets are
        // played behind the cover and logged.
        p.settings.gCoverOn = 1;
        p.settings.gScoringOption = 1;
    }
    return true;
}

bool isStation(const Program& p, StationRole role) {
    return p.station && p.station->role == role;
}

void StationSend(Program& p, const StationMessage& m) {
    if (!p.station) return;
    // Noted before sending, so that an answer delivered within send() would find the turns up to
    // date.
    p.station->turns.sent(m);
    if (p.station->link) p.station->link->send(encodeStationMessage(m));
}

void StationMessageIn(Program& p, const QByteArray& payload) {
    if (!p.station) return;
    StationSession& s = *p.station;
    QString why;
    // Read before take(), which may move the phase on; giveUp needs to know how the set stood when
    // the message arrived.
    const bool wasOpen = setOpen(s);
    const std::optional<StationMessage> m = decodeStationMessage(payload, &why);
    if (m) why = s.turns.take(*m);
    if (!why.isEmpty()) {
        giveUp(p, StationText::tr("A message from the other station was refused: %1.").arg(why),
               wasOpen);
        return;
    }
    if (m->kind == StationMessageKind::Interrupted) {
        // Not giveUp: the other station already knows, and answering would send an interruption
        // back to it.
        interruptHere(p, StationText::tr("The other station gave the set up: %1.").arg(m->why));
        return;
    }
    if (s.role == StationRole::Experimenter)
        ExperimenterTake(p, *m);
    else
        ParticipantTake(p, *m);
}

void StationLinkChanged(Program& p, LinkState state, const QString& why) {
    if (!p.station) return;
    StationSession& s = *p.station;
    s.linkState = state;
    s.linkProblem = why;
    if (state == LinkState::Paired && s.link) s.words = s.link->fingerprintWords();
    if (state != LinkState::Dropped) return;
    // Outside a set the drop is only recorded for the station window.
    if (!setOpen(s)) return;
    s.turns.interrupt();
    interruptHere(p, StationText::tr("The link to the other station was lost (%1).").arg(why));
}

void InterruptStationSet(Program& p, const QString& why) {
    if (p.station) giveUp(p, why, setOpen(*p.station));
}

void StationSetSealed(Program& p) {
    if (!isStation(p, StationRole::Participant)) return; // the experimenter's seals at its end
    StationSession& s = *p.station;
    // The seal must belong to the set the turns are in, and it goes out once.
    if (s.turns.phase() != SetPhase::Ended || s.turns.endSent() || s.turns.setId() != p.seal.setId)
        return;
    StationMessage m;
    m.kind = StationMessageKind::SetEnd;
    m.setId = p.seal.setId;
    m.seal = p.seal.lastSeal.toLatin1();
    // An empty seal, or one of any length but 64, is not sent.
    if (m.seal.size() == 64) StationSend(p, m);
}

void TellStationSetLeft(Program& p) {
    if (!p.station || !setOpen(*p.station)) return;
    StationSession& s = *p.station;
    StationMessage m;
    m.kind = StationMessageKind::Interrupted;
    m.setId = s.turns.setId();
    m.why = s.role == StationRole::Participant ? QStringLiteral("the participant left the set")
                                               : QStringLiteral("the experimenter left the set");
    // Only the other side is told here; this side's own interruption flow is not run.
    StationSend(p, m);
}

} // namespace esp
