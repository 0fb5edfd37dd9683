// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sealed log's lines read from a file, rechained as a forger would, and
// joined back into a file's bytes, for the log and verifier tests.
#include "platform/fileio.h"
#include "results/logformat.h"

#include <QByteArray>
#include <QStringList>

namespace esp::test {

inline QStringList fileLines(const QString& path) {
    const auto content = readFile(path, 1 << 24);
    return content ? splitLogText(*content, nullptr) : QStringList{};
}

// Recomputes every line's chain hash, as a forger who edits the log would.
inline QStringList rechained(const QStringList& lines) {
    QStringList out;
    QByteArray prev = chainStart();
    for (const QString& l : lines) {
        const qsizetype cut = l.lastIndexOf(QLatin1Char(' '));
        out << l.left(cut + 1) + QString::fromLatin1(prev);
        prev = chainHash(out.last());
    }
    return out;
}

inline QByteArray joinedLines(const QStringList& lines) {
    QByteArray out;
    for (const auto& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

} // namespace esp::test
