// SPDX-License-Identifier: GPL-3.0-or-later
#include "domain/testkinds.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

namespace esp {

namespace {

// The letter range setting is the index into this table. The last entry doubles as the fallback of
// letterRangeIndex, so A-Z has to stay last.
constexpr std::array<LetterRange, kLetterRanges> kLetterRangeTable{
    {{'A', 'E'}, {'A', 'M'}, {'N', 'Z'}, {'A', 'Z'}}};
constexpr std::array<LetterRange, kLetterStrips> kLetterStripTable{
    {{'A', 'E'}, {'F', 'M'}, {'N', 'Z'}}};
constexpr std::array<NumberRange, kNumberRanges> kNumberRangeTable{{{9}, {99}}};

// " [ A - E ] ", " [ 0 - 99 ] ": a range as the test title shows it.
QString rangeTitle(const QString& first, const QString& last) {
    return QStringLiteral(" [ ") + first + QStringLiteral(" - ") + last + QStringLiteral(" ] ");
}

} // namespace

QString testWord(std::int16_t testType) {
    return testKind(testType).word();
}

QString testTypeName(std::int16_t testType) {
    return testKind(testType).name();
}

bool isGuessedTest(std::int16_t testType) {
    return testKind(testType).guessed();
}

QString testTitleWord(std::int16_t testType) {
    return testKind(testType).titleWord();
}

QString testTypeTitle(std::int16_t testType) {
    return testKind(testType).title();
}

// A setting outside 0..3, negative ones included, becomes 3, so the table lookup in letterRange
// stays within bounds.
int letterRangeIndex(int setting) {
    return (setting >= 0 && setting < kLetterRanges) ? setting : kLetterRanges - 1;
}

LetterRange letterRange(int setting) {
    return kLetterRangeTable[letterRangeIndex(setting)];
}

std::int32_t letterTarget(const LetterRange& r, std::int32_t rawTarget) {
    // The raw range divides evenly by 5, 13 and 26, so the highest draw still lands on the last
    // letter. For N-Z a step is 156000 / 13 = 12000, and a draw of 30000 gives 2, the letter 'P';
    // 155999 gives 12, 'Z'.
    return rawTarget / (kRawTargetRange / r.count()) + r.first;
}

QString letterRangeTitle(int setting) {
    const LetterRange r = letterRange(setting);
    return rangeTitle(QString(QLatin1Char(r.first)), QString(QLatin1Char(r.last)));
}

LetterRange letterStrip(int strip) {
    // at() throws std::out_of_range for a strip outside 0..2; unlike the range settings, a strip
    // number has no fallback.
    return kLetterStripTable.at(strip);
}

bool stripShownFor(const LetterRange& r, int strip) {
    const LetterRange s = letterStrip(strip);
    // The whole strip must lie inside the range: A-M shows strips 0 and 1, N-Z only strip 2.
    return s.first >= r.first && s.last <= r.last;
}

int numberRangeIndex(int setting) {
    return setting == 0 ? 0 : 1;
}

NumberRange numberRange(int setting) {
    return kNumberRangeTable[numberRangeIndex(setting)];
}

std::int32_t numberTarget(const NumberRange& r, std::int32_t rawTarget) {
    // One step is 1560, so a draw of 67080 gives 43. For 0-9 only the last digit is kept, here 3;
    // ten of the hundred steps lead to each digit, which keeps the digits equally likely.
    const std::int32_t n = rawTarget / (kRawTargetRange / 100);
    return r.hasTens() ? n : n % 10;
}

QString numberRangeTitle(int setting) {
    return rangeTitle(QStringLiteral("0"), QString::number(numberRange(setting).max));
}

QString symbolRangeTitle(SymbolSet symbols) {
    QStringList numbers;
    for (int s = 1; s <= SymbolSet::kSymbols; ++s)
        if (symbols.contains(s)) numbers << QStringLiteral(" %1").arg(s);
    return QStringLiteral(" [ ") + numbers.join(QLatin1Char(',')) + QStringLiteral(" ] ");
}

} // namespace esp
