// SPDX-License-Identifier: GPL-3.0-or-later
// The station link's module: found beside the program, loaded by its factory
// at the first start of a link, a clear reason when it cannot be, and never
// loaded (nor Qt Network) by a plain start of the program.
#include "testmain.h"
#include "ui/stationmodule.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace esp;

class TestStationModule : public QObject {
    Q_OBJECT
private slots:
    void moduleStartsLinksThroughItsFactory();
    void missingModuleGivesAReason_data();
    void missingModuleGivesAReason();
    void moduleIsLookedForBesideThenInstalled();
    void plainStartLoadsNoNetwork();
};

void TestStationModule::moduleStartsLinksThroughItsFactory() {
    const LinkFactory factory =
        moduleLinkFactory(stationModuleFiles(QStringLiteral(ESP_PROGRAM_DIR)));
    QString why;
    auto e = factory({StationRole::Experimenter, QStringLiteral("127.0.0.1:0"), freshPairingCode()},
                     &why);
    QVERIFY2(e, qPrintable(why));
    QCOMPARE(e->state(), LinkState::Listening);
    auto none = factory({StationRole::Participant, QStringLiteral("127.0.0.1:1"), QString()}, &why);
    QVERIFY(!none);
    QVERIFY2(why.contains(QLatin1String("code")), qPrintable(why));
}

void TestStationModule::missingModuleGivesAReason_data() {
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "not installed";
    QTest::newRow("not a library") << QByteArray("plain text, not ELF\n") << "cannot be loaded";
}

void TestStationModule::missingModuleGivesAReason() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString module = dir.filePath(QStringLiteral("esp_station.so"));
    if (!contents.isEmpty()) {
        QFile f(module);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    const LinkFactory factory = moduleLinkFactory({module});
    for (int i = 0; i < 2; ++i) { // the second call gives the same answer
        QString why;
        QVERIFY(!factory({StationRole::Experimenter, QString(), QStringLiteral("1")}, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
    }
}

// The program's shared objects once its main window is up, and again once
// the sound module (which brings Qt Multimedia and with it Qt Network) is in.
void TestStationModule::plainStartLoadsNoNetwork() {
    QTemporaryDir cwd;
    QProcess esp;
    esp.setWorkingDirectory(cwd.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("esp.timing.debug=true"));
    esp.setProcessEnvironment(env);
    esp.start(QStringLiteral(ESP_PROGRAM_DIR "/esp"), {});
    QVERIFY(esp.waitForStarted(10000));
    const QString maps = QStringLiteral("/proc/%1/maps").arg(esp.processId());
    auto mapped = [&] {
        QFile f(maps);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += esp.readAllStandardError()).contains("main window shown"),
                             20000);
    const QString atShow = mapped();
    QVERIFY(atShow.contains(QLatin1String("libQt6Widgets")));
    QVERIFY2(!atShow.contains(QLatin1String("libQt6Network")), "Qt Network at start-up");
    QVERIFY(!atShow.contains(QLatin1String("esp_station")));
    QTRY_VERIFY_WITH_TIMEOUT(mapped().contains(QLatin1String("esp_sound.so")), 20000);
    const QString later = mapped();
    QVERIFY(!later.contains(QLatin1String("esp_station")));
    // Qt Network comes later only with the sound module's Qt Multimedia.
    QVERIFY(!later.contains(QLatin1String("libQt6Network")) ||
            later.contains(QLatin1String("libQt6Multimedia")));
    esp.kill();
    esp.waitForFinished(10000);
}

void TestStationModule::moduleIsLookedForBesideThenInstalled() {
    const QStringList files = stationModuleFiles(QStringLiteral("/opt/kobu/bin"));
    QCOMPARE(files, QStringList({QStringLiteral("/opt/kobu/bin/esp_station.so"),
                                 QStringLiteral("/opt/kobu/libexec/kobu-esp/esp_station.so")}));
}

ESP_TEST_GUILESS_MAIN(TestStationModule)
#include "test_stationmodule.moc"
