// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/scoring.h"

#include "domain/colours.h"
#include "domain/events.h"
#include "domain/recordwords.h"
#include "domain/response.h"
#include "domain/testkinds.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <cstdlib>

namespace esp {

namespace {

const QString kNoMatch = markWord(false);
const QString kMatch = markWord(true);

// The item to score; none when the set or the item does not exist, so a
// stray call scores nothing instead of reading past the set array.
const ItemRecord* itemToScore(const RunState& r, std::int32_t itemNo) {
    if (!r.holdsSet(r.gSetNo)) return nullptr;
    if (itemNo < 1 || itemNo > kMaxItems) return nullptr;
    return &r.set(r.gSetNo).Items[itemNo];
}

// Only a named colour can match: an unknown target never meets an empty answer.
bool sameName(const QString& a, const QString& b) {
    return !a.isEmpty() && a == b;
}

// Each category's mark and, for the image categories, its tally.
constexpr std::array<QString ScoreOutputs::*, kCategories> kMarks{
    &ScoreOutputs::gTensMark, &ScoreOutputs::gUnitsMark, &ScoreOutputs::gLetterMark,
    &ScoreOutputs::gSymbolMark, &ScoreOutputs::gColourMark};
constexpr std::array<int ScoreOutputs::*, ColourMatch> kTotals{
    &ScoreOutputs::gTensTotal, &ScoreOutputs::gUnitsTotal, &ScoreOutputs::gLetterTotal,
    &ScoreOutputs::gSymbolTotal};

constexpr bool isCategory(int category) {
    return category >= 0 && category < kCategories;
}

void mark(ScoreOutputs& s, int category) {
    s.*kMarks[category] = kMatch;
    ++(s.*kTotals[category]);
}

// Value rounded to a whole number of `unit`s, halves away from zero. The
// small allowance keeps decimal halves such as 1.15 (stored just below the
// half) rounding the way they read.
long roundedUnits(double value, double perUnit) {
    // Works on the absolute value and puts the sign back at the end: with perUnit 10, both 0.25
    // and -0.25 round to 3 tenths in size.
    const double scaled = std::fabs(value * perUnit);
    const long units = static_cast<long>(std::floor(scaled + 0.5 + 1e-9));
    return value < 0 ? -units : units;
}

QString tenthsText(long tenths, bool leadingZero) {
    const long whole = std::labs(tenths) / 10;
    const long tenth = std::labs(tenths) % 10;
    // The sign is written separately because -3 tenths has a whole part of 0, which would lose it.
    // The result is "-0.3", or "-.3" without the leading zero.
    QString t = tenths < 0 ? QStringLiteral("-") : QString();
    if (whole != 0 || leadingZero) t += QString::number(whole);
    return t + QLatin1Char('.') + QString::number(tenth);
}

} // namespace

QString formatTenths(double v) {
    return tenthsText(roundedUnits(v, 10), true) + QLatin1Char(' ');
}

// An average of 0 is shown as ".0", and 12.5 as "12.5".
QString formatAverage(double v) {
    return tenthsText(roundedUnits(v, 10), false);
}

const QString& categoryMark(const ScoreOutputs& s, int category) {
    return s.*kMarks[isCategory(category) ? category : ColourMatch];
}

int categoryTotal(const ScoreOutputs& s, int category) {
    return isCategory(category) && category != ColourMatch ? s.*kTotals[category] : 0;
}

void ScoreItem(ScoreOutputs& s, const RunState& r, std::int32_t itemNo) {
    if (itemNo == 1) {
        s.gLetterTotal = s.gSymbolTotal = s.gTensTotal = s.gUnitsTotal = 0;
        s.gColourTotal = 0;
        s.gTimeDiffTotal = 0;
    }
    for (QString* m : {&s.gLetterMark, &s.gTensMark, &s.gUnitsMark, &s.gSymbolMark, &s.gColourMark})
        *m = kNoMatch;

    const ItemRecord* item = itemToScore(r, itemNo);
    if (!item) {
        s.gEspColourName.clear();
        s.gUsrColourName.clear();
        return;
    }
    const std::int32_t response = item->Response;
    const std::int32_t target = item->Target;
    const TestKind& kind = testKind(r.gTestType);
    const bool timed = kind.answer() == Answer::Moment;

    // A timed response is a count of seconds and carries no colour.
    const Response given = Response::unpack(response);
    const int responseColour = timed ? 0 : given.colour;
    s.gEspColourName = ColourName(item->TargetColour);
    s.gUsrColourName = ColourName(responseColour);
    if (sameName(s.gEspColourName, s.gUsrColourName)) {
        s.gColourMark = kMatch;
        ++s.gColourTotal;
    }
    if (timed) {
        const long eventSecs = eventDelaySecs(target);
        s.gEspTimeText = strForm(eventSecs);
        s.gUsrTimeText = strForm(response);
        const long diff = response - eventSecs;
        s.gTimeDiffTotal += static_cast<std::int32_t>(std::labs(diff));
        s.gTimeDiffText = timeDiffWord(diff);
        return;
    }
    if (!kind.guessed()) return;
    const std::int32_t answer = kind.answerAsTarget(given.image);
    s.gUsrImageText = kind.imageText(answer);
    s.gEspImageText = kind.imageText(target);
    for (const Category c : kind.markColumns())
        if (kind.hit(c, target, answer)) mark(s, c);
}

ChanceTexts footTexts(const ScoreOutputs& s, const Settings& set, const RunState& r) {
    ChanceTexts f;
    const double n = r.gItemsPerSet;
    const TestKind& kind = testKind(r.gTestType);
    if (kind.answer() == Answer::Moment) {
        f.totals[1] = formatAverage(n > 0 ? s.gTimeDiffTotal / n : 0.0) + QStringLiteral("    ");
        return f;
    }
    const KindRange range = kindRange(set);
    for (const Category c : kind.categories(range)) {
        f.totals[c] = formatTenths(categoryTotal(s, c));
        if (const int choices = kind.chance(c, range); choices > 0)
            f.chance[c] = formatTenths(n / choices);
    }
    f.totals[4] = formatTenths(s.gColourTotal);
    f.chance[4] = formatTenths(n / 8);
    return f;
}

} // namespace esp
