// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds: the Sounds option gates every request, the wave files built
// beside the program are valid, and the Qt player neither waits nor fails.
#include "core/mainwindow.h"
#include "core/program.h"
#include "doubles.h"
#include "services/sounds.h"
#include "testmain.h"
#include "ui/qtsound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

using namespace esp;
using esp::test::TestProgram;

namespace {

// Checks sound at three levels: PlaySound against a test double that records the paths it is
// given, the built wave files as bytes read back by readWav, and QtSoundPlayer with real files.
// WavInfo carries the header fields and the loudest sample from readWav to waveFilesAreBuilt, and
// its defaults stand for a file that could not be read.
struct WavInfo {
    QByteArray riff, wave, fmt, data;
    quint32 riffSize = 0, dataSize = 0, rate = 0;
    quint16 format = 0, channels = 0, bits = 0, blockAlign = 0;
    qint64 fileSize = 0;
    int peak = 0;
};

WavInfo readWav(const QString& path) {
    WavInfo w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return w;
    const QByteArray b = f.readAll();
    w.fileSize = b.size();
    // The guard covers every fixed offset below, the last field ending at 40 + 4 = 44. A shorter
    // file returns with empty tags, so the caller's first comparison fails.
    if (b.size() < 44) return w;
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    w.riff = b.mid(0, 4);
    w.riffSize = u32(4);
    w.wave = b.mid(8, 4);
    w.fmt = b.mid(12, 4);
    w.format = u16(20);
    w.channels = u16(22);
    w.rate = u32(24);
    w.blockAlign = u16(32);
    w.bits = u16(34);
    // Offset 36 holds only when the data chunk directly follows a 16-byte fmt chunk: 12 + 8 + 16.
    // With another chunk between them the tag comparison fails.
    w.data = b.mid(36, 4);
    w.dataSize = u32(40);
    // Stops before an odd last byte. Samples widen to int before abs, so -32768 gives 32768
    // without overflow.
    for (qsizetype at = 44; at + 1 < b.size(); at += 2)
        w.peak = std::max(w.peak, std::abs(int(qFromLittleEndian<qint16>(b.constData() + at))));
    return w;
}

} // namespace

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void soundsOffReachNoPlayer_data();
    void soundsOffReachNoPlayer();
    void kindsPlayTheirFiles();
    void itemGoesOnWhileTheClickPlays();
    void waveFilesAreBuilt_data();
    void waveFilesAreBuilt();
    void qtPlayerLoadsEachFileOnce();
    void qtPlayerIsSilentForAMissingFile();
};

void TestSounds::soundsOffReachNoPlayer_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("click") << int(SoundClick);
    QTest::newRow("error") << int(SoundError);
    QTest::newRow("tada") << int(SoundTada);
}

void TestSounds::soundsOffReachNoPlayer() {
    QFETCH(int, kind);
    TestProgram tp;
    tp.start();
    tp.p().settings.gSoundsOn = 0;
    PlaySound(tp.p().svc.sound, tp.p().settings, kind);
    // The list must be empty altogether, so the start of the program may not have played anything
    // either.
    QVERIFY(tp.sound.played.isEmpty());
}

void TestSounds::kindsPlayTheirFiles() {
    QTemporaryDir dir;
    TestProgram tp(dir.path());
    tp.start();
    // Out of numeric order, so the list shows each file follows its kind. The kinds 3 and -1 lie
    // outside the known ones and must add nothing.
    for (int kind : {2, 0, 1, 3, -1})
        PlaySound(tp.p().svc.sound, tp.p().settings, kind);
    const QString folder = tp.p().settings.gAppFolder;
    QCOMPARE(tp.sound.played,
             QStringList({folder + "tada.wav", folder + "c.wav", folder + "chord.wav"}));
}

void TestSounds::itemGoesOnWhileTheClickPlays() {
    // The click is asked for, and the item's time limit is armed after it
    // in the same step: nothing waits for the sound to end.
    TestProgram tp;
    tp.start();
    // Set before the menu choice because that choice starts the item and arms its timer; index 1
    // gives the 7000 ms checked below.
    tp.p().settings.gTimingIndex = 1;
    esp::test::chooseMenu(tp.p().frmESP.stage, QStringLiteral("mnuLetters"));
    QCOMPARE(tp.sound.names(), QStringList({"c.wav"}));
    QVERIFY(tp.p().frmESP.Timer1.running());
    QCOMPARE(tp.p().frmESP.Timer1.interval(), 7000);
}

void TestSounds::waveFilesAreBuilt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");
    QTest::newRow("click") << "c.wav" << 0.02 << 0.08;
    QTest::newRow("chord") << "chord.wav" << 0.4 << 0.9;
    QTest::newRow("tada") << "tada.wav" << 0.7 << 1.4;
}

void TestSounds::waveFilesAreBuilt() {
    QFETCH(QString, name);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);
    const WavInfo w = readWav(QStringLiteral(ESP_PROGRAM_DIR "/") + name);
    QCOMPARE(w.riff, QByteArray("RIFF"));
    QCOMPARE(w.wave, QByteArray("WAVE"));
    QCOMPARE(w.fmt, QByteArray("fmt "));
    QCOMPARE(w.data, QByteArray("data"));
    QCOMPARE(w.format, quint16(1)); // PCM
    QCOMPARE(w.channels, quint16(1));
    QCOMPARE(w.rate, quint32(22050));
    QCOMPARE(w.bits, quint16(16));
    QCOMPARE(w.blockAlign, quint16(2));
    QCOMPARE(qint64(w.dataSize) + 44, w.fileSize);
    // The RIFF size leaves out its own tag and size field, 8 bytes. With 2204 data bytes it is
    // 2240, and the file 2248.
    QCOMPARE(qint64(w.riffSize) + 8, w.fileSize);
    // Two bytes a sample, one channel: 22050 data bytes last 0.5 seconds.
    const double seconds = w.dataSize / 2.0 / 22050.0;
    QVERIFY2(seconds >= minSeconds && seconds <= maxSeconds, qPrintable(QString::number(seconds)));
    QVERIFY(w.peak > 8000); // audible, and not clipped to full scale
    QVERIFY(w.peak < 32767);
}

void TestSounds::qtPlayerLoadsEachFileOnce() {
    QtSoundPlayer player;
    const QString click = QStringLiteral(ESP_PROGRAM_DIR "/c.wav");
    const QString tada = QStringLiteral(ESP_PROGRAM_DIR "/tada.wav");
    for (int i = 0; i < 20; ++i)
        player.play(click);
    // Playing runs no event loop of its own: the caller goes on at once.
    bool eventsRan = false;
    // A zero timer fires only when an event loop runs, so the flag would turn true if play() ran
    // one.
    QTimer::singleShot(0, [&] { eventsRan = true; });
    player.play(tada);
    QVERIFY(!eventsRan);
    // 21 plays of two paths leave two loaded files, and the preload after it finds both there
    // already.
    QCOMPARE(player.loadedCount(), 2);
    player.preload({click, tada});
    QCOMPARE(player.loadedCount(), 2);
}

void TestSounds::qtPlayerIsSilentForAMissingFile() {
    QTemporaryDir dir;
    QtSoundPlayer player;
    const QString missing = dir.filePath(QStringLiteral("nothing.wav"));
    player.play(missing);
    // The second request shows that a failed one leaves no entry behind.
    player.play(missing);
    QCOMPARE(player.loadedCount(), 0);
    // Once the file is there it is played.
    QVERIFY(QFile::copy(QStringLiteral(ESP_PROGRAM_DIR "/c.wav"), missing));
    // Same player and same path as before, so an earlier failure must not be remembered against
    // the file.
    player.play(missing);
    QCOMPARE(player.loadedCount(), 1);
}

ESP_TEST_GUI_MAIN(TestSounds)
#include "test_sounds.moc"
