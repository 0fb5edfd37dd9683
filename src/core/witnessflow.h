// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The witness in the running program: each set's log lines go to it once
// the set's last line is on disk, and the Set Summary shows the set's seal
// and what became of the witness's last try.
namespace esp {
struct Program;

// The set's last line is on disk: its log's new lines go to the witness in
// force, if there is one. Returns at once.
void PublishToWitness(Program& p);
// At start, with a witness in force: what an earlier run left unpublished
// goes out a moment later.
void WitnessAtStart(Program& p);
// The Set Summary's seal box: the set's seal to note down, and the witness.
void ShowSealOnSummary(Program& p);

} // namespace esp
