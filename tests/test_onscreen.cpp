// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers on screen in the user's locale, through one formatter; the files
// keep their fixed forms whatever the locale.
#include "core/summary.h"
#include "doubles.h"
#include "platform/fileio.h"
#include "platform/onscreen.h"
#include "results/statistics.h"
#include "setfixture.h"
#include "testmain.h"

using namespace esp;
using namespace esp::test;

class TestOnScreen : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void formatsFollowTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("want");
        // decimal, count, percent, probability, small probability, fixed
        // text, odds with a fraction
        QTest::newRow("C") << "C" << QStringList{"1234.5",  "12345", "27.1 %",   "0.006723",
                                                 "3.2e-07", " 1.7 ", "1 in 4.5k"};
        QTest::newRow("en_US") << "en_US"
                               << QStringList{"1,234.5", "12,345", "27.1 %",   "0.006723",
                                              "3.2E-07", " 1.7 ",  "1 in 4.5k"};
        QTest::newRow("de_DE") << "de_DE"
                               << QStringList{"1.234,5", "12.345", "27,1 %",   "0,006723",
                                              "3,2E-07", " 1,7 ",  "1 in 4,5k"};
    }

    void formatsFollowTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QStringList, want);
        const QLocale l(locale);
        QCOMPARE(onscreen::decimal(1234.5, 1, l), want[0]);
        QCOMPARE(onscreen::count(12345, l), want[1]);
        QCOMPARE(onscreen::percent(27.06, 1, l), want[2]);
        QCOMPARE(onscreen::probability(0.0067234, 4, l), want[3]);
        QCOMPARE(onscreen::probability(3.2e-7, 4, l), want[4]);
        QCOMPARE(onscreen::fromFixed(QStringLiteral(" 1.7 "), l), want[5]);
        QLocale::setDefault(l);
        QCOMPARE(oddsText(1 / 4500.0), want[6]);
        QCOMPARE(oddsText(1 / 3000.0), QStringLiteral("1 in 3k")); // no ",0" left over
        QCOMPARE(probabilityText(0.0067234), want[3]);
        // What the screen shows reads back.
        bool ok = false;
        QCOMPARE(onscreen::toNumber(onscreen::fromFixed(QStringLiteral("3.0 "), l), &ok, l), 3.0);
        QVERIFY(ok);
        onscreen::toNumber(QStringLiteral("three"), &ok, l);
        QVERIFY(!ok);
    }

    // Under de_DE the summary shows decimal commas and its odds, while the
    // report keeps the points it always had.
    void theSummaryShowsTheLocaleTheReportKeepsItsForm() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        t.p().settings.gLetterRange = 0; // A-E: 1 in 5
        loadSet(t.p(), LETTERS,
                {{'A', 1, answer(1, 1)},
                 {'B', 2, answer(2, 3)},
                 {'C', 3, answer(3, 3)},
                 {'D', 4, answer(5, 4)},
                 {'E', 5, answer(5, 6)}});
        ShowSummaryWindow(t.p());
        const ScoreWindow& w = t.p().frmScore;
        QCOMPARE(w.Totals[2].caption, QStringLiteral("4,0 "));
        QCOMPARE(w.Chance[2].caption, QStringLiteral("1,0 "));
        QCOMPARE(w.Chance[4].caption, QStringLiteral("0,6 "));
        QVERIFY(w.Odds[2].visible); // the total was read back in the locale's form
        const QByteArray report =
            readFile(t.p().resultFolder + "ESP_USER.txt", 1 << 20).value_or(QByteArray());
        for (const char* fixed : {"4.0 ", "3.0 ", "1.0 ", "0.6 "})
            QVERIFY2(report.contains(fixed), fixed);
        for (const char* local : {"4,0", "3,0", "1,0", "0,6"})
            QVERIFY2(!report.contains(local), local);
    }
};

ESP_TEST_GUI_MAIN(TestOnScreen)
#include "test_onscreen.moc"
