// SPDX-License-Identifier: GPL-3.0-or-later
// Exact binomial tails, two-tailed p-values, intervals, the odds wording and
// the chance range of each category.
#include "domain/state.h"
#include "results/statistics.h"
#include "settings/settings.h"
#include "testmain.h"

#include <cmath>

using namespace esp;

namespace {

// The tolerance scales with the expected value, so tiny probabilities are held to as many digits
// as large ones. For 5.018e-29 at a rel of 1e-8 the allowed error is about 5e-37, where a fixed
// tolerance would let 0 pass. The floor of 1e-300 keeps the margin from vanishing when the
// expected value is 0, yet leaves it so small that in practice only 0 passes.
bool close(double actual, double expected, double rel = 1e-9) {
    return std::fabs(actual - expected) <= rel * std::max(std::fabs(expected), 1e-300);
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void tailsMatchExactValues_data();
    void tailsMatchExactValues();
    void twoTailedIsTheSumOfOutcomesNoMoreLikely();
    void criticalRatioOfTenInTwentyFive();
    void intervalIsTheTightestWithTheLevel_data();
    void intervalIsTheTightestWithTheLevel();
    void oddsReadAtAGlance_data();
    void oddsReadAtAGlance();
    void tinyProbabilitiesShowAsABound();
    void chanceRangeFollowsTestAndSettings_data();
    void chanceRangeFollowsTestAndSettings();
};

// The three probabilities are separate columns because upper and lower both include P(X = hits)
// and so add up to more than 1. The two-tailed value counts the outcomes no more likely than the
// observed one, on both sides of the mean.
void TestStatistics::tailsMatchExactValues_data() {
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("items");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("upper"); // P(X >= hits)
    QTest::addColumn<double>("lower"); // P(X <= hits)
    QTest::addColumn<double>("twoTailed");
    // Reference values summed exactly in rational arithmetic.
    QTest::newRow("10 of 25 at 1 in 5")
        << 10 << 25 << 0.2 << 0.017331869541845683 << 0.9944450795125251 << 0.0211097627281414;
    // P(4) + P(5) = 0.0064 + 0.00032 = 0.00672. Even 0 hits, at 0.8^5 = 0.32768, is likelier than
    // 4, so the lower side adds nothing and the two-tailed value equals the upper tail.
    QTest::newRow("4 of 5 at 1 in 5") << 4 << 5 << 0.2 << 0.00672 << 0.99968 << 0.00672;
    QTest::newRow("all 5 of 5") << 5 << 5 << 0.2 << 0.00032 << 1.0 << 0.00032;
    // The lower tail is 0.8^25, about 0.00378. On the far side 11 hits, at about 0.0040, are still
    // likelier than none, so the two-tailed sum takes in only 12 hits and more, about 0.00154.
    QTest::newRow("none of 25: below chance counts")
        << 0 << 25 << 0.2 << 1.0 << 0.0037778931862957163 << 0.005317944677962283;
    // The far side starts at 10 hits here: 0.02739 + 0.01733 = 0.04472, the second term being the
    // upper tail of the first row.
    QTest::newRow("1 of 25") << 1 << 25 << 0.2 << 0.9962221068137043 << 0.02738972560064394
                             << 0.04472159514248963;
    // At one half the distribution is symmetric: 56/1024 = 0.0546875 on each side, so the
    // two-tailed value is exactly double.
    QTest::newRow("2 of 10 at one half") << 2 << 10 << 0.5 << 0.9892578125 << 0.0546875 << 0.109375;
    QTest::newRow("7 colours of 20")
        << 7 << 20 << 0.125 << 0.008366828488605486 << 0.9981477833533445 << 0.008366828488605486;
    QTest::newRow("300 of 1000 at 1 in 4") << 300 << 1000 << 0.25 << 0.00019359032194907896
                                           << 0.9998520708254566 << 0.00034062944136693736;
    QTest::newRow("no letter of 100 at 1 in 26")
        << 0 << 100 << 1.0 / 26 << 1.0 << 0.019800040113920288 << 0.03491735332305921;
    // The value is (1/26)^20. Taking it as 1 minus the lower tail would give 0, since a double
    // near 1 cannot resolve 5e-29, so the tail has to be summed directly.
    QTest::newRow("20 of 20 at 1 in 26")
        << 20 << 20 << 1.0 / 26 << 5.018027541135008e-29 << 1.0 << 5.018027541135008e-29;
    // A count beyond the number of items is answered, not refused: nothing lies at or above it,
    // everything lies below it.
    QTest::newRow("more hits than items") << 6 << 5 << 0.2 << 0.0 << 1.0 << 0.0;
}

// Failures print 17 significant digits, enough to tell any two doubles apart.
void TestStatistics::tailsMatchExactValues() {
    QFETCH(int, hits);
    QFETCH(int, items);
    QFETCH(double, p);
    QFETCH(double, upper);
    QFETCH(double, lower);
    QFETCH(double, twoTailed);
    QVERIFY2(close(binomialUpperTail(hits, items, p), upper, 1e-8),
             qPrintable(QString::number(binomialUpperTail(hits, items, p), 'g', 17)));
    QVERIFY2(close(binomialLowerTail(hits, items, p), lower, 1e-8),
             qPrintable(QString::number(binomialLowerTail(hits, items, p), 'g', 17)));
    QVERIFY2(close(binomialTwoTailed(hits, items, p), twoTailed, 1e-8),
             qPrintable(QString::number(binomialTwoTailed(hits, items, p), 'g', 17)));
}

// The searched tails against the definition itself, summed outcome by
// outcome, over small sets at every chance rate the program uses.
void TestStatistics::twoTailedIsTheSumOfOutcomesNoMoreLikely() {
    for (int range : {2, 5, 8, 10, 12, 13, 26}) {
        const double p = 1.0 / range;
        for (int n = 1; n <= 40; ++n) {
            for (int k = 0; k <= n; ++k) {
                // Outcomes that are equally likely on paper can differ in their last bits, such as
                // 2 and 8 of 10 at one half. The factor makes such ties count; without it the sum
                // could lose a whole tail to rounding.
                const double bound = binomialPmf(k, n, p) * (1 + 1e-7);
                double sum = 0;
                for (int i = 0; i <= n; ++i)
                    if (binomialPmf(i, n, p) <= bound) sum += binomialPmf(i, n, p);
                const double got = binomialTwoTailed(k, n, p);
                // For the likeliest k every outcome is summed, and rounding can carry the total
                // slightly past 1, hence the cap.
                if (!close(got, std::min(1.0, sum), 1e-9))
                    QFAIL(qPrintable(QStringLiteral("%1 of %2 at 1 in %3: %4, summed %5")
                                         .arg(k)
                                         .arg(n)
                                         .arg(range)
                                         .arg(got, 0, 'g', 17)
                                         .arg(sum, 0, 'g', 17)));
            }
        }
    }
}

void TestStatistics::criticalRatioOfTenInTwentyFive() {
    QCOMPARE(criticalRatio(10, 25, 0.2), 2.5);
    QCOMPARE(criticalRatio(5, 25, 0.2), 0.0);
    QCOMPARE(criticalRatio(0, 25, 0.2), -2.5);
    QCOMPARE(criticalRatio(0, 0, 0.2), 0.0);
}

void TestStatistics::intervalIsTheTightestWithTheLevel_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("100 at one half, 99.9 %") << 100 << 0.5 << 0.999 << 34 << 66;
    // The expected count is 12, and each tail outside 6 to 18 may hold at most 2.5 %.
    QTest::newRow("60 at 1 in 5, 95 %") << 60 << 0.2 << 0.95 << 6 << 18;
}

void TestStatistics::intervalIsTheTightestWithTheLevel() {
    QFETCH(int, items);
    QFETCH(double, p);
    QFETCH(double, level);
    QFETCH(int, low);
    QFETCH(int, high);
    const HitInterval in = binomialInterval(items, p, level);
    QCOMPARE(in.low, long(low));
    QCOMPARE(in.high, long(high));
    // The level leaves this much for each side, not for both together: 0.0005 at 99.9 %.
    const double outside = (1 - level) / 2;
    // The four checks fix the bounds from both directions. What lies beyond a bound must fit in
    // its side's share, and adding the bound itself must exceed that share. An interval one too
    // wide at the low end fails the second check, one too narrow fails the first.
    QVERIFY(binomialLowerTail(in.low - 1, items, p) <= outside);
    QVERIFY(binomialLowerTail(in.low, items, p) > outside);
    QVERIFY(binomialUpperTail(in.high + 1, items, p) <= outside);
    QVERIFY(binomialUpperTail(in.high, items, p) > outside);
}

void TestStatistics::oddsReadAtAGlance_data() {
    QTest::addColumn<double>("probability");
    QTest::addColumn<QString>("text");
    // Odds of 1 in 1.67 would round to 1 in 2, the text for one half, so a probability this high
    // gets a word instead.
    QTest::newRow("more likely than not") << 0.6 << "likely";
    QTest::newRow("one half") << 0.5 << "1 in 2";
    QTest::newRow("1 in 37") << 0.027 << "1 in 37";
    QTest::newRow("4 of 5 at 1 in 5") << 0.00672 << "1 in 149";
    QTest::newRow("just under a thousand") << 1 / 999.4 << "1 in 999";
    // Rounding has to come before the choice of unit: 999.6 becomes 1000 and so reads 1k, where
    // choosing first would give 1 in 1000.
    QTest::newRow("rounds up to a thousand") << 1 / 999.6 << "1 in 1k";
    QTest::newRow("thousands") << 1 / 4500.0 << "1 in 4.5k";
    // One decimal is kept below ten units, as in 4.5k, and none above: 12.345 thousand reads 12k.
    QTest::newRow("tens of thousands") << 1 / 12345.0 << "1 in 12k";
    QTest::newRow("millions") << 1 / 2.1e6 << "1 in 2.1M";
    QTest::newRow("beyond a billion") << 5.018e-29 << "1 in 10^28";
    // The inverse of this probability overflows a double to infinity, so the text has to come from
    // a bound and not from the division.
    QTest::newRow("below what a double holds") << 2.47e-323 << "1 in more than 10^300";
}

void TestStatistics::oddsReadAtAGlance() {
    QFETCH(double, probability);
    QFETCH(QString, text);
    QCOMPARE(oddsText(probability), text);
}

// A p below what a double holds to its full precision is shown as a bound:
// 0 hits in 761,296 at 1 in 5 would read 2.47e-323.
void TestStatistics::tinyProbabilitiesShowAsABound() {
    const double p = binomialTwoTailed(0, 761296, 0.2);
    // Guards the test's own premise: the checks below mean something only if this p falls under
    // the bound.
    QVERIFY(p < 1e-300);
    const QString bound = QStringLiteral("< ") + probabilityText(1e-300, 1);
    QVERIFY2(bound.compare(QStringLiteral("< 1e-300"), Qt::CaseInsensitive) == 0,
             qPrintable(bound));
    QCOMPARE(probabilityText(p), bound);
    QCOMPARE(probabilityText(0.0), bound);
    // Asking for more digits must not lengthen the bound, which has no further digits to offer.
    QCOMPARE(probabilityText(p, 10), bound);
    // The limit itself is still shown as a value; only what lies below it becomes a bound.
    QVERIFY(!probabilityText(1e-300).startsWith('<'));
    QVERIFY(!probabilityText(3.2e-7).startsWith('<'));
}

// A range of 0 means that the category has no chance rate under those settings. The symbol mask
// counts one symbol for each set bit: 0x1F has five, 4095 has twelve.
void TestStatistics::chanceRangeFollowsTestAndSettings_data() {
    QTest::addColumn<int>("testType");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("letterRange");
    QTest::addColumn<int>("numberRange");
    QTest::addColumn<int>("symbolMask");
    QTest::addColumn<int>("colourOn");
    QTest::addColumn<int>("range");
    QTest::newRow("letters A-E") << int(LETTERS) << int(LetterMatch) << 0 << 1 << 4095 << 1 << 5;
    QTest::newRow("letters N-Z") << int(LETTERS) << int(LetterMatch) << 2 << 1 << 4095 << 1 << 13;
    QTest::newRow("letters A-Z") << int(LETTERS) << int(LetterMatch) << 3 << 1 << 4095 << 1 << 26;
    QTest::newRow("no digits in letters")
        << int(LETTERS) << int(UnitsDigit) << 3 << 1 << 4095 << 1 << 0;
    QTest::newRow("tens of 0-99") << int(NUMBERS) << int(TensDigit) << 3 << 1 << 4095 << 1 << 10;
    // With numbers 0 to 9 the tens digit is the same for every target, so there is nothing to
    // guess, while the units digit in the next row keeps its range of 10.
    QTest::newRow("tens of 0-9: always a hit")
        << int(NUMBERS) << int(TensDigit) << 3 << 0 << 4095 << 1 << 0;
    QTest::newRow("units of 0-9") << int(NUMBERS) << int(UnitsDigit) << 3 << 0 << 4095 << 1 << 10;
    QTest::newRow("five symbols") << int(SYMBOLS) << int(SymbolMatch) << 3 << 1 << 0x1F << 1 << 5;
    QTest::newRow("colour guessed") << int(SYMBOLS) << int(ColourMatch) << 3 << 1 << 4095 << 1 << 8;
    QTest::newRow("colour not guessed")
        << int(NUMBERS) << int(ColourMatch) << 3 << 1 << 4095 << 0 << 0;
    // The colour switch is on in this row, so the 0 comes from the test type alone.
    QTest::newRow("events colour is no guess")
        << int(EVENTS) << int(ColourMatch) << 3 << 1 << 4095 << 1 << 0;
}

void TestStatistics::chanceRangeFollowsTestAndSettings() {
    QFETCH(int, testType);
    QFETCH(int, category);
    QFETCH(int, letterRange);
    QFETCH(int, numberRange);
    QFETCH(int, symbolMask);
    QFETCH(int, colourOn);
    QFETCH(int, range);
    Settings s;
    s.gLetterRange = std::int16_t(letterRange);
    s.gNumberRange = std::int16_t(numberRange);
    s.gSymbolMask = symbolMask;
    s.gColourOn = std::int16_t(colourOn);
    QCOMPARE(chanceRange(std::int16_t(testType), category, s), range);
}

ESP_TEST_GUILESS_MAIN(TestStatistics)
#include "test_statistics.moc"
