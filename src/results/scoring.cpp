// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/scoring.h"

#include "domain/colours.h"
#include "domain/events.h"
#include "domain/recordwords.h"
#include "domain/response.h"
#include "domain/testkinds.h"
#include "settings/settings.h"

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
    if (r.gSetNo < 1 || r.gSetNo > static_cast<int>(r.gSets.size())) return nullptr;
    if (itemNo < 1 || itemNo > kMaxItems) return nullptr;
    return &r.set(r.gSetNo).Items[itemNo];
}

// A single character by its code; the empty text outside Latin-1.
QString charText(long code) {
    if (code < 0 || code > 255) return {};
    return QString(QChar(static_cast<char16_t>(code)));
}

// Right-aligned in three characters: "  7", " 42".
QString numberImageText(long n) {
    QString t = strForm(n);
    if (t.size() == 2) t.prepend(QLatin1Char(' '));
    return t;
}

// Only a named text can match: an unknown target never meets an empty answer.
bool sameName(const QString& a, const QString& b) {
    return !a.isEmpty() && a == b;
}

void mark(QString& markText, int& total) {
    markText = kMatch;
    ++total;
}

// Value rounded to a whole number of `unit`s, halves away from zero. The
// small allowance keeps decimal halves such as 1.15 (stored just below the
// half) rounding the way they read.
long roundedUnits(double value, double perUnit) {
    const double scaled = std::fabs(value * perUnit);
    const long units = static_cast<long>(std::floor(scaled + 0.5 + 1e-9));
    return value < 0 ? -units : units;
}

QString tenthsText(long tenths, bool leadingZero) {
    const long whole = std::labs(tenths) / 10;
    const long tenth = std::labs(tenths) % 10;
    QString t = tenths < 0 ? QStringLiteral("-") : QString();
    if (whole != 0 || leadingZero) t += QString::number(whole);
    return t + QLatin1Char('.') + QString::number(tenth);
}

} // namespace

QString strForm(long v) {
    return v < 0 ? QString::number(v) : QStringLiteral(" %1").arg(v);
}

QString formatTenths(double v) {
    return tenthsText(roundedUnits(v, 10), true) + QLatin1Char(' ');
}

QString formatAverage(double v) {
    return tenthsText(roundedUnits(v, 10), false);
}

QString SymbolName(int symbol) {
    static constexpr std::array<const char*, SymbolSet::kSymbols> names{
        "Heart",  "Spade", "Diamond", "Club",     "Circle", "Triangle",
        "Square", "Line",  "Star",    "Infinity", "Waves",  "Cross"};
    if (!SymbolSet::all().contains(symbol)) return {};
    return QString::fromLatin1(names[symbol - 1]);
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
    const std::int16_t testType = r.gTestType;

    // An Events response is a count of seconds and carries no colour.
    const Response given = Response::unpack(response);
    const int responseColour = testType == EVENTS ? 0 : given.colour;
    s.gEspColourName = ColourName(item->TargetColour);
    s.gUsrColourName = ColourName(responseColour);
    if (sameName(s.gEspColourName, s.gUsrColourName)) {
        s.gColourMark = kMatch;
        ++s.gColourTotal;
    }
    const long image = given.image;

    switch (testType) {
    case EVENTS: {
        const long eventSecs = eventDelaySecs(target);
        s.gEspTimeText = strForm(eventSecs);
        s.gUsrTimeText = strForm(response);
        const long diff = response - eventSecs;
        s.gTimeDiffTotal += static_cast<std::int32_t>(std::labs(diff));
        s.gTimeDiffText = timeDiffWord(diff);
        break;
    }
    case LETTERS:
        s.gUsrImageText = charText(letterCode(image));
        s.gEspImageText = charText(target);
        if (sameName(s.gEspImageText, s.gUsrImageText)) mark(s.gLetterMark, s.gLetterTotal);
        break;
    case NUMBERS:
        s.gUsrImageText = numberImageText(image);
        s.gEspImageText = numberImageText(target);
        if (image / 10 == target / 10) mark(s.gTensMark, s.gTensTotal);
        if (image % 10 == target % 10) mark(s.gUnitsMark, s.gUnitsTotal);
        break;
    case SYMBOLS:
        s.gUsrImageText = SymbolName(static_cast<int>(image));
        s.gEspImageText = SymbolName(target);
        if (sameName(s.gEspImageText, s.gUsrImageText)) mark(s.gSymbolMark, s.gSymbolTotal);
        break;
    default:
        break;
    }
}

ChanceTexts footTexts(const ScoreOutputs& s, const Settings& set, const RunState& r) {
    ChanceTexts f;
    const double n = r.gItemsPerSet;
    switch (r.gTestType) {
    case EVENTS:
        f.totals[1] = formatAverage(n > 0 ? s.gTimeDiffTotal / n : 0.0) + QStringLiteral("    ");
        return f;
    case NUMBERS:
        if (numberRange(set.gNumberRange).hasTens()) {
            f.totals[0] = formatTenths(s.gTensTotal);
            f.chance[0] = formatTenths(n / 10);
        }
        f.totals[1] = formatTenths(s.gUnitsTotal);
        f.chance[1] = formatTenths(n / 10);
        break;
    case LETTERS: {
        f.totals[2] = formatTenths(s.gLetterTotal);
        f.chance[2] = formatTenths(n / letterRange(set.gLetterRange).count());
        break;
    }
    case SYMBOLS: {
        const int selected = SymbolSet::fromMask(set.gSymbolMask).count();
        f.totals[3] = formatTenths(s.gSymbolTotal);
        if (selected > 0) f.chance[3] = formatTenths(n / selected);
        break;
    }
    default:
        break;
    }
    f.totals[4] = formatTenths(s.gColourTotal);
    f.chance[4] = formatTenths(n / 8);
    return f;
}

} // namespace esp
