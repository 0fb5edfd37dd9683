#pragma once
// Scoring of an item against its target, the set tallies, the chance
// expectations and the number formats shared by the summary, the record file
// and the report.
#include <QString>
#include <cstdint>

namespace esp {

struct Program;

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

void ScoreItem(Program& p, std::int32_t itemNo);
QString SymbolName(int symbol);

// " 5", " 12", "-3".
QString strForm(long value);
// "0.0 ": nearest tenth, halves away from zero, then one blank.
QString formatTenths(double value);
// "##.0": no forced leading digit.
QString formatAverage(double value);

// Chance expectations of the current set, by category (0 tens, 1 units,
// 2 letter, 3 symbol, 4 colour); the empty text where a category does not
// apply to the current test.
struct ChanceTexts {
    QString totals[5];
    QString chance[5];
};

} // namespace esp
