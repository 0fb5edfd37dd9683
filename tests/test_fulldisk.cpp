// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk in any result file, the new ones (sealed log, trials file) as
// the old (record file, report): one "Results not saved" message names the
// file and why, nothing written before is lost, a file that could not be
// started is not left behind, and the next set appends and verifies.
#include "core/headless.h"
#include "results/recordfile.h"
#include "results/trials.h"
#include "sealrun.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

QByteArray bytesOf(const QString& path) {
    return readFile(path, 1 << 24).value_or(QByteArray());
}

ExitCode verified(const Program& p) {
    const QString folder = p.folderForResults();
    CommandLine cl;
    cl.action = CommandLine::Action::Verify;
    cl.files = {sealedLogPath(folder, p.settings.gUserName)};
    if (const QString dat = recordFilePath(folder, p.settings.gUserName); QFileInfo::exists(dat))
        cl.files << dat;
    return runHeadless(cl).exitCode;
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fileseam::clear(); }

    void oneMessageAndNothingLost_data() {
        QTest::addColumn<QString>("file"); // the file whose write meets the full disk
        QTest::addColumn<int>("set");      // in the first set or the second
        QTest::addColumn<int>("nth");      // its n-th write in that set (the log: set, commit and
                                           // guess for each of 3 items, 3 reveals, review, summary)
        QTest::newRow("record file, new") << "ESP_USER.dat" << 1 << 1;
        QTest::newRow("record file") << "ESP_USER.dat" << 2 << 1;
        QTest::newRow("sealed log, new") << "ESP_USER.log" << 1 << 1;
        QTest::newRow("sealed log, a guess") << "ESP_USER.log" << 2 << 3;
        QTest::newRow("sealed log, a reveal") << "ESP_USER.log" << 2 << 9;
        QTest::newRow("sealed log, the summary") << "ESP_USER.log" << 2 << 12;
        QTest::newRow("trials file, new") << "ESP_USER-trials.csv" << 1 << 1;
        QTest::newRow("trials file") << "ESP_USER-trials.csv" << 2 << 1;
    }
    void oneMessageAndNothingLost() {
        QFETCH(QString, file);
        QFETCH(int, set);
        QFETCH(int, nth);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        const QString path = dir.filePath(file);
        if (set == 2) {
            runWholeSet(t, LETTERS, QStringLiteral("A\r01\r"));
            chooseMenu(t.p().frmScore.stage, QStringLiteral("SmnuMM"));
            QVERIFY(t.dialogs.messages.empty());
        }
        const QByteArray before = bytesOf(path);
        fileseam::Faults full;
        full.nth = nth;
        full.keep = 7; // a part reaches the disk before it is full
        full.file = file;
        fileseam::set(full);
        runWholeSet(t, LETTERS, QStringLiteral("B\r02\r"));
        fileseam::clear();

        QVERIFY(t.p().frmScore.loaded);
        QCOMPARE(int(t.dialogs.messages.size()), 1);
        const auto& m = t.dialogs.messages.front();
        QCOMPARE(m.title, QStringLiteral("Results not saved"));
        QVERIFY2(m.text.contains(path + QStringLiteral(" (") + qt_error_string(ENOSPC) + ')'),
                 qPrintable(m.text));
        // What was there stays; of the failed write nothing; a file that
        // could not be started is not there at all.
        const QByteArray after = bytesOf(path);
        QVERIFY2(after.startsWith(before), qPrintable(after));
        QVERIFY2(after.isEmpty() || after.endsWith("\r\n"), qPrintable(after));
        QCOMPARE(QFileInfo::exists(path), !before.isEmpty() || nth > 1);
        if (file.endsWith(".log") && set == 2)
            QCOMPARE(splitLogText(after, nullptr).size(),
                     splitLogText(before, nullptr).size() + nth - 1);
        // A set the log holds only in part, while it is the log's last, is
        // what a log cut short looks like beside its record file: that
        // fails until the next set goes on past it.
        const bool heldInPart = file.endsWith(".log") && set == 2 && nth < 12;
        if (QFileInfo::exists(sealedLogPath(t.p().folderForResults(), QStringLiteral("ESP_USER"))))
            QCOMPARE(verified(t.p()), heldInPart ? ExitCode::Failed : ExitCode::Ok);

        // The next set is whole in every file and sealed.
        chooseMenu(t.p().frmScore.stage, QStringLiteral("SmnuMM"));
        t.dialogs.messages.clear();
        runWholeSet(t, LETTERS, QStringLiteral("C\r03\r"));
        QVERIFY(t.dialogs.messages.empty());
        QVERIFY(bytesOf(path).startsWith(after));
        QCOMPARE(verified(t.p()), ExitCode::Ok);
    }
};

ESP_TEST_GUI_MAIN(TestFullDisk)
#include "test_fulldisk.moc"
