// SPDX-License-Identifier: GPL-3.0-or-later
// The summary's odds row: odds under the counts that are filled, and only
// there, with the exact tail in the tooltip.
#include "core/summary.h"
#include "display/layouts.h"
#include "domain/state.h"
#include "results/statistics.h"
#include "settings/settings.h"
#include "testmain.h"

using namespace esp;

// Primes a ScoreWindow with captions in Totals and leftovers in Odds, runs FillOddsRow once, and
// compares the odds cells and Label12 with the row's expectation. The function takes its hit
// counts from the caption text, while the number of items, the test type and the ranges come from
// RunState and Settings. An empty expected string stands for a hidden cell with neither caption
// nor tooltip.
class TestOddsRow : public QObject {
    Q_OBJECT
private slots:
    void oddsRowShowsFilledCountsOnly_data();
    void oddsRowShowsFilledCountsOnly();
};

void TestOddsRow::oddsRowShowsFilledCountsOnly_data() {
    QTest::addColumn<int>("testType");
    QTest::addColumn<int>("colourOn");
    QTest::addColumn<QStringList>("totals"); // captions of Totals(0..4)
    QTest::addColumn<QStringList>("odds");   // expected odds; empty: hidden
    // 5 items of letters A-E: 4 letters (0.00672), 1 colour (1 - (7/8)^5 = 0.487).
    QTest::newRow("letters") << int(LETTERS) << 1 << QStringList{"", "", "4.0 ", "", "1.0 "}
                             << QStringList{"", "", "1 in 149", "", "1 in 2"};
    // The colour total is filled with 0.0 here, yet its odds stay hidden because gColourOn is 0;
    // in the next row the same caption with colour on gives "likely".
    QTest::newRow("colour not guessed")
        << int(LETTERS) << 0 << QStringList{"", "", "4.0 ", "", "0.0 "}
        << QStringList{"", "", "1 in 149", "", ""};
    // Zero or more hits is certain, a tail of 1, so the cell shows a word instead of a ratio.
    QTest::newRow("no hits is likely")
        << int(NUMBERS) << 1 << QStringList{"0.0 ", "0.0 ", "", "", "0.0 "}
        << QStringList{"likely", "likely", "", "", "likely"};
    QTest::newRow("events average is no count")
        << int(EVENTS) << 1 << QStringList{"", "2.4    ", "", "", ""}
        << QStringList{"", "", "", "", ""};
    // Six hits cannot come from five items, so the cell is hidden although its caption is a whole
    // number.
    QTest::newRow("a count above the items")
        << int(LETTERS) << 1 << QStringList{"", "", "6.0 ", "", ""}
        << QStringList{"", "", "", "", ""};
}

void TestOddsRow::oddsRowShowsFilledCountsOnly() {
    QFETCH(int, testType);
    QFETCH(int, colourOn);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, odds);
    RunState run;
    run.gTestType = std::int16_t(testType);
    // Together with the letter range this fixes the expected tail: at least 4 of 5 at 1 in 5 is 5
    // * 0.2^4 * 0.8 + 0.2^5 = 0.00672, or 1 in 149.
    run.gItemsPerSet = 5;
    Settings settings;
    settings.gLetterRange = 0;
    settings.gNumberRange = 1;
    settings.gColourOn = std::int16_t(colourOn);
    ScoreWindow w;
    // The lists in the data rows hold five entries, so kCategories must not exceed that.
    for (int i = 0; i < kCategories; ++i) {
        w.Totals[i].caption = totals[i];
        w.Odds[i].caption = QStringLiteral("stale"); // from an earlier summary
        w.Odds[i].visible = true;
    }
    FillOddsRow(w, run, settings);
    bool any = false;
    for (int i = 0; i < kCategories; ++i) {
        QCOMPARE(w.Odds[i].caption, odds[i]);
        QCOMPARE(w.Odds[i].visible, !odds[i].isEmpty());
        QCOMPARE(w.Odds[i].toolTip.isEmpty(), odds[i].isEmpty());
        any = any || !odds[i].isEmpty();
    }
    // Label12 follows the row as a whole: it shows as soon as one cell has odds and hides when
    // none has.
    QCOMPARE(w.Label12.visible, any);
    if (testType == LETTERS && !odds[2].isEmpty())
        QVERIFY2(w.Odds[2].toolTip.contains(QLatin1String("0.00672")),
                 qPrintable(w.Odds[2].toolTip));
}

ESP_TEST_GUI_MAIN(TestOddsRow)
#include "test_oddsrow.moc"
