// SPDX-License-Identifier: GPL-3.0-or-later
#include "domain/kind.h"

#include "domain/recordwords.h"

#include <QCoreApplication>
#include <array>

namespace esp {

namespace {

// Holds the default behaviour of a test kind and the lookups that find one by stored number or by
// word. A kind overrides the virtual methods that apply to it; the defaults here answer with zero,
// empty, false or nullopt, so callers can ask any kind without checking first. Both lookups walk
// the list from testKinds, and testKind falls back to a kind made only of defaults.
constexpr std::array<const char*, kCategories> kCategoryWords{"tens", "units", "letter", "symbol",
                                                              "colour"};

// IDLE, CLOSED and any value no kind has: nothing to draw, answer or record.
class NoKind final : public TestKind {
public:
    // Default traits give it the type IDLE and Answer::None, so recorded(), guessed() and timed()
    // are all false.
    constexpr NoKind() : TestKind(KindTraits{}) {}
};

} // namespace

QString categoryWord(int category) {
    return (category >= 0 && category < kCategories) ? QString::fromLatin1(kCategoryWords[category])
                                                     : QString();
}

QString TestKind::titleWord() const {
    return QCoreApplication::translate("esp::TestKind", t_.word);
}

QString TestKind::title() const {
    return *t_.name ? QCoreApplication::translate("esp::TestKind", t_.name) : QString();
}

// The first string is reportBlanks spaces long, which shifts the heading text right by that many
// columns.
QString TestKind::reportHead1() const {
    return QString(t_.reportBlanks, QLatin1Char(' ')) + QString::fromLatin1(t_.reportHead1);
}

int TestKind::chance(int, const KindRange&) const {
    return 0;
}

std::optional<std::int32_t> TestKind::target(std::int32_t, const KindRange&, RandomSource&) const {
    return std::nullopt;
}

std::optional<int> TestKind::typedImage(const QString&, const KindRange&) const {
    return std::nullopt;
}

int TestKind::answerChoices(const KindRange&) const {
    return 0;
}

QString TestKind::typedAnswer(int, const KindRange&) const {
    return {};
}

// The category is ignored here, so a kind scored in several image categories, such as tens and
// units, must override this to tell them apart.
bool TestKind::hit(int, std::int32_t target, std::int32_t answer) const {
    // Only a named image can match: an unknown target never meets an empty answer.
    const QString shown = imageText(target);
    return !shown.isEmpty() && shown == imageText(answer);
}

QString TestKind::answerCaption(int image) const {
    return strForm(image);
}

QString TestKind::rangeTitle(const KindRange&) const {
    return {};
}

QString TestKind::rangeWord(const KindRange&) const {
    return {};
}

std::optional<KindRange> TestKind::rangeFromWord(QByteArrayView) const {
    return std::nullopt;
}

QString TestKind::plainRange(const QString& rangeWord) const {
    return plainRangeWord(rangeWord);
}

std::optional<KindRange> TestKind::rangeFromPlain(const QString&) const {
    return std::nullopt;
}

QString TestKind::imageText(std::int32_t) const {
    return {};
}

QString TestKind::plainImage(std::int32_t) const {
    return {};
}

// Works on the log's words where hit works on numbers. An empty guess misses even when the target
// is empty too.
bool TestKind::plainHit(int, const QString& target, const QString& guess) const {
    return !guess.isEmpty() && guess == target;
}

bool TestKind::readImages(QByteArrayView, QByteArrayView, const KindRange&, ReadImages&) const {
    return false;
}

// The array is static because the returned span only points into it. It is built on the first
// call, which asks each kind's function for its object.
std::span<const TestKind* const> testKinds() {
    static const std::array<const TestKind*, 5> kinds{&eventsKind(), &lettersKind(), &numbersKind(),
                                                      &polygonsKind(), &symbolsKind()};
    return kinds;
}

// The fallback is static, so the returned reference stays valid. Its type() is IDLE even when
// another unmatched value was passed in.
const TestKind& testKind(std::int16_t testType) {
    static const NoKind none;
    for (const TestKind* k : testKinds())
        if (k->type() == testType) return *k;
    return none;
}

// A kind that is not recorded is passed over even if its word matches, so its word gives nullptr.
const TestKind* recordedKind(QAnyStringView word) {
    for (const TestKind* k : testKinds())
        if (k->recorded() && QAnyStringView::equal(word, k->wordLatin1())) return k;
    return nullptr;
}

// "12a" goes 1, then 1 * 10 + 2 = 12, and stops at the "a"; "a1" stops at once and gives 0, the
// same as a typed "0".
int leadingNumber(const QString& typed) {
    int n = 0;
    for (QChar c : typed) {
        if (c < u'0' || c > u'9') break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace esp
