// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/witnessrepo.h"

#include <QList>

namespace esp {

namespace {
// Names a participant's branch, and writes and reads back the commit message that carries the
// log's length. Writer and reader share this one prefix, so they cannot drift apart.
const QByteArray kLogEnd = "Log-End: ";
}

QString witnessBranch(const QString& participant) {
    return QStringLiteral("refs/heads/") + participant;
}

QByteArray witnessMessage(const QString& logName, qint64 from, qint64 to,
                          const QByteArray& lastSeal) {
    QByteArray m = logName.toUtf8() + " bytes " + QByteArray::number(from) + "-" +
                   QByteArray::number(to) + "\n\n";
    if (!lastSeal.isEmpty()) m += "Seal: " + lastSeal + "\n";
    return m + kLogEnd + QByteArray::number(to) + "\n";
}

std::optional<qint64> witnessLogEnd(const QByteArray& message) {
    const QList<QByteArray> lines = message.split('\n');
    // Searched from the end, so the last trailer counts. If its number is unreadable or negative
    // the answer is nullopt, and earlier lines are not tried.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!it->startsWith(kLogEnd)) continue;
        bool ok = false;
        const qint64 n = it->mid(kLogEnd.size()).trimmed().toLongLong(&ok);
        if (ok && n >= 0) return n;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace esp
