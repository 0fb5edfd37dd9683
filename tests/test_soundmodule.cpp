// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: found beside the program or in the installed folder,
// loaded at the first request only, and silence when it cannot be loaded.
#include "testmain.h"
#include "ui/soundmodule.h"

#include <QFile>
#include <QTemporaryDir>

using namespace esp;

// Drives ModuleSoundPlayer through a working module, a missing one and a file that is no library,
// and pins the paths soundModuleFiles gives it to try. Each test builds its own player, so the
// loaded state never carries over from one test to the next.
class TestSoundModule : public QObject {
    Q_OBJECT
private slots:
    void modulePlaysFromTheBuildFolder();
    void unloadableModuleIsSilence_data();
    void unloadableModuleIsSilence();
    void moduleIsLookedForBesideThenInstalled();
};

void TestSoundModule::modulePlaysFromTheBuildFolder() {
    const QString click = QStringLiteral(ESP_PROGRAM_DIR "/c.wav");
    ModuleSoundPlayer player(soundModuleFiles(QStringLiteral(ESP_PROGRAM_DIR)));
    QVERIFY(!player.loaded()); // nothing is loaded before the first request
    player.preload({click});
    QVERIFY(player.loaded());
    player.play(click);
    // A wave file that is not there must leave the module loaded; only the one sound is lost.
    player.play(QStringLiteral(ESP_PROGRAM_DIR "/missing.wav"));
    QVERIFY(player.loaded());
}

void TestSoundModule::unloadableModuleIsSilence_data() {
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a library") << QByteArray("plain text, not ELF\n");
}

void TestSoundModule::unloadableModuleIsSilence() {
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString module = dir.filePath(QStringLiteral("esp_sound.so"));
    // The inner block matters: QFile flushes and closes as it leaves scope, so the player meets
    // the complete file.
    if (!contents.isEmpty()) {
        QFile f(module);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    // A single candidate path keeps an installed module from being picked up instead.
    ModuleSoundPlayer player({module});
    player.preload({QStringLiteral(ESP_PROGRAM_DIR "/c.wav")});
    player.play(QStringLiteral(ESP_PROGRAM_DIR "/c.wav"));
    player.play(QStringLiteral(ESP_PROGRAM_DIR "/tada.wav"));
    QVERIFY(!player.loaded());
}

void TestSoundModule::moduleIsLookedForBesideThenInstalled() {
    // The installed folder is derived from the program's: bin gives way to its sibling libexec.
    const QStringList files = soundModuleFiles(QStringLiteral("/opt/kobu/bin"));
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[0], QStringLiteral("/opt/kobu/bin/esp_sound.so"));
    QCOMPARE(files[1], QStringLiteral("/opt/kobu/libexec/kobu-esp/esp_sound.so"));
}

ESP_TEST_GUILESS_MAIN(TestSoundModule)
#include "test_soundmodule.moc"
