// SPDX-License-Identifier: GPL-3.0-or-later
// The Letters test: a letter of the chosen range, typed or clicked on the
// letter strips, with a colour.
#include "domain/kind.h"
#include "domain/recordwords.h"
#include "domain/testkinds.h"

namespace esp {

namespace {

// The only category this kind scores by itself. markColumns, planCategory, chance and readImages
// each name or use it, so a second column would have to be added in all four.
constexpr Category kColumns[] = {LetterMatch};

// Two ways of naming a letter meet here. Typed and clicked answers are letter numbers (A = 1),
// while targets, records and displayed text use character codes; answerAsTarget bridges the two
// through letterCode.
class LettersKind final : public TestKind {
public:
    constexpr LettersKind()
        : TestKind({LETTERS, QT_TRANSLATE_NOOP("esp::TestKind", "LETTERS"),
                    QT_TRANSLATE_NOOP("esp::TestKind", "Letters"), "mnuLetters",
                    QT_TRANSLATE_NOOP("esp::Menu", "&Letters"), Answer::Image, ItemDrawing::Letter,
                    ImageBars::LetterStrips, 41, "       Letter    Colour",
                    "Item #   Actual Display    Your Selection       Match     Match"}) {}

    Categories markColumns() const override { return kColumns; }
    int planCategory() const override { return LetterMatch; }
    // Luck hits one time in as many letters as the range holds, so [A-E] gives 5. The 0 marks a
    // category that Letters does not score.
    int chance(int category, const KindRange& r) const override {
        return category == LetterMatch ? letterRange(r.letterRange).count() : 0;
    }

    std::optional<std::int32_t> target(std::int32_t raw, const KindRange& r,
                                       RandomSource&) const override {
        return letterTarget(letterRange(r.letterRange), raw);
    }

    // The letter itself, or its number (A = 1).
    std::optional<int> typedImage(const QString& typed, const KindRange& r) const override {
        // Returns before typed[0] is read below, which needs at least one character.
        if (typed.isEmpty()) return std::nullopt;
        int n = leadingNumber(typed);
        // A 0 from leadingNumber counts as "no number typed", and only then is the first character
        // read as a letter. The range check comes last and covers both ways: with [N-Z], "14" and
        // "N" pass while "3" and "C" are refused.
        if (n == 0) n = letterNumber(typed[0].unicode());
        if (!letterRange(r.letterRange).holds(n)) return std::nullopt;
        return n;
    }
    int answerChoices(const KindRange& r) const override {
        return letterRange(r.letterRange).count();
    }
    QString typedAnswer(int n, const KindRange& r) const override {
        // n counts from 0 within the range, not from A: with [N-Z], 2 gives "P".
        return QString(QChar(letterRange(r.letterRange).first + n));
    }
    std::int32_t answerAsTarget(std::int32_t image) const override { return letterCode(image); }
    QString answerCaption(int image) const override { return QString(QChar(letterCode(image))); }

    QString rangeTitle(const KindRange& r) const override {
        return letterRangeTitle(r.letterRange);
    }
    QString rangeWord(const KindRange& r) const override { return letterRangeWord(r.letterRange); }
    std::optional<KindRange> rangeFromWord(QByteArrayView word) const override {
        const int index = letterRangeFromWord(word);
        if (index < 0) return std::nullopt;
        KindRange r;
        r.letterRange = index;
        return r;
    }
    std::optional<KindRange> rangeFromPlain(const QString& plain) const override {
        // Each range word is stripped as the plain text was, so "A-E" finds index 0. The
        // comparison is exact, and other text falls through to nullopt.
        for (int index = 0; index < kLetterRanges; ++index)
            if (plainRangeWord(letterRangeWord(index)) == plain) {
                KindRange r;
                r.letterRange = index;
                return r;
            }
        return std::nullopt;
    }
    // A character by its code; empty outside Latin-1 (a letter never given is '@').
    QString imageText(std::int32_t code) const override {
        if (code < 0 || code > 255) return {};
        return QString(QChar(static_cast<char16_t>(code)));
    }
    QString plainImage(std::int32_t code) const override {
        // The code '@' for no letter becomes an empty text here, and recordImage turns that empty
        // text back into '@' for the record.
        return code >= 'A' && code <= 'Z' ? QString(QChar(code)) : QString();
    }
    QString recordImage(const QString& plain) const override {
        return plain.isEmpty() ? QString(QLatin1Char(letterCode(0))) : plain;
    }
    bool readImages(QByteArrayView target, QByteArrayView answer, const KindRange& range,
                    ReadImages& out) const override {
        if (target.size() != 1 || answer.size() != 1) return false;
        const LetterRange r = letterRange(range.letterRange);
        const char t = target[0], u = answer[0]; // "@": no letter given
        // The target must lie in the range, but the answer may be anything from '@' to 'Z'. An
        // answer outside the range is a miss and does not refuse the line.
        if (t < r.first || t > r.last || u < letterCode(0) || u > 'Z') return false;
        out.marks[LetterMatch] = t == u;
        out.target[LetterMatch] = t - r.first;
        // Places count from 0 at the range's first letter, with -1 for an answer that has no place
        // there. With [A-E], target "C" and answer "M" give no mark, target 2 and call -1.
        out.call[LetterMatch] = (u >= r.first && u <= r.last) ? u - r.first : -1;
        return true;
    }
};

} // namespace

const TestKind& lettersKind() {
    static const LettersKind kind;
    return kind;
}

} // namespace esp
