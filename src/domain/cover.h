// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a set was played under the cover. Only the cover keeps a target
// out of sight while its guess is made, so only covered sets are evidence;
// a set played with the cover off is practice, counted apart.
#include <QString>

namespace esp {

enum class Cover { Covered, Uncovered };

// The cover setting (gCoverOn) of a set: 1 covered, anything else not.
constexpr Cover coverOfSetting(int coverOn) {
    return coverOn == 1 ? Cover::Covered : Cover::Uncovered;
}
// The log's cover field of a set line: "0" uncovered; "1", or no field at
// all (a line of an older program), covered.
Cover coverFromLogField(const QString& field);
// "covered", "uncovered": the word of esp --report's cover column.
QString coverWord(Cover cover);

} // namespace esp
