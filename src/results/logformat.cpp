// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/logformat.h"

#include <QCryptographicHash>
#include <QUrl>
#include <cstdlib>

namespace esp {

namespace {

const QByteArray kKeep = QByteArrayLiteral("[]()-;:_.,+/|*");

bool isHex64(QByteArrayView s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

QString encoded(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v, kKeep));
}

QString decoded(QByteArrayView v) {
    if (!v.contains('%')) return QString::fromUtf8(v);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(v.toByteArray()));
}

} // namespace

QByteArray chainStart() {
    return QByteArray(64, '0');
}

QString LogLine::value(const QString& key) const {
    for (const auto& f : fields)
        if (f.first == key) return f.second;
    return {};
}

bool LogLine::has(const QString& key) const {
    for (const auto& f : fields)
        if (f.first == key) return true;
    return false;
}

QString formatLogLine(const QString& kind, const QList<QPair<QString, QString>>& fields,
                      const QByteArray& prevHash) {
    QString line = kind;
    for (const auto& f : fields)
        line += QLatin1Char(' ') + f.first + QLatin1Char('=') + encoded(f.second);
    return line + QLatin1Char(' ') + QString::fromLatin1(prevHash);
}

std::optional<LogLine> parseLogLine(QByteArrayView text) {
    const qsizetype firstBlank = text.indexOf(' ');
    const qsizetype lastBlank = text.lastIndexOf(' ');
    if (firstBlank < 0) return std::nullopt;
    const QByteArrayView kind = text.first(firstBlank);
    const QByteArrayView prev = text.sliced(lastBlank + 1);
    if (kind.isEmpty() || kind.contains('=') || !isHex64(prev)) return std::nullopt;
    LogLine line;
    line.kind = QString::fromUtf8(kind);
    line.prev = prev.toByteArray();
    qsizetype at = firstBlank + 1;
    while (at <= lastBlank) {
        const qsizetype end = text.indexOf(' ', at);
        const QByteArrayView token = text.sliced(at, end - at);
        const qsizetype eq = token.indexOf('=');
        if (eq <= 0) return std::nullopt;
        line.fields.append({QString::fromUtf8(token.first(eq)), decoded(token.sliced(eq + 1))});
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
    return QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex();
}

QByteArray commitment(const QString& setId, int item, const QString& image, int colour,
                      const QByteArray& saltHex) {
    const QString message = setId + QLatin1Char('|') + QString::number(item) + QLatin1Char('|') +
                            image + QLatin1Char('|') + QString::number(colour) + QLatin1Char('|') +
                            QString::fromLatin1(saltHex);
    return chainHash(message);
}

QString isoWithOffset(const QDateTime& t) {
    const int offset = t.offsetFromUtc();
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
    const bool cut = start < content.size();
    if (cut) lines << QString::fromUtf8(content.mid(start));
    if (cutOff) *cutOff = cut;
    return lines;
}

} // namespace esp
