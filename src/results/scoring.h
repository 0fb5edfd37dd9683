// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scoring of an item against its target, the set tallies, the chance
// expectations and the number formats shared by the summary, the record file
// and the report.
#include "domain/recordwords.h" // strForm
#include "domain/testkinds.h"   // SymbolName

#include <QString>
#include <cstdint>

namespace esp {

struct RunState;
struct Settings;

struct ScoreOutputs {
    QString gEspColourName, gUsrColourName;
    QString gEspImageText, gUsrImageText;
    QString gEspTimeText, gUsrTimeText, gTimeDiffText;
    QString gLetterMark = QStringLiteral(" "), gSymbolMark = QStringLiteral(" "),
            gTensMark = QStringLiteral(" "), gUnitsMark = QStringLiteral(" "),
            gColourMark = QStringLiteral(" ");
    int gLetterTotal = 0, gSymbolTotal = 0, gTensTotal = 0, gUnitsTotal = 0;
    std::int16_t gColourTotal = 0;
    std::int32_t gTimeDiffTotal = 0;
};

// Scores item `itemNo` of set gSetNo into `s`; item 1 first clears the set
// tallies.
// Texts a test type does not produce keep what an earlier item left there.
void ScoreItem(ScoreOutputs& s, const RunState& r, std::int32_t itemNo);
// The mark of a category, and the tally of an image category (TensDigit ..
// SymbolMatch; 0 for another), as the last walk over the set left them.
const QString& categoryMark(const ScoreOutputs& s, int category);
int categoryTotal(const ScoreOutputs& s, int category);
// "0.0 ": nearest tenth, halves away from zero, then one blank.
QString formatTenths(double value);
// "##.0": no forced leading digit, halves away from zero.
QString formatAverage(double value);

// Totals and chance expectations of the current set, by category (0 tens,
// 1 units, 2 letter, 3 symbol, 4 colour); the empty text where a category
// does not apply to the current test.
struct ChanceTexts {
    QString totals[5];
    QString chance[5];
};

// The foot of a scored set, from the tallies of the last walk over its items
// and the ranges in the settings. Events sets have the average difference
// in totals[1] and nothing else.
ChanceTexts footTexts(const ScoreOutputs& s, const Settings& settings, const RunState& r);

} // namespace esp
