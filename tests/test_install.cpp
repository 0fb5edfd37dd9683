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
        touch(dir.filePath("share/esp/kobu_esp.hlp"));
        QCOMPARE(resourceFolderFor(bin), dir.filePath("share/esp") + '/');
        touch(bin + "kobu_esp.hlp"); // a build folder wins
        QCOMPARE(resourceFolderFor(bin), bin);
    }

    void resultsBesideAWritableProgram() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        QCOMPARE(t.p().resultFolder, t.p().programFolder);
    }

    void resultsInTheDataFolderWhenTheProgramFolderIsNotWritable() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        // A program folder that cannot take a file, for root as well.
        t.p().programFolder = dir.filePath("not-a-folder") + '/';
        touch(dir.filePath("not-a-folder"));
        t.start();
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(t.p().resultFolder, data + '/');
        SelectTest(t.p(), LETTERS);
        for (int i = 0; i < 6; ++i) typeKeys(t.p().frmCover.stage.visible && t.p().run.gNewTargets ? t.p().frmCover.stage : t.p().frmESP.stage, "A\r01\r");
        QVERIFY(t.p().frmScore.stage.visible);
        QVERIFY(QFile::exists(data + "/ESP_USER.dat"));
        QVERIFY(QFile::exists(data + "/ESP_USER.txt"));
        // Said once.
        QCOMPARE(int(t.dialogs.messages.size()), 1);
        QCOMPARE(t.dialogs.messages[0].title, QString("Where your results are kept"));
        chooseMenu(t.p().frmScore.stage, "SmnuNextSet");
        for (int i = 0; i < 6; ++i) typeKeys(t.p().run.gNewTargets ? t.p().frmCover.stage : t.p().frmESP.stage, "A\r01\r");
        QCOMPARE(int(t.dialogs.messages.size()), 1);
        QFile::remove(data + "/ESP_USER.dat");
        QFile::remove(data + "/ESP_USER.txt");
    }
};

ESP_TEST_MAIN(InstallTest)
#include "test_install.moc"
