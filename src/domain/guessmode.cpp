// SPDX-License-Identifier: GPL-3.0-or-later
#include "domain/guessmode.h"

#include <QCoreApplication>

namespace esp {

namespace {

// Keeps what differs between the guess modes in one constant table and answers questions about a
// mode from its row. Modes come in as enum values, as file words or as stored numbers; the word
// and number lookups search the rows, and the other way round goes through rowOf or a plain cast.
// The array is sized by kGuessModes, so the constant, the enum and the rows must change together.
struct ModeRow {
    GuessMode mode;
    const char* word;
    const char* choice;
    bool targetAfterGuess;
    ModePlace place;
    const char* onPair; // its name when a station pair plays it
};

// The words are the files'; the words and choices are the translator's
// sources too (context esp::GuessMode).
constexpr std::array<ModeRow, kGuessModes> kModeRows{{
    {GuessMode::Clairvoyance, QT_TRANSLATE_NOOP("esp::GuessMode", "clairvoyance"),
     QT_TRANSLATE_NOOP("esp::GuessMode", "Clairvoyance: targets drawn before the guess"), false,
     ModePlace::AnyMachine, QT_TRANSLATE_NOOP("esp::GuessMode", "remote clairvoyance")},
    {GuessMode::Precognition, QT_TRANSLATE_NOOP("esp::GuessMode", "precognition"),
     QT_TRANSLATE_NOOP("esp::GuessMode", "Precognition: targets drawn after the guess"), true,
     ModePlace::AnyMachine, QT_TRANSLATE_NOOP("esp::GuessMode", "precognition")},
    {GuessMode::Telepathy, QT_TRANSLATE_NOOP("esp::GuessMode", "telepathy"),
     QT_TRANSLATE_NOOP("esp::GuessMode", "Telepathy: a sender sees each target"), false,
     ModePlace::StationPair, QT_TRANSLATE_NOOP("esp::GuessMode", "telepathy")},
}};

// A value without a row gets the first one, so Clairvoyance has to stay first for this fallback to
// agree with guessModeFromSetting.
const ModeRow& rowOf(GuessMode mode) {
    for (const ModeRow& r : kModeRows)
        if (r.mode == mode) return r;
    return kModeRows[0];
}

} // namespace

std::array<GuessMode, kGuessModes> guessModes() {
    std::array<GuessMode, kGuessModes> modes{};
    for (int i = 0; i < kGuessModes; ++i)
        modes[i] = kModeRows[i].mode;
    return modes;
}

QString guessModeWord(GuessMode mode) {
    return QString::fromLatin1(rowOf(mode).word);
}

// The comparison is case-sensitive, and an unknown word is reported as nullopt instead of falling
// back to the default, so the caller decides what it means.
std::optional<GuessMode> guessModeFromWord(QAnyStringView word) {
    for (const ModeRow& r : kModeRows)
        if (QAnyStringView::equal(word, QLatin1StringView(r.word))) return r.mode;
    return std::nullopt;
}

int guessModeSetting(GuessMode mode) {
    return static_cast<int>(mode);
}

// Searches the rows instead of casting, so a number such as 7 becomes Clairvoyance and not an enum
// value that no row has.
GuessMode guessModeFromSetting(int setting) {
    for (const ModeRow& r : kModeRows)
        if (static_cast<int>(r.mode) == setting) return r.mode;
    return GuessMode::Clairvoyance;
}

// Both columns are translation sources; only Clairvoyance has a different text in each.
QString guessModeTitle(GuessMode mode, ModePlace played) {
    const ModeRow& r = rowOf(mode);
    return QCoreApplication::translate("esp::GuessMode",
                                       played == ModePlace::StationPair ? r.onPair : r.word);
}

QString guessModeChoice(GuessMode mode) {
    return QCoreApplication::translate("esp::GuessMode", rowOf(mode).choice);
}

bool drawsTargetAfterGuess(GuessMode mode) {
    return rowOf(mode).targetAfterGuess;
}

ModePlace guessModePlace(GuessMode mode) {
    return rowOf(mode).place;
}

// Telepathy comes back as Clairvoyance; the other two modes pass through unchanged.
GuessMode guessModeAlone(GuessMode mode) {
    return guessModePlace(mode) == ModePlace::AnyMachine ? mode : GuessMode::Clairvoyance;
}

} // namespace esp
