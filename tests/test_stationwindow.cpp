// SPDX-License-Identifier: GPL-3.0-or-later
// The station window as the people at a pair read it: the words to compare
// once paired, where the participant's set stands on the experimenter's
// station, the participant's window giving way to its set, and a link lost
// told with its reason. ESP_SHOTS=DIR keeps a picture of each state.
#include "core/mainwindow.h"
#include "core/program.h"
#include "core/station.h"
#include "core/stationflow.h"
#include "linkpair.h"
#include "sealrun.h"
#include "testmain.h"
#include "ui/stationwindow.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace esp;
using namespace esp::test;

namespace {

QString shownText(const StationWindow& w) {
    return w.findChild<QLabel*>(QStringLiteral("stationText"))->text();
}

void keepShot(StationWindow& w, const char* name) {
    const QString dir = qEnvironmentVariable("ESP_SHOTS");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name));
}

} // namespace

class StationWindowTest : public QObject {
    Q_OBJECT
private slots:
    void eachStationSaysWhereThePairAndTheSetStand() {
        QTemporaryDir eDir, pDir;
        TestProgram e{eDir.path()}, p{pDir.path()};
        LinkPair link{p.scheduler};
        e.start();
        p.start();
        coveredSettings(p.p(), 1);
        e.p().stationLinks = p.p().stationLinks = link.factory();
        e.p().drawPairingCode = [] { return QStringLiteral("471100"); };
        QVERIFY(StartStationAs(e.p(), {StationRole::Experimenter, {}, {}}));
        QCOMPARE(e.p().station->code, QStringLiteral("471100"));
        p.dialogs.inputAnswers.push_back(QStringLiteral("471 100")); // typed as it is read out
        QVERIFY(StartStationAs(p.p(), {StationRole::Participant, "127.0.0.1:5100", {}}));
        QCOMPARE(p.p().station->code, QStringLiteral("471100"));
        p.scheduler.advance(10);

        StationWindow ew, pw;
        ew.syncFrom(e.p());
        pw.syncFrom(p.p());
        QCOMPARE(ew.windowTitle(), StationScreenOf(e.p()).title);
        for (const StationWindow* w : {&ew, &pw})
            QVERIFY2(shownText(*w).contains("amber birch cobalt delta"), qPrintable(shownText(*w)));
        QVERIFY(shownText(ew).contains("Waiting for the participant's first set."));
        keepShot(ew, "station-experimenter-paired.png");
        keepShot(pw, "station-participant-paired.png");
        // The experimenter's station plays no set of its own.
        SelectTest(e.p(), LETTERS);
        QVERIFY(!e.p().seal.active);

        p.p().settings.gGuessMode = GuessMode::Telepathy;
        SelectTest(p.p(), LETTERS);
        p.scheduler.advance(10);
        ew.syncFrom(e.p());
        pw.syncFrom(p.p());
        QVERIFY2(shownText(ew).contains("item 1 of 5. Waiting for the guess."),
                 qPrintable(shownText(ew)));
        QVERIFY(shownText(ew).contains("telepathy"));
        keepShot(ew, "station-experimenter-set.png");
        QVERIFY(!pw.isVisible()); // the participant's set has the screen
        QVERIFY(ew.isVisible());

        link.cut(QStringLiteral("the cable was pulled"));
        p.scheduler.advance(10);
        ew.syncFrom(e.p());
        pw.syncFrom(p.p());
        for (const StationWindow* w : {&ew, &pw})
            QVERIFY2(shownText(*w).contains("lost: the cable was pulled"),
                     qPrintable(shownText(*w)));
        QVERIFY(pw.isVisible());
        keepShot(pw, "station-participant-dropped.png");
        p.p().station.reset();
        e.p().station.reset();
    }

    // A participant who cancels the code starts nothing; a factory that
    // cannot start says why, once.
    void aStationThatCannotStartSaysWhy() {
        QTemporaryDir dir;
        TestProgram t{dir.path()};
        t.start();
        t.dialogs.inputAnswers.push_back(QString());
        QVERIFY(!StartStationAs(t.p(), {StationRole::Participant, "127.0.0.1:5100", {}}));
        QVERIFY(t.dialogs.messages.empty());
        QVERIFY(!t.p().station);
        t.p().stationLinks = [](const LinkRequest&, QString* why) {
            *why = QStringLiteral("the address is in use");
            return std::unique_ptr<StationLink>();
        };
        QVERIFY(!StartStationAs(t.p(), {StationRole::Experimenter, "127.0.0.1:5100", "123456"}));
        QCOMPARE(int(t.dialogs.messages.size()), 1);
        QVERIFY(t.dialogs.messages[0].text.contains("the address is in use"));
    }
};

ESP_TEST_WIDGETS_MAIN(StationWindowTest)
#include "test_stationwindow.moc"
