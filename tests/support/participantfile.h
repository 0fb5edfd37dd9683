// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A participant's record file written by hand, for the pooling tests.
#include "results/recordfile.h"
#include "results/scoring.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace esp::test {

// A record file of Letters [A-E] sets, `items` items in all, `hits` of them
// letter hits, none a colour hit, in `sets` sets of equal size.
inline QString writeParticipant(const QTemporaryDir& dir, const QString& name, int items, int hits,
                                int sets = 1) {
    QStringList lines{recordHeaderLine()};
    const int perSet = items / sets;
    for (int i = 1; i <= items; ++i) {
        const bool hit = i <= hits;
        const int set = (i - 1) / perSet;
        lines << QStringLiteral("%1,Tuesday,3/12/96,2:05:%5 PM,LETTERS,[A-E],Yes,Yes,Yes,None,%2,"
                                "Red,D,,Blue,%3,, , ,%4, , ,")
                     .arg(name, strForm(i - set * perSet), hit ? "D" : "A", hit ? "+" : " ")
                     .arg(33 + set);
    }
    const QString path = dir.filePath(name + ".dat");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write((lines.join("\r\n") + "\r\n").toUtf8());
    return path;
}

} // namespace esp::test
