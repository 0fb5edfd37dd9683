// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/report.h"

#include "domain/kind.h"
#include "platform/fileio.h"
#include "results/recordfile.h"
#include "results/scoring.h"
#include "settings/settings.h"

#include <QLocale>

namespace esp {

namespace {

constexpr int kRuleWidth = 76;
constexpr int kNameColumns = 14;

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}
QString rule(char c) {
    return QString(kRuleWidth, QLatin1Char(c));
}
// Cut or filled with blanks to exactly `width` characters.
QString fixed(const QString& text, int width) {
    return text.left(width).leftJustified(width);
}

// The name, then blanks up to the next multiple of 14 columns, where the
// date begins (column 15 for a name of up to 13 characters).
QString zoned(const QString& text) {
    return text.leftJustified((text.size() / kNameColumns + 1) * kNameColumns);
}

QStringList headLines(const SetResults& set) {
    BuildModeTexts(set.texts, set.settings, set.run.gTestType);
    BuildSettingTexts(set.texts, set.settings, set.run.gTestType);
    const RecordTexts& t = set.texts;
    const QDateTime& start = set.run.gSetStart;
    const QString when =
        recordLocale().toString(start.date(), QStringLiteral("dddd, MMMM dd, yyyy")) +
        QStringLiteral(", ") + timeWithSeconds(start);
    QStringList out;
    out << zoned(set.settings.gUserName) + when + QLatin1Char('.');
    out << QStringLiteral("Mode = ") + t.gModeText + QStringLiteral("  ") + t.gRangeText +
               QStringLiteral("  ");
    if (testKind(set.run.gTestType).drawing() == ItemDrawing::Event)
        out << QStringLiteral("Event Display Colour = ") + t.gEventColourText;
    out << QStringLiteral("Colour=") + t.gColourText + QStringLiteral("    Cover=") + t.gCoverText +
               QStringLiteral("    Mousebars=") + t.gMousebarsText + QStringLiteral("    Timing=") +
               t.gTimingText;
    out << rule('~') << t.gReportHead1 << t.gReportHead2 << rule('-');
    return out;
}

// The blanks after an image category's mark on an item row, and before its
// total and chance on the foot's lines: the columns of the fixed-pitch
// report (TensDigit .. SymbolMatch).
constexpr int kBlanksAfterMark[] = {10, 9, 9, 9};
constexpr int kBlanksBeforeTotal[] = {5, 7, 5, 5};

// One item row: number, the four texts in fixed columns, the marks of the
// test kind, the colour mark last.
QString itemRow(const ScoreOutputs& s, const TestKind& kind, int itemNo) {
    QString row = blanks(itemNo < 10 ? 3 : 2) + QString::number(itemNo) + blanks(5);
    row += fixed(s.gEspColourName, 8) + fixed(s.gEspImageText, 10) + fixed(s.gUsrColourName, 8) +
           fixed(s.gUsrImageText, 15);
    for (const Category c : kind.markColumns())
        row += categoryMark(s, c) + blanks(kBlanksAfterMark[c]);
    return row + s.gColourMark;
}

// "Your Totals" and "Chance Expectations" with the summary window's texts,
// in their fixed form (the window shows them in the user's number format).
// A kind with no scored category has the caption alone.
QStringList footLines(const ChanceTexts& t, const Settings& settings, const TestKind& kind) {
    QString totals = blanks(33) + QStringLiteral("Your Totals");
    QString chance = blanks(25) + QStringLiteral("Chance Expectations");
    const Categories scored = kind.categories(kindRange(settings));
    if (scored.empty()) return {totals};
    for (const Category c : scored) {
        totals += blanks(kBlanksBeforeTotal[c]) + t.totals[c];
        chance += blanks(kBlanksBeforeTotal[c]) + t.chance[c];
    }
    totals += blanks(6) + t.totals[ColourMatch];
    chance += blanks(6) + t.chance[ColourMatch];
    return {totals, chance, QString()};
}

} // namespace

QStringList reportLines(const SetResults& set, const ChanceTexts& foot) {
    const TestKind& kind = testKind(set.run.gTestType);
    QStringList out = headLines(set);
    for (int i = 1; i <= set.run.gItemsPerSet; ++i) {
        ScoreItem(set.score, set.run, i);
        out << itemRow(set.score, kind, i);
    }
    out << rule('_') << footLines(foot, set.settings, kind);
    out << rule('=') << QStringLiteral("Formatted using the FIXEDSYS font.") << rule('=')
        << QString();
    return out;
}

bool WriteReport(const SetResults& set, const ChanceTexts& foot, const QString& folder,
                 QString* failedPath, QString* reason) {
    const QString path = folder + set.settings.gUserName + QStringLiteral(".txt");
    // All lines go to a single append call, so the report is not written piece by piece.
    const FileResult r = appendLines(path, reportLines(set, foot));
    if (!r.ok && failedPath) *failedPath = path;
    if (!r.ok && reason) *reason = r.error;
    return r.ok;
}

} // namespace esp
