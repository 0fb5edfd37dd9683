// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/logformat.h"

#include "platform/sha256.h"

#include <QUrl>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace esp {

namespace {

// Writes and reads log lines made of a kind, key=value fields and a closing 64-digit hash, parted
// by blanks. formatLogLine percent-encodes the values, so a blank inside one cannot split the
// line; parseLogLine cuts a copy of the line into views, and the LogLine getters decode a value
// only when it is asked for. The hash and commitment functions all end in chainHashOfUtf8, so text
// must be turned into the same UTF-8 bytes to give the same hash.
const QByteArray kKeep = QByteArrayLiteral("[]()-;:_.,+/|*");

// Without a branch a digit: hex digits come in no order a branch could learn.
bool isHex64(QByteArrayView s) {
    if (s.size() != 64) return false;
    bool hex = true;
    // The cast to uchar wraps what lies below the range: '/' gives 255 and 'A' gives 224, so
    // capitals are refused too.
    for (char c : s)
        hex &= (uchar(c - '0') <= 9) | (uchar(c - 'a') <= 5);
    return hex;
}

QString encoded(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v, kKeep));
}

} // namespace

QByteArray chainStart() {
    return QByteArray(64, '0');
}

QString decodedLogValue(QByteArrayView v) {
    if (!v.contains('%')) return QString::fromUtf8(v);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(v.toByteArray()));
}

namespace {
// Whether an ASCII key of the line is `key`.
bool sameKey(QByteArrayView ascii, QAnyStringView key) {
    // Equal sizes also keep the comparisons below from reading past either key.
    if (ascii.size() != key.size()) return false;
    return key.visit([&](auto k) {
        using View = decltype(k);
        if constexpr (std::is_same_v<View, QStringView>) {
            for (qsizetype i = 0; i < ascii.size(); ++i)
                if (k[i] != QChar(uchar(ascii[i]))) return false;
            return true;
        } else {
            return std::memcmp(ascii.data(), k.data(), std::size_t(ascii.size())) == 0;
        }
    });
}
} // namespace

const LogLine::Field* LogLine::find(QAnyStringView key) const {
    // The parser lets a key occur twice; the first one wins here.
    for (const Field& f : fields_)
        if (sameKey(f.key, key)) return &f;
    return nullptr;
}

QString LogLine::value(QAnyStringView key) const {
    const Field* f = find(key);
    return f ? decodedLogValue(f->value) : QString();
}

bool LogLine::has(QAnyStringView key) const {
    return find(key) != nullptr;
}

QByteArrayView LogLine::raw(QAnyStringView key) const {
    const Field* f = find(key);
    return f ? f->value : QByteArrayView();
}

// A missing key compares like an empty value, so it equals an empty `want`; has() tells the two
// apart.
bool LogLine::valueIs(QAnyStringView key, QByteArrayView want) const {
    const Field* f = find(key);
    const QByteArrayView v = f ? f->value : QByteArrayView();
    if (!v.contains('%')) return v == want;
    return QByteArray::fromPercentEncoding(v.toByteArray()) == want;
}

// Only values are encoded: a field a with the value "x y" becomes a=x%20y. The kind and the keys
// go in as they are and must hold no blank and no '=', or parseLogLine will split the line
// elsewhere or refuse it.
QString formatLogLine(const QString& kind, const QList<QPair<QString, QString>>& fields,
                      const QByteArray& prevHash) {
    QString line = kind;
    for (const auto& f : fields)
        line += QLatin1Char(' ') + f.first + QLatin1Char('=') + encoded(f.second);
    return line + QLatin1Char(' ') + QString::fromLatin1(prevHash);
}

namespace {
// Whether the bytes read the same decoded: ASCII without a '%'.
bool plainAscii(QByteArrayView v) {
    for (char c : v)
        if (c == '%' || uchar(c) >= 0x80) return false;
    return true;
}
} // namespace

int LogLine::intValue(QAnyStringView key, bool* ok) const {
    const QByteArrayView v = raw(key);
    // Up to nine digits read alike whichever way; anything else as before.
    if (!v.isEmpty() && v.size() <= 9) {
        // Nine digits reach 999999999 at most, which an int holds; ten could overflow. Signs,
        // encoded digits and a missing key are left to toInt, which gives 0 and a false ok for the
        // last.
        int n = 0;
        bool digits = true;
        for (char c : v) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) {
            if (ok) *ok = true;
            return n;
        }
    }
    return decodedLogValue(v).toInt(ok);
}

QByteArray LogLine::utf8Value(QAnyStringView key) const {
    const QByteArrayView v = raw(key);
    if (plainAscii(v)) return v.toByteArray();
    return decodedLogValue(v).toUtf8();
}

std::optional<LogLine> parseLogLine(QByteArrayView bytes) {
    // The chain hash last, after the last blank: 64 hex digits hold none.
    const qsizetype size = bytes.size();
    // 66 is the least a line can have: one byte of kind, a blank and the hash. In "K a=1 " with
    // its hash, 70 bytes, the last blank is at 5.
    if (size < 66 || bytes[size - 65] != ' ' || !isHex64(bytes.sliced(size - 64)))
        return std::nullopt;
    const qsizetype lastBlank = size - 65;
    const char* begin = bytes.data();
    // memchr finds a blank as long as `from` is not past lastBlank, which the loop condition below
    // ensures.
    const auto blankFrom = [&](qsizetype from) {
        return static_cast<const char*>(std::memchr(begin + from, ' ', std::size_t(size - from))) -
               begin;
    };
    const qsizetype firstBlank = blankFrom(0);
    if (firstBlank == 0 || std::memchr(begin, '=', std::size_t(firstBlank))) return std::nullopt;
    LogLine line;
    // The fields and prev point into this copy, not into the caller's bytes, so they last as long
    // as the line does.
    line.text_ = bytes.toByteArray();
    const char* text = line.text_.constData();
    line.kind = QLatin1StringView(text, firstBlank);
    line.prev = QByteArrayView(text + lastBlank + 1, 64);
    qsizetype at = firstBlank + 1;
    while (at <= lastBlank) {
        const qsizetype end = blankFrom(at);
        const char* eq =
            static_cast<const char*>(std::memchr(text + at, '=', std::size_t(end - at)));
        // Two blanks in a row leave an empty piece without '=', which refuses the whole line. A
        // value may be empty or hold a further '=', as the first one splits.
        if (!eq || eq == text + at) return std::nullopt;
        line.fields_.append({QByteArrayView(text + at, eq - (text + at)),
                             QByteArrayView(eq + 1, text + end - (eq + 1))});
        at = end + 1;
    }
    return line;
}

std::optional<LogLine> parseLogLine(const QString& text) {
    return parseLogLine(QByteArrayView(text.toUtf8()));
}

QByteArray chainHash(const QString& lineText) {
    return chainHashOfUtf8(lineText.toUtf8());
}

QByteArray chainHashOfUtf8(QByteArrayView utf8) {
    return sha256Hex(utf8);
}

QByteArray commitment(const QString& setId, int item, const QString& image, int colour,
                      const QByteArray& saltHex) {
    return commitmentOfUtf8(setId.toUtf8(), item, image.toUtf8(), colour,
                            QString::fromLatin1(saltHex).toUtf8());
}

QByteArray commitmentOfUtf8(QByteArrayView setId, int item, QByteArrayView image, int colour,
                            QByteArrayView saltHex) {
    QByteArray message;
    message.reserve(setId.size() + image.size() + saltHex.size() + 24);
    // The bars keep item 1 with image "2x" apart from item 12 with image "x". The salt goes in as
    // hex text, not as the bytes it spells.
    message.append(setId)
        .append('|')
        .append(QByteArray::number(item))
        .append('|')
        .append(image)
        .append('|')
        .append(QByteArray::number(colour))
        .append('|')
        .append(saltHex);
    return chainHashOfUtf8(message);
}

QString isoWithOffset(const QDateTime& t) {
    const int offset = t.offsetFromUtc();
    // The sign is taken from the offset and the digits from its absolute value: -12600 seconds are
    // 210 minutes, written -03:30.
    const int minutes = std::abs(offset) / 60;
    return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QStringList splitLogText(const QByteArray& content, bool* cutOff) {
    QStringList lines;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype nl = content.indexOf('\n', start);
        if (nl < 0) break;
        qsizetype end = nl;
        if (end > start && content[end - 1] == '\r') --end;
        lines << QString::fromUtf8(content.mid(start, end - start));
        start = nl + 1;
    }
    // Bytes after the last line end are a line cut off: "a\nb" gives a and b with cut true, while
    // "a\n" gives a alone. A '\r' ending such a piece is kept.
    const bool cut = start < content.size();
    if (cut) lines << QString::fromUtf8(content.mid(start));
    if (cutOff) *cutOff = cut;
    return lines;
}

} // namespace esp
