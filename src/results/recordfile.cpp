// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/recordfile.h"

#include "domain/colours.h"
#include "domain/kind.h"
#include "domain/recordwords.h"
#include "domain/state.h"
#include "platform/fileio.h"
#include "results/scoring.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QLocale>

namespace esp {

namespace {

// The locale's long time format without its time zone.
QString secondsTimeFormat(const QLocale& locale) {
    const QString f = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : f) {
        // A doubled quote flips the flag twice and so leaves it as it was; a "t" inside quoted
        // text is kept as a literal.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            // The blanks before the zone go with it, so "h:mm:ss AP t" ends as "h:mm:ss AP". In a
            // run such as "tttt" each letter is dropped in its own turn.
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            continue;
        }
        out += c;
    }
    out = out.trimmed();
    // A long format that shows no seconds is replaced whole by the 24-hour one.
    return out.contains(QLatin1Char('s')) ? out : QStringLiteral("HH:mm:ss");
}

} // namespace

QString resultFolder(const QString& chosen, const QString& appFolder) {
    return chosen.isEmpty() ? appFolder : chosen;
}

QString recordFilePath(const QString& folder, const QString& userName) {
    // No separator is added here, so the folder must end in one: "data/" and "Ann" give
    // "data/Ann.dat".
    return folder + userName + QStringLiteral(".dat");
}

QLocale recordLocale() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString timeWithSeconds(const QDateTime& when) {
    const QLocale locale = recordLocale();
    return locale.toString(when.time(), secondsTimeFormat(locale));
}

void BuildModeTexts(RecordTexts& t, const Settings& s, std::int16_t type) {
    const TestKind& kind = testKind(type);
    if (!kind.recorded()) return; // a kind with no summary leaves them as they are
    t.gModeText = kind.word();
    t.gRangeText = kind.rangeWord(kindRange(s));
    // For other kinds the event colour text keeps whatever an earlier call put there.
    if (kind.drawing() == ItemDrawing::Event)
        t.gEventColourText =
            s.gEventsColour == 0 ? QStringLiteral("default") : ColourName(s.gEventsColour);
}

void BuildSettingTexts(RecordTexts& t, const Settings& s, std::int16_t testType) {
    t.gColourText = yesNoWord(s.gColourOn);
    t.gCoverText = yesNoWord(s.gCoverOn);
    t.gMousebarsText = yesNoWord(s.gMousebarsOn);
    t.gTimingText = timingWord(s.gTimingIndex);
    const TestKind& kind = testKind(testType);
    if (kind.recorded()) {
        t.gReportHead1 = kind.reportHead1();
        t.gReportHead2 = kind.reportHead2();
    }
}

QString recordHeaderLine() {
    QStringList names;
    for (int field = 0; field < kRecordFields; ++field)
        names << recordFieldName(field);
    return names.join(QLatin1Char(','));
}

QStringList recordLines(const SetResults& set) {
    // The set is const, but its texts and score are references, so this call and the scoring below
    // change the caller's objects. Both builders must run before setFields copies the texts.
    BuildModeTexts(set.texts, set.settings, set.run.gTestType);
    BuildSettingTexts(set.texts, set.settings, set.run.gTestType);
    const RecordTexts& t = set.texts;
    const ScoreOutputs& s = set.score;
    const QDateTime& start = set.run.gSetStart;
    const QLocale locale = recordLocale();
    const QStringList setFields{set.settings.gUserName,
                                locale.toString(start.date(), QStringLiteral("dddd")),
                                locale.toString(start.date(), QLocale::ShortFormat),
                                timeWithSeconds(start),
                                t.gModeText,
                                t.gRangeText,
                                t.gColourText,
                                t.gCoverText,
                                t.gMousebarsText,
                                t.gTimingText};
    QStringList lines;
    // The walk has to start at item 1, because scoring that item clears the tallies; after the
    // last item they cover the whole set.
    for (int i = 1; i <= set.run.gItemsPerSet; ++i) {
        ScoreItem(set.score, set.run, i);
        QStringList fields = setFields;
        // These 13 values follow the 10 shared ones, making the 23 fields a record line is checked
        // for; their order has to stay that of the header names. Texts the test kind does not
        // produce still hold what an earlier item left in the score.
        fields << strForm(i) << s.gEspColourName << s.gEspImageText << s.gEspTimeText
               << s.gUsrColourName << s.gUsrImageText << s.gUsrTimeText << s.gTensMark
               << s.gUnitsMark << s.gLetterMark << s.gSymbolMark << s.gColourMark
               << s.gTimeDiffText;
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

bool WriteRecordFile(const SetResults& set, const QString& folder, QString* failedPath,
                     QString* reason) {
    const QString path = recordFilePath(folder, set.settings.gUserName);
    QStringList lines;
    if (fileIsEmpty(path)) lines << recordHeaderLine();
    lines << recordLines(set);
    // The whole set goes out in one write and is on disk before the report.
    const FileResult r = appendLines(path, lines);
    // Either pointer may be null, and both targets stay untouched when the write succeeds.
    if (!r.ok && failedPath) *failedPath = path;
    if (!r.ok && reason) *reason = r.error;
    return r.ok;
}

} // namespace esp
