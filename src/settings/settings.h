// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings record and its file esp.ini: one value a line, 18 lines, a
// 19th (the guess mode) when the mode is not the default or a witness is
// set, and a 20th (the witness) when one is set.
#include "domain/guessmode.h"
#include "domain/kind.h"
#include "domain/symbolset.h"

#include <QString>
#include <cstdint>

namespace esp {

struct Settings {
    std::int16_t gColourOn = 1;
    std::int16_t gCoverOn = 1;
    std::int16_t gScoringOption = 1;
    std::int16_t gMousebarsOn = 1;
    std::int16_t gClockOn = 1;
    std::int16_t gSoundsOn = 1;
    std::int32_t gSymbolMask = SymbolSet::all().mask();
    std::int16_t gNumberRange = 1;
    std::int16_t gLetterRange = 3;
    std::int16_t gItemsIndex = 0;
    std::int16_t gTimingIndex = 0;
    std::int16_t gEventShow = 0;
    QString gEventLetter = QStringLiteral("A");
    QString gEventNumber = QStringLiteral("99");
    QString gEventSymbol = QStringLiteral("1");
    QString gEventText = QStringLiteral("A");
    std::int16_t gEventsColour = 0;
    QString gUserName = QStringLiteral("ESP_USER");
    // After the 18: the guess mode of the Symbols, Letters and Numbers tests
    // as its number (1 precognition); 0, clairvoyance, the default.
    GuessMode gGuessMode = GuessMode::Clairvoyance;
    // After that: 1 marks each guess taken or refused on the cover for a
    // moment; 0, the default, shows nothing there.
    std::int16_t gGuessMark = 0;
    // The 21st: the witness, a git remote each set's log lines are pushed to
    // (domain/witnessurl.h); empty, the default, for none.
    QString gWitness;

    // Derived, never written.
    std::int16_t gEventsPalette = 0;
    QString gAppFolder; // program folder with a trailing separator

    bool operator==(const Settings&) const = default;
};

inline constexpr const char* kSettingsFileName = "esp.ini";
inline constexpr const char* kDefaultUserName = "ESP_USER";

// Items per set and seconds allowed for an index; an index outside 0..3
// gives the value of index 0, so a hand-edited file can never make a set of
// no items.
std::int16_t itemsPerSetFor(int itemsIndex);
std::int16_t timingSecsFor(int timingIndex);

// The ranges the test kinds draw and answer from (domain/kind.h).
KindRange kindRange(const Settings& s);

// Resets every stored field to its default (gAppFolder is kept).
void setDefaultSettings(Settings& s);

// Overwrites `s` from the file as far as it can be read; fields after the
// first failure keep what they had. Then applies the repairs of reading.
void ReadSettingsFile(Settings& s, const QString& path);
// Parses file content; split out so that tests and the fuzzer need no file.
void readSettingsText(Settings& s, const QByteArray& content);

// The lines as written to the file: the 18, a 19th when the guess mode is
// not the default, a 20th when the guess mark is on and a 21st when a
// witness is set (the lines before the last then written either way), so
// that a file without them reads, and is written, as before.
QStringList settingsLines(const Settings& s);
// Returns false with the reason when the file could not be written.
bool WriteSettingsFile(const Settings& s, const QString& path, QString* error);

bool isValidUserName(const QString& name);

} // namespace esp
