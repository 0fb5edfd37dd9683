// SPDX-License-Identifier: GPL-3.0-or-later
#include "domain/recordwords.h"

#include "domain/kind.h"
#include "domain/state.h"
#include "domain/testkinds.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <cstdlib>

namespace esp {

namespace {

// Indexed by RecordField, so the order must follow that enum. "Colour" stands twice, for the
// setting and for the mark, so a field is known by its place and not by its name.
constexpr std::array<const char*, kRecordFields> kFieldNames{
    "UserName  ", "Day       ", "Date      ",
    "Time      ", "Mode      ", "Range                                ",
    "Colour    ", "Cover     ", "Mousebars ",
    "Timing    ", "Item #    ", "ESP Colour",
    "ESP Image ", "ESP Time  ", "Usr Colour",
    "Usr Image ", "Usr Time  ", "10's      ",
    " 1's      ", "Letter    ", "Symbol    ",
    "Colour    ", "Time Diff "};

// The place in each of these tables is the value that the words stand for. Reordering one would
// change the meaning of records already written.
constexpr std::array<const char*, 4> kTimings{"None", "7 seconds", "15 seconds", "30 seconds"};
constexpr std::array<const char*, kLetterRanges> kLetterRangeWords{"[A-E]", "[A-M]", "[N-Z]",
                                                                   "[A-Z]"};
constexpr std::array<const char*, kNumberRanges> kNumberRangeWords{"[0-9]", "[0-99]"};

// The place of the word, compared exactly and with case: "7 seconds" gives 1 in kTimings, "7
// Seconds" gives -1.
template <std::size_t N> int indexOf(const std::array<const char*, N>& words, QAnyStringView word) {
    for (std::size_t i = 0; i < N; ++i)
        if (QAnyStringView::equal(word, QLatin1StringView(words[i]))) return int(i);
    return -1;
}

} // namespace

QString recordFieldName(int field) {
    return (field >= 0 && field < kRecordFields) ? QString::fromLatin1(kFieldNames[field])
                                                 : QString();
}

QString strForm(long v) {
    return v < 0 ? QString::number(v) : QStringLiteral(" %1").arg(v);
}

QString modeWord(std::int16_t testType) {
    const TestKind& kind = testKind(testType);
    return kind.recorded() ? kind.word() : QString();
}

// A kind that is not recorded is written as an empty word, so its type does not survive the round
// trip.
std::int16_t modeFromWord(QAnyStringView word) {
    const TestKind* kind = recordedKind(word);
    return kind ? kind->type() : std::int16_t(IDLE);
}

// Any setting but 0 counts as on, and only on or off can be read back, not the number.
QString yesNoWord(int setting) {
    return setting == 0 ? QStringLiteral("No") : QStringLiteral("Yes");
}

std::optional<bool> yesNoFromWord(QAnyStringView word) {
    if (QAnyStringView::equal(word, u"Yes")) return true;
    if (QAnyStringView::equal(word, u"No")) return false;
    return std::nullopt;
}

QString timingWord(int timingIndex) {
    // Checked before the table is indexed. An index of 7 is written as "None" and so reads back as
    // 0.
    const bool known = timingIndex >= 0 && timingIndex < int(kTimings.size());
    return QString::fromLatin1(kTimings[known ? timingIndex : 0]);
}

int timingFromWord(QAnyStringView word) {
    return indexOf(kTimings, word);
}

QString letterRangeWord(int setting) {
    // letterRangeIndex turns the setting into a place in the table first; it must stay within the
    // table's size.
    return QString::fromLatin1(kLetterRangeWords[letterRangeIndex(setting)]);
}

int letterRangeFromWord(QAnyStringView word) {
    return indexOf(kLetterRangeWords, word);
}

QString numberRangeWord(int setting) {
    return QString::fromLatin1(kNumberRangeWords[numberRangeIndex(setting)]);
}

int numberRangeFromWord(QAnyStringView word) {
    return indexOf(kNumberRangeWords, word);
}

QString symbolRangeWord(SymbolSet symbols) {
    QStringList numbers;
    for (int s = 1; s <= SymbolSet::kSymbols; ++s)
        if (symbols.contains(s)) numbers << QStringLiteral(" %1").arg(s);
    // Each number brings its own leading blank and the joint adds another, hence the two blanks
    // after a semicolon. An empty set gives "[]".
    return QLatin1Char('[') + numbers.join(QStringLiteral("; ")) + QLatin1Char(']');
}

std::optional<SymbolSet> symbolRangeFromWord(QAnyStringView word) {
    const QByteArray text = word.toString().toUtf8();
    if (!text.startsWith('[') || !text.endsWith(']') || text.size() < 2) return std::nullopt;
    SymbolSet symbols;
    int last = 0; // ascending
    // Each turn cuts one number off the front, up to the next semicolon; numberFromWord drops the
    // blanks around it.
    for (QByteArrayView rest = QByteArrayView(text).sliced(1, text.size() - 2); !rest.isEmpty();) {
        const qsizetype sep = rest.indexOf(';');
        const auto n = numberFromWord(sep < 0 ? rest : rest.first(sep));
        // Starting from 0, each number must exceed the last, so 0, repeats and wrong order are
        // refused: "[ 2;  1]" fails at the 1.
        if (!n || *n <= last || *n > SymbolSet::kSymbols) return std::nullopt;
        last = int(*n);
        symbols = symbols.with(last);
        // Without a further semicolon this was the last number, and the empty view ends the loop.
        rest = sep < 0 ? QByteArrayView() : rest.sliced(sep + 1);
    }
    return symbols;
}

QString plainRangeWord(QString rangeWord) {
    // The text is taken by value because remove changes it in place; the caller's copy stays as it
    // was.
    return rangeWord.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char(' '));
}

QString timeDiffWord(long diff) {
    // The size is written without its sign since numberFromWord, which reads it back, takes digits
    // only.
    return QStringLiteral(" %1").arg(std::labs(diff)) +
           (diff < 0 ? QStringLiteral("  -") : QStringLiteral(" +"));
}

std::optional<TimeDiff> timeDiffFromWord(QByteArrayView word) {
    // The leading blank must go first, or the search below would find it instead of the one
    // between size and sign. " 2  -" becomes "2  -", with the blank at 1.
    word = word.trimmed();
    const qsizetype blank = word.indexOf(' ');
    if (blank < 0) return std::nullopt;
    const auto size = numberFromWord(word.first(blank));
    // Trimmed again because a minus has two blanks before it and a plus only one.
    const QByteArrayView sign = word.sliced(blank).trimmed();
    if (!size || (sign != "-" && sign != "+")) return std::nullopt;
    return TimeDiff{*size, sign == "-"};
}

QString markWord(bool match) {
    return match ? QStringLiteral("+") : QStringLiteral(" ");
}

int markFromWord(QAnyStringView word) {
    if (word.isEmpty()) return 0;
    if (word.size() != 1) return -1;
    // Only the two characters that markWord writes are known. Another one gives -1, so a damaged
    // mark is not mistaken for a miss.
    const QChar c = word.front(); // every line has five: no comparison of strings
    return c == u' ' ? 0 : c == u'+' ? 1 : -1;
}

} // namespace esp
