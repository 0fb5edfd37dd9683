#include "results/history.h"

#include "domain/colours.h"
#include "domain/state.h"
#include "domain/symbolmask.h"
#include "platform/fileio.h"
#include "platform/onscreen.h"
#include "results/planlog.h"
#include "results/recordfile.h"
#include "results/scoring.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace esp {

namespace {

constexpr int kFields = 23;
constexpr qsizetype kMaxLine = 1024; // far longer than any line the program writes
constexpr std::size_t kBadLinesListed = 5;
constexpr double kStriking = 0.05;

using Fields = std::array<QByteArrayView, kFields>;

bool splitFields(QByteArrayView line, Fields& out) {
    int n = 0;
    const char* start = line.data();
    const char* end = line.data() + line.size();
    for (;;) {
        const char* comma =
            static_cast<const char*>(std::memchr(start, ',', std::size_t(end - start)));
        if (n == kFields) return false;
        out[n++] = QByteArrayView(start, (comma ? comma : end) - start);
        if (!comma) return n == kFields;
        start = comma + 1;
    }
}

// A whole number with optional blanks around it, as the Str form writes it.
std::optional<long> number(QByteArrayView v) {
    v = v.trimmed();
    if (v.isEmpty() || v.size() > 9) return std::nullopt;
    long value = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A match mark: 0 for " " (or a blank a spreadsheet trimmed away), 1 for "+".
int mark(QByteArrayView v) {
    if (v.isEmpty() || v == " ") return 0;
    return v == "+" ? 1 : -1;
}

// Index of v among names[1..]; 0 for the empty text; -1 when unknown.
template <std::size_t N> int nameIndex(const std::array<QByteArray, N>& names, QByteArrayView v) {
    if (v.isEmpty()) return 0;
    for (std::size_t i = 1; i < N; ++i)
        if (names[i] == v) return int(i);
    return -1;
}

bool yesNo(QByteArrayView v, bool* yes) {
    *yes = v == "Yes";
    return *yes || v == "No";
}

QString percentText(double fraction) {
    if (fraction < 0.01) return QStringLiteral("less than 1 %");
    return onscreen::percent(std::round(fraction * 100), 0);
}

} // namespace

RecordReader::RecordReader(const QString& userName) : user_(userName.toUtf8()) {
    for (int i = 1; i <= 8; ++i)
        colours_[i] = ColourName(i).toUtf8();
    for (int i = 1; i <= 12; ++i)
        symbols_[i] = SymbolName(i).toUtf8();
}

void RecordReader::bad(long lineNo) {
    History& h = builder_.history();
    ++h.badLines;
    if (h.badLineNumbers.size() < kBadLinesListed) h.badLineNumbers.push_back(lineNo);
}

void RecordReader::addLine(QByteArrayView line) {
    ++lineNo_;
    if (lineNo_ == 1 && line.startsWith("\xEF\xBB\xBF"))
        line = line.sliced(3); // saved by an editor
    if (line.endsWith('\r')) line.chop(1);
    if (line.trimmed().isEmpty()) return;
    if (line.trimmed().startsWith("UserName")) return; // a header, perhaps of an appended file
    if (line.size() > kMaxLine || !readItem(line)) bad(lineNo_);
}

namespace {

using Names = std::array<QByteArray, 13>;

// The set's test and chance ranges from fields 4 to 9; false when they are
// not what the program writes.
bool readShape(const Fields& f, RecordReader::Shape& s) {
    static constexpr std::array<std::pair<const char*, std::int16_t>, 4> modes{
        {{"LETTERS", LETTERS}, {"NUMBERS", NUMBERS}, {"SYMBOLS", SYMBOLS}, {"EVENTS", EVENTS}}};
    static constexpr std::array<const char*, 4> timings{"None", "7 seconds", "15 seconds",
                                                        "30 seconds"};
    static constexpr std::array<const char*, 4> letters{"[A-E]", "[A-M]", "[N-Z]", "[A-Z]"};
    auto among = [](QByteArrayView v, const auto& list) {
        return std::any_of(list.begin(), list.end(), [&](const char* t) { return v == t; });
    };
    s = RecordReader::Shape{};
    for (const auto& [name, type] : modes)
        if (f[4] == name) s.testType = type;
    bool colourOn = false, other = false;
    if (!s.testType || !yesNo(f[6], &colourOn) || !yesNo(f[7], &other) || !yesNo(f[8], &other) ||
        !among(f[9], timings))
        return false;
    const QByteArrayView range = f[5];
    if (!range.startsWith('[') || !range.endsWith(']')) return false;
    switch (s.testType) {
    case LETTERS:
        if (!among(range, letters)) return false;
        s.firstLetter = range[1];
        s.lastLetter = range[3];
        s.range[LetterMatch] = s.lastLetter - s.firstLetter + 1;
        break;
    case NUMBERS:
        if (range != "[0-9]" && range != "[0-99]") return false;
        s.numberMax = range == "[0-9]" ? 9 : 99;
        s.range[UnitsDigit] = 10;
        s.range[TensDigit] = s.numberMax == 99 ? 10 : 0; // 0 to 9: the 10's always match
        break;
    case SYMBOLS: {
        int last = 0; // "[ 1;  2;  5]", ascending
        for (QByteArrayView rest = range.sliced(1, range.size() - 2); !rest.isEmpty();) {
            const qsizetype sep = rest.indexOf(';');
            const auto n = number(sep < 0 ? rest : rest.first(sep));
            if (!n || *n <= last || *n > 12) return false;
            last = int(*n);
            s.symbolMask |= 1 << (last - 1);
            rest = sep < 0 ? QByteArrayView() : rest.sliced(sep + 1);
        }
        s.range[SymbolMatch] = selectedSymbolCount(s.symbolMask);
        if (s.range[SymbolMatch] == 0) return false;
        break;
    }
    default:
        break;
    }
    if (colourOn && s.testType != EVENTS) s.range[ColourMatch] = 8;
    return true;
}

// Place of a selected symbol among the selected ones, counting from 0.
int symbolPlace(int mask, int symbol) {
    return std::popcount(unsigned(mask) & ((1u << (symbol - 1)) - 1u));
}

// The marks that the item's choices (fields 11 to 16 and 22) call for;
// false when the choices themselves are not sound. Scored items also give
// their target and call as places among the choices, Events items their
// time difference.
bool marksCalledFor(const Fields& f, const RecordReader::Shape& s, const Names& colours,
                    const Names& symbols, std::array<int, kCategories>& expect, ScoredItem& item,
                    long& absDiff) {
    const int espColour = nameIndex(colours, f[11]);
    const int usrColour = nameIndex(colours, f[14]);
    if (espColour < 1 || usrColour < 0) return false;
    expect = {0, 0, 0, 0, int(espColour == usrColour)};
    item.target[ColourMatch] = espColour - 1;
    item.call[ColourMatch] = usrColour - 1; // no colour given: -1
    auto selected = [&](int symbol) { return symbol >= 1 && (s.symbolMask & (1 << (symbol - 1))); };
    switch (s.testType) {
    case LETTERS: {
        if (f[12].size() != 1 || f[15].size() != 1) return false;
        const char t = f[12][0], u = f[15][0]; // "@": no letter given
        if (t < s.firstLetter || t > s.lastLetter || u < '@' || u > 'Z') return false;
        expect[LetterMatch] = t == u;
        item.target[LetterMatch] = t - s.firstLetter;
        item.call[LetterMatch] = (u >= s.firstLetter && u <= s.lastLetter) ? u - s.firstLetter : -1;
        return true;
    }
    case NUMBERS: {
        const auto t = number(f[12]), u = number(f[15]);
        if (!t || !u || *t > s.numberMax || *u > s.numberMax) return false;
        expect[TensDigit] = *t / 10 == *u / 10;
        expect[UnitsDigit] = *t % 10 == *u % 10;
        // No number given reads as 0, and scores as 0.
        item.target[TensDigit] = int(*t / 10);
        item.call[TensDigit] = int(*u / 10);
        item.target[UnitsDigit] = int(*t % 10);
        item.call[UnitsDigit] = int(*u % 10);
        return true;
    }
    case SYMBOLS: {
        const int t = nameIndex(symbols, f[12]), u = nameIndex(symbols, f[15]);
        if (!selected(t) || (u != 0 && !selected(u))) return false;
        expect[SymbolMatch] = t == u;
        item.target[SymbolMatch] = symbolPlace(s.symbolMask, t);
        item.call[SymbolMatch] = u != 0 ? symbolPlace(s.symbolMask, u) : -1;
        return true;
    }
    default: { // EVENTS: the difference must follow from the two times
        const auto shown = number(f[13]), clicked = number(f[16]);
        if (!shown || !clicked || *shown < 6 || *shown > 25) return false;
        const QByteArrayView diff = f[22].trimmed(); // "3 +", "2  -"
        const qsizetype blank = diff.indexOf(' ');
        if (blank < 0) return false;
        const auto value = number(diff.first(blank));
        const long d = *clicked - *shown;
        if (!value || *value != std::labs(d) || diff.sliced(blank).trimmed() != (d < 0 ? "-" : "+"))
            return false;
        // Older files name the colour that the seconds' low bits stand for;
        // seconds carry no colour, and newer files leave it out.
        if (usrColour != 0 && usrColour != (*clicked & 15)) return false;
        absDiff = *value;
        return true;
    }
    }
}

} // namespace

bool RecordReader::readItem(QByteArrayView line) {
    Fields f;
    if (!splitFields(line, f)) return false;
    if (f[0].isEmpty() || f[1].isEmpty() || f[2].isEmpty() || f[3].isEmpty()) return false;
    if (!user_.isEmpty() && (f[0].size() != user_.size() ||
                             qstrnicmp(f[0].data(), user_.constData(), user_.size()) != 0))
        return false;
    const auto item = number(f[10]);
    if (!item || *item < 1 || *item > kMaxItems) return false;
    // A set is the run of lines with one user, start and test, items counting up.
    const QByteArrayView key(line.data(), f[4].data() + f[4].size() - line.data());
    const QByteArrayView settings(f[5].data(), f[9].data() + f[9].size() - f[5].data());
    const bool startsSet = *item == 1 || key != setKey_;
    if (!startsSet && (*item <= lastItem_ || settings != setFields_)) return false;
    Shape s = shape_;
    if (startsSet && !readShape(f, s)) return false;

    // The marks must say what the choices on the line say.
    std::array<int, kCategories> m{mark(f[17]), mark(f[18]), mark(f[19]), mark(f[20]), mark(f[21])};
    std::array<int, kCategories> expect{};
    ScoredItem scored;
    long absDiff = 0;
    if (!marksCalledFor(f, s, colours_, symbols_, expect, scored, absDiff) || m != expect)
        return false;

    if (startsSet) {
        shape_ = s;
        setKey_ = key.toByteArray();
        setFields_ = settings.toByteArray();
        builder_.endSet();
        skippingRepeat_ = seenKeys_.contains(setKey_);
        if (skippingRepeat_) {
            ++builder_.history().repeatedSets;
        } else {
            seenKeys_.insert(setKey_);
            builder_.beginSet(QString::fromUtf8(f[1]) + QLatin1Char(' ') + QString::fromUtf8(f[2]) +
                              QLatin1Char(' ') + QString::fromUtf8(f[3]));
            // Lines of any spelling of the chosen name are one participant.
            const auto plan = plans_.find(lineNo_);
            figures_.beginSet(user_.isEmpty() ? QString::fromUtf8(f[0]) : QString::fromUtf8(user_),
                              QString::fromUtf8(f[5]),
                              plan == plans_.end() ? QString() : plan->second.plan,
                              plan != plans_.end() && plan->second.precognition);
        }
    }
    // Neighbours only where no line between them was left out.
    const bool follows = !startsSet && *item == lastItem_ + 1;
    lastItem_ = int(*item);
    if (skippingRepeat_) return true;
    if (s.testType == EVENTS) {
        builder_.addEventsItem(absDiff);
        return true;
    }
    scored.testType = s.testType;
    scored.range = s.range;
    for (int c = 0; c < kCategories; ++c)
        scored.hit[c] = m[c] == 1;
    builder_.addItem(scored);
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
            const qsizetype end = chunk.indexOf('\n');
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

History parseRecordText(QByteArrayView content, const QString& userName) {
    RecordReader reader(userName);
    LineFeeder feeder(reader);
    feeder.feed(content);
    feeder.finish();
    return reader.finish();
}

History readRecordFile(const QString& path, const QString& userName) {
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
    reader.setPlans(setsOfRecordFile(path));
    LineFeeder feeder(reader);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        if (progress && !progress(done, total)) return std::nullopt;
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got <= 0) break;
        done += got;
        feeder.feed(QByteArrayView(buffer.constData(), got));
    }
    feeder.finish();
    return reader.finish();
}

QString historyFilePath(const QString& folder, const QString& userName) {
    return recordFilePath(folder, userName);
}

QString testTypeName(std::int16_t testType) {
    switch (testType) {
    case LETTERS:
        return QStringLiteral("Letters");
    case NUMBERS:
        return QStringLiteral("Numbers");
    case SYMBOLS:
        return QStringLiteral("Symbols");
    case EVENTS:
        return QStringLiteral("Events");
    default:
        return {};
    }
}

QString badLinesText(const History& h) {
    if (h.badLines == 0) return {};
    QStringList numbers;
    for (long n : h.badLineNumbers)
        numbers << onscreen::count(n);
    QString where = numbers.join(QStringLiteral(", "));
    if (const long more = h.badLines - long(h.badLineNumbers.size()); more > 0)
        where += QStringLiteral(" and %1 more").arg(onscreen::count(more));
    return (h.badLines == 1 ? QStringLiteral("1 line could not be read: line %1.")
                            : QStringLiteral("%1 lines could not be read: lines %2.")
                                  .arg(onscreen::count(h.badLines)))
        .arg(where);
}

QString repeatedSetsText(const History& h) {
    if (h.repeatedSets == 0) return {};
    return (h.repeatedSets == 1 ? QStringLiteral("1 set was written again with the same start")
                                : QStringLiteral("%1 sets were written again with the same start")
                                      .arg(onscreen::count(h.repeatedSets))) +
           QStringLiteral(" (after View Set or Summary); each set is counted once.");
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
    return QStringLiteral(
               "Do not single out your best set: %1 on %2 (%3 %4 hits in %5 items, %6 on "
               "its own) is the best of %7 sets, and among %7 sets one as good turns up "
               "by chance %8 of the time. The verdict is the total, not the best set.")
        .arg(testTypeName(best->testType), best->bestSetLabel)
        .arg(onscreen::count(best->bestSetHits))
        .arg(categoryName(best->category))
        .arg(onscreen::count(best->bestSetItems))
        .arg(oddsText(best->bestSetTail))
        .arg(onscreen::count(best->sets))
        .arg(percentText(among));
}

} // namespace esp
