// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timers.h"

namespace esp {

// Keeps the scheduler's arming in step with the interval and the enabled flag: both setters go
// through rearm(), and fire() arms the next round before the handler runs, so a handler that stops
// or changes its timer has the last word.
Timer::Timer(Scheduler& s, std::function<void()> handler)
    : scheduler_(s), handler_(std::move(handler)) {}

Timer::~Timer() {
    scheduler_.disarm(this);
}

void Timer::setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    rearm();
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    rearm();
}

void Timer::rearm() {
    if (running())
        scheduler_.arm(this, interval_);
    else
        scheduler_.disarm(this);
}

void Timer::fire() {
    if (!running()) return;
    scheduler_.arm(this, interval_); // periodic until the handler says otherwise
    if (handler_) handler_();
    if (scheduler_.afterEvent) scheduler_.afterEvent();
}

} // namespace esp
