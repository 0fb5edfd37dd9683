#include "ui/qtservices.h"

#include "platform/timing.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>

#include <chrono>
#include <thread>

namespace esp {

namespace {
// Longer timers wake this much early and sleep the rest precisely, so that a
// timed event is not late by the event loop's millisecond rounding.
constexpr int kLeadMs = 5;
constexpr int kLeadFromMs = 100;
} // namespace

void QtScheduler::arm(Timer* t, int intervalMs) {
    Armed& a = timers_[t];
    if (!a.timer) {
        a.timer = std::make_unique<QTimer>();
        a.timer->setTimerType(Qt::PreciseTimer);
        a.timer->setSingleShot(true);
        QObject::connect(a.timer.get(), &QTimer::timeout, [this, t] {
            const std::int64_t due = timers_[t].dueNs;
            if (due - timing::nowNs() > 0)
                std::this_thread::sleep_until(
                    std::chrono::steady_clock::time_point(std::chrono::nanoseconds(due)));
            timing::noteDue(due, timing::nowNs());
            t->fire(); // re-arms a timer that stays enabled
        });
    }
    a.dueNs = timing::nowNs() + std::int64_t(intervalMs) * 1000000;
    a.timer->start(intervalMs >= kLeadFromMs ? intervalMs - kLeadMs : intervalMs);
}

void QtScheduler::disarm(Timer* t) {
    auto it = timers_.find(t);
    if (it != timers_.end()) it->second.timer->stop();
}

float SystemRandom::rnd() {
    // 24 random bits: every float in [0, 1) on a 2^-24 grid, never 1.
    return float(QRandomGenerator::system()->generate() >> 8) * (1.0f / 16777216.0f);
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
    box.exec();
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
