// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sealed log's line format, shared by the writer and the verifier.
//
// One event a line: a kind, then key=value fields, then the SHA-256 (hex) of
// the previous line's UTF-8 text, so that every line seals all before it. The
// first line of a file names the format and chains from kChainStart. Values
// are percent-encoded where they would break a field (blank, '=', '%').
#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QLatin1StringView>
#include <QList>
#include <QPair>
#include <QString>
#include <QVarLengthArray>
#include <optional>

namespace esp {

inline constexpr const char* kLogFormat = "esp-sealed-log";
inline constexpr int kLogVersion = 1;
// The hex digits of a seal shown to be noted down (the Set Summary, History).
inline constexpr int kShownSealDigits = 16;
// What the first line chains from: 64 zeros.
QByteArray chainStart();

// A parsed line. Its kind, fields and chain hash are views into its own
// copy of the line's bytes, which is never changed (copies share it), so
// they stay valid for as long as the line; a value is decoded only when
// asked for.
class LogLine {
public:
    QLatin1StringView kind; // ASCII in every line the program writes
    QByteArrayView prev;    // 64 hex digits

    QString kindText() const { return QString::fromUtf8(kind.data(), kind.size()); }
    QString value(QAnyStringView key) const; // decoded; empty when absent
    bool has(QAnyStringView key) const;
    // The value as the line holds it (percent-encoded); null when absent.
    QByteArrayView raw(QAnyStringView key) const;
    // Whether the decoded value is `want`, without decoding when it needs none.
    bool valueIs(QAnyStringView key, QByteArrayView want) const;
    // The value as a number, as QString::toInt reads it.
    int intValue(QAnyStringView key, bool* ok = nullptr) const;
    // The value's UTF-8, without decoding when it needs none.
    QByteArray utf8Value(QAnyStringView key) const;

private:
    friend std::optional<LogLine> parseLogLine(QByteArrayView utf8);
    struct Field {
        QByteArrayView key, value;
    };
    const Field* find(QAnyStringView key) const;
    QByteArray text_;
    QVarLengthArray<Field, 12> fields_;
};

// The text of a line (without its line end).
QString formatLogLine(const QString& kind, const QList<QPair<QString, QString>>& fields,
                      const QByteArray& prevHash);
// nullopt when the text is not a well-formed line. The bytes are the line
// as the file holds it (UTF-8, without its line end).
std::optional<LogLine> parseLogLine(QByteArrayView utf8);
std::optional<LogLine> parseLogLine(const QString& text);
// A value as the line holds it, decoded.
QString decodedLogValue(QByteArrayView raw);
// The chain hash of a line: SHA-256 (hex) of its UTF-8 text.
QByteArray chainHash(const QString& lineText);
QByteArray chainHashOfUtf8(QByteArrayView utf8);

// The commitment to one target: SHA-256 (hex) of
// "set|item|image|colour|salt" with the salt as 32 hex digits.
QByteArray commitment(const QString& setId, int item, const QString& image, int colour,
                      const QByteArray& saltHex);
// The same of the id's and the image's UTF-8.
QByteArray commitmentOfUtf8(QByteArrayView setId, int item, QByteArrayView image, int colour,
                            QByteArrayView saltHex);

// ISO 8601 with the offset from UTC always written: "2026-12-24T23:40:05+01:00".
QString isoWithOffset(const QDateTime& t);

// Splits a whole file into its lines (CR LF or LF ends). `cutOff` tells
// whether the last line had no line end. For text already in memory; a file
// is read line by line (results/logreader.h).
QStringList splitLogText(const QByteArray& content, bool* cutOff);

} // namespace esp
