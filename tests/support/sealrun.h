// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A covered set played to its summary on the doubles, and the sealed log's
// lines read back, for the log, plan and mode tests.
#include "core/mainwindow.h"
#include "doubles.h"
#include "loglines.h"
#include "results/sealedlog.h"

#include <QStringList>
#include <QtTest>

namespace esp::test {

inline void coveredSettings(Program& p, int itemsIndex = 0) {
    Settings& s = p.settings;
    s.gCoverOn = s.gColourOn = s.gScoringOption = 1;
    s.gMousebarsOn = 0;
    s.gLetterRange = 0;
    s.gItemsIndex = static_cast<std::int16_t>(itemsIndex);
    s.gTimingIndex = 0;
}

// Starts the program with the covered settings above.
inline void startCovered(TestProgram& t) {
    t.start();
    coveredSettings(t.p());
}

inline QStringList logLines(const Program& p) {
    return fileLines(sealedLogPath(p.folderForResults(), p.settings.gUserName));
}

// Plays a live pass of `answers` (keys per item) with `thinkMs` before each
// answer, checking that the item's commitment is on disk before any key;
// then the review pass to the summary.
inline void playSet(TestProgram& t, std::int16_t type, const QStringList& answers,
                    int thinkMs = 1500) {
    Program& p = t.p();
    SelectTest(p, type);
    for (const QString& keys : answers) {
        const QStringList lines = logLines(p);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().startsWith(
                     QStringLiteral("commit set=%1 item=%2 ").arg(p.seal.setId).arg(p.run.gItemNo)),
                 qPrintable(lines.last()));
        t.scheduler.advance(thinkMs);
        typeKeys(respondingWindow(p), keys);
    }
    for (int guard = 0; guard < 50 && p.itemRunning; ++guard)
        typeKeys(respondingWindow(p), QStringLiteral(" "));
}

// From a set's summary, the next set with `keys` for each of its three items,
// played to its own summary.
inline void playNextSet(TestProgram& t, const QString& keys) {
    chooseMenu(t.p().frmScore.stage, "SmnuNextSet");
    for (int guard = 0; guard < 20 && t.p().itemRunning; ++guard)
        typeKeys(respondingWindow(t.p()), guard < 3 ? keys : QStringLiteral(" "));
}

} // namespace esp::test
