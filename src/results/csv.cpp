// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/csv.h"

namespace esp {

QString csvField(const QString& v) {
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (QChar ch : v)
        quote = quote || special.contains(ch);
    if (!quote) return v;
    QString inner = v;
    // Inner quotes are doubled before the outer pair goes on, so a"b becomes "a""b" and the
    // enclosing quotes stay single.
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace esp
