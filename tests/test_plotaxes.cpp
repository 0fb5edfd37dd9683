// SPDX-License-Identifier: GPL-3.0-or-later
// The History plot's scales: whole-set ticks that never overlap for any
// length of history, value ticks that enclose the data, the points kept of a
// long series.
#include "plotseries.h"
#include "results/plotaxes.h"
#include "testmain.h"

#include <QSet>
#include <algorithm>
#include <cmath>

using namespace esp;
using namespace esp::test;

namespace {

// Labels 7 pixels a digit, as a fixed font would give.
double digitsWidth(double v) {
    // The cast to a whole number loses nothing here, since set ticks carry no fraction; 500 has
    // three digits and so takes 21 pixels.
    return 7.0 * QString::number(qlonglong(v)).size();
}

// Divides the step by its power of ten and accepts 1, 2 or 5 as what remains: 500 / 100 = 5
// passes, 250 / 100 = 2.5 does not. The 1e-9 added to the logarithm keeps an exact power of ten
// from being floored into the decade below, where it would leave 10 and fail. The step must be
// above zero.
bool isNiceStep(double step) {
    const double unit = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / unit;
    return std::abs(m - 1) < 1e-9 || std::abs(m - 2) < 1e-9 || std::abs(m - 5) < 1e-9;
}

} // namespace

// QTest keeps column values as QVariants, so the type has to be known to Qt's meta-type system
// before addColumn and QFETCH can use it; the macro belongs outside any namespace.
Q_DECLARE_METATYPE(Values)

class TestPlotAxes : public QObject {
    Q_OBJECT
private slots:
    void niceStepIsOneTwoFive_data();
    void niceStepIsOneTwoFive();
    void setTicksAreWholeAndClear_data();
    void setTicksAreWholeAndClear();
    void valueTicksEncloseTheData_data();
    void valueTicksEncloseTheData();
    void pointsFollowTheSetsAndKeepExcursions();
};

void TestPlotAxes::niceStepIsOneTwoFive_data() {
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("step");
    QTest::newRow("tenths") << 0.3 << 0.5;
    QTest::newRow("exactly one") << 1.0 << 1.0;
    QTest::newRow("just over one") << 1.01 << 2.0;
    QTest::newRow("two and a half") << 2.5 << 5.0;
    QTest::newRow("seven") << 7.0 << 10.0;
    QTest::newRow("hundreds") << 120.0 << 200.0;
    // Zero has no logarithm to round up from, so this row pins the answer to 1.
    QTest::newRow("nothing") << 0.0 << 1.0;
}

void TestPlotAxes::niceStepIsOneTwoFive() {
    QFETCH(double, least);
    QFETCH(double, step);
    QCOMPARE(niceStep(least), step);
}

void TestPlotAxes::setTicksAreWholeAndClear_data() {
    QTest::addColumn<long>("sets");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<Values>("ticks");
    QTest::newRow("1") << 1L << 700.0 << Values{0, 1};
    QTest::newRow("2") << 2L << 700.0 << Values{0, 1, 2};
    QTest::newRow("3") << 3L << 700.0 << Values{0, 1, 2, 3};
    QTest::newRow("7") << 7L << 700.0 << Values{0, 1, 2, 3, 4, 5, 6, 7};
    Values fifty;
    for (int v = 0; v <= 50; v += 2)
        fifty.push_back(v);
    // Sets lie 14 pixels apart here and a two-digit label is 14 wide, so a step of 1 leaves no gap
    // of 7; a step of 2 gives 28 pixels.
    QTest::newRow("50") << 50L << 700.0 << fifty;
    Values many;
    for (int v = 0; v <= 5000; v += 500)
        many.push_back(v);
    QTest::newRow("5000") << 5000L << 700.0 << many;
    QTest::newRow("7, narrow") << 7L << 60.0 << Values{0, 2, 4, 6};
    // At 6.7 pixels a set, a step of 2 gives 13.3, short of the 14 that a digit and its gap need;
    // the next step, 5, passes the last set, so the origin stands alone.
    QTest::newRow("3, no room but the origin") << 3L << 20.0 << Values{0};
    QTest::newRow("4321, odd end")
        << 4321L << 700.0 << Values{0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000};
}

void TestPlotAxes::setTicksAreWholeAndClear() {
    QFETCH(long, sets);
    QFETCH(double, pixels);
    QFETCH(Values, ticks);
    const double gap = 7;
    const Ticks t = wholeTicks(sets, pixels, gap, digitsWidth);
    QCOMPARE(t.values, ticks);
    QCOMPARE(t.decimals, 0);
    QVERIFY(isNiceStep(t.step) && t.step >= 1);
    for (double v : t.values)
        QVERIFY(v == std::floor(v) && v >= 0 && v <= double(sets));
    QVERIFY(labelsClear(t.values, sets, pixels, gap, digitsWidth));
    // The step is the finest that fits.
    if (t.step > 1 && t.values.size() > 1) {
        // The next finer step of the 1-2-5 series: 10 halves to 5 and 2 to 1, but 500 / 2 = 250 is
        // not in the series, so 500 is divided by 2.5 to give 200.
        const double finer = t.step / (isNiceStep(t.step / 2) ? 2.0 : 2.5);
        Values dense;
        for (double v = 0; v <= double(sets); v += finer)
            dense.push_back(v);
        // Each label is given the width of the widest one, so the short labels near the origin
        // cannot make the finer step seem to fit.
        QVERIFY(!labelsClear(dense, sets, pixels, gap, [&](double) {
            double w = 0;
            for (double v : dense)
                w = std::max(w, digitsWidth(v));
            return w;
        }));
    }
}

void TestPlotAxes::valueTicksEncloseTheData_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<Values>("ticks");
    QTest::addColumn<int>("decimals");
    QTest::newRow("a few hits") << -3.2 << 5.1 << Values{-4, -2, 0, 2, 4, 6} << 0;
    QTest::newRow("fractions") << -0.3 << 0.4 << Values{-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3, 0.4}
                               << 1;
    // A range of no height still gets an axis around its value, and the half steps need one
    // decimal.
    QTest::newRow("flat") << 0.0 << 0.0 << Values{-1, -0.5, 0, 0.5, 1} << 1;
    QTest::newRow("hundreds") << -250.0 << 1200.0 << Values{-500, 0, 500, 1000, 1500} << 0;
}

void TestPlotAxes::valueTicksEncloseTheData() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(Values, ticks);
    QFETCH(int, decimals);
    // 300 pixels, ticks 40 apart at least: seven steps at most.
    const Ticks t = valueTicks(low, high, 300, 40);
    QCOMPARE(t.values.size(), ticks.size());
    // Tenths have no exact binary form, hence the tolerance; the sizes were compared first, so the
    // index stays within both lists.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        QVERIFY(std::abs(t.values[i] - ticks[i]) < 1e-9);
    QCOMPARE(t.decimals, decimals);
    QVERIFY(t.values.front() <= low && t.values.back() >= high);
    QVERIFY(t.values.size() - 1 <= 7);
    QStringList labels;
    for (double v : t.values)
        labels << QString::number(v, 'f', t.decimals);
    // The set drops duplicates, so equal sizes mean that the decimals are enough to tell
    // neighbouring ticks apart.
    QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
}

void TestPlotAxes::pointsFollowTheSetsAndKeepExcursions() {
    // Three sets of five: items at fifths of a set, each set ending on its number.
    const DeviationSeries s = letterSeries(3, 5);
    QCOMPARE(s.at.size(), std::size_t(15));
    QCOMPARE(s.at[4], 1.0f);
    QCOMPARE(s.at[14], 3.0f);
    QVERIFY(std::abs(s.at[5] - 1.2f) < 1e-6);
    const PlotPoints all = plotPoints(s, 600, 1.96);
    QCOMPARE(all.line.front(), QPointF(0, 0));
    QCOMPARE(all.line.size(), std::size_t(16));
    QCOMPARE(all.last, 3.0);
    QCOMPARE(all.band.back().x(), 3.0);
    // The band is 1.96 standard deviations of the hits after 15 items at 1 in 5: 1.96 * sqrt(2.4),
    // about 3.04.
    QVERIFY(std::abs(all.band.back().y() - 1.96 * std::sqrt(15 * 0.2 * 0.8)) < 1e-4);

    // A long history in few buckets still reaches its highest and lowest point.
    DeviationSeries spike = letterSeries(200, 25);
    // Each spike is a single item among 5,000, which thinning by taking points at even intervals
    // could miss.
    spike.deviation[1234] = 5000;
    spike.deviation[3210] = -4000;
    const PlotPoints few = plotPoints(spike, 10, 1.96);
    // 21 leaves room for the origin and two points, a low and a high, for each of ten buckets.
    QVERIFY(few.line.size() <= 21);
    double top = 0, bottom = 0;
    for (const QPointF& p : few.line) {
        top = std::max(top, p.y());
        bottom = std::min(bottom, p.y());
        QVERIFY(p.x() >= 0 && p.x() <= 200);
    }
    QCOMPARE(top, 5000.0);
    QCOMPARE(bottom, -4000.0);
    QCOMPARE(few.high, 5000.0);
    QCOMPARE(few.low, -4000.0);
    QCOMPARE(few.last, 200.0);
}
ESP_TEST_GUILESS_MAIN(TestPlotAxes)
#include "test_plotaxes.moc"
