// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two programs in their own folders, paired as a station pair over a
// LinkPair that runs on the participant's scheduler (the one a test
// advances), for the station and cross-verification tests.
#include "core/program.h"
#include "core/station.h"
#include "linkpair.h"
#include "sealrun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace esp::test {

struct StationPair {
    QTemporaryDir eDir, pDir;
    TestProgram e{eDir.path()}, p{pDir.path()};
    LinkPair link{p.scheduler};
    StationPair() {
        e.start();
        p.start();
        coveredSettings(p.p(), 1); // sets of 5
        e.p().settings.gUserName = QStringLiteral("LAB");
        start(e, StationRole::Experimenter);
        start(p, StationRole::Participant);
        settle();
    }
    ~StationPair() {
        // The ends go before the link and the schedulers they run on.
        p.p().station.reset();
        e.p().station.reset();
    }
    void start(TestProgram& t, StationRole role) {
        QString why;
        QVERIFY2(StartStation(t.p(), {role, {}, QStringLiteral("4711")}, link.factory(), &why),
                 qPrintable(why));
    }
    // Lets the messages on their way arrive (a few hops each way).
    void settle() { p.scheduler.advance(10); }
    QString eLogPath() const {
        return sealedLogPath(e.program->folderForResults(), e.program->settings.gUserName);
    }
    QString pLogPath() const {
        return sealedLogPath(p.program->folderForResults(), p.program->settings.gUserName);
    }
    QStringList eLog() const { return logLines(*e.program); }
    QStringList pLog() const { return logLines(*p.program); }
};

} // namespace esp::test
