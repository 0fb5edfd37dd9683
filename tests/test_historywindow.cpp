// SPDX-License-Identifier: GPL-3.0-or-later
// The History window: the table, the notes, its help and a chance control
// that leaves the record file as it was; the record file read off the GUI
// thread, with its progress, Cancel and closing mid-read; one decimal mark
// in the user's locale.
#include "doubles.h"
#include "results/history.h"
#include "results/statistics.h"
#include "testmain.h"
#include "ui/dialogfactory.h"
#include "ui/historyloader.h"
#include "ui/historywindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QThreadPool>

using namespace esp;
using namespace esp::test;

namespace {

const QString kFixture = QStringLiteral(ESP_TEST_DATA "/history_small.dat");

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void windowShowsTheHistoryAndRunsAControl();
    void windowReadsOffTheGuiThread_data();
    void windowReadsOffTheGuiThread();

    // Under de_DE every figure of the History window, its chance control
    // included, has the decimal comma: no "0.271" beside "0,3".
    void historyWindowShowsOneDecimalMark() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(ESP_TEST_DATA "/history_small.dat"),
                            dir.filePath(QStringLiteral("ESP_USER.dat"))));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TestProgram t;
        t.p().resultFolder = dir.path() + QLatin1Char('/');
        HistoryWindow w(historySources(t.p()));
        QTRY_VERIFY(w.isLoaded()); // the record file is read on a worker
        w.findChild<QAbstractButton*>(QStringLiteral("controlButton"))->click();
        // A decimal point ("0.271", "2.45", "1.9600"), not the German
        // thousands point of "1.000".
        static const QRegularExpression point(
            QStringLiteral("\\b0\\.\\d|\\d\\.\\d{1,2}(?!\\d)|\\d\\.\\d{4,}"));
        static const QRegularExpression comma(QStringLiteral("\\d,\\d"));
        QStringList texts;
        for (const QTableWidget* table : w.findChildren<QTableWidget*>())
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    texts << table->item(r, c)->text() << table->item(r, c)->toolTip();
        for (const QLabel* l : w.findChildren<QLabel*>())
            if (l->objectName() != QStringLiteral("headingLabel")) texts << l->text(); // a path
        int commas = 0;
        for (const QString& s : texts) {
            QVERIFY2(!s.contains(point), qPrintable(s));
            commas += s.contains(comma);
        }
        QVERIFY(commas > 20);
    }
};

void TestHistoryWindow::windowShowsTheHistoryAndRunsAControl() {
    QTemporaryDir dir;
    QVERIFY(QFile::copy(kFixture, dir.filePath(QStringLiteral("ESP_USER.dat"))));
    test::TestProgram t;
    Program& p = t.p();
    p.resultFolder = dir.path() + QLatin1Char('/');
    HistoryWindow w(historySources(p));
    QTRY_VERIFY(w.isLoaded());
    auto* table = w.findChild<QTableWidget*>(QStringLiteral("historyTable"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Letters"));
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("5"));
    QCOMPARE(table->item(0, 9)->text(), probabilityText(binomialTwoTailed(5, 8, 0.2)));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("badLinesLabel"))->text(),
             badLinesText(w.history()));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("warningLabel"))->text().isEmpty());
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("eventsLabel"))
                ->text()
                .contains(QLatin1String("no chance rate")));
    QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("plotChoice"))->count(), 5);
    // F1 opens the History topic of the program help.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    QCOMPARE(t.help.shown.size(), std::size_t(1));
    QCOMPARE(t.help.shown[0], std::make_pair(p.appFile(QStringLiteral("kobu_esp.hlp")), 4));
    QTest::keyClick(&w, Qt::Key_Escape); // Esc closes it
    QVERIFY(!w.isVisible());

    QFile file(dir.filePath(QStringLiteral("ESP_USER.dat")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    auto* control = w.findChild<QPushButton*>(QStringLiteral("controlButton"));
    QVERIFY(control);
    control->click();
    QVERIFY(!w.findChild<QGroupBox*>(QStringLiteral("controlBox"))->isHidden());
    // Default settings: letters, numbers 0-99, all symbols, colour guessed.
    QCOMPARE(w.findChild<QTableWidget*>(QStringLiteral("controlTable"))->rowCount(), 7);
    QCOMPARE(w.controlHistory().sets, 3000);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ESP_USER.dat")});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestHistoryWindow::windowReadsOffTheGuiThread_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("window closed mid-read") << "close";
    QTest::newRow("read to the end, a button in focus") << "end";
}

// A record file of some 60 MB: the window shows the read's progress and a
// Cancel button, and Cancel or closing the window stops the worker before it
// is through (under the sanitizers: with nothing leaked or used after free).
void TestHistoryWindow::windowReadsOffTheGuiThread() {
    QFETCH(QString, end);
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("ESP_USER.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray sets;
        for (int s = 0; s < 1000; ++s)
            for (int i = 1; i <= 5; ++i)
                sets += "ESP_USER,Tuesday,3/12/96," + QByteArray::number(s) +
                        ",LETTERS,[A-E],Yes,No,Yes,None, " + QByteArray::number(i) +
                        ",Red,A,,Blue,B,, , , , , ,\r\n";
        for (int copy = 0; copy < 120; ++copy)
            QCOMPARE(f.write(sets), sets.size());
    }
    test::TestProgram t;
    t.p().resultFolder = dir.path() + QLatin1Char('/');
    auto w = std::make_unique<HistoryWindow>(historySources(t.p()), nullptr, 0);
    w->show();
    auto* panel = w->findChild<HistoryLoadPanel*>();
    QVERIFY(panel);
    const QFuture<HistoryRead> read = panel->future();
    auto* bar = w->findChild<QProgressBar*>(QStringLiteral("loadProgress"));
    auto* cancel = w->findChild<QPushButton*>(QStringLiteral("loadCancel"));
    QTRY_VERIFY(bar->isVisible() && cancel->isVisible()); // the GUI thread is free meanwhile
    QVERIFY(read.isRunning());
    if (end == "end") {
        QApplication::setActiveWindow(w.get());
        cancel->setFocus();
        QTRY_VERIFY(cancel->hasFocus());
        QTRY_VERIFY_WITH_TIMEOUT(w->isLoaded(), 60000);
        // What the read left behind goes without harm.
        QTest::qWait(20);
        QCOMPARE(w->history().itemLines, 5000L); // the copies count as sets written again
        QCOMPARE(long(w->history().repeatedSets), 119L * 1000);
        QCOMPARE(w->findChild<QTableWidget*>(QStringLiteral("historyTable"))->rowCount(), 2);
        QVERIFY(!bar->isVisible());
        return;
    }
    if (end == "close") {
        w->reject();
        w.reset();
    } else {
        cancel->click();
        QTRY_VERIFY(!bar->isVisible());
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("loadNote"))->text().contains("cancelled"));
        QVERIFY(!w->isLoaded());
    }
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QVERIFY(read.isCanceled());
    QCOMPARE(read.resultCount(), 0); // stopped before the end of the file
    if (w) {
        QTest::qWait(50);
        QVERIFY(!w->isLoaded());
        QVERIFY(w->isVisible());
    }
}

ESP_TEST_WIDGETS_MAIN(TestHistoryWindow)
#include "test_historywindow.moc"
