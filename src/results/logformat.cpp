// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/logformat.h"

#include <QCryptographicHash>
#include <QUrl>
#include <cstdlib>

namespace esp {

namespace {

const QByteArray kKeep = QByteArrayLiteral("[]()-;:_.,+/|*");

bool isHex64(QStringView s) {
    if (s.size() != 64) return false;
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

QString encoded(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v, kKeep));
}

QString decoded(QStringView v) {
    return QUrl::fromPercentEncoding(v.toLatin1());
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

std::optional<LogLine> parseLogLine(const QString& text) {
    const QStringList tokens = text.split(QLatin1Char(' '));
    if (tokens.size() < 2) return std::nullopt;
    LogLine line;
    line.kind = tokens.first();
    if (line.kind.isEmpty() || line.kind.contains(QLatin1Char('='))) return std::nullopt;
    if (!isHex64(tokens.last())) return std::nullopt;
    line.prev = tokens.last().toLatin1();
    for (qsizetype i = 1; i + 1 < tokens.size(); ++i) {
        const qsizetype eq = tokens[i].indexOf(QLatin1Char('='));
        if (eq <= 0) return std::nullopt;
        line.fields.append({tokens[i].left(eq), decoded(QStringView(tokens[i]).mid(eq + 1))});
    }
    return line;
}

QByteArray chainHash(const QString& lineText) {
    return QCryptographicHash::hash(lineText.toUtf8(), QCryptographicHash::Sha256).toHex();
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
