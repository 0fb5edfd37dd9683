// SPDX-License-Identifier: GPL-3.0-or-later
#include "servicedoubles.h"

#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace esp::test {

// Lets tests decide time, chance and answers. ManualScheduler keeps each armed timer's due time
// against a clock that moves only in fireNext() and advance(), and numbers each arming so that
// ties go to the earlier one. The random and salt sources use up queued values before they
// generate their own, and the sound and dialog doubles record what they are asked.
void ManualScheduler::arm(Timer* t, int intervalMs) {
    due_[t] = now_ + intervalMs;
    order_[t] = seq_++;
}

void ManualScheduler::disarm(Timer* t) {
    due_.erase(t);
    order_.erase(t);
}

std::int64_t ManualScheduler::dueIn(const Timer* t) const {
    auto it = due_.find(const_cast<Timer*>(t));
    return it == due_.end() ? -1 : it->second - now_;
}

bool ManualScheduler::fireNext() {
    if (due_.empty()) return false;
    Timer* best = nullptr;
    for (auto& [t, d] : due_)
        if (!best || d < due_[best] || (d == due_[best] && order_[t] < order_[best])) best = t;
    now_ = std::max(now_, due_[best]);
    // The entry isn't removed here; disarming or arming again is left to what fire() runs.
    best->fire();
    return true;
}

void ManualScheduler::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (int guard = 0; guard < 1000000; ++guard) {
        // Searched afresh each round, since a fired timer may change the map. A timer re-armed
        // every 4 ms fires at 4 and 8 in advance(10), and the clock ends at 10.
        Timer* best = nullptr;
        for (auto& [t, d] : due_)
            if (d <= target &&
                (!best || d < due_[best] || (d == due_[best] && order_[t] < order_[best])))
                best = t;
        if (!best) {
            now_ = target;
            return;
        }
        now_ = due_[best];
        best->fire();
    }
    // Reached when a timer keeps coming due before the target, as one re-armed with interval 0
    // does.
    throw std::runtime_error("timers keep firing");
}

float ScriptedRandom::rnd() {
    ++rndCalls;
    if (onDraw) onDraw();
    if (!rnds.empty()) {
        const float v = rnds.front();
        rnds.pop_front();
        return v;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_);
}

std::uint32_t ScriptedRandom::below(std::uint32_t n) {
    ++belowCalls;
    if (onDraw) onDraw();
    if (!integers.empty()) {
        const std::uint32_t v = integers.front();
        integers.pop_front();
        // A queued 7 with n = 5 gives 2; n must be at least 1.
        return v % n;
    }
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(gen_);
}

QByteArray ScriptedSalt::salt(int bytes) {
    ++calls;
    if (!salts.empty()) {
        QByteArray s = salts.front();
        salts.pop_front();
        // A queued salt is padded with zero bytes or cut to the length asked for.
        return s.leftJustified(bytes, '\0', true);
    }
    QByteArray s(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        s[i] = static_cast<char>(next_++);
    return s;
}

QStringList RecordingSound::names() const {
    QStringList out;
    for (const auto& p : played)
        out << QFileInfo(p).fileName();
    return out;
}

void QueuedDialogs::message(MessageIcon icon, const QString& title, const QString& text) {
    messages.push_back({icon, title, text});
}

QString QueuedDialogs::inputBox(const QString& prompt, const QString& title,
                                const QString& proposed) {
    lastPrompt = prompt;
    lastTitle = title;
    inputProposals.push_back(proposed);
    if (inputAnswers.empty()) return {};
    QString a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

} // namespace esp::test
