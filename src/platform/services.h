// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's view of the outside world. Each service is a small interface
// with a Qt implementation in the program and a double in the tests.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace esp {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local date and time
    virtual std::int64_t monotonicMs() const = 0;
};

// Uniform random draws. Implementations must be unbiased.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float rnd() = 0;                          // [0, 1)
    virtual std::uint32_t below(std::uint32_t n) = 0; // uniform integer in [0, n), n >= 1
};

// Salts for the sealed log's commitments: unpredictable bytes from a source
// of their own, so that the target draws stay what they are.
class SaltSource {
public:
    virtual ~SaltSource() = default;
    virtual QByteArray salt(int bytes) = 0;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the wave file and returns at once; silence when the
    // file cannot be played.
    virtual void play(const QString& path) = 0;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // topic 0 opens the contents.
    virtual void show(const QString& helpFile, int topic) = 0;
};

enum class MessageIcon { Stop, Information, Warning };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(MessageIcon icon, const QString& title, const QString& text) = 0;
    // The typed text, or an empty text when the user cancels.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& proposed) = 0;
    virtual void beep() = 0;
};

} // namespace esp
