#include "results/recordfile.h"

#include "domain/colours.h"
#include "domain/state.h"
#include "platform/fileio.h"
#include "results/scoring.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QLocale>
#include <array>

namespace esp {

namespace {

constexpr std::array<const char*, 23> kColumnNames{
    "UserName  ", "Day       ", "Date      ",
    "Time      ", "Mode      ", "Range                                ",
    "Colour    ", "Cover     ", "Mousebars ",
    "Timing    ", "Item #    ", "ESP Colour",
    "ESP Image ", "ESP Time  ", "Usr Colour",
    "Usr Image ", "Usr Time  ", "10's      ",
    " 1's      ", "Letter    ", "Symbol    ",
    "Colour    ", "Time Diff "};

QString yesNo(int setting) {
    return setting == 0 ? QStringLiteral("No") : QStringLiteral("Yes");
}

QString timingText(int timingIndex) {
    switch (timingIndex) {
    case 1:
        return QStringLiteral("7 seconds");
    case 2:
        return QStringLiteral("15 seconds");
    case 3:
        return QStringLiteral("30 seconds");
    default:
        return QStringLiteral("None");
    }
}

// "[ 1;  2;  12]": the selected symbol numbers in Str form.
QString symbolList(std::int32_t mask) {
    QStringList numbers;
    for (int k = 0; k < 12; ++k)
        if (mask & (1 << k)) numbers << strForm(k + 1);
    return QLatin1Char('[') + numbers.join(QStringLiteral("; ")) + QLatin1Char(']');
}

QString letterRangeText(int range) {
    static constexpr std::array<const char*, 4> ranges{"[A-E]", "[A-M]", "[N-Z]", "[A-Z]"};
    return QString::fromLatin1(ranges[(range >= 0 && range <= 3) ? range : 3]);
}

struct ModeTexts {
    const char* mode = nullptr; // none for the Polygons test
    QString range;
};

ModeTexts modeTexts(const Settings& s, std::int16_t testType) {
    switch (testType) {
    case LETTERS:
        return {"LETTERS", letterRangeText(s.gLetterRange)};
    case NUMBERS:
        return {"NUMBERS",
                s.gNumberRange == 0 ? QStringLiteral("[0-9]") : QStringLiteral("[0-99]")};
    case SYMBOLS:
        return {"SYMBOLS", symbolList(s.gSymbolMask)};
    case EVENTS:
        return {"EVENTS", QLatin1Char('[') + s.gEventText + QLatin1Char(']')};
    default:
        return {};
    }
}

struct ReportHeads {
    const char* head1Tail;
    int head1Blanks;
    const char* head2;
};

// Report headings by test type; none for the Polygons test.
const ReportHeads* reportHeads(int testType) {
    static const ReportHeads letters{
        "       Letter    Colour", 41,
        "Item #   Actual Display    Your Selection       Match     Match"};
    static const ReportHeads numbers{
        "    10's Digit  1's Digit   Colour", 41,
        "Item #   Actual Display    Your Selection       Match      Match     Match"};
    static const ReportHeads symbols{
        "       Symbol    Colour", 41,
        "Item #   Actual Display    Your Selection       Match     Match"};
    static const ReportHeads events{
        "Display", 63, "Item #   Actual Display At:    Your Selection    Difference    Colour"};
    switch (testType) {
    case LETTERS:
        return &letters;
    case NUMBERS:
        return &numbers;
    case SYMBOLS:
        return &symbols;
    case EVENTS:
        return &events;
    default:
        return nullptr;
    }
}

// The locale's long time format without its time zone.
QString secondsTimeFormat(const QLocale& locale) {
    const QString f = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : f) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            continue;
        }
        out += c;
    }
    out = out.trimmed();
    return out.contains(QLatin1Char('s')) ? out : QStringLiteral("HH:mm:ss");
}

} // namespace

QString resultFolder(const QString& chosen, const QString& appFolder) {
    return chosen.isEmpty() ? appFolder : chosen;
}

QString recordFilePath(const QString& folder, const QString& userName) {
    return folder + userName + QStringLiteral(".dat");
}

QString timeWithSeconds(const QDateTime& when) {
    const QLocale locale;
    return locale.toString(when.time(), secondsTimeFormat(locale));
}

void BuildModeTexts(RecordTexts& t, const Settings& s, std::int16_t testType) {
    const ModeTexts m = modeTexts(s, testType);
    if (!m.mode) return; // no summary is shown for the Polygons test
    t.gModeText = QString::fromLatin1(m.mode);
    t.gRangeText = m.range;
    if (testType == EVENTS)
        t.gEventColourText =
            s.gEventsColour == 0 ? QStringLiteral("default") : ColourName(s.gEventsColour);
}

void BuildSettingTexts(RecordTexts& t, const Settings& s, std::int16_t testType) {
    t.gColourText = yesNo(s.gColourOn);
    t.gCoverText = yesNo(s.gCoverOn);
    t.gMousebarsText = yesNo(s.gMousebarsOn);
    t.gTimingText = timingText(s.gTimingIndex);
    if (const ReportHeads* h = reportHeads(testType)) {
        t.gReportHead1 =
            QString(h->head1Blanks, QLatin1Char(' ')) + QString::fromLatin1(h->head1Tail);
        t.gReportHead2 = QString::fromLatin1(h->head2);
    }
}

QString recordHeaderLine() {
    QStringList names;
    for (const char* n : kColumnNames)
        names << QString::fromLatin1(n);
    return names.join(QLatin1Char(','));
}

QStringList recordLines(const SetResults& set) {
    BuildModeTexts(set.texts, set.settings, set.run.gTestType);
    BuildSettingTexts(set.texts, set.settings, set.run.gTestType);
    const RecordTexts& t = set.texts;
    const ScoreOutputs& s = set.score;
    const QDateTime& start = set.run.gSetStart;
    const QLocale locale;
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
    for (int i = 1; i <= set.run.gItemsPerSet; ++i) {
        ScoreItem(set.score, set.run, i);
        QStringList fields = setFields;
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
    if (!r.ok && failedPath) *failedPath = path;
    if (!r.ok && reason) *reason = r.error;
    return r.ok;
}

} // namespace esp
