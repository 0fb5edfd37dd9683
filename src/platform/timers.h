// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window timers: an interval in ms, an enabled flag and one handler. A timer
// fires every interval while it is enabled and its interval is above 0;
// changing either restarts the count, as window timers do. The scheduler
// behind them is Qt's precise timers in the program and a hand-advanced
// clock in tests.
#include <cstdint>
#include <functional>

namespace esp {

class Timer;

class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void arm(Timer* t, int intervalMs) = 0;
    virtual void disarm(Timer* t) = 0;
    // Runs after every timer handler, so that views can follow the models.
    std::function<void()> afterEvent;
};

class Timer {
public:
    Timer(Scheduler& s, std::function<void()> handler = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setHandler(std::function<void()> h) { handler_ = std::move(h); }
    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    bool running() const { return enabled_ && interval_ > 0; }

    // Called by the scheduler when the interval has passed.
    void fire();

private:
    void rearm();
    Scheduler& scheduler_;
    std::function<void()> handler_;
    int interval_ = 0;
    bool enabled_ = false;
};

} // namespace esp
