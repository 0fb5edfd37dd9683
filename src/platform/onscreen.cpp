// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/onscreen.h"

namespace esp::onscreen {

QString decimal(double value, int decimals, const QLocale& locale) {
    return locale.toString(value, 'f', decimals);
}

QString count(qlonglong n, const QLocale& locale) {
    return locale.toString(n);
}

// Takes a value already in percent, 27.1 and not 0.271; nothing is multiplied here.
QString percent(double percentValue, int decimals, const QLocale& locale) {
    return decimal(percentValue, decimals, locale) + QStringLiteral(" %");
}

QString probability(double p, int significant, const QLocale& locale) {
    QLocale plain = locale;
    // Adds to the options the locale already has, so its other settings stay in force.
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(p, 'g', significant);
}

QString fromFixed(const QString& fixed, const QLocale& locale) {
    QString out = fixed;
    const QString mark = locale.decimalPoint();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (out[i] == QLatin1Char('.')) {
            out.replace(i, 1, mark);
            // Steps over the mark just put in: a mark of one character adds nothing, a longer one
            // is skipped whole, so a point inside it is not replaced again.
            i += mark.size() - 1;
        }
    return out;
}

double toNumber(const QString& shown, bool* ok, const QLocale& locale) {
    return locale.toDouble(shown.trimmed(), ok);
}

} // namespace esp::onscreen
