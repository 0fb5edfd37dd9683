// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/trials.h"

#include "domain/recordwords.h"
#include "domain/state.h"
#include "platform/fileio.h"
#include "results/csv.h"
#include "results/logformat.h"
#include "results/recordfile.h"
#include "results/sealedlog.h"
#include "settings/settings.h"

#include <QFile>

#include <QLocale>

namespace esp {

namespace {

enum Column {
    Participant,
    SetId,
    Started,
    Test,
    Range,
    Trial,
    TargetImage,
    TargetColour,
    ResponseImage,
    ResponseColour,
    HitImage,
    HitColour,
    RtMs,
    TimedOut,
    Cover,
    ResponseBars,
    Scored,
    EventDelay,
    EventResponse,
    Mode,
    ColumnCount
};

constexpr const char* kHeader[ColumnCount] = {"participant",
                                              "set",
                                              "started",
                                              "test",
                                              "range",
                                              "trial",
                                              "target_image",
                                              "target_colour",
                                              "response_image",
                                              "response_colour",
                                              "hit_image",
                                              "hit_colour",
                                              "rt_ms",
                                              "timed_out",
                                              "cover",
                                              "response_bars",
                                              "scored",
                                              "event_delay_s",
                                              "event_response_s",
                                              "mode"};

QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}
bool isMark(const QString& m) {
    return markFromWord(m) == 1;
}
bool isYes(const QString& word) {
    return yesNoFromWord(word).value_or(false);
}

QString joinRow(const QStringList& cells) {
    QStringList out;
    for (const auto& c : cells)
        out << csvField(c);
    return out.join(QLatin1Char(','));
}

// "[A-E]" -> "A-E", "[ 1;  2;  12]" -> "1;2;12"; Events sets have none.
QString plainRange(std::int16_t mode, const QString& range) {
    if (mode == EVENTS) return {};
    return plainRangeWord(range);
}

// The cells a record file line gives (its 23 fields, as written).
QStringList cellsFromRecord(const QStringList& f) {
    QStringList c(ColumnCount);
    const std::int16_t mode = modeFromWord(f[FieldMode]);
    const bool events = mode == EVENTS;
    c[Participant] = f[FieldUserName];
    c[Test] = f[FieldMode];
    c[Range] = plainRange(mode, f[FieldRange]);
    c[Trial] = f[FieldItem].trimmed();
    c[TargetColour] = f[FieldEspColour];
    c[Cover] = flag(isYes(f[FieldCover]));
    c[ResponseBars] = flag(isYes(f[FieldMousebars]));
    c[Scored] = flag(!events);
    if (events) {
        c[EventDelay] = f[FieldEspTime].trimmed();
        const QString response = f[FieldUsrTime].trimmed();
        if (response != QLatin1String("0")) c[EventResponse] = response;
        return c;
    }
    c[TargetImage] = f[FieldEspImage].trimmed();
    const QString answer = f[FieldUsrImage].trimmed();
    // A letter never given reads back as '@' (code 64); a symbol never given as nothing.
    if (answer != QLatin1String("@")) c[ResponseImage] = answer;
    c[ResponseColour] = f[FieldUsrColour];
    if (mode == NUMBERS)
        c[HitImage] = flag(isMark(f[FieldTensMark]) && isMark(f[FieldUnitsMark]));
    else
        c[HitImage] = flag(isMark(mode == LETTERS ? f[FieldLetterMark] : f[FieldSymbolMark]));
    if (isYes(f[FieldColour])) c[HitColour] = flag(isMark(f[FieldColourMark]));
    return c;
}

// The set start as the record file's date and time read in this locale.
QString startedFromRecord(const QString& date, const QString& time) {
    const QLocale locale;
    QDate d = locale.toDate(date, QLocale::ShortFormat);
    if (d.isValid() && d.year() < 1970) d = d.addYears(100); // two-digit years
    QTime t;
    for (const QString& format :
         {locale.timeFormat(QLocale::LongFormat), locale.timeFormat(QLocale::ShortFormat),
          QStringLiteral("HH:mm:ss"), QStringLiteral("h:mm:ss AP")}) {
        t = locale.toTime(time, format);
        if (!t.isValid()) t = QTime::fromString(time, format);
        if (t.isValid()) break;
    }
    if (!d.isValid() || !t.isValid()) return {};
    return isoWithOffset(QDateTime(d, t));
}

} // namespace

QString trialsFilePath(const QString& folder, const QString& userName) {
    return folder + userName + QStringLiteral("-trials.csv");
}

QString trialsHeaderLine() {
    QStringList names;
    for (const char* n : kHeader)
        names << QString::fromLatin1(n);
    return names.join(QLatin1Char(','));
}

QStringList trialRows(const SetResults& set, const SealState& s) {
    const RunState& run = set.run;
    const QStringList lines = recordLines(set);
    const QString started = isoWithOffset(run.gSetStart);
    const bool events = run.gTestType == EVENTS;
    QStringList rows;
    for (int i = 1; i <= lines.size(); ++i) {
        QStringList c = cellsFromRecord(lines[i - 1].split(QLatin1Char(',')));
        c[SetId] = s.setId;
        c[Started] = started;
        if (s.rtMs[i] >= 0) c[RtMs] = QString::number(s.rtMs[i]);
        if (!events) {
            c[TimedOut] = flag(s.timedOut[i]);
            if (!s.imageGiven[i]) c[ResponseImage].clear();
        } else if (s.rtMs[i] < 0) {
            c[EventResponse].clear();
        } else {
            c[EventResponse] = QString::number(run.record(run.gSetNo, i).Response);
        }
        c[Mode] = s.precognition ? QStringLiteral("precognition") : QStringLiteral("clairvoyance");
        rows << joinRow(c);
    }
    return rows;
}

namespace {
// A file begun before the mode column keeps its columns: its rows go
// without the last one.
bool hasModeColumn(const QString& path) {
    QFile file;
    if (!openRegularFile(file, path)) return true;
    const QByteArray first = file.readLine(4096).trimmed();
    return first.isEmpty() || first.endsWith(",mode");
}
} // namespace

bool WriteTrialsFile(const SetResults& set, const SealState& seal, const QString& folder,
                     QString* failedPath) {
    const QString path = trialsFilePath(folder, set.settings.gUserName);
    QStringList lines;
    const bool fresh = fileIsEmpty(path);
    if (fresh) lines << trialsHeaderLine();
    QStringList rows = trialRows(set, seal);
    if (!fresh && !hasModeColumn(path))
        for (QString& row : rows)
            row.truncate(row.lastIndexOf(QLatin1Char(',')));
    lines << rows;
    const FileResult r = appendLines(path, lines);
    if (!r.ok && failedPath) *failedPath = path;
    return r.ok;
}

std::optional<QStringList> trialRowsFromRecord(const QByteArray& content, int* badLine) {
    const QStringList lines = splitLogText(content, nullptr);
    QStringList rows;
    QString setId, started;
    for (int n = 1; n <= lines.size(); ++n) {
        const QString& line = lines[n - 1];
        if (n == 1 && line == recordHeaderLine()) continue;
        const QStringList f = line.split(QLatin1Char(','));
        if (f.size() != kRecordFields) {
            if (badLine) *badLine = n;
            return std::nullopt;
        }
        if (f[FieldItem].trimmed() == QLatin1String("1")) {
            setId = QStringLiteral("dat-%1").arg(n);
            started = startedFromRecord(f[FieldDate], f[FieldTime]);
        }
        QStringList c = cellsFromRecord(f);
        c[SetId] = setId;
        c[Started] = started;
        rows << joinRow(c);
    }
    return rows;
}

} // namespace esp
