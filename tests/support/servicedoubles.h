// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test doubles for the program's services: time advanced by hand, scripted
// random draws, recorded sounds and help requests, queued dialog answers.
// They need the toolkit layer only.
#include "platform/services.h"
#include "platform/timers.h"

#include <QDateTime>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace esp::test {

// Advances time by hand and fires due timers in order of their due time.
class ManualScheduler : public Scheduler {
public:
    void arm(Timer* t, int intervalMs) override;
    void disarm(Timer* t) override;
    // Moves time forward, firing every timer that falls due on the way.
    void advance(std::int64_t ms);
    // Fires the earliest timer (advancing time to it); false when none is armed.
    bool fireNext();
    std::int64_t now() const { return now_; }
    bool isArmed(const Timer* t) const { return due_.count(const_cast<Timer*>(t)) > 0; }
    std::int64_t dueIn(const Timer* t) const;

private:
    std::map<Timer*, std::int64_t> due_;
    std::int64_t now_ = 0;
    std::int64_t seq_ = 0;
    std::map<Timer*, std::int64_t> order_;
};

// Date and time start at a fixed moment and follow the manual scheduler.
class FakeClock : public Clock {
public:
    explicit FakeClock(const ManualScheduler& s,
                       QDateTime start = QDateTime(QDate(1996, 3, 12), QTime(14, 5, 33)))
        : s_(s), start_(start) {}
    QDateTime now() const override { return start_.addMSecs(s_.now()); }
    std::int64_t monotonicMs() const override { return s_.now() + 1000000; }
    void setStart(QDateTime d) { start_ = d; }

private:
    const ManualScheduler& s_;
    QDateTime start_;
};

// Hands out queued values first, then values of a seeded generator.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::uint32_t seed = 1) : gen_(seed) {}
    float rnd() override;
    std::uint32_t below(std::uint32_t n) override;
    std::deque<float> rnds;             // next rnd() results
    std::deque<std::uint32_t> integers; // next below() results (taken modulo n)
    int rndCalls = 0, belowCalls = 0;
    std::function<void()> onDraw; // called before each draw, to see when draws happen

private:
    std::mt19937 gen_;
};

// Queued salts first, then bytes counted up from 1, so runs repeat.
class ScriptedSalt : public SaltSource {
public:
    QByteArray salt(int bytes) override;
    std::deque<QByteArray> salts;
    int calls = 0;

private:
    unsigned char next_ = 1;
};

class RecordingSound : public SoundPlayer {
public:
    void play(const QString& path) override { played << path; }
    QStringList played;
    // File names only ("c.wav", ...), in order.
    QStringList names() const;
};

class RecordingHelp : public HelpViewer {
public:
    void show(const QString& file, int topic) override { shown.push_back({file, topic}); }
    std::vector<std::pair<QString, int>> shown;
};

class QueuedDialogs : public Dialogs {
public:
    void message(MessageIcon icon, const QString& title, const QString& text) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& proposed) override;
    void beep() override { ++beeps; }
    struct Message {
        MessageIcon icon;
        QString title, text;
    };
    std::vector<Message> messages;
    std::deque<QString> inputAnswers; // an empty queue answers Cancel
    std::vector<QString> inputProposals;
    QString lastPrompt, lastTitle;
    int beeps = 0;
};

} // namespace esp::test
