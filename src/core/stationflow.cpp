// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stationflow.h"

#include "core/mainwindow.h"
#include "core/program.h"
#include "core/station.h"
#include "domain/kind.h"

#include <QCoreApplication>

namespace esp {

namespace {

// Starts a station on the user's behalf and puts its state into words. StartStationAs settles the
// pairing code, closes an earlier station, has StartStation make the new one and sets the test
// menus for the role. The text functions only read the Program, so StationScreenOf can be asked
// again whenever the state changes. It joins the link's text with, on a paired experimenter's
// station, the state of the set.
struct StationText {
    Q_DECLARE_TR_FUNCTIONS(esp::StationWindow)
};

QString roleTitle(StationRole role) {
    return role == StationRole::Experimenter ? StationText::tr("Experimenter's station")
                                             : StationText::tr("Participant's station");
}

// The code in groups of three, as it is read out across a room.
QString grouped(const QString& code) {
    // 123456 becomes "123 456"; a code of any other length is returned unchanged.
    if (code.size() != 6) return code;
    return code.left(3) + QLatin1Char(' ') + code.mid(3);
}

// Where the participant's set stands, as the experimenter's screen says it
// between and during the participant's sets.
QString setText(const Program& p) {
    // Needs a station: StationScreenOf checks for one before calling this or linkText.
    const StationSession& s = *p.station;
    const RunState& r = p.run;
    const QString mode = guessModeTitle(r.gGuessMode, ModePlace::StationPair);
    switch (s.turns.phase()) {
    case SetPhase::Open:
        // Each arg() fills the lowest-numbered places left, so the calls must keep the order of
        // the markers. The call with two strings fills %2 and %3 together.
        return StationText::tr("Set %1 (%2, %3): item %4 of %5. Waiting for the guess.")
            .arg(r.gSetNo)
            .arg(testKind(r.gTestType).title(), mode)
            .arg(r.gItemNo)
            .arg(r.gItemsPerSet);
    case SetPhase::Ended:
        return StationText::tr("Set %1 (%2, %3) is played; its seals are exchanged.")
            .arg(r.gSetNo)
            .arg(testKind(r.gTestType).title(), mode);
    case SetPhase::Interrupted:
        // The set's own reason comes first; the link's reason stands in when none was noted.
        return StationText::tr("Set %1 was interrupted: %2")
            .arg(r.gSetNo)
            .arg(s.problem.isEmpty() ? s.linkProblem : s.problem);
    case SetPhase::Idle:
        break;
    }
    // Idle covers two cases: a set number below 1 means no set has begun, and from 1 on it is the
    // number of the set just finished.
    if (r.gSetNo < 1) return StationText::tr("Waiting for the participant's first set.");
    return StationText::tr("Set %1 (%2, %3) is sealed in both logs. Waiting for the "
                           "participant's next set.")
        .arg(r.gSetNo)
        .arg(testKind(r.gTestType).title(), mode);
}

QString linkText(const Program& p) {
    const StationSession& s = *p.station;
    switch (s.linkState) {
    case LinkState::Listening: {
        QString text = StationText::tr("Listening: waiting for the participant's station.\n\n"
                                       "Address: %1\nPairing code: %2\n\n"
                                       "The participant's station connects to this address "
                                       "with this code.")
                           .arg(s.address, grouped(s.code));
        // A failed pairing does not end the listening, so its reason is added below the address
        // and code, which still apply.
        if (!s.linkProblem.isEmpty())
            text += QStringLiteral("\n\n") +
                    StationText::tr("A station failed to pair: %1").arg(s.linkProblem);
        return text;
    }
    case LinkState::Connecting:
        return StationText::tr("Connecting to the experimenter's station at %1 ...").arg(s.address);
    case LinkState::Paired:
        return StationText::tr("Paired. Compare these words with the other station's "
                               "screen:\n\n%1\n\nIf they differ, close this station: "
                               "someone else is in between.")
            .arg(s.words);
    case LinkState::Dropped:
        return StationText::tr("The link to the other station is lost: %1\n\nStart the station "
                               "again (Options > Station...) for a new pairing.")
            .arg(s.linkProblem);
    }
    return {};
}

} // namespace

bool StartStationAs(Program& p, LinkRequest request) {
    // Without a drawPairingCode function the code stays empty, and the start ends at the empty
    // check below.
    if (request.role == StationRole::Experimenter && request.code.isEmpty() && p.drawPairingCode)
        request.code = p.drawPairingCode();
    if (request.role == StationRole::Participant && request.code.trimmed().isEmpty())
        request.code = p.svc.dialogs.inputBox(
            StationText::tr("The pairing code the experimenter's station shows:"),
            roleTitle(request.role), QString());
    request.code = plainPairingCode(request.code);
    // This return comes before the old station is touched, so cancelling the prompt keeps an
    // existing pair running.
    if (request.code.isEmpty()) return false; // the participant cancelled
    // The old link is closed and its session dropped before the new start. If that start fails,
    // this copy is left with no station at all.
    if (p.station && p.station->link) p.station->link->close();
    p.station.reset();
    QString why;
    if (!StartStation(p, request, p.stationLinks, &why)) {
        p.svc.dialogs.message(MessageIcon::Stop, roleTitle(request.role),
                              StationText::tr("The station cannot start: %1").arg(why));
        return false;
    }
    // The experimenter's station plays the participant's sets, none of its
    // own: the tests stay in the menu, greyed.
    for (const TestKind* kind : testKinds())
        if (MenuEntry* e = p.frmESP.stage.findMenu(QString::fromLatin1(kind->menuName())))
            e->enabled = request.role != StationRole::Experimenter;
    ShowMainMenu(p);
    return true;
}

namespace {

// The link's state as the window's title says it.
QString stateTitle(LinkState state) {
    // The switch has no default; a value outside the four states gives an empty title.
    switch (state) {
    case LinkState::Listening:
        return StationText::tr("Listening");
    case LinkState::Connecting:
        return StationText::tr("Connecting");
    case LinkState::Paired:
        return StationText::tr("Paired");
    case LinkState::Dropped:
        return StationText::tr("Link lost");
    }
    return {};
}

} // namespace

StationScreen StationScreenOf(const Program& p) {
    if (!p.station) return {};
    StationScreen out{roleTitle(p.station->role) + QStringLiteral(" - ") +
                          stateTitle(p.station->linkState),
                      linkText(p)};
    // The set's state is added only while paired. Once the link drops, the link's text stands
    // alone, even if a set was interrupted by it.
    if (p.station->role == StationRole::Experimenter && p.station->linkState == LinkState::Paired)
        out.text += QStringLiteral("\n\n") + setText(p);
    return out;
}

StationWindowShown stationWindowShown(const Program& p) {
    if (!p.station) return StationWindowShown::Hidden;
    // The participant's window also stays away while the score window is up, so it returns only
    // when no item is running and the summary is closed.
    if (p.station->role == StationRole::Participant && (p.itemRunning || p.frmScore.stage.visible))
        return StationWindowShown::Hidden;
    return StationWindowShown::Shown;
}

void mnuStation(Program& p) {
    p.svc.host.showModal(ModalWindow::Station);
    // The menu is shown again however the dialog ended, whether or not a station was started.
    ShowMainMenu(p);
}

} // namespace esp
