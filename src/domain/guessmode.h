// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guess mode of a set or a plan: whether its targets exist before the
// guesses (clairvoyance) or are drawn only after each guess is stored and
// sealed (precognition). Each mode's words live in one table beside the
// type, so that a new mode is one value here and one row there.
#include <QAnyStringView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace esp {

enum class GuessMode : std::int16_t {
    Clairvoyance = 0, // the default, and what a file that names no mode means
    Precognition = 1,
    Telepathy = 2, // a sender at the experimenter's station sees each target
};
inline constexpr int kGuessModes = 3;

// Whether a mode can be played on one machine, or only on a station pair
// (an experimenter's station holding the targets, a participant's guessing).
enum class ModePlace { AnyMachine, StationPair };

// Every mode, the default first: the order of the windows' lists.
std::array<GuessMode, kGuessModes> guessModes();

// The mode as the log, the trials file, the report and esp --verify write
// it: "clairvoyance", "precognition", "telepathy"; nullopt for any other word.
QString guessModeWord(GuessMode mode);
std::optional<GuessMode> guessModeFromWord(QAnyStringView word);

// The mode as esp.ini keeps it, a number; one it does not know is the
// default, so that a hand-edited file still gives a sound test.
int guessModeSetting(GuessMode mode);
GuessMode guessModeFromSetting(int setting);

// The mode as the windows name it, in the user's language ("Hellsehen");
// played on a station pair, clairvoyance is named remote clairvoyance.
QString guessModeTitle(GuessMode mode, ModePlace played = ModePlace::AnyMachine);
// The mode as the options and the plan windows offer it, in the user's
// language ("Precognition: targets drawn after the guess").
QString guessModeChoice(GuessMode mode);

// True when each target is drawn only after its guess is stored and sealed:
// nothing is committed to, and the log gets a target line after each guess.
bool drawsTargetAfterGuess(GuessMode mode);

// Where the mode can be played; the windows of one machine offer only the
// modes of AnyMachine.
ModePlace guessModePlace(GuessMode mode);
// The mode a set is played in on one machine: one that needs a station
// pair is played as clairvoyance there.
GuessMode guessModeAlone(GuessMode mode);

} // namespace esp
