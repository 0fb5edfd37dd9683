// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Record-file lines made by hand and a relative comparison, for the figures
// and report tests.
#include <QByteArray>
#include <cmath>

namespace esp::test {

inline const QByteArray kHeader =
    "UserName  ,Day       ,Date      ,Time      ,Mode      ,Range                                ,"
    "Colour    ,Cover     ,Mousebars ,Timing    ,Item #    ,ESP Colour,ESP Image ,ESP Time  ,"
    "Usr Colour,Usr Image ,Usr Time  ,10's      , 1's      ,Letter    ,Symbol    ,Colour    ,"
    "Time Diff ";

// Letters A-E with colour off: one line per item from its target and call.
inline QByteArray lettersSet(const QByteArray& user, const QByteArray& time,
                             const QByteArray& targets, const QByteArray& calls) {
    QByteArray out;
    for (int i = 0; i < targets.size(); ++i)
        out += user + ",Tuesday,3/12/96," + time + ",LETTERS,[A-E],No,No,Yes,None, " +
               QByteArray::number(i + 1) + ",Red," + targets[i] + ",,," + calls[i] + ",, , ," +
               (targets[i] == calls[i] ? "+" : " ") + ", , ,\r\n";
    return out;
}

// Relative agreement; an expected 0 stands for a value below what a double
// holds (1e-9691), which may come out as a few denormals.
inline bool near(double actual, double expected, double relative) {
    if (std::isinf(expected)) return actual == expected;
    if (expected == 0) return actual >= 0 && actual < 1e-300;
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

} // namespace esp::test
