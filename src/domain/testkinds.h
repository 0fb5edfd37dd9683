// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' ranges: the letters and numbers a test draws from, the choices
// it offers, the words and titles that name them; and the words of a test
// kind (domain/kind.h) by its stored number.
#include "domain/kind.h"
#include "domain/state.h"
#include "domain/symbolset.h"

#include <QString>
#include <cstdint>

namespace esp {

// The test's word in titles and in the record file ("LETTERS"); empty for
// no test. The name for people ("Letters") exists for the four recorded ones.
QString testWord(std::int16_t testType);
QString testTypeName(std::int16_t testType);
// The same as the windows show them, in the user's language: the word in
// the window titles ("BUCHSTABEN" in German), the name elsewhere
// ("Buchstaben"). Files and esp --report keep testWord and testTypeName.
QString testTitleWord(std::int16_t testType);
QString testTypeTitle(std::int16_t testType);
// True for the tests whose guesses are scored: Letters, Numbers, Symbols.
bool isGuessedTest(std::int16_t testType);

// Symbol numbers 1..12 by name: "Heart" .. "Cross"; empty for any other.
QString SymbolName(int symbol);
// The symbol's name as the windows show it, in the user's language
// ("Kreis"); SymbolName stays the word of the files. A text that is no
// symbol's name is returned as it is.
QString SymbolTitle(int symbol);
QString SymbolTitle(const QString& symbolName);

// Letters by number, A = 1 .. Z = 26, as responses keep them; the character
// code is the number + 64, so that no letter (0) reads as '@'.
constexpr int letterCode(int letterNo) {
    return letterNo + '@';
}
constexpr int letterNumber(int code) {
    return code - '@';
}

// The letter range setting: 0 A-E, 1 A-M, 2 N-Z, 3 A-Z; any other value is
// A-Z, so that a hand-edited esp.ini still gives a sound test.
struct LetterRange {
    char first;
    char last;
    constexpr int count() const { return last - first + 1; }
    // Letter number 1..26 (A = 1) within the range.
    constexpr bool holds(int letterNo) const {
        return letterNo >= letterNumber(first) && letterNo <= letterNumber(last);
    }
};
inline constexpr int kLetterRanges = 4;
int letterRangeIndex(int setting); // 0..3
LetterRange letterRange(int setting);
// The letter target (its character code) from a raw draw 0..kRawTargetRange-1.
std::int32_t letterTarget(const LetterRange& r, std::int32_t rawTarget);
QString letterRangeTitle(int setting); // " [ A - E ] "

// The three strips of letters a mouse can click: A-E, F-M, N-Z.
inline constexpr int kLetterStrips = 3;
LetterRange letterStrip(int strip); // strip 0..2
// True when the strip lies within the range and so is shown with it.
bool stripShownFor(const LetterRange& r, int strip);

// The number range setting: 0 gives 0-9; anything else 0-99.
struct NumberRange {
    int max;
    constexpr int count() const { return max + 1; }
    constexpr bool hasTens() const { return max > 9; }
};
inline constexpr int kNumberRanges = 2;
int numberRangeIndex(int setting); // 0..1
NumberRange numberRange(int setting);
std::int32_t numberTarget(const NumberRange& r, std::int32_t rawTarget);
QString numberRangeTitle(int setting); // " [ 0 - 9 ] "

// " [  1, 2, 12 ] ": the selected symbols in the Symbols title.
QString symbolRangeTitle(SymbolSet symbols);

} // namespace esp
