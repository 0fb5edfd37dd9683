// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the record file (the user's .dat), each with one function to
// the word and one from it, so that what is written and what is read back
// cannot drift apart.
#include "domain/symbolset.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <optional>

namespace esp {

// The 23 fields of a record line, in their order.
enum RecordField {
    FieldUserName,
    FieldDay,
    FieldDate,
    FieldTime,
    FieldMode,
    FieldRange,
    FieldColour,
    FieldCover,
    FieldMousebars,
    FieldTiming,
    FieldItem,
    FieldEspColour,
    FieldEspImage,
    FieldEspTime,
    FieldUsrColour,
    FieldUsrImage,
    FieldUsrTime,
    FieldTensMark,
    FieldUnitsMark,
    FieldLetterMark,
    FieldSymbolMark,
    FieldColourMark,
    FieldTimeDiff,
};
inline constexpr int kRecordFields = 23;
// The mark field of a scoring category (domain/kind.h): the marks follow
// the categories' order, the colour's last.
constexpr int markField(int category) {
    return FieldTensMark + category;
}
static_assert(FieldColourMark == FieldTensMark + 4);

// The header line's name of a field, padded as written ("UserName  ").
QString recordFieldName(int field);
// The first header word: a line that starts with it is a header.
inline constexpr const char* kRecordHeaderStart = "UserName";

// A whole number with optional blanks around it, as the numbers of the
// record are written (" 7"); nullopt for anything else or over 9 digits.
// Inline: a record line has one to three of them.
inline std::optional<long> numberFromWord(QByteArrayView word) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* begin = word.data();
    const char* end = begin + word.size();
    while (begin != end && blank(*begin))
        ++begin;
    while (end != begin && blank(end[-1]))
        --end;
    if (begin == end || end - begin > 9) return std::nullopt;
    long value = 0;
    for (; begin != end; ++begin) {
        if (*begin < '0' || *begin > '9') return std::nullopt;
        value = value * 10 + (*begin - '0');
    }
    return value;
}

// A word of one to eight bytes as one number, byte i at bits 8i to 8i + 7
// (0 for a word of another size): two words of the same size are the same
// when their numbers are. Read in at most two loads, not a byte at a time.
inline quint64 packedWord(QByteArrayView word) {
    const auto* p = reinterpret_cast<const uchar*>(word.data());
    const qsizetype n = word.size();
    if (n < 1 || n > 8) return 0;
    if (n >= 4) {
        quint32 low = 0, high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4); // overlapping `low` where n < 8: the same bytes
        return quint64(qFromLittleEndian(low)) | quint64(qFromLittleEndian(high)) << (8 * (n - 4));
    }
    return quint64(p[0]) | quint64(p[n / 2]) << (8 * (n / 2)) | quint64(p[n - 1]) << (8 * (n - 1));
}

// " 5", " 12", "-3": a number as the record writes it, a blank before one
// that is not negative.
QString strForm(long value);

// Mode: the word of a recorded test kind (domain/kind.h); IDLE for anything else.
QString modeWord(std::int16_t testType);
std::int16_t modeFromWord(QAnyStringView word);

// Colour, Cover, Mousebars: "Yes" for a switch on, "No" for off.
QString yesNoWord(int setting);
std::optional<bool> yesNoFromWord(QAnyStringView word);

// Timing: "None", "7 seconds", "15 seconds", "30 seconds" for index 0..3
// (another index is "None"); -1 for an unknown word.
QString timingWord(int timingIndex);
int timingFromWord(QAnyStringView word);

// Range of Letters: "[A-E]" .. "[A-Z]" for the range setting; -1 when unknown.
QString letterRangeWord(int setting);
int letterRangeFromWord(QAnyStringView word);
// Range of Numbers: "[0-9]" for setting 0, "[0-99]" otherwise; -1 when unknown.
QString numberRangeWord(int setting);
int numberRangeFromWord(QAnyStringView word);
// Range of Symbols: "[ 1;  2;  12]", ascending; nullopt when not of that form.
QString symbolRangeWord(SymbolSet symbols);
std::optional<SymbolSet> symbolRangeFromWord(QAnyStringView word);
// A range without its brackets and blanks, as the sealed log and the trials
// table give it: "[A-E]" -> "A-E", "[ 1;  2;  12]" -> "1;2;12".
QString plainRangeWord(QString rangeWord);

// Time Diff of an Events item, clicked minus shown seconds: " 3 +", " 2  -"
// (the size, then its sign; 0 is "+"). Read back as the size and whether it
// was "-"; nullopt when not of that form.
struct TimeDiff {
    long size = 0;
    bool negative = false;
    bool operator==(const TimeDiff&) const = default;
};
QString timeDiffWord(long diff);
std::optional<TimeDiff> timeDiffFromWord(QByteArrayView word);

// A match mark: "+" for a match, " " for none. Read back: 1, 0 (also for a
// blank trimmed away), -1 for anything else.
QString markWord(bool match);
int markFromWord(QAnyStringView word);
// The same of the record's bytes, inline: a record line has five marks.
inline int markFromWord(QByteArrayView word) {
    if (word.isEmpty()) return 0;
    if (word.size() != 1) return -1;
    return word.front() == ' ' ? 0 : word.front() == '+' ? 1 : -1;
}

} // namespace esp
