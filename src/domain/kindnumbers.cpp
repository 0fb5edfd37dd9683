// SPDX-License-Identifier: GPL-3.0-or-later
// The Numbers test: a number of 0-9 or 0-99, typed, with a colour; each
// digit is scored on its own.
#include "domain/kind.h"
#include "domain/recordwords.h"
#include "domain/testkinds.h"

namespace esp {

namespace {

// Tens before units, the order in which both digits are marked. This list also drives the marking
// loop in readImages, whatever the range.
constexpr Category kBothDigits[] = {TensDigit, UnitsDigit};
constexpr Category kUnitsOnly[] = {UnitsDigit};

// Whether two numbers agree in the category's digit.
bool sameDigit(int category, long a, long b) {
    // The tens are compared as whole quotients, which are single digits up to 99. So 42 and 47
    // agree in the tens (4 and 4) but not in the units (2 and 7). A category other than TensDigit
    // is compared by its units.
    return category == TensDigit ? a / 10 == b / 10 : a % 10 == b % 10;
}

// Target and answer are both plain numbers, so no conversion stands between them. sameDigit is the
// one rule for a match, shared by hit, plainHit and readImages; changing it changes live scoring
// and the reading of records together.
class NumbersKind final : public TestKind {
public:
    constexpr NumbersKind()
        : TestKind({NUMBERS, QT_TRANSLATE_NOOP("esp::TestKind", "NUMBERS"),
                    QT_TRANSLATE_NOOP("esp::TestKind", "Numbers"), "mnuNumbers",
                    QT_TRANSLATE_NOOP("esp::Menu", "&Numbers"), Answer::Image, ItemDrawing::Number,
                    ImageBars::None, 41, "    10's Digit  1's Digit   Colour",
                    "Item #   Actual Display    Your Selection       Match      Match     Match"}) {
    }

    // Both digits are marked on each row; from 0 to 9 the 10's always match
    // and are not scored.
    Categories markColumns() const override { return kBothDigits; }
    Categories categories(const KindRange& r) const override {
        if (numberRange(r.numberRange).hasTens()) return kBothDigits;
        return kUnitsOnly;
    }
    int planCategory() const override { return UnitsDigit; }
    // Each digit has ten values and is scored alone, so the chance is 1 in 10 even when the range
    // has a hundred numbers. The tens give 0 under the same hasTens test that leaves them out of
    // categories; keep the two in step.
    int chance(int category, const KindRange& r) const override {
        if (category == UnitsDigit) return 10;
        return category == TensDigit && numberRange(r.numberRange).hasTens() ? 10 : 0;
    }

    std::optional<std::int32_t> target(std::int32_t raw, const KindRange& r,
                                       RandomSource&) const override {
        return numberTarget(numberRange(r.numberRange), raw);
    }

    // Digits, or nothing (0).
    std::optional<int> typedImage(const QString& typed, const KindRange& r) const override {
        const int n = leadingNumber(typed);
        // A number above the range is refused whole, not cut down to its last digit: with [0-9],
        // "12" is no answer, rather than 2.
        if (n < 0 || n > numberRange(r.numberRange).max) return std::nullopt;
        return n;
    }
    int answerChoices(const KindRange& r) const override {
        return numberRange(r.numberRange).count();
    }
    // The ranges start at 0, so the n-th choice, counted from 0, is the number n itself.
    QString typedAnswer(int n, const KindRange&) const override { return QString::number(n); }
    bool hit(int category, std::int32_t target, std::int32_t answer) const override {
        return sameDigit(category, answer, target);
    }

    QString rangeTitle(const KindRange& r) const override {
        return numberRangeTitle(r.numberRange);
    }
    QString rangeWord(const KindRange& r) const override { return numberRangeWord(r.numberRange); }
    std::optional<KindRange> rangeFromWord(QByteArrayView word) const override {
        const int index = numberRangeFromWord(word);
        if (index < 0) return std::nullopt;
        KindRange r;
        r.numberRange = index;
        return r;
    }
    std::optional<KindRange> rangeFromPlain(const QString& plain) const override {
        // The whole text must agree, so "0-9" is never taken for the start of "0-99".
        for (int index = 0; index < kNumberRanges; ++index)
            if (plainRangeWord(numberRangeWord(index)) == plain) {
                KindRange r;
                r.numberRange = index;
                return r;
            }
        return std::nullopt;
    }
    // Right-aligned in three characters: "  7", " 42".
    QString imageText(std::int32_t n) const override {
        // strForm already puts one blank before the number: 7 comes back as " 7", two characters,
        // and gets a second blank, while 42 comes back as " 42" and is left alone.
        QString t = strForm(n);
        if (t.size() == 2) t.prepend(QLatin1Char(' '));
        return t;
    }
    QString plainImage(std::int32_t n) const override { return QString::number(n); }
    // No number given reads as 0, and scores as 0.
    bool plainHit(int category, const QString& target, const QString& guess) const override {
        return sameDigit(category, guess.toLong(), target.toLong());
    }
    // The "0" is needed for reading back: numberFromWord gives nullopt for an empty word, and
    // readImages would then refuse the line.
    QString recordImage(const QString& plain) const override {
        return plain.isEmpty() ? QStringLiteral("0") : plain;
    }
    bool readImages(QByteArrayView target, QByteArrayView answer, const KindRange& range,
                    ReadImages& out) const override {
        // Blanks around the digits are skipped, so the padded forms of imageText are read too. A
        // sign is not a digit, so a negative number is refused here and only the upper bound is
        // left to check.
        const auto t = numberFromWord(target), u = numberFromWord(answer);
        const int max = numberRange(range.numberRange).max;
        if (!t || !u || *t > max || *u > max) return false;
        // Both marks are set for either range. Target 42 with answer 47 marks the tens and not the
        // units; with [0-9] both tens are 0 and match.
        for (const Category c : kBothDigits)
            out.marks[c] = sameDigit(c, *t, *u);
        // No number given reads as 0, and scores as 0.
        out.target[TensDigit] = int(*t / 10);
        out.call[TensDigit] = int(*u / 10);
        out.target[UnitsDigit] = int(*t % 10);
        // The calls are never -1 as they can be in Letters, since a missing answer is already the
        // number 0. For 42 and 47 the targets are 4 and 2, the calls 4 and 7.
        out.call[UnitsDigit] = int(*u % 10);
        return true;
    }
};

} // namespace

const TestKind& numbersKind() {
    static const NumbersKind kind;
    return kind;
}

} // namespace esp
