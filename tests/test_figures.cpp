// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of evidence: the formulas against values worked out apart
// from the program (tests/reference/figures.py: exact fractions for small n,
// mpmath at 40 digits for large n) and the tallies on hand-made sets whose
// answers are counted by hand.
#include "domain/state.h"
#include "recordfixture.h"
#include "results/figures.h"
#include "results/history.h"
#include "testmain.h"

#include <cmath>

using namespace esp;
using namespace esp::test;

namespace {

const QString kFavourite = QStringLiteral(ESP_TEST_DATA "/favourite_call.dat");

const FigureRow* findRow(const std::vector<FigureRow>& rows, const QString& participant,
                         int category) {
    for (const FigureRow& r : rows)
        if (r.participant == participant && r.category == category) return &r;
    return nullptr;
}

} // namespace

class TestFigures : public QObject {
    Q_OBJECT
private slots:
    void formulasAgreeWithExactValues_data();
    void formulasAgreeWithExactValues();
    void chiSquareTail_data();
    void chiSquareTail();
    void displacementAndBiasCountedOnHandMadeSets();
    void choicesArePlacesAmongTheChoices();
};

void TestFigures::formulasAgreeWithExactValues_data() {
    QTest::addColumn<long>("k");
    QTest::addColumn<long>("n");
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("bf10");
    QTest::addColumn<double>("bf10Above");
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    QTest::newRow("n 1, a miss") << 0L << 1L << 5 << 1.0 << 0.625 << 0.5;
    QTest::newRow("n 1, a hit") << 1L << 1L << 5 << 0.2 << 2.5 << 3.0;
    QTest::newRow("k 0") << 0L << 10L << 5 << 0.228248064 << 0.84665688601407138 << 0.090909090909090909;
    QTest::newRow("k n") << 10L << 10L << 5 << 1.024e-7 << 887784.09090909091 << 1109730.0909090909;
    QTest::newRow("above chance") << 7L << 20L << 5 << 0.098221728613468733 << 0.87294552036967441 << 1.044203646370829;
    QTest::newRow("below chance") << 1L << 20L << 5 << 0.15586780384381108 << 0.82605879808419385 << 0.059523809523809524;
    QTest::newRow("at chance, p0 one half") << 5L << 10L << 2 << 1.0 << 0.369408369408 << 0.369408369408;
    QTest::newRow("52 of 200") << 52L << 200L << 5 << 0.041502055135209902 << 0.63577248544620072 << 0.78095703090485085;
    QTest::newRow("k 0 of 26 choices") << 0L << 20L << 26 << 1.0 << 0.104339197287 << 0.047619047619047619;
    QTest::newRow("colour") << 3L << 12L << 8 << 0.18199938036559615 << 0.59543101236356563 << 0.63356643356643357;
    // The upper incomplete beta underflows here: the far-below-chance sum.
    QTest::newRow("k 0 of 3000") << 0L << 3000L << 5 << 4.1646165981735359e-291 << 1.789670290969879e+287 << 0.00033322225924691769;
    QTest::newRow("n 100000 above") << 20500L << 100000L << 5 << 8.1124059935470025e-5 << 7.5361720723330664 << 9.4198372786237982;
    QTest::newRow("n 100000 below") << 19600L << 100000L << 5 << 0.001544119531419579 << 0.4789524312317195 << 0.00046094937110914347;
    // p is 1.9e-9691 and bf10 1.0e+9686, past a double; bf10_above is 1/(n+1).
    QTest::newRow("n 100000, k 0") << 0L << 100000L << 5 << 0.0 << inf << 9.999900001e-6;
    // clang-format on
}

void TestFigures::formulasAgreeWithExactValues() {
    QFETCH(long, k);
    QFETCH(long, n);
    QFETCH(int, range);
    QFETCH(double, p);
    QFETCH(double, bf10);
    QFETCH(double, bf10Above);
    const double p0 = 1.0 / range;
    const double gotP = binomialTwoTailed(k, n, p0);
    const double gotBf = bayesFactor(k, n, p0);
    const double gotAbove = bayesFactorAbove(k, n, p0);
    QVERIFY2(near(gotP, p, 1e-9), qPrintable(QString::number(gotP, 'g', 17)));
    QVERIFY2(near(gotBf, bf10, 1e-8), qPrintable(QString::number(gotBf, 'g', 17)));
    QVERIFY2(near(gotAbove, bf10Above, 1e-8), qPrintable(QString::number(gotAbove, 'g', 17)));
    // The row's figures are these, with History's p.
    FigureRow row;
    row.range = range;
    row.items = n;
    row.hits = k;
    const Figures f = figuresOf(row);
    ChanceRow history;
    history.range = range;
    history.items = n;
    history.hits = k;
    QCOMPARE(f.p, history.pValue());
    QCOMPARE(f.z, history.z());
    QCOMPARE(f.expected, history.expected());
    QCOMPARE(f.bf10, gotBf);
    QCOMPARE(f.bf10Above, gotAbove);
}

void TestFigures::chiSquareTail_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("df");
    QTest::addColumn<double>("tail");
    QTest::newRow("3.25 on 4") << 3.25 << 4 << 0.516893147411;
    QTest::newRow("0 on 4") << 0.0 << 4 << 1.0;
    QTest::newRow("12.5 on 4") << 12.5 << 4 << 0.0139957924877;
    QTest::newRow("30 on 7") << 30.0 << 7 << 9.49597250813e-5;
}

void TestFigures::chiSquareTail() {
    QFETCH(double, x);
    QFETCH(int, df);
    QFETCH(double, tail);
    QVERIFY(near(chiSquareUpperTail(x, df), tail, 1e-10));
}

// Set 1: targets ABCDE, each call the previous target (E first); set 2:
// targets AABBC, calls BA@CC (item 3 unanswered).
void TestFigures::displacementAndBiasCountedOnHandMadeSets() {
    const History h =
        parseRecordText(kHeader + "\r\n" + lettersSet("ESP_USER", "1:00:00 PM", "ABCDE", "EABCD") +
                            lettersSet("ESP_USER", "1:10:00 PM", "AABBC", "BA@CC"),
                        QStringLiteral("ESP_USER"));
    QCOMPARE(h.badLines, 0L);
    QCOMPARE(int(h.figureRows.size()), 1); // colour not guessed
    const FigureRow& r = h.figureRows.front();
    QCOMPARE(r.participant, QStringLiteral("ESP_USER"));
    QCOMPARE(r.rangeText, QStringLiteral("[A-E]"));
    QCOMPARE(r.sets, 2);
    QCOMPARE(r.items, 10L);
    QCOMPARE(r.hits, 2L);
    QCOMPARE(r.pairs, 8L);
    QCOMPARE(r.previousHits, 5L); // four in set 1, the A of item 2 in set 2
    QCOMPARE(r.nextHits, 1L);     // set 2: the C of item 4 is item 5's target
    QCOMPARE(r.calls, (std::vector<long>{2, 2, 3, 1, 1}));
    QCOMPARE(r.targets, (std::vector<long>{3, 3, 2, 1, 1}));
    const Figures f = figuresOf(r);
    QCOMPARE(f.calls, 9L);
    QCOMPARE(f.expectedGivenBias, 2.0); // (2*3 + 2*3 + 3*2 + 1 + 1) / 10
    QVERIFY(near(f.biasChi2, 2.8 / 1.8, 1e-12));
    QVERIFY(near(f.pPrevious, binomialTwoTailed(5, 8, 0.2), 1e-15));
    QVERIFY(!f.explainedByBias); // 2 hits is chance, not above it
    // The same hits as History's row.
    QCOMPARE(h.rows.front().hits, r.hits);
    QCOMPARE(h.rows.front().items, r.items);

    // A damaged line parts its neighbours: items 2 and 4 are no pair.
    QList<QByteArray> lines = lettersSet("ESP_USER", "1:00:00 PM", "ABCDE", "EABCD").split('\n');
    lines[2].replace(",C,,,B,", ",C,,,C,"); // a match without its mark
    const History gap =
        parseRecordText(kHeader + "\r\n" + lines.join('\n'), QStringLiteral("ESP_USER"));
    QCOMPARE(gap.badLines, 1L);
    QCOMPARE(gap.figureRows.front().pairs, 2L);
    QCOMPARE(gap.figureRows.front().previousHits, 2L);
}

void TestFigures::choicesArePlacesAmongTheChoices() {
    const QByteArray symbols =
        "ESP_USER,Tuesday,3/12/96,1:00:00 PM,SYMBOLS,[ 2;  5;  9],Yes,No,Yes,None,";
    const QByteArray numbers =
        "ESP_USER,Tuesday,3/12/96,1:05:00 PM,NUMBERS,[0-99],Yes,No,Yes,None,";
    // Circle (5) is the 2nd selected, Star (9) the 3rd; Yellow is colour 7.
    const History h = parseRecordText(
        kHeader + "\r\n" + symbols + " 1,Yellow,Circle,,Black,Star,, , , , , ,\r\n" + symbols +
            " 2,Red,Star,,,,, , , , , ,\r\n" + numbers + " 1,Red, 42,,Red, 47,,+, , , ,+,\r\n",
        QStringLiteral("ESP_USER"));
    QCOMPARE(h.badLines, 0L);
    const FigureRow* symbol = findRow(h.figureRows, QStringLiteral("ESP_USER"), SymbolMatch);
    QVERIFY(symbol);
    QCOMPARE(symbol->range, 3);
    QCOMPARE(symbol->targets, (std::vector<long>{0, 1, 1}));
    QCOMPARE(symbol->calls, (std::vector<long>{0, 0, 1})); // item 2 unanswered
    QCOMPARE(symbol->nextHits, 1L);                        // Star called, Star next
    int colourRows = 0;
    for (const FigureRow& r : h.figureRows) {
        if (r.category != ColourMatch) continue;
        ++colourRows;
        if (r.testType == SYMBOLS) {
            QCOMPARE(r.targets, (std::vector<long>{0, 0, 0, 0, 0, 1, 1, 0}));
            QCOMPARE(r.calls, (std::vector<long>{1, 0, 0, 0, 0, 0, 0, 0}));
        }
    }
    QCOMPARE(colourRows, 2);
    const FigureRow* tens = findRow(h.figureRows, QStringLiteral("ESP_USER"), TensDigit);
    const FigureRow* units = findRow(h.figureRows, QStringLiteral("ESP_USER"), UnitsDigit);
    QVERIFY(tens && units);
    QCOMPARE(tens->targets[4], 1L);
    QCOMPARE(tens->hits, 1L);
    QCOMPARE(units->targets[2], 1L);
    QCOMPARE(units->calls[7], 1L);
    QCOMPARE(units->hits, 0L);
}

ESP_TEST_GUILESS_MAIN(TestFigures)
#include "test_figures.moc"
