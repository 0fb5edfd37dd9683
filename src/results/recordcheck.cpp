// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/recordcheck.h"

#include "domain/colours.h"
#include "settings/settings.h"

#include <algorithm>
#include <limits>

namespace esp::verify {

namespace {

// The numbers of a text, in order: "3/12/96" -> 3, 12, 96; each run of
// ASCII digits, 0 for one past an int (as QString::toInt reads it).
std::vector<int> numbersOf(QStringView text) {
    std::vector<int> out;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        if (text[i] < u'0' || text[i] > u'9') {
            ++i;
            continue;
        }
        qint64 value = 0;
        bool over = false;
        for (; i < size && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            value = value * 10 + (text[i].unicode() - u'0');
            over = over || value > std::numeric_limits<int>::max();
            if (over) value = 0;
        }
        out.push_back(over ? 0 : int(value));
    }
    return out;
}

// The date in the writer's short format, whatever its order: its numbers
// are the day, the month and the year (in full or its last two digits); a
// month written as a word ("4 Jan 2027") leaves the day and the year.
bool sameDate(QStringView field, const QDate& d) {
    std::vector<int> got = numbersOf(field);
    if (got.size() != 3 && got.size() != 2) return false;
    std::sort(got.begin(), got.end());
    for (const int year : {d.year(), d.year() % 100}) {
        std::vector<int> want{d.day(), year};
        if (got.size() == 3) want.push_back(d.month());
        std::sort(want.begin(), want.end());
        if (got == want) return true;
    }
    return false;
}

// The time with seconds, on a 24 or a 12 hour clock.
bool sameTime(QStringView field, const QTime& t) {
    const std::vector<int> got = numbersOf(field);
    if (got.size() != 3 || got[1] != t.minute() || got[2] != t.second()) return false;
    const int twelve = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return got[0] == t.hour() || got[0] == twelve;
}

QString timingOf(int limitS) {
    for (int i = 0; i < 4; ++i)
        if (timingSecsFor(i) == limitS) return timingWord(i);
    return {};
}

bool isHeader(const QByteArray& line) {
    return line.startsWith(kRecordHeaderStart);
}

// A record line's fields, as views into its text.
struct RecordFields {
    QString text;
    QList<QStringView> f;
};

RecordFields fieldsOf(const FileLine& line) {
    RecordFields r{QString::fromUtf8(line.bytes), {}};
    // Split by hand: QStringView::split goes the long way round for one QChar.
    const QStringView text(r.text);
    r.f.reserve(kRecordFields);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u',') {
            r.f.append(text.sliced(start, i - start));
            start = i + 1;
        }
    r.f.append(text.sliced(start));
    return r;
}

// How a record set the log lacks is named: its lines, test and start as
// the record file gives them.
QString recordSetName(int first, int last, const QList<QStringView>& f) {
    return QStringLiteral("record lines %1-%2 (a %3 set of %4 %5)")
        .arg(first)
        .arg(last)
        .arg(f[FieldMode], f[FieldDate], f[FieldTime]);
}

} // namespace

QStringList disagreeingFields(const QList<QStringView>& f, const SetCheck& s, int item,
                              const QString& participant) {
    const Guess& g = s.guess[item];
    const Target& t = s.target[item];
    const TestKind& kind = kindOf(s);
    QStringList wrong;
    auto expect = [&](int field, const QString& want, const char* name) {
        if (f[field].trimmed() != want.trimmed()) wrong << QString::fromLatin1(name);
    };
    expect(FieldUserName, participant, "user name");
    if (!sameDate(f[FieldDate], s.start.date())) wrong << QStringLiteral("date");
    if (!sameTime(f[FieldTime], s.start.time())) wrong << QStringLiteral("time");
    expect(FieldMode, s.shown.test, "mode");
    if (kind.plainRange(f[FieldRange].toString()) != s.range) wrong << QStringLiteral("range");
    expect(FieldColour, yesNoWord(s.colourOn), "colour setting");
    expect(FieldCover, yesNoWord(s.coverOn), "cover setting");
    expect(FieldMousebars, yesNoWord(s.barsOn), "mousebars setting");
    expect(FieldTiming, timingOf(s.limitS), "timing");
    expect(FieldItem, QString::number(item), "item number");
    // An item the log holds only in part (its set's writes failed) is
    // checked as far as the log goes.
    if (!t.revealed || !g.given) return wrong;
    expect(FieldEspColour, ColourName(t.colour), "target colour");
    std::array<bool, kCategories> hit{};
    if (kind.timed()) {
        expect(FieldEspTime, t.image, "event time");
        expect(FieldUsrColour, ColourName(0), "response colour");
        expect(FieldUsrTime, QString::number(g.responseS), "response time");
        expect(FieldTimeDiff, timeDiffWord(long(g.responseS) - t.image.toLong()),
               "time difference");
    } else {
        expect(FieldEspImage, kind.recordImage(t.image), "target image");
        expect(FieldUsrColour, ColourName(g.colour), "response colour");
        expect(FieldUsrImage, kind.recordImage(g.image), "response image");
        for (const Category c : kind.markColumns())
            hit[c] = kind.plainHit(c, t.image, g.image);
        hit[ColourMatch] = g.colour >= 1 && g.colour <= 8 && g.colour == t.colour;
    }
    static const char* marks[kCategories] = {"10's mark", "1's mark", "letter mark", "symbol mark",
                                             "colour mark"};
    for (int c = 0; c < kCategories; ++c)
        if (f[markField(c)] != markWord(hit[c])) wrong << QString::fromLatin1(marks[c]);
    return wrong;
}

const FileLine* RecordCheck::lineAt(int n) {
    while (line_.number < n)
        if (!reader_.next(line_)) return nullptr;
    return line_.number == n ? &line_ : nullptr;
}

std::optional<Failure> RecordCheck::checkLines(const SetCheck& s, int first, int summaryLine) {
    for (int i = 1; i <= s.shown.items; ++i) {
        const int n = first + i - 1;
        lastChecked_ = n;
        auto fail = [&](const QString& what) {
            return Failure{n, QStringLiteral("the record line %1 (set %2, item %3; log line %4)")
                                  .arg(what)
                                  .arg(s.shown.number)
                                  .arg(i)
                                  .arg(summaryLine)};
        };
        const FileLine* line = lineAt(n);
        if (!line) return fail(QStringLiteral("is missing"));
        const RecordFields fields = fieldsOf(*line);
        const QList<QStringView>& f = fields.f;
        if (f.size() != kRecordFields) return fail(QStringLiteral("is not a record line"));
        const QStringList wrong = disagreeingFields(f, s, i, participant_);
        if (!wrong.isEmpty())
            return fail(QStringLiteral("disagrees with the log: ") +
                        wrong.join(QStringLiteral(", ")));
    }
    return std::nullopt;
}

bool RecordCheck::repeats(const SetCheck& s, int n, int before) {
    for (int i = 1; i <= s.shown.items; ++i) {
        const FileLine* line = lineAt(n + i - 1);
        if (!line || line->number >= before) return true; // the file ends: a write cut short
        lastChecked_ = line->number;
        const RecordFields fields = fieldsOf(*line);
        const QList<QStringView>& f = fields.f;
        if (f.size() != kRecordFields) return true; // a line cut short ends them
        if (!disagreeingFields(f, s, i, participant_).isEmpty()) return false;
    }
    return true;
}

std::optional<Failure> RecordCheck::unnamedUpTo(int before) {
    while (lastChecked_ + 1 < before) {
        const FileLine* line = lineAt(lastChecked_ + 1);
        if (!line) return std::nullopt; // the end of the file
        const int n = line->number;
        lastChecked_ = n;
        if (line->bytes.trimmed().isEmpty() || isHeader(line->bytes)) continue;
        const RecordFields fields = fieldsOf(*line);
        const QList<QStringView>& f = fields.f;
        if (f.size() != kRecordFields) {
            notes_ << QStringLiteral("record line %1 is no record line (a write cut short?); "
                                     "nothing counts it")
                          .arg(n);
            continue;
        }
        // The last set's lines once more (its summary line lost to a
        // crash), or the lines of a set the log holds only in part.
        if (last_ && f[FieldItem].trimmed() == QLatin1String("1") &&
            disagreeingFields(f, *last_, 1, participant_).isEmpty()) {
            const SetCheck s = *std::exchange(last_, std::nullopt);
            // A set held in part is one whose writes failed only when the
            // log goes on past it; at the log's end it is a log cut short.
            if (!s.complete() && before == std::numeric_limits<int>::max())
                return Failure{n, QStringLiteral("record lines from %1 on (set %2) go past what "
                                                 "the log holds of set %2: the log was cut short "
                                                 "after it")
                                      .arg(n)
                                      .arg(s.shown.number)};
            if (!repeats(s, n, before))
                return Failure{n,
                               recordSetName(n, n, f) + QStringLiteral(" is in no set of the log")};
            notes_ << QStringLiteral("record lines %1-%2 are set %3's, %4")
                          .arg(n)
                          .arg(lastChecked_)
                          .arg(s.shown.number)
                          .arg(s.complete() ? QStringLiteral("whose summary line the log lacks")
                                            : QStringLiteral("which the log holds only in part "
                                                             "(not sealed)"));
            continue;
        }
        // Before the log's first set: from before the log, not sealed.
        if (!anySet_) {
            if (beforeFirst_ == 0) beforeFirst_ = n;
            beforeLast_ = n;
            if (f[FieldItem].trimmed() == QLatin1String("1")) ++beforeSets_;
            continue;
        }
        // A set the log does not have: as far as its lines go.
        int last = n;
        for (const FileLine* next = lineAt(n + 1); next && next->number < before;
             next = lineAt(last + 1)) {
            const RecordFields nextFields = fieldsOf(*next);
            const QList<QStringView>& g = nextFields.f;
            if (g.size() != kRecordFields || g[FieldItem].trimmed() == QLatin1String("1") ||
                g.mid(FieldUserName, FieldItem) != f.mid(FieldUserName, FieldItem))
                break;
            last = next->number;
        }
        return Failure{n, recordSetName(n, last, f) + QStringLiteral(" is in no set of the log")};
    }
    return std::nullopt;
}

std::optional<Failure> RecordCheck::set(const SetCheck& s) {
    for (const RecordPlace& place : s.records) {
        if (place.first <= lastChecked_)
            return Failure{place.first,
                           QStringLiteral("the record line is named again by set %1 (log line "
                                          "%2): each set's record lines come after the set's "
                                          "before it")
                               .arg(s.shown.number)
                               .arg(place.summaryLine)};
        if (auto f = unnamedUpTo(place.first)) return f;
        anySet_ = true;
        last_.reset();
        if (auto f = checkLines(s, place.first, place.summaryLine)) return f;
    }
    last_ = s;
    return std::nullopt;
}

QStringList RecordCheck::notes() const {
    QStringList out;
    if (beforeSets_ > 0)
        out << QStringLiteral("record lines %1-%2 (%3) come before the log's first set: they are "
                              "not sealed")
                   .arg(beforeFirst_)
                   .arg(beforeLast_)
                   .arg(beforeSets_ == 1 ? QStringLiteral("1 set")
                                         : QStringLiteral("%1 sets").arg(beforeSets_));
    return out + notes_;
}

std::optional<Failure> RecordCheck::end() {
    if (auto f = unnamedUpTo(std::numeric_limits<int>::max())) {
        f->reason.replace(QStringLiteral(" is in no set of the log"),
                          QStringLiteral(" comes after the log's last set: the log was cut "
                                         "short, or the set was added"));
        return f;
    }
    return std::nullopt;
}

} // namespace esp::verify
