// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/report.h"

#include "domain/testkinds.h"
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
    const QString when = QLocale().toString(start.date(), QStringLiteral("dddd, MMMM dd, yyyy")) +
                         QStringLiteral(", ") + timeWithSeconds(start);
    QStringList out;
    out << zoned(set.settings.gUserName) + when + QLatin1Char('.');
    out << QStringLiteral("Mode = ") + t.gModeText + QStringLiteral("  ") + t.gRangeText +
               QStringLiteral("  ");
    if (set.run.gTestType == EVENTS)
        out << QStringLiteral("Event Display Colour = ") + t.gEventColourText;
    out << QStringLiteral("Colour=") + t.gColourText + QStringLiteral("    Cover=") + t.gCoverText +
               QStringLiteral("    Mousebars=") + t.gMousebarsText + QStringLiteral("    Timing=") +
               t.gTimingText;
    out << rule('~') << t.gReportHead1 << t.gReportHead2 << rule('-');
    return out;
}

// One item row: number, the four texts in fixed columns, the marks of the
// test type, the colour mark last.
QString itemRow(const ScoreOutputs& s, std::int16_t testType, int itemNo) {
    QString row = blanks(itemNo < 10 ? 3 : 2) + QString::number(itemNo) + blanks(5);
    row += fixed(s.gEspColourName, 8) + fixed(s.gEspImageText, 10) + fixed(s.gUsrColourName, 8) +
           fixed(s.gUsrImageText, 15);
    switch (testType) {
    case NUMBERS:
        row += s.gTensMark + blanks(10) + s.gUnitsMark + blanks(9);
        break;
    case LETTERS:
        row += s.gLetterMark + blanks(9);
        break;
    case SYMBOLS:
        row += s.gSymbolMark + blanks(9);
        break;
    default:
        break;
    }
    return row + s.gColourMark;
}

// "Your Totals" and "Chance Expectations" with the summary window's texts.
QStringList footLines(const ChanceTexts& t, const Settings& settings, std::int16_t testType) {
    // The summary's texts in their fixed form (the window shows them in the
    // user's number format).
    auto tot = [&t](int i) { return t.totals[i]; };
    auto chn = [&t](int i) { return t.chance[i]; };
    QString totals = blanks(33) + QStringLiteral("Your Totals");
    QString chance = blanks(25) + QStringLiteral("Chance Expectations");
    auto category = [&](int i) {
        totals += blanks(5) + tot(i);
        chance += blanks(5) + chn(i);
    };
    switch (testType) {
    case NUMBERS:
        if (numberRange(settings.gNumberRange).hasTens()) category(0);
        totals += blanks(7) + tot(1);
        chance += blanks(7) + chn(1);
        break;
    case LETTERS:
        category(2);
        break;
    case SYMBOLS:
        category(3);
        break;
    default:
        return {totals}; // Events: the caption stands alone
    }
    totals += blanks(6) + tot(4);
    chance += blanks(6) + chn(4);
    return {totals, chance, QString()};
}

} // namespace

QStringList reportLines(const SetResults& set, const ChanceTexts& foot) {
    const std::int16_t testType = set.run.gTestType;
    QStringList out = headLines(set);
    for (int i = 1; i <= set.run.gItemsPerSet; ++i) {
        ScoreItem(set.score, set.run, i);
        out << itemRow(set.score, testType, i);
    }
    out << rule('_') << footLines(foot, set.settings, testType);
    out << rule('=') << QStringLiteral("Formatted using the FIXEDSYS font.") << rule('=')
        << QString();
    return out;
}

bool WriteReport(const SetResults& set, const ChanceTexts& foot, const QString& folder,
                 QString* failedPath, QString* reason) {
    const QString path = folder + set.settings.gUserName + QStringLiteral(".txt");
    const FileResult r = appendLines(path, reportLines(set, foot));
    if (!r.ok && failedPath) *failedPath = path;
    if (!r.ok && reason) *reason = r.error;
    return r.ok;
}

} // namespace esp
