// SPDX-License-Identifier: GPL-3.0-or-later
// Where an installed or a built program finds its sounds and help and puts
// the user's results.
#include "core/mainwindow.h"
#include "doubles.h"
#include "testmain.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

class InstallTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void resourcesBesideTheProgramOrInShare() {
        QTemporaryDir dir;
        const QString bin = dir.filePath("bin") + '/';
        QDir().mkpath(bin);
        QCOMPARE(resourceFolderFor(bin), bin); // nothing anywhere: beside the program
        touch(dir.filePath("share/kobu-esp/kobu_esp.hlp"));
        QCOMPARE(resourceFolderFor(bin), dir.filePath("share/kobu-esp") + '/');
        touch(bin + "kobu_esp.hlp"); // a build folder wins
        QCOMPARE(resourceFolderFor(bin), bin);
    }

    void resultsBesideAWritableProgram() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        QCOMPARE(t.p().resultFolder, t.p().programFolder);
    }

    // Where a copy keeps its results: beside itself only in a build folder
    // that can be written; an installed copy in the user's data folder,
    // even when its prefix could be written (root, ~/.local).
    void resultFolderByKindOfCopy_data() {
        QTest::addColumn<bool>("buildFolder");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("beside");
        QTest::newRow("build folder") << true << true << true;
        QTest::newRow("installed, writable prefix") << false << true << false;
        QTest::newRow("installed, read-only prefix") << false << false << false;
    }

    void resultFolderByKindOfCopy() {
        QFETCH(bool, buildFolder);
        QFETCH(bool, writable);
        QFETCH(bool, beside);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        QString bin = dir.filePath("prefix/bin") + '/';
        if (writable) {
            QDir().mkpath(bin);
        } else {
            // A program folder that cannot take a file, for root as well.
            bin = dir.filePath("prefix/bin-is-a-file") + '/';
            touch(dir.filePath("prefix/bin-is-a-file"));
        }
        touch(dir.filePath("prefix/share/kobu-esp/kobu_esp.hlp"));
        if (buildFolder) touch(bin + kBuildFolderMarker);
        t.p().programFolder = bin;
        QCOMPARE(isBuildFolder(bin), buildFolder);
        t.start();
        const QString data =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + '/';
        QCOMPARE(t.p().resultFolder, beside ? bin : data);
        // One set: the files are where the folder says, none beside an
        // installed program.
        SelectTest(t.p(), LETTERS);
        for (int i = 0; i < 6; ++i)
            typeKeys(t.p().run.gNewTargets ? t.p().frmCover.stage : t.p().frmESP.stage, "A\r01\r");
        QVERIFY(t.p().frmScore.stage.visible);
        QVERIFY(QFile::exists(t.p().resultFolder + "ESP_USER.dat"));
        QVERIFY(QFile::exists(t.p().resultFolder + "ESP_USER.txt"));
        if (!beside) QVERIFY(!QFile::exists(bin + "ESP_USER.dat"));
        QFile::remove(data + "ESP_USER.dat");
        QFile::remove(data + "ESP_USER.txt");
    }

    void theDataFolderIsAnnouncedOnceWhenTheRecordFileStarts() {
        QTemporaryDir dir;
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        auto playSet = [](TestProgram& t) {
            SelectTest(t.p(), LETTERS);
            for (int i = 0; i < 6; ++i)
                typeKeys(t.p().run.gNewTargets ? t.p().frmCover.stage : t.p().frmESP.stage,
                         "A\r01\r");
            QVERIFY(t.p().frmScore.stage.visible);
        };
        {
            TestProgram t(dir.path());
            t.p().programFolder = dir.filePath("installed/bin") + '/';
            QDir().mkpath(t.p().programFolder);
            t.start();
            QCOMPARE(t.p().resultFolder, data + '/');
            playSet(t);
            QVERIFY(QFile::exists(data + "/ESP_USER.dat"));
            QCOMPARE(int(t.dialogs.messages.size()), 1);
            QCOMPARE(t.dialogs.messages[0].title, QString("Where your results are kept"));
            QVERIFY(t.dialogs.messages[0].text.contains(QDir::toNativeSeparators(data)));
            chooseMenu(t.p().frmScore.stage, "SmnuNextSet");
            for (int i = 0; i < 6; ++i)
                typeKeys(t.p().run.gNewTargets ? t.p().frmCover.stage : t.p().frmESP.stage,
                         "A\r01\r");
            QCOMPARE(int(t.dialogs.messages.size()), 1);
        }
        {
            // The next start finds the record file there and says nothing.
            TestProgram t(dir.path());
            t.p().programFolder = dir.filePath("installed/bin") + '/';
            t.start();
            playSet(t);
            QCOMPARE(int(t.dialogs.messages.size()), 0);
        }
        QFile::remove(data + "/ESP_USER.dat");
        QFile::remove(data + "/ESP_USER.txt");
    }
};

ESP_TEST_GUI_MAIN(InstallTest)
#include "test_install.moc"
