// SPDX-License-Identifier: GPL-3.0-or-later
// The History window reads everything off the GUI thread: the sealed log's
// seal and plan notes after the user's record file, and the record files of
// added participants, each with its progress, a Cancel button and a window
// that can close mid-read.
#include "doubles.h"
#include "results/logformat.h"
#include "results/planlog.h"
#include "results/verifier.h"
#include "testmain.h"
#include "ui/dialogfactory.h"
#include "ui/historyloader.h"
#include "ui/historywindow.h"
#include "ui/participantsbox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThreadPool>

using namespace esp;

namespace {

QByteArray recordLines(const QByteArray& user, int sets) {
    QByteArray out;
    for (int s = 0; s < sets; ++s)
        for (int i = 1; i <= 5; ++i)
            out += user + ",Tuesday,3/12/96," + QByteArray::number(s) +
                   ",LETTERS,[A-E],Yes,No,Yes,None, " + QByteArray::number(i) +
                   ",Red,A,,Blue,B,, , , , , ,\r\n";
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes, int copies = 1) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (int i = 0; i < copies; ++i)
        if (f.write(bytes) != bytes.size()) return false;
    return true;
}

// A sealed log that verifies and takes a while to: one open set and some
// 150,000 review lines of it, each with a long note, about 80 MB (it is read
// once: the plan's note finds it known).
QByteArray longLog() {
    QByteArray out;
    QByteArray prev = chainStart();
    auto add = [&](const QString& kind, const QList<QPair<QString, QString>>& fields) {
        const QString line = formatLogLine(kind, fields, prev);
        prev = chainHash(line);
        out += line.toUtf8() + "\r\n";
    };
    add(QString::fromLatin1(kLogFormat),
        {{"version", QString::number(kLogVersion)}, {"participant", "ESP_USER"}});
    const QString id = QStringLiteral("19960312T140533Z-01020304");
    add("set", {{"id", id},
                {"started", "1996-03-12T14:05:33+00:00"},
                {"test", "LETTERS"},
                {"range", "A-E"},
                {"items", "3"}});
    const QString note(400, u'x');
    for (int i = 0; i < 150000; ++i)
        add("review", {{"set", id}, {"note", note}});
    return out;
}

// How a read ends: at the end of its files, by Cancel, by closing the window.
void readEnds() {
    QTest::addColumn<QString>("end");
    QTest::newRow("read to the end") << "end";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("window closed") << "close";
}

} // namespace

class TestHistoryWorker : public QObject {
    Q_OBJECT
private slots:
    void theLogIsCheckedOnTheWorker_data() { readEnds(); }
    // The record file is small and the log long: the read is still running,
    // with its progress and Cancel shown, while the log is checked and the
    // GUI thread is free; at the end the notes are what the log says.
    void theLogIsCheckedOnTheWorker() {
        QFETCH(QString, end);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("ESP_USER.dat"), recordLines("ESP_USER", 2)));
        QVERIFY(writeFile(dir.filePath("ESP_USER.log"), longLog()));
        test::TestProgram t;
        t.p().resultFolder = dir.path() + QLatin1Char('/');
        auto w = std::make_unique<HistoryWindow>(historySources(t.p()), nullptr, 0);
        w->show();
        const QFuture<HistoryRead> read = w->findChild<HistoryLoadPanel*>()->future();
        auto* bar = w->findChild<QProgressBar*>(QStringLiteral("loadProgress"));
        auto* cancel = w->findChild<QPushButton*>(QStringLiteral("loadCancel"));
        // Generous: a sanitizer build on a loaded machine is many times slower.
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && cancel->isVisible() && read.isRunning() &&
                                     bar->value() > 0,
                                 60000); // the log is being checked
        QVERIFY(!w->isLoaded());
        if (end == "end") {
            QTRY_VERIFY_WITH_TIMEOUT(w->isLoaded(), 60000);
            const QString seal = w->findChild<QLabel*>(QStringLiteral("sealLabel"))->text();
            QVERIFY2(seal.startsWith("Seal of the last set: "), qPrintable(seal));
            QCOMPARE(seal, sealNoteText(dir.filePath("ESP_USER.log")));
            QCOMPARE(w->history().sets, 2);
            QVERIFY(!bar->isVisible());
            return;
        }
        if (end == "close") {
            w->reject();
            w.reset();
        } else {
            cancel->click();
            QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 60000);
            QVERIFY(
                w->findChild<QLabel*>(QStringLiteral("loadNote"))->text().contains("cancelled"));
        }
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QVERIFY(read.isCanceled());
        QCOMPARE(read.resultCount(), 0);
        if (w) QVERIFY(!w->isLoaded());
    }

    void participantsAreReadOnTheWorker_data() { readEnds(); }
    // A participant's record file of some 30 MB added to a filled window:
    // its progress and Cancel show while the window stays free; Cancel adds
    // no one and leaves the window as it was, and closing stops the worker.
    void participantsAreReadOnTheWorker() {
        QFETCH(QString, end);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("ESP_USER.dat"), recordLines("ESP_USER", 2)));
        const QString ben = dir.filePath("BEN.dat");
        QVERIFY(writeFile(ben, recordLines("BEN", 1000), 60));
        test::TestProgram t;
        t.p().resultFolder = dir.path() + QLatin1Char('/');
        auto w = std::make_unique<HistoryWindow>(historySources(t.p()), nullptr, 0);
        w->show();
        QTRY_VERIFY_WITH_TIMEOUT(w->isLoaded(), 60000);
        auto* panel = w->findChild<HistoryLoadPanel*>();
        QVERIFY(panel->isHidden());
        w->addParticipants({ben});
        QVERIFY(!w->isLoaded());
        QVERIFY(w->participantsBox()->participants().empty()); // nothing read on this thread
        const QFuture<std::vector<Participant>> read = panel->participantsFuture();
        auto* bar = w->findChild<QProgressBar*>(QStringLiteral("loadProgress"));
        auto* cancel = w->findChild<QPushButton*>(QStringLiteral("loadCancel"));
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && cancel->isVisible() && read.isRunning(),
                                 60000);
        // The window's own Close stays the one Close.
        for (auto* b : panel->findChildren<QPushButton*>())
            QVERIFY(b == cancel || b->isHidden());
        QVERIFY(w->findChild<QTableWidget*>(QStringLiteral("historyTable"))->isVisible());
        if (end == "end") {
            QTRY_VERIFY_WITH_TIMEOUT(w->isLoaded(), 60000);
            QCOMPARE(int(w->participantsBox()->participants().size()), 2);
            QCOMPARE(w->participantsBox()->participants()[0].name, QString("ESP_USER"));
            QCOMPARE(w->participantsBox()->participants()[1].history.itemLines, 5000L);
            QVERIFY(!w->participantsBox()->isHidden());
            QVERIFY(panel->isHidden());
            // The same file again is not read again.
            w->addParticipants({ben});
            QVERIFY(w->isLoaded());
            return;
        }
        if (end == "close") {
            w->reject();
            w.reset();
        } else {
            cancel->click();
            QTRY_VERIFY_WITH_TIMEOUT(w->isLoaded(), 60000);
            QVERIFY(w->findChild<QLabel*>(QStringLiteral("loadNote"))
                        ->text()
                        .contains("no participant was added"));
            QVERIFY(w->participantsBox()->participants().empty());
            QVERIFY(w->participantsBox()->isHidden());
        }
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QVERIFY(read.isCanceled());
        QCOMPARE(read.resultCount(), 0);
    }
};

ESP_TEST_WIDGETS_MAIN(TestHistoryWorker)
#include "test_historyworker.moc"
