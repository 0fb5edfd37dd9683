// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages two stations exchange inside the link's payload: a small
// versioned format of its own (a JSON object with "esp-station": 1), one
// message a payload. The participant's station opens a set and sends each
// guess; the experimenter's station commits to each target before the guess
// and reveals it after, and each side ends the set with its seal.
#include "domain/guessmode.h"
#include "domain/state.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace esp {

inline constexpr int kStationFormat = 1;

enum class StationMessageKind {
    SetStart,    // participant -> experimenter: the set about to be played
    Commit,      // experimenter -> participant: the commitment to item n
    Guess,       // participant -> experimenter: item n's guess, stored
    Reveal,      // experimenter -> participant: item n's target and salt
    SetEnd,      // either way: the sender's seal of the set
    Interrupted, // either way: the sender gave the set up, and why
};

// The set as the participant's station plays it, and what the
// experimenter's station draws with: the kind's code, its range settings,
// the colour option, the set's size, time limit and mode.
struct StationSet {
    std::int16_t testType = 0;
    std::int16_t letterRange = 0;
    std::int16_t numberRange = 0;
    std::int32_t symbolMask = 0;
    std::int16_t colourOn = 0;
    std::int16_t items = 0;
    std::int16_t limitSecs = 0;
    GuessMode mode = GuessMode::Clairvoyance;
};

// How the guess was given: with an image chosen, or only a colour (or none).
enum class GuessImage { Given, NotGiven };
// How the item ended on the participant's side.
enum class GuessEnd { Answer, TimeLimit };

struct StationMessage {
    StationMessageKind kind = StationMessageKind::SetStart;
    QString setId;
    int item = 0;              // Commit, Guess, Reveal: 1..items
    StationSet set;            // SetStart
    QByteArray sha256;         // Commit: 64 hex digits
    std::int32_t response = 0; // Guess: the packed response
    GuessImage image = GuessImage::NotGiven;
    GuessEnd end = GuessEnd::Answer;
    ItemRecord draw; // Reveal: the whole draw of the item, its target mapped
    QByteArray salt; // Reveal: 32 hex digits
    QByteArray seal; // SetEnd: 64 hex digits
    QString why;     // Interrupted
};

QByteArray encodeStationMessage(const StationMessage& m);
// nullopt, with `why` set, for a payload that is not a whole message of
// this format: not JSON, another version, a kind or field missing or out of
// its range.
std::optional<StationMessage> decodeStationMessage(const QByteArray& payload, QString* why);

} // namespace esp
