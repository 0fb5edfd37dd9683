// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Events test: what is shown (its kind), when it is shown (a delay drawn
// per item) and how long an item lasts.
#include "domain/state.h"

#include <cstdint>

namespace esp {

// What an Events item shows: the chosen letter, number or symbol.
enum EventKind : std::int16_t { EventLetter = 0, EventNumber = 1, EventSymbol = 2 };
inline constexpr int kEventKinds = 3;

inline constexpr int kEventItemMs = 30000; // an item lasts 30 seconds
inline constexpr int kEventFirstDelaySecs = 6;
inline constexpr int kEventDelays = 20; // 6 to 25 seconds

// Seconds from the start of the item to the event, from its raw draw
// (0 .. kRawTargetRange - 1).
constexpr int eventDelaySecs(std::int32_t rawTarget) {
    return rawTarget / (kRawTargetRange / kEventDelays) + kEventFirstDelaySecs;
}
constexpr int eventLastDelaySecs() {
    return kEventFirstDelaySecs + kEventDelays - 1;
}

} // namespace esp
