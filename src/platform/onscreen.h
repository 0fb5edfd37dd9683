// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one formatter of numbers shown on screen: the user's locale gives the
// decimal mark and the grouping. The files the program writes never go
// through here; they keep their fixed formats.
#include <QLocale>
#include <QString>

namespace esp::onscreen {

// 1234.5 with 1 decimal: "1,234.5" (en_US), "1.234,5" (de_DE), "1234.5" (C).
QString decimal(double value, int decimals, const QLocale& locale = QLocale());
// Whole numbers with the locale's grouping: "12,345".
QString count(qlonglong n, const QLocale& locale = QLocale());
// A percentage: "27.1 %".
QString percent(double percentValue, int decimals, const QLocale& locale = QLocale());
// A probability to the given significant digits: "0.01733", "3.2e-07".
QString probability(double p, int significant = 4, const QLocale& locale = QLocale());
// A number the program formats in its fixed file form ("1.7 ", "-0.5"),
// shown with the locale's decimal mark, its blanks kept for the layout.
QString fromFixed(const QString& fixed, const QLocale& locale = QLocale());
// Reads back what decimal(), count() or fromFixed() showed (blanks ignored).
double toNumber(const QString& shown, bool* ok, const QLocale& locale = QLocale());

} // namespace esp::onscreen
