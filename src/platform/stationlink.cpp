// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stationlink.h"

#include <QRandomGenerator>

namespace esp {

QString freshPairingCode() {
    // QRandomGenerator::system() reads the kernel's random source
    // (getrandom), and bounded() draws without modulo bias.
    const quint32 n = QRandomGenerator::system()->bounded(1000000u);
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString plainPairingCode(const QString& typed) {
    QString plain;
    for (const QChar c : typed)
        if (!c.isSpace() && c != QLatin1Char('-')) plain += c;
    return plain;
}

} // namespace esp
