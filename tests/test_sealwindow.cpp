// SPDX-License-Identifier: GPL-3.0-or-later
// The History window shows the last set's seal, or where the log fails.
#include "sealrun.h"
#include "testmain.h"
#include "ui/dialogfactory.h"
#include "ui/historywindow.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

class SealWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theHistoryWindowShowsTheLastSeal_data() {
        QTest::addColumn<bool>("digitChanged");
        QTest::addColumn<QString>("shown");
        // The expected seal is worked out from the stored log itself, so the row follows the data
        // if that is replaced.
        const QStringList lines = fileLines(ESP_TEST_DATA "/sealed/ESP_USER.log");
        QTest::newRow("untouched")
            << false
            << "Seal of the last set: " + QString::fromLatin1(chainHash(lines.last()).left(16)) +
                   " (set 1, sealed)";
        QTest::newRow("a digit changed") << true << "does not verify: line 4: chain broken";
    }
    void theHistoryWindowShowsTheLastSeal() {
        QFETCH(bool, digitChanged);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        for (const char* name : {"ESP_USER.log", "ESP_USER.dat"})
            QVERIFY(
                QFile::copy(QStringLiteral(ESP_TEST_DATA "/sealed/") + name, dir.filePath(name)));
        if (digitChanged) {
            QStringList lines = fileLines(dir.filePath("ESP_USER.log"));
            lines[2].replace("sha256=", "sha256=0");
            // The replace put a 0 in front of the old first digit; this removes that digit, 8
            // characters on from the start of sha256=0. The line keeps its length, so only the
            // chain can give the change away.
            lines[2].remove(lines[2].indexOf("sha256=0") + 8, 1);
            // The file object ends with this block, which flushes and closes the log before the
            // window reads it.
            QFile f(dir.filePath("ESP_USER.log"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(joinedLines(lines));
        }
        TestProgram t;
        // File names are appended directly to the folder, so the slash is needed.
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(historySources(t.p()));
        QTRY_VERIFY(w.isLoaded()); // the record file is read on a worker
        auto* label = w.findChild<QLabel*>("sealLabel");
        // The window is never shown, so isVisible() would be false in any case; isHidden() tells
        // whether the label itself was hidden.
        QVERIFY(label && !label->isHidden());
        QVERIFY2(label->text().contains(shown), qPrintable(label->text()));
    }
};

ESP_TEST_WIDGETS_MAIN(SealWindowTest)
#include "test_sealwindow.moc"
