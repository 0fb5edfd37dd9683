// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtservices.h"

#include "platform/timing.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

namespace esp {

// Each timer is a timerfd on the monotonic clock, watched by the event loop:
// it wakes on the due time itself, not on the loop's millisecond rounding,
// so a timed event starts on time.
QtScheduler::~QtScheduler() {
    for (auto& [t, a] : timers_)
        close(a.fd);
}

void QtScheduler::arm(Timer* t, int intervalMs) {
    Armed& a = timers_[t];
    if (!a.notifier) {
        a.fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        a.notifier = std::make_unique<QSocketNotifier>(a.fd, QSocketNotifier::Read);
        QObject::connect(a.notifier.get(), &QSocketNotifier::activated, [this, t] {
            Armed& armed = timers_[t];
            std::uint64_t expiries = 0;
            if (read(armed.fd, &expiries, sizeof expiries) != sizeof expiries) return;
            timing::noteDue(armed.dueNs, timing::nowNs());
            t->fire(); // re-arms a timer that stays enabled
        });
    }
    a.dueNs = timing::nowNs() + std::int64_t(intervalMs) * 1000000;
    // A zero expiry would disarm the timerfd; the earliest due time is 1 ns on.
    const std::int64_t due = std::max<std::int64_t>(a.dueNs, 1);
    itimerspec when{};
    when.it_value.tv_sec = due / 1000000000;
    when.it_value.tv_nsec = due % 1000000000;
    timerfd_settime(a.fd, TFD_TIMER_ABSTIME, &when, nullptr);
}

void QtScheduler::disarm(Timer* t) {
    auto it = timers_.find(t);
    if (it == timers_.end()) return;
    const itimerspec off{};
    timerfd_settime(it->second.fd, TFD_TIMER_ABSTIME, &off, nullptr);
}

float SystemRandom::rnd() {
    // 24 random bits: every float in [0, 1) on a 2^-24 grid, never 1.
    return float(QRandomGenerator::system()->generate() >> 8) * (1.0f / 16777216.0f);
}

QByteArray SystemSalt::salt(int bytes) {
    QByteArray out(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<char>(QRandomGenerator::system()->generate() & 0xff);
    return out;
}

std::uint32_t SystemRandom::below(std::uint32_t n) {
    if (n <= 1) return 0;
    const std::uint32_t threshold = (0u - n) % n; // 2^32 mod n
    for (;;) {
        const std::uint32_t x = QRandomGenerator::system()->generate();
        if (x >= threshold) return x % n;
    }
}

void QtDialogs::message(MessageIcon icon, const QString& title, const QString& text) {
    QMessageBox::Icon i = QMessageBox::Critical;
    if (icon == MessageIcon::Information) i = QMessageBox::Information;
    if (icon == MessageIcon::Warning) i = QMessageBox::Warning;
    QMessageBox box(i, title, text, QMessageBox::Ok, parent ? parent() : nullptr);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    if (answered) answered();
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& proposed) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent ? parent() : nullptr, title, prompt,
                                               QLineEdit::Normal, proposed, &ok);
    return ok ? text : QString();
}

void QtDialogs::beep() {
    QApplication::beep();
}

} // namespace esp
