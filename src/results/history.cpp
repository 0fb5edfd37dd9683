// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/history.h"

#include "domain/colours.h"
#include "domain/events.h"
#include "domain/recordwords.h"
#include "domain/response.h"
#include "domain/testkinds.h"
#include "platform/fileio.h"
#include "platform/onscreen.h"
#include "results/planlog.h"
#include "results/recordfile.h"
#include "results/scoring.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace esp {

namespace {

constexpr qsizetype kMaxLine = 1024; // far longer than any line the program writes
// Limits the line numbers that are kept, not the count of bad lines.
constexpr std::size_t kBadLinesListed = 5;
constexpr double kStriking = 0.05;

// A line's fields: where each starts, the next one's start ending it (the
// last ends past the line). Left unset until split: every line has them.
class Fields {
public:
    QByteArrayView operator[](int field) const {
        return QByteArrayView(base_ + at_[field], at_[field + 1] - at_[field] - 1);
    }
    // The fields between the commas, found 64 bytes at a time; false unless
    // there are as many as a record line has. The starts of the first
    // `known` fields may be given: those of a line split before that begins
    // with the same bytes up to its field `known`.
    bool split(QByteArrayView line, int known = 0, const qsizetype* starts = nullptr);
    // Where field `field` starts.
    qsizetype start(int field) const { return at_[field]; }

private:
    const char* base_ = nullptr;
    std::array<qsizetype, kRecordFields + 1> at_;
};

bool Fields::split(QByteArrayView line, int known, const qsizetype* starts) {
    base_ = line.data();
    const qsizetype size = line.size();
    int n = 0;
    at_[0] = 0;
    for (; n < known; ++n)
        at_[n + 1] = starts[n + 1];
    qsizetype i = at_[n];
    const auto comma = [&](qsizetype at) {
        if (n == kRecordFields - 1) return false; // one field too many
        at_[++n] = at + 1;
        return true;
    };
#ifdef __SSE2__
    const __m128i commas = _mm_set1_epi8(',');
    const auto mask16 = [&](qsizetype at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base_ + at));
        return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, commas))));
    };
    const auto mask64 = [&](qsizetype at) {
        return mask16(at) | mask16(at + 16) << 16 | mask16(at + 32) << 32 | mask16(at + 48) << 48;
    };
    // Up to 64 bytes' commas as one mask, one loop over them; the last
    // bytes from the line's last 64 (or 16), those before `i` left out.
    while (i < size && size >= 16) {
        const qsizetype from = i;
        quint64 mask = 0;
        if (size - i >= 64) {
            mask = mask64(i);
            i += 64;
        } else if (size >= 64) {
            mask = mask64(size - 64) >> (i - (size - 64));
            i = size;
        } else if (size - i >= 16) {
            mask = mask16(i);
            i += 16;
        } else {
            mask = mask16(size - 16) >> (i - (size - 16));
            i = size;
        }
        for (; mask; mask &= mask - 1)
            if (!comma(from + __builtin_ctzll(mask))) return false;
    }
#endif
    for (; i < size; ++i)
        if (base_[i] == ',' && !comma(i)) return false;
    at_[++n] = size + 1;
    return n == kRecordFields;
}

// Index of v among names[1..]; 0 for the empty text; -1 when unknown.
int nameIndex(const RecordReader::Names& names, QByteArrayView v) {
    if (v.isEmpty()) return 0;
    const quint64 size = quint64(v.size()), bytes = packedWord(v);
    int found = -1; // every name compared, without a branch to guess wrong
    for (std::size_t i = 1; i < names.size(); ++i)
        found = ((quint64(names[i].size) ^ size) | (names[i].bytes ^ bytes)) == 0 ? int(i) : found;
    return found;
}

QString percentText(double fraction) {
    if (fraction < 0.01) return QCoreApplication::translate("esp::HistoryWindow", "less than 1 %");
    return onscreen::percent(std::round(fraction * 100), 0);
}

} // namespace

RecordReader::RecordReader(const QString& userName) : user_(userName.toUtf8()) {
    for (int i = 1; i <= 8; ++i) {
        const QByteArray name = ColourName(i).toUtf8();
        colours_[std::size_t(i)] = {name.size(), packedWord(name)};
        Q_ASSERT(name.size() <= 8); // every colour's name fits
    }
}

void RecordReader::bad(long lineNo) {
    History& h = builder_.history();
    ++h.badLines;
    if (h.badLineNumbers.size() < kBadLinesListed) h.badLineNumbers.push_back(lineNo);
}

namespace {
// Field `field` of a record line; empty when the line has fewer.
QByteArrayView fieldOf(QByteArrayView line, int field) {
    qsizetype start = 0;
    for (int i = 0; i < field; ++i) {
        start = line.indexOf(',', start);
        if (start < 0) return {};
        ++start;
    }
    const qsizetype end = line.indexOf(',', start);
    return line.sliced(start, (end < 0 ? line.size() : end) - start);
}
} // namespace

void RecordReader::addLine(QByteArrayView line) {
    ++lineNo_;
    if (lineNo_ == 1 && line.startsWith("\xEF\xBB\xBF"))
        line = line.sliced(3); // saved by an editor
    if (line.endsWith('\r')) line.chop(1);
    // Trimmed only when it needs it: the program writes no blank at either end.
    static const QByteArrayView header(kRecordHeaderStart);
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const QByteArrayView trimmed =
        line.isEmpty() || blank(line.front()) || blank(line.back()) ? line.trimmed() : line;
    if (trimmed.isEmpty()) return;
    if (trimmed.front() == header.front() && trimmed.startsWith(header))
        return; // a header, perhaps of an appended file
    if (sealed_ && !sealedLine()) {
        // The line of a set the log does not seal: its set is counted once.
        if (numberFromWord(fieldOf(line, FieldItem)) == 1) ++builder_.history().unsealedSets;
        return;
    }
    if (line.size() > kMaxLine || !readItem(line)) bad(lineNo_);
}

QByteArrayView RecordReader::setKey() const {
    if (setPrefix_.isEmpty()) return {};
    return QByteArrayView(setPrefix_).first(setStarts_[FieldRange] - 1);
}

QByteArrayView RecordReader::setSettings() const {
    if (setPrefix_.isEmpty()) return {};
    return QByteArrayView(setPrefix_)
        .sliced(setStarts_[FieldRange], setStarts_[FieldItem] - 1 - setStarts_[FieldRange]);
}

bool RecordReader::sealedLine() const {
    auto it = sealed_->upper_bound(lineNo_);
    if (it == sealed_->begin()) return false;
    --it;
    return lineNo_ < it->first + it->second;
}

namespace {

// The set's test and chance ranges from fields 4 to 9; false when they are
// not what the program writes.
bool readShape(const Fields& f, RecordReader::Shape& s) {
    s = RecordReader::Shape{};
    s.kind = recordedKind(f[FieldMode]);
    const auto colourOn = yesNoFromWord(f[FieldColour]);
    const auto coverOn = yesNoFromWord(f[FieldCover]);
    if (!s.kind || !colourOn || !coverOn || !yesNoFromWord(f[FieldMousebars]) ||
        timingFromWord(f[FieldTiming]) < 0)
        return false;
    s.cover = *coverOn ? Cover::Covered : Cover::Uncovered;
    const QByteArrayView range = f[FieldRange];
    if (!range.startsWith('[') || !range.endsWith(']')) return false;
    const auto choices = s.kind->rangeFromWord(range);
    if (!choices) return false;
    s.choices = *choices;
    for (int c = 0; c < ColourMatch; ++c)
        s.range[c] = s.kind->chance(c, s.choices);
    if (*colourOn && s.kind->guessed()) s.range[ColourMatch] = 8;
    return true;
}

// An item answered by its moment: the difference must follow from the two
// times. False when they are not sound.
bool readTimes(const Fields& f, int usrColour, long& absDiff) {
    const auto shown = numberFromWord(f[FieldEspTime]), clicked = numberFromWord(f[FieldUsrTime]);
    if (!shown || !clicked || *shown < kEventFirstDelaySecs || *shown > eventLastDelaySecs())
        return false;
    const auto diff = timeDiffFromWord(f[FieldTimeDiff]);
    const long d = *clicked - *shown;
    if (!diff || *diff != TimeDiff{std::labs(d), d < 0}) return false;
    // Older files name the colour that the seconds' low bits stand for;
    // seconds carry no colour, and newer files leave it out.
    if (usrColour != 0 && usrColour != Response::unpack(std::int32_t(*clicked)).colour)
        return false;
    absDiff = diff->size;
    return true;
}

// The marks that the item's choices (fields 11 to 16 and 22) call for;
// false when the choices themselves are not sound. Scored items also give
// their target and call as places among the choices, timed items their
// time difference.
bool marksCalledFor(const Fields& f, const RecordReader::Shape& s,
                    const RecordReader::Names& colours, std::array<int, kCategories>& expect,
                    ScoredItem& item, long& absDiff) {
    const int espColour = nameIndex(colours, f[FieldEspColour]);
    const int usrColour = nameIndex(colours, f[FieldUsrColour]);
    if (espColour < 1 || usrColour < 0) return false;
    if (s.kind->answer() == Answer::Moment) {
        expect = {0, 0, 0, 0, int(espColour == usrColour)};
        return readTimes(f, usrColour, absDiff);
    }
    ReadImages read;
    if (!s.kind->readImages(f[FieldEspImage], f[FieldUsrImage], s.choices, read)) return false;
    expect = read.marks;
    expect[ColourMatch] = espColour == usrColour;
    item.target = read.target;
    item.call = read.call;
    item.target[ColourMatch] = espColour - 1;
    item.call[ColourMatch] = usrColour - 1; // no colour given: -1
    return true;
}

} // namespace

bool RecordReader::readItem(QByteArrayView line) {
    Fields f;
    // A line that starts as its set's first line did, up to the item number,
    // has that line's first ten fields: they are not split or compared again.
    const bool asSet =
        !setPrefix_.isEmpty() && line.size() > setPrefix_.size() &&
        std::memcmp(line.data(), setPrefix_.constData(), std::size_t(setPrefix_.size())) == 0;
    if (!(asSet ? f.split(line, FieldItem, setStarts_.data()) : f.split(line))) return false;
    if (f[FieldUserName].isEmpty() || f[FieldDay].isEmpty() || f[FieldDate].isEmpty() ||
        f[FieldTime].isEmpty())
        return false;
    if (!user_.isEmpty() &&
        (f[FieldUserName].size() != user_.size() ||
         qstrnicmp(f[FieldUserName].data(), user_.constData(), user_.size()) != 0))
        return false;
    const auto item = numberFromWord(f[FieldItem]);
    if (!item || *item < 1 || *item > kMaxItems) return false;
    // A set is the run of lines with one user, start and test, items counting up.
    const QByteArrayView key(line.data(), f[FieldMode].data() + f[FieldMode].size() - line.data());
    const QByteArrayView settings(
        f[FieldRange].data(), f[FieldTiming].data() + f[FieldTiming].size() - f[FieldRange].data());
    const auto same = [](QByteArrayView a, QByteArrayView b) { // inline: twice a line
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::size_t(a.size())) == 0;
    };
    const bool startsSet = *item == 1 || !(asSet || same(key, setKey()));
    if (!startsSet && (*item <= lastItem_ || !(asSet || same(settings, setSettings()))))
        return false;
    if (startsSet) {
        // The same fields read the same: a set like the one before is not read again.
        const QByteArrayView shapeText(f[FieldMode].data(), f[FieldTiming].data() +
                                                                f[FieldTiming].size() -
                                                                f[FieldMode].data());
        if (shapeText != lastShapeText_) {
            Shape read;
            if (!readShape(f, read)) return false;
            lastShapeText_ = shapeText.toByteArray();
            lastShape_ = read;
        }
    }
    const Shape& s = startsSet ? lastShape_ : shape_;

    // The marks must say what the choices on the line say.
    std::array<int, kCategories> m{markFromWord(f[FieldTensMark]), markFromWord(f[FieldUnitsMark]),
                                   markFromWord(f[FieldLetterMark]),
                                   markFromWord(f[FieldSymbolMark]),
                                   markFromWord(f[FieldColourMark])};
    std::array<int, kCategories> expect{};
    ScoredItem scored;
    long absDiff = 0;
    if (!marksCalledFor(f, s, colours_, expect, scored, absDiff) || m != expect) return false;

    if (startsSet) {
        shape_ = s;
        setPrefix_.resize(0); // its room kept from set to set
        setPrefix_.append(line.first(f.start(FieldItem)));
        for (int i = 0; i <= FieldItem; ++i)
            setStarts_[std::size_t(i)] = f.start(i);
        if (rows_) builder_.endSet();
        skippingRepeat_ = !seenKeys_.insert(key);
        if (skippingRepeat_) {
            ++builder_.history().repeatedSets;
        } else {
            const auto plan = plans_.find(lineNo_);
            if (rows_)
                builder_.beginSet(f[FieldDay], f[FieldDate], f[FieldTime], s.cover,
                                  plan == plans_.end() ? GuessMode::Clairvoyance
                                                       : plan->second.mode);
            // Lines of any spelling of the chosen name are one participant.
            figures_.beginSet(userText_.of(user_.isEmpty() ? f[FieldUserName] : user_),
                              rangeText_.of(f[FieldRange]),
                              plan == plans_.end() ? RecordSetInfo{} : plan->second, s.cover);
        }
    }
    // Neighbours only where no line between them was left out.
    const bool follows = !startsSet && *item == lastItem_ + 1;
    lastItem_ = int(*item);
    if (skippingRepeat_) return true;
    if (s.kind->answer() == Answer::Moment) {
        if (rows_) builder_.addEventsItem(absDiff);
        return true;
    }
    scored.testType = s.kind->type();
    scored.range = s.range;
    for (int c = 0; c < kCategories; ++c)
        scored.hit[c] = m[c] == 1;
    if (rows_) builder_.addItem(scored);
    figures_.addItem(scored, follows);
    return true;
}

History RecordReader::finish() {
    History h = builder_.finish();
    h.figureRows = figures_.finish();
    return h;
}

namespace {

// Hands complete lines to the reader. A line longer than the longest sound
// line is cut short and passed on, so that it counts as damaged.
class LineFeeder {
public:
    explicit LineFeeder(RecordReader& r) : reader_(r) {}
    void feed(QByteArrayView chunk) {
        while (!chunk.isEmpty()) {
            const char* nl = static_cast<const char*>(
                std::memchr(chunk.data(), '\n', std::size_t(chunk.size())));
            const qsizetype end = nl ? nl - chunk.data() : -1;
            const QByteArrayView piece = end < 0 ? chunk : chunk.first(end);
            const QByteArrayView kept = piece.first(std::min(piece.size(), kMaxLine + 1));
            if (end >= 0 && pending_.isEmpty()) {
                reader_.addLine(kept);
            } else {
                const qsizetype room = std::max<qsizetype>(0, kMaxLine + 1 - pending_.size());
                pending_.append(kept.first(std::min(room, kept.size())));
                if (end >= 0) {
                    reader_.addLine(pending_);
                    pending_.clear();
                }
            }
            if (end < 0) break;
            chunk = chunk.sliced(end + 1);
        }
    }
    void finish() {
        if (!pending_.isEmpty()) reader_.addLine(pending_);
        pending_.clear();
    }

private:
    RecordReader& reader_;
    QByteArray pending_;
};

} // namespace

// No plans are set here, so every set counts as outside a plan and as clairvoyance.
History parseRecordText(QByteArrayView content, const QString& userName) {
    RecordReader reader(userName);
    LineFeeder feeder(reader);
    feeder.feed(content);
    feeder.finish();
    return reader.finish();
}

History readRecordFile(const QString& path, const QString& userName) {
    // The result can be used unchecked: nullopt is returned only when a progress function says
    // stop, and none is given.
    return *readRecordFile(path, userName, {});
}

std::optional<History> readRecordFile(const QString& path, const QString& userName,
                                      const ReadProgress& progress) {
    QFile file;
    if (!openRegularFile(file, path)) { // a FIFO or a device counts as no file
        History h;
        h.fileFound = false;
        return h;
    }
    const qint64 total = file.size();
    qint64 done = 0;
    RecordReader reader(userName);
    // Must precede the first line, because a set looks up its plan at the moment it starts.
    reader.setPlans(setsOfRecordFile(path));
    LineFeeder feeder(reader);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        // Also asked once after the last piece, before the read that finds the end. Stopping
        // discards everything tallied so far.
        if (progress && !progress(done, total)) return std::nullopt;
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got <= 0) break;
        done += got;
        feeder.feed(QByteArrayView(buffer.constData(), got));
    }
    feeder.finish();
    return reader.finish();
}

History readRecordFigures(const QString& path, std::optional<std::map<long, int>> sealed) {
    QFile file;
    History h;
    if (!openRegularFile(file, path)) {
        h.fileFound = false;
        return h;
    }
    RecordReader reader{QString()};
    reader.setPlans(setsOfRecordFile(path));
    if (sealed) reader.setSealedOnly(std::move(*sealed));
    reader.figuresAlone();
    LineFeeder feeder(reader);
    // Blocks that stay in the processor's cache between the copy and the reading.
    QByteArray buffer(1 << 18, Qt::Uninitialized);
    for (qint64 got; (got = file.read(buffer.data(), buffer.size())) > 0;)
        feeder.feed(QByteArrayView(buffer.constData(), got));
    feeder.finish();
    return reader.finish();
}

QString unsealedSetsText(const History& h, const QString& logPath) {
    if (h.unsealedSets == 0) return {};
    return (h.unsealedSets == 1 ? QStringLiteral("1 set is not sealed in %1 and is left out.")
                                : QStringLiteral("%1 sets are not sealed in %2 and are left out.")
                                      .arg(onscreen::count(h.unsealedSets)))
        .arg(logPath);
}

QString historyFilePath(const QString& folder, const QString& userName) {
    return recordFilePath(folder, userName);
}

QString badLinesText(const History& h) {
    if (h.badLines == 0) return {};
    QStringList numbers;
    for (long n : h.badLineNumbers)
        numbers << onscreen::count(n);
    QString where = numbers.join(QStringLiteral(", "));
    if (const long more = h.badLines - long(h.badLineNumbers.size()); more > 0)
        where = QCoreApplication::translate("esp::HistoryWindow", "%1 and %2 more")
                    .arg(where, onscreen::count(more));
    return h.badLines == 1 ? QCoreApplication::translate("esp::HistoryWindow",
                                                         "1 line could not be read: line %1.")
                                 .arg(where)
                           : QCoreApplication::translate("esp::HistoryWindow",
                                                         "%1 lines could not be read: lines %2.")
                                 .arg(onscreen::count(h.badLines), where);
}

QString repeatedSetsText(const History& h) {
    if (h.repeatedSets == 0) return {};
    return h.repeatedSets == 1
               ? QCoreApplication::translate("esp::HistoryWindow",
                                             "1 set was written again with the same start (after "
                                             "View Set or Summary); each set is counted once.")
               : QCoreApplication::translate("esp::HistoryWindow",
                                             "%1 sets were written again with the same start "
                                             "(after View Set or Summary); each set is "
                                             "counted once.")
                     .arg(onscreen::count(h.repeatedSets));
}

QString practiceSetsText(const History& h) {
    if (h.practiceSets == 0) return {};
    return (h.practiceSets == 1
                ? QCoreApplication::translate("esp::HistoryWindow",
                                              "1 set was played with the cover off")
                : QCoreApplication::translate("esp::HistoryWindow",
                                              "%1 sets were played with the cover off")
                      .arg(onscreen::count(h.practiceSets))) +
           QCoreApplication::translate(
               "esp::HistoryWindow",
               ": with the targets in sight, such sets are practice. Their rows are marked "
               "practice and kept apart; they are in no other row, in neither the running total "
               "nor the best set.");
}

QString bestSetWarning(const History& h) {
    const ChanceRow* best = nullptr;
    for (const ChanceRow& r : h.rows)
        if (r.sets >= 2 && r.bestSetTail < kStriking &&
            (!best || r.bestSetTail < best->bestSetTail))
            best = &r;
    if (!best) return {};
    // The chance that at least one of that many sets does as well.
    const double among = -std::expm1(double(best->sets) * std::log1p(-best->bestSetTail));
    return QCoreApplication::translate(
               "esp::HistoryWindow",
               "Do not single out your best set: %1 on %2 (%3 %4 hits in %5 items, %6 on its own) "
               "is the best of %7 sets, and among %7 sets one as good turns up by chance %8 of "
               "the time. The verdict is the total, not the best set.")
        .arg(testTypeTitle(best->testType), best->bestSetLabel)
        .arg(onscreen::count(best->bestSetHits))
        .arg(categoryTitle(best->category))
        .arg(onscreen::count(best->bestSetItems))
        .arg(oddsText(best->bestSetTail))
        .arg(onscreen::count(best->sets))
        .arg(percentText(among));
}

} // namespace esp
