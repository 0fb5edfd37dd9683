// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/stationmessage.h"

#include "domain/kind.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <array>

namespace esp {

namespace {

// Turns one station message into compact JSON and back again. Both directions name the kind
// through one word table and branch on it, so a kind reads back only if it has a row in the table
// and a case in each switch. Encoding writes the fields as it gets them. Decoding checks the
// format number, the kind and the set id first, then pulls the kind's own fields through a reader
// that remembers the first fault. The message is handed out only if no fault was noted by the end,
// and nothing is kept from one message to the next.
struct KindRow {
    StationMessageKind kind;
    const char* word;
};

// These words travel between the stations, so changing one stops the two sides understanding each
// other unless both change.
constexpr std::array<KindRow, 6> kKindRows{{
    {StationMessageKind::SetStart, "set"},
    {StationMessageKind::Commit, "commit"},
    {StationMessageKind::Guess, "guess"},
    {StationMessageKind::Reveal, "reveal"},
    {StationMessageKind::SetEnd, "end"},
    {StationMessageKind::Interrupted, "interrupted"},
}};

// A kind without a row gives an empty string, which the receiving side refuses as an unknown kind.
QString wordOf(StationMessageKind k) {
    for (const KindRow& r : kKindRows)
        if (r.kind == k) return QString::fromLatin1(r.word);
    return {};
}

// The match is exact and case-sensitive: "Commit" finds no row.
std::optional<StationMessageKind> kindOfWord(const QString& w) {
    for (const KindRow& r : kKindRows)
        if (w == QLatin1String(r.word)) return r.kind;
    return std::nullopt;
}

// Only lower-case digits pass, so each value has a single spelling and can be compared as text.
bool isHex(const QByteArray& text, int digits) {
    if (text.size() != digits) return false;
    for (const char ch : text)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
    return true;
}

// A set id as the sealed log makes one: a UTC stamp and hex digits.
bool isSetId(const QString& id) {
    // For example "20250102T030405Z-0a1f" fits, and so does the stamp alone, but upper-case hex
    // digits after the dash do not. Being static, the pattern is built once, on the first call.
    static const QRegularExpression form(QStringLiteral("^[0-9]{8}T[0-9]{6}Z(-[0-9a-f]{1,32})?$"));
    return form.match(id).hasMatch();
}

// Reads the messages' fields, the first fault kept.
class Fields {
public:
    // Only a reference is held, so the JSON object must outlive this reader.
    explicit Fields(const QJsonObject& o) : o_(o) {}
    // Gives 0 on a fault, even where 0 lies below `low`, so the result means nothing until why()
    // is found empty. Both bounds are inclusive.
    long long number(const char* key, long long low, long long high) {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isDouble()) return fail(key, "missing or not a number");
        const double d = v.toDouble();
        // JSON has a single number type, so whole numbers are told apart by a round trip: 2.5
        // becomes 2, differs and is refused, while 3.0 comes back as 3.
        if (d != static_cast<double>(static_cast<long long>(d)) || d < low || d > high)
            return fail(key, "out of its range");
        return static_cast<long long>(d);
    }
    double real(const char* key) {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isDouble()) return fail(key, "missing or not a number");
        return v.toDouble();
    }
    // A missing field or one that is not a string turns into empty text here and fails on its
    // length, so it gets the same reason as a wrong digit.
    QByteArray hex(const char* key, int digits) {
        const QByteArray t = o_.value(QLatin1String(key)).toString().toLatin1();
        if (!isHex(t, digits)) {
            fail(key, "not its hex digits");
            return {};
        }
        return t;
    }
    // An empty string that is present counts as no fault; only a missing field or another type
    // does.
    QString text(const char* key) {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isString()) fail(key, "missing");
        return v.toString();
    }
    const QString& why() const { return why_; }

private:
    // Later faults leave the first reason standing, which lets callers read all their fields in a
    // row and ask once at the end. The 0 serves as the return value of the number readers.
    long long fail(const char* key, const char* what) {
        if (why_.isEmpty())
            why_ = QStringLiteral("field '%1' %2").arg(QLatin1String(key), QLatin1String(what));
        return 0;
    }
    const QJsonObject& o_;
    QString why_;
};

void putDraw(QJsonObject& o, const ItemRecord& d) {
    o[QLatin1String("target")] = d.Target;
    o[QLatin1String("colour")] = d.TargetColour;
    o[QLatin1String("width")] = d.LineWidth;
    // The order x1, y1, x2, y2 is the only thing that tells the four numbers apart; readDraw takes
    // them by the same positions.
    o[QLatin1String("line")] = QJsonArray{d.LineX1, d.LineY1, d.LineX2, d.LineY2};
    o[QLatin1String("points")] = d.PolyPoints;
    o[QLatin1String("start")] = d.PolyStart;
    QJsonArray radii;
    for (const std::int16_t r : d.PolyRadius)
        radii.append(r);
    o[QLatin1String("radii")] = radii;
}

// Faults go two ways: a bad single field is noted in `f`, a wrong array length in `why`. The
// caller has to look at both before using `d`.
void readDraw(const QJsonObject& o, Fields& f, ItemRecord& d, QString* why) {
    d.Target = static_cast<std::int32_t>(f.number("target", 0, kRawTargetRange));
    d.TargetColour = static_cast<std::int16_t>(f.number("colour", 0, 8));
    d.LineWidth = static_cast<std::int16_t>(f.number("width", 0, 32));
    d.PolyPoints = static_cast<std::int16_t>(f.number("points", 0, 20));
    d.PolyStart = f.real("start");
    const QJsonArray line = o.value(QLatin1String("line")).toArray();
    const QJsonArray radii = o.value(QLatin1String("radii")).toArray();
    // Checked before any element is read: four line coordinates, and exactly as many radii as the
    // record has room for. Otherwise the draw stays half filled and the caller drops the message.
    if (line.size() != 4 || radii.size() != static_cast<qsizetype>(d.PolyRadius.size())) {
        *why = QStringLiteral("the item's drawing is not whole");
        return;
    }
    d.LineX1 = static_cast<float>(line[0].toDouble());
    d.LineY1 = static_cast<float>(line[1].toDouble());
    d.LineX2 = static_cast<float>(line[2].toDouble());
    d.LineY2 = static_cast<float>(line[3].toDouble());
    for (std::size_t i = 0; i < d.PolyRadius.size(); ++i)
        d.PolyRadius[i] = static_cast<std::int16_t>(radii[qsizetype(i)].toInt());
    // The flag is not sent. It is set here because a reveal carries its target already mapped.
    d.mapped = true;
}

} // namespace

// Nothing is checked here: a value outside the decoder's ranges is still encoded, and is refused
// only by the station that receives it.
QByteArray encodeStationMessage(const StationMessage& m) {
    QJsonObject o;
    o[QLatin1String("esp-station")] = kStationFormat;
    o[QLatin1String("kind")] = wordOf(m.kind);
    o[QLatin1String("set")] = m.setId;
    switch (m.kind) {
    case StationMessageKind::SetStart:
        o[QLatin1String("test")] = m.set.testType;
        o[QLatin1String("letters")] = m.set.letterRange;
        o[QLatin1String("numbers")] = m.set.numberRange;
        o[QLatin1String("symbols")] = m.set.symbolMask;
        o[QLatin1String("colour")] = m.set.colourOn;
        o[QLatin1String("items")] = m.set.items;
        o[QLatin1String("limit_s")] = m.set.limitSecs;
        o[QLatin1String("mode")] = guessModeWord(m.set.mode);
        break;
    case StationMessageKind::Commit:
        o[QLatin1String("item")] = m.item;
        o[QLatin1String("sha256")] = QString::fromLatin1(m.sha256);
        break;
    case StationMessageKind::Guess:
        o[QLatin1String("item")] = m.item;
        o[QLatin1String("response")] = m.response;
        o[QLatin1String("image")] = m.image == GuessImage::Given ? 1 : 0;
        o[QLatin1String("end")] = m.end == GuessEnd::TimeLimit ? 1 : 0;
        break;
    case StationMessageKind::Reveal:
        o[QLatin1String("item")] = m.item;
        o[QLatin1String("salt")] = QString::fromLatin1(m.salt);
        putDraw(o, m.draw);
        break;
    case StationMessageKind::SetEnd:
        o[QLatin1String("seal")] = QString::fromLatin1(m.seal);
        break;
    case StationMessageKind::Interrupted:
        o[QLatin1String("why")] = m.why;
        break;
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// `why` must point to a string, as it is written without a test on failure; on success it is left
// alone.
std::optional<StationMessage> decodeStationMessage(const QByteArray& payload, QString* why) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        *why = QStringLiteral("not a message of the stations' format");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    // A missing or non-numeric format field reads as -1 and so counts as another version. This
    // comes before the other fields, whose meaning depends on the format.
    if (o.value(QLatin1String("esp-station")).toInt(-1) != kStationFormat) {
        *why = QStringLiteral("a message of another version");
        return std::nullopt;
    }
    const auto kind = kindOfWord(o.value(QLatin1String("kind")).toString());
    if (!kind) {
        *why = QStringLiteral("a message of unknown kind");
        return std::nullopt;
    }
    StationMessage m;
    m.kind = *kind;
    Fields f(o);
    QString drawWhy;
    m.setId = f.text("set");
    // A missing id is not reported here: its fault is already in `f`, stays the first one and is
    // returned by the check after the switch.
    if (f.why().isEmpty() && !isSetId(m.setId)) {
        *why = QStringLiteral("field 'set' is not a set id");
        return std::nullopt;
    }
    switch (m.kind) {
    case StationMessageKind::SetStart: {
        m.set.testType = static_cast<std::int16_t>(f.number("test", 0, 99));
        m.set.letterRange = static_cast<std::int16_t>(f.number("letters", 0, 99));
        m.set.numberRange = static_cast<std::int16_t>(f.number("numbers", 0, 99));
        m.set.symbolMask = static_cast<std::int32_t>(f.number("symbols", 0, 0xFFFF));
        m.set.colourOn = static_cast<std::int16_t>(f.number("colour", 0, 1));
        m.set.items = static_cast<std::int16_t>(f.number("items", 1, kMaxItems));
        m.set.limitSecs = static_cast<std::int16_t>(f.number("limit_s", 0, 3600));
        const auto mode = guessModeFromWord(f.text("mode"));
        // Despite its name, `drawWhy` also takes the faults of a set's mode and test, which
        // `Fields` cannot judge.
        if (f.why().isEmpty() && !mode) drawWhy = QStringLiteral("field 'mode' is no guess mode");
        if (mode) m.set.mode = *mode;
        // The kind is looked up only when the fields so far are sound, since a faulty test number
        // would have been read as 0 and judged as that test.
        if (f.why().isEmpty() && drawWhy.isEmpty() && !testKind(m.set.testType).guessed())
            drawWhy = QStringLiteral("field 'test' is no guessed test");
        break;
    }
    case StationMessageKind::Commit:
        // The bound is the largest set possible, not the size of the set being played, which this
        // function does not know; comparing the two is left to the caller.
        m.item = static_cast<int>(f.number("item", 1, kMaxItems));
        m.sha256 = f.hex("sha256", 64);
        break;
    case StationMessageKind::Guess:
        m.item = static_cast<int>(f.number("item", 1, kMaxItems));
        m.response = static_cast<std::int32_t>(f.number("response", 0, 1 << 30));
        // The range check makes a 2 a fault instead of letting it pass as "not given".
        m.image = f.number("image", 0, 1) == 1 ? GuessImage::Given : GuessImage::NotGiven;
        m.end = f.number("end", 0, 1) == 1 ? GuessEnd::TimeLimit : GuessEnd::Answer;
        break;
    case StationMessageKind::Reveal:
        m.item = static_cast<int>(f.number("item", 1, kMaxItems));
        // 32 digits spell the 128-bit salt, as 64 spell a SHA-256 value.
        m.salt = f.hex("salt", 32);
        readDraw(o, f, m.draw, &drawWhy);
        break;
    case StationMessageKind::SetEnd:
        m.seal = f.hex("seal", 64);
        break;
    case StationMessageKind::Interrupted:
        // A longer reason is cut to 200 characters, not refused.
        m.why = f.text("why").left(200);
        break;
    }
    // The one gate for the faults gathered above. A field's fault is named ahead of one in
    // `drawWhy`, and the partly filled message is discarded.
    if (!f.why().isEmpty() || !drawWhy.isEmpty()) {
        *why = f.why().isEmpty() ? drawWhy : f.why();
        return std::nullopt;
    }
    return m;
}

} // namespace esp
