// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/trials.h"

#include "domain/kind.h"
#include "domain/recordwords.h"
#include "domain/state.h"
#include "platform/fileio.h"
#include "results/csv.h"
#include "results/logformat.h"
#include "results/recordfile.h"
#include "results/sealedlog.h"
#include "settings/settings.h"

#include <QFile>
#include <QFileInfo>

#include <QLocale>

namespace esp {

namespace {

// The order here is the column order in the file, and kHeader must follow it name by name. Mode
// has to stay last, because WriteTrialsFile drops it by cutting each row at its last comma.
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

// One name too many fails to compile, but one too few leaves a null pointer at the end.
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
// Whatever does not read as 1 counts as no hit.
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

// The cells a record file line gives (its 23 fields, as written).
QStringList cellsFromRecord(const QStringList& f) {
    QStringList c(ColumnCount);
    const TestKind& kind = testKind(modeFromWord(f[FieldMode]));
    const bool events = kind.answer() == Answer::Moment;
    c[Participant] = f[FieldUserName];
    c[Test] = f[FieldMode];
    c[Range] = kind.plainRange(f[FieldRange]); // "[A-E]" -> "A-E"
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
    // The image is hit when every one of its marks is (a number: both digits).
    bool imageHit = !kind.markColumns().empty();
    for (const Category m : kind.markColumns())
        imageHit = imageHit && isMark(f[markField(m)]);
    c[HitImage] = flag(imageHit);
    if (isYes(f[FieldColour])) c[HitColour] = flag(isMark(f[FieldColourMark]));
    return c;
}

// The set start as the record file's date and time, read in one locale.
QString startedIn(const QLocale& locale, const QString& date, const QString& time) {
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
    // The zone the record was written in is not known: no offset is given.
    return d.toString(Qt::ISODate) + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss"));
}

// A logged set's cells over those the record line gives.
void takeFromLog(QStringList& c, const LoggedSet& set, int item, bool events) {
    c[SetId] = set.id;
    c[Started] = set.started;
    c[Mode] = guessModeWord(set.mode);
    if (item < 1 || std::size_t(item) >= set.guesses.size()) return;
    const LoggedGuess& g = set.guesses[std::size_t(item)];
    if (!g.logged) return;
    if (g.rtMs >= 0) c[RtMs] = QString::number(g.rtMs);
    if (!events) {
        c[TimedOut] = flag(g.timedOut);
        if (!g.imageGiven) c[ResponseImage].clear();
    } else if (g.rtMs < 0) {
        c[EventResponse].clear();
    }
}

// In the record file's own format; a file an older copy wrote in the user's
// own regional format is read in that.
QString startedFromRecord(const QString& date, const QString& time) {
    const QString started = startedIn(recordLocale(), date, time);
    return started.isEmpty() ? startedIn(QLocale(), date, time) : started;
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

namespace {

// The cells of each row of the set, in this program's columns.
QList<QStringList> trialCells(const SetResults& set, const SealState& s) {
    const RunState& run = set.run;
    const QStringList lines = recordLines(set);
    const QString started = isoWithOffset(run.gSetStart);
    const bool events = testKind(run.gTestType).answer() == Answer::Moment;
    QList<QStringList> rows;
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
        c[Mode] = guessModeWord(s.mode);
        rows << c;
    }
    return rows;
}

constexpr qint64 kMaxHeaderRead = 4096;

// The column names of the file's header line, unquoted; empty when it has
// none (an empty or unreadable file).
QStringList headerColumns(const QString& path) {
    QFile file;
    if (!openRegularFile(file, path)) return {};
    QByteArray first = file.readLine(kMaxHeaderRead).trimmed();
    if (first.startsWith("\xEF\xBB\xBF")) first = first.sliced(3); // saved by an editor
    QStringList names;
    for (QString name : QString::fromUtf8(first).split(QLatin1Char(','))) {
        name = name.trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) &&
            name.endsWith(QLatin1Char('"')))
            name = name.sliced(1, name.size() - 2);
        names << name;
    }
    return first.isEmpty() ? QStringList{} : names;
}

// Where each of the file's columns is among this program's, -1 for one it
// does not write; empty when the file names none of them (not a trials file).
QList<int> columnPlaces(const QStringList& fileColumns) {
    QList<int> places;
    bool any = false;
    for (const QString& name : fileColumns) {
        int place = -1;
        for (int c = 0; c < ColumnCount; ++c)
            if (name == QLatin1String(kHeader[c])) place = c;
        any = any || place >= 0;
        places << place;
    }
    return any ? places : QList<int>{};
}

// The row in the file's columns: a column this program does not write stays
// empty, and one the file lacks is left out, so that every cell lies under
// its own name whichever program began the file.
QString rowInColumns(const QStringList& cells, const QList<int>& places) {
    QStringList out;
    for (int place : places)
        out << (place >= 0 ? cells[place] : QString());
    return joinRow(out);
}

} // namespace

QStringList trialRows(const SetResults& set, const SealState& s) {
    QStringList rows;
    for (const QStringList& cells : trialCells(set, s))
        rows << joinRow(cells);
    return rows;
}

bool WriteTrialsFile(const SetResults& set, const SealState& seal, const QString& folder,
                     QString* failedPath, QString* reason) {
    const QString path = trialsFilePath(folder, set.settings.gUserName);
    const bool fresh = fileIsEmpty(path);
    // A file begun by another version keeps its columns; each row is laid
    // out under the file's own header, by name.
    const QStringList fileColumns = fresh ? QStringList{} : headerColumns(path);
    const QList<int> places = fileColumns.isEmpty() ? QList<int>{} : columnPlaces(fileColumns);
    const bool foreign = !fileColumns.isEmpty() && places.isEmpty();
    QStringList lines;
    if (fresh) lines << trialsHeaderLine();
    for (const QStringList& cells : trialCells(set, seal))
        lines << (places.isEmpty() ? joinRow(cells) : rowInColumns(cells, places));
    // Rows under a header that names none of their columns would be read as
    // something else: such a file is left as it is.
    if (foreign) {
        if (failedPath) *failedPath = path;
        if (reason) *reason = QStringLiteral("its first line names none of the trials columns");
        return false;
    }
    const FileResult r = appendLines(path, lines);
    if (!r.ok && failedPath) *failedPath = path;
    if (!r.ok && reason) *reason = r.error;
    return r.ok;
}

std::optional<LoggedSets> loggedSetsBeside(const QString& recordPath, QString* why) {
    const QFileInfo info(recordPath);
    const QString logPath =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".log");
    if (fileIsEmpty(logPath)) return std::nullopt;
    QFile log, record;
    LoggedSets sets;
    if (!openRegularFile(log, logPath) || !openRegularFile(record, recordPath)) {
        if (why) *why = QStringLiteral("%1 cannot be read").arg(logPath);
        return sets;
    }
    const Verification v = verifyLog(log, &record, [&](const VerifiedSet& s) {
        for (const int first : s.recordCopies) // a View Set writes the set again
            sets[first] = {s.id, s.started, s.mode, s.guesses};
    });
    if (v.readFailed || !v.holds()) {
        if (why)
            *why = v.readFailed ? QStringLiteral("%1 cannot be read").arg(logPath)
                                : QStringLiteral("%1 does not verify with the record file "
                                                 "(%2 line %3: %4)")
                                      .arg(logPath, v.failedInRecord ? QStringLiteral("record file")
                                                                     : QStringLiteral("log"))
                                      .arg(v.failedLine)
                                      .arg(v.failure);
        return LoggedSets{};
    }
    return sets;
}

std::optional<QStringList> trialRowsFromRecord(const QByteArray& content, int* badLine,
                                               const LoggedSets& logged) {
    const QStringList lines = splitLogText(content, nullptr);
    QStringList rows;
    QString setId, started;
    const LoggedSet* set = nullptr;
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
            const auto it = logged.find(n);
            set = it == logged.end() ? nullptr : &it->second;
        }
        QStringList c = cellsFromRecord(f);
        c[SetId] = setId;
        c[Started] = started;
        if (set)
            takeFromLog(c, *set, f[FieldItem].trimmed().toInt(),
                        testKind(modeFromWord(f[FieldMode])).answer() == Answer::Moment);
        rows << joinRow(c);
    }
    return rows;
}

} // namespace esp
