// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timing.h"

#include <algorithm>
#include <chrono>

// Only debug messages, which are off unless a logging rule turns them on.
Q_LOGGING_CATEGORY(lcTiming, "esp.timing", QtInfoMsg)

namespace esp::timing {

namespace {
// Holds the cause that the next paint answers, and the delays kept so far. noteKey() and noteDue()
// overwrite the cause, so the latest one counts; current() copies it without clearing it, and
// notePainted() measures from the copy it is handed, not from here.
Pending pending;
Delays kept;
} // namespace

std::int64_t nowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void noteKey(std::int64_t arrivedNs) {
    pending = {Cause::Key, arrivedNs};
    qCDebug(lcTiming, "key arrived %.3f ms", ms(arrivedNs));
}

void noteDue(std::int64_t dueNs, std::int64_t firedNs) {
    pending = {Cause::Due, dueNs};
    qCDebug(lcTiming, "event due %.3f ms, timer fired %.3f ms (%+.3f ms)", ms(dueNs), ms(firedNs),
            ms(firedNs - dueNs));
}

Pending current() {
    return pending;
}

void clear() {
    pending = {};
}

void notePainted(const char* window, Pending cause, std::int64_t handedNs) {
    if (cause.cause == Cause::None) return;
    // Handed over at 21,000,000 ns for a key at 5,000,000 ns, this is 16 ms.
    const double after = ms(handedNs - cause.atNs);
    ++kept.paints;
    if (cause.cause == Cause::Key) {
        kept.worstAfterKeyMs = std::max(kept.worstAfterKeyMs, after);
        qCDebug(lcTiming, "%s: paint handed to the window system %.3f ms, %.3f ms after the key",
                window, ms(handedNs), after);
    } else {
        // The worst delay starts at 0, so a paint ahead of its due time shows only in
        // lastAfterDueMs, as a negative number.
        kept.worstAfterDueMs = std::max(kept.worstAfterDueMs, after);
        kept.lastAfterDueMs = after;
        qCDebug(lcTiming, "%s: paint handed to the window system %.3f ms, late by %.3f ms", window,
                ms(handedNs), after);
    }
}

Delays delays() {
    return kept;
}

} // namespace esp::timing
