// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A station pair as the people at it start and watch it: the Station entry
// of the main window's menu and `esp --station` start this copy's end, and
// the station window says where the pairing stands (the address and code,
// the words to compare, a link lost and why) and, on the experimenter's
// station, where the participant's set stands.
#include "platform/stationlink.h"

#include <QString>

namespace esp {

struct Program;

// Starts this copy's end of a pair through the program's link factory
// (Program::stationLinks). The experimenter's station draws a fresh code
// when none is given; the participant's asks for it. A station that is
// already paired or waiting is closed first. False, with the reason told
// in a message, when it cannot start.
bool StartStationAs(Program& p, LinkRequest request);

// What the station window shows.
struct StationScreen {
    QString title;
    QString text;
};
enum class StationWindowShown { Hidden, Shown };

StationScreen StationScreenOf(const Program& p);
// The experimenter's window stays up while it is a station; the
// participant's gives way to the item screen and cover while a set runs.
StationWindowShown stationWindowShown(const Program& p);

// The Station entry of the Options menu: the station dialog (role,
// address, code), which starts the station through StartStationAs.
void mnuStation(Program& p);

} // namespace esp
