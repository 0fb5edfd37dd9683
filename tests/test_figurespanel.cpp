// SPDX-License-Identifier: GPL-3.0-or-later
// The History window's page of the figures of evidence: the panel's table in
// the user's locale, its notes and its help.
#include "doubles.h"
#include "results/figures.h"
#include "results/history.h"
#include "services/help.h"
#include "testmain.h"
#include "ui/dialogfactory.h"
#include "ui/figurespanel.h"
#include "ui/historywindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace esp;

namespace {

// Checks the page of figures twice over one recorded file: first on a panel built straight from
// the parsed records, then on the second tab of a History window that loads a copy of the file
// itself. The panel test finds cells by heading and compares texts as shown, so number formatting
// is tested too. The window test ends with a click on the help button and reads from the test
// double which file and topic were asked for.
const QString kFavourite = QStringLiteral(ESP_TEST_DATA "/favourite_call.dat");

} // namespace

class TestFiguresPanel : public QObject {
    Q_OBJECT
private slots:
    void panelShowsTheFiguresInTheLocale_data();
    void panelShowsTheFiguresInTheLocale();
    void historyWindowHasTheFiguresPageAndItsHelp();
};

void TestFiguresPanel::panelShowsTheFiguresInTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("p");
    QTest::newRow("en_US") << "en_US"
                           << "0.0415";
    QTest::newRow("de_DE") << "de_DE"
                           << "0,0415";
}

void TestFiguresPanel::panelShowsTheFiguresInTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, p);
    const QLocale before;
    // The default locale changes just while the records are read and the panel is built. It goes
    // back before the first check, because a failing QVERIFY returns at once and would leave the
    // changed locale to later tests.
    QLocale::setDefault(QLocale(locale));
    const History h = readRecordFile(kFavourite, QStringLiteral("ESP_USER"));
    FiguresPanel panel(h);
    QLocale::setDefault(before);
    auto* table = panel.findChild<QTableWidget*>(QStringLiteral("figuresTable"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    // Looking a column up by its heading keeps the value checks independent of column order.
    auto column = [&](const QString& heading) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->horizontalHeaderItem(c)->text() == heading) return c;
        return -1;
    };
    QCOMPARE(table->item(0, column(QStringLiteral("Hits")))->text(), QStringLiteral("52"));
    QCOMPARE(table->item(0, column(QStringLiteral("p")))->text(), p);
    for (int c = 0; c < table->columnCount(); ++c) {
        QVERIFY2(!table->horizontalHeaderItem(c)->toolTip().isEmpty(),
                 qPrintable(QString::number(c)));
        QVERIFY2(!table->item(0, c)->toolTip().isEmpty(), qPrintable(QString::number(c)));
    }
    const QString note = panel.findChild<QLabel*>(QStringLiteral("biasNote"))->text();
    QVERIFY2(note.contains(QLatin1String("favourite call")), qPrintable(note));
    QVERIFY2(note.contains(QLatin1String("Letters [A-E]")), qPrintable(note));
}

void TestFiguresPanel::historyWindowHasTheFiguresPageAndItsHelp() {
    QTemporaryDir dir;
    QVERIFY(QFile::copy(kFavourite, dir.filePath(QStringLiteral("ESP_USER.dat"))));
    test::TestProgram t;
    Program& p = t.p();
    p.resultFolder = dir.path() + QLatin1Char('/');
    HistoryWindow w(historySources(p));
    QTRY_VERIFY(w.isLoaded()); // the record file is read on a worker
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("historyTabs"));
    // The test never shows the window, so isVisible would be false here in any case; isHidden is
    // true for a child only when it was hidden explicitly.
    QVERIFY(tabs && !tabs->isHidden());
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("historyTable"));
    auto* panel = qobject_cast<FiguresPanel*>(tabs->widget(1));
    QVERIFY(panel);
    QCOMPARE(panel->findChild<QTableWidget*>(QStringLiteral("figuresTable"))->rowCount(), 2);
    panel->findChild<QPushButton*>(QStringLiteral("figuresHelpButton"))->click();
    QCOMPARE(t.help.shown.size(), std::size_t(1));
    QCOMPARE(t.help.shown.back().first, p.appFile(QStringLiteral("kobu_esp.hlp")));
    QCOMPARE(t.help.shown.back().second, kEvidenceHelpTopic);
}

ESP_TEST_WIDGETS_MAIN(TestFiguresPanel)
#include "test_figurespanel.moc"
