// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt implementations of the program's services.
#include "platform/services.h"
#include "platform/timers.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>

class QWidget;

namespace esp {

class QtScheduler : public Scheduler {
public:
    QtScheduler() = default;
    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;
    ~QtScheduler() override;
    void arm(Timer* t, int intervalMs) override;
    void disarm(Timer* t) override;

private:
    struct Armed {
        int fd = -1;
        std::unique_ptr<QSocketNotifier> notifier;
        std::int64_t dueNs = 0; // monotonic, for the timing trace
    };
    std::map<Timer*, Armed> timers_;
};

class QtClock : public Clock {
public:
    QtClock() { elapsed_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::int64_t monotonicMs() const override { return elapsed_.elapsed(); }

private:
    QElapsedTimer elapsed_;
};

// The operating system's cryptographic source: earlier targets tell nothing
// about the next ones. Integer draws use rejection, so they carry no bias.
class SystemRandom : public RandomSource {
public:
    float rnd() override;
    std::uint32_t below(std::uint32_t n) override;
};

// Salts from the same cryptographic source, kept apart from the target draws.
class SystemSalt : public SaltSource {
public:
    QByteArray salt(int bytes) override;
};

class QtDialogs : public Dialogs {
public:
    std::function<QWidget*()> parent;
    // Called once a message box is answered, so that the window it came
    // over (a summary shown meanwhile) is brought back in front.
    std::function<void()> answered;
    void message(MessageIcon icon, const QString& title, const QString& text) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& proposed) override;
    void beep() override;
};

} // namespace esp
