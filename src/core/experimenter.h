// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The experimenter's station: it draws each target of the participant's
// set with the program's own drawing, commits to it in its own sealed log
// and sends the commitment; it stores each guess as it comes, then sends
// the target and its salt. In telepathy the sender window shows the target.
namespace esp {

struct Program;
struct StationMessage;

// A message from the participant's station, taken in turn.
void ExperimenterTake(Program& p, const StationMessage& m);
// The set given up: the log says so, with the targets committed so far.
void ExperimenterInterrupted(Program& p);

} // namespace esp
