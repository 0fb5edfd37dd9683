// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Target generation and the set records: each takes the run state it works
// on and the settings and random source it draws with.
#include <cstdint>

class QDateTime;

namespace esp {

class RandomSource;
struct RunState;
struct Settings;

// Opens set gSetNo begun at `start`, its responses cleared.
void NewSetRecord(RunState& r, const QDateTime& start);
// Draws the current item afresh, into the run's current item and its record.
void NewItem(RunState& r, RandomSource& random);
// The current item from its record, for the review pass.
void LoadItem(RunState& r);
// Turns the item's raw draw into its target under the settings, once.
void MapTarget(RunState& r, const Settings& s, RandomSource& random);

} // namespace esp
