// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timing trace: when each key arrived, when each timed event was due and
// when the paint it caused was handed to the window system, on the
// monotonic clock. Off unless turned on, for example with
//   QT_LOGGING_RULES="esp.timing.debug=true"
#include <QLoggingCategory>
#include <cstdint>

Q_DECLARE_LOGGING_CATEGORY(lcTiming)

namespace esp::timing {

// Nanoseconds on the monotonic clock (CLOCK_MONOTONIC).
std::int64_t nowNs();
inline double ms(std::int64_t ns) {
    return double(ns) / 1e6;
}

// What the next repaint answers: a key that arrived, or a timed event with
// its due time. A view that asks for a repaint takes the cause with it.
enum class Cause { None, Key, Due };
struct Pending {
    Cause cause = Cause::None;
    std::int64_t atNs = 0; // when the key arrived or the event was due
};
void noteKey(std::int64_t arrivedNs);
void noteDue(std::int64_t dueNs, std::int64_t firedNs);
Pending current();
void clear();

// A paint that answered `cause` was handed to the window system at
// `handedNs`: traced, and its delay kept (the worst one per cause).
void notePainted(const char* window, Pending cause, std::int64_t handedNs);
struct Delays {
    int paints = 0;
    double worstAfterKeyMs = 0;
    double worstAfterDueMs = 0;
    double lastAfterDueMs = 0;
};
Delays delays();

} // namespace esp::timing
