// SPDX-License-Identifier: GPL-3.0-or-later
// The response-bias p at small counts: the exact multinomial p against a
// direct enumeration written here (every sequence of calls, r^n of them),
// the Monte Carlo p against the exact one, and which method the bias test
// takes when.
#include "results/figures.h"
#include "results/multinomial.h"
#include "testmain.h"

#include <cmath>

using namespace esp;

namespace {

// Every sequence of n calls among r choices, each of probability r^-n,
// tallied into its counts; the p is the total probability of the sequences
// whose counts are no more likely than the seen ones.
double byEverySequence(const std::vector<long>& seen) {
    const int r = int(seen.size());
    long n = 0;
    for (long c : seen)
        n += c;
    auto probability = [&](const std::vector<long>& counts) {
        double logP = std::lgamma(double(n) + 1) - double(n) * std::log(double(r));
        for (long c : counts)
            logP -= std::lgamma(double(c) + 1);
        return std::exp(logP);
    };
    const double bound = probability(seen) * (1 + 1e-9);
    long sequences = 1;
    for (long i = 0; i < n; ++i)
        sequences *= r;
    double p = 0;
    for (long s = 0; s < sequences; ++s) {
        std::vector<long> counts(static_cast<std::size_t>(r));
        for (long rest = s, i = 0; i < n; ++i, rest /= r)
            ++counts[std::size_t(rest % r)];
        if (probability(counts) <= bound) p += std::pow(double(r), -double(n));
    }
    return p;
}

} // namespace

class MultinomialTest : public QObject {
    Q_OBJECT
private slots:
    void exactAgainstEverySequence_data() {
        QTest::addColumn<std::vector<long>>("calls");
        QTest::newRow("one call of five") << std::vector<long>{1, 0, 0, 0, 0};
        QTest::newRow("two alike of five") << std::vector<long>{2, 0, 0, 0, 0};
        QTest::newRow("two apart of five") << std::vector<long>{1, 1, 0, 0, 0};
        QTest::newRow("five of one, of five") << std::vector<long>{5, 0, 0, 0, 0};
        QTest::newRow("even, of four") << std::vector<long>{2, 2, 2, 2};
        QTest::newRow("uneven, of four") << std::vector<long>{5, 1, 1, 0};
        QTest::newRow("eight of three") << std::vector<long>{6, 1, 1};
        QTest::newRow("ties at the seen table") << std::vector<long>{3, 3, 1, 0, 0};
        QTest::newRow("eight choices, seven calls") << std::vector<long>{2, 2, 1, 1, 1, 0, 0, 0};
        QTest::newRow("two choices") << std::vector<long>{9, 1};
    }
    void exactAgainstEverySequence() {
        QFETCH(std::vector<long>, calls);
        const double exact = exactMultinomialP(calls);
        const double direct = byEverySequence(calls);
        QVERIFY2(
            std::fabs(exact - direct) <= 1e-12 * std::max(1.0, direct),
            qPrintable(
                QStringLiteral("%1 against %2").arg(exact, 0, 'g', 17).arg(direct, 0, 'g', 17)));
    }

    // One call among five: chi-square 4 (p 0.41), where every outcome is as
    // likely as any other and the exact p is 1.
    void oneCallIsNoBias() {
        const BiasTest t = biasTest({1, 0, 0, 0, 0});
        QCOMPARE(t.chi2, 4.0);
        QCOMPARE(t.method, BiasMethod::ExactMultinomial);
        QCOMPARE(t.p, 1.0);
        QVERIFY(std::fabs(chiSquareUpperTail(4.0, 4) - 0.406) < 0.001);
    }

    void methodByExpectedCounts_data() {
        QTest::addColumn<int>("choices");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("method");
        QTest::newRow("5 expected of each: chi-square") << 5 << 25 << int(BiasMethod::ChiSquare);
        QTest::newRow("4.8 expected: exact") << 5 << 24 << int(BiasMethod::ExactMultinomial);
        QTest::newRow("20 calls over A-Z: exact") << 26 << 20 << int(BiasMethod::ExactMultinomial);
        QTest::newRow("100 calls over A-Z: Monte Carlo")
            << 26 << 100 << int(BiasMethod::MonteCarloMultinomial);
        QTest::newRow("130 calls over A-Z: chi-square") << 26 << 130 << int(BiasMethod::ChiSquare);
        QTest::newRow("no calls: none") << 5 << 0 << int(BiasMethod::None);
    }
    void methodByExpectedCounts() {
        QFETCH(int, choices);
        QFETCH(int, calls);
        QFETCH(int, method);
        // The calls dealt round the choices, a favourite taking the rest.
        std::vector<long> counts(static_cast<std::size_t>(choices));
        for (int i = 0; i < calls; ++i)
            ++counts[std::size_t(i % 3 == 0 ? 0 : i % choices)];
        const BiasTest t = biasTest(counts);
        QCOMPARE(int(t.method), method);
        if (t.method == BiasMethod::None) {
            QVERIFY(std::isnan(t.p) && biasMethodText(t).isEmpty());
            return;
        }
        QVERIFY(t.p > 0 && t.p <= 1);
        QCOMPARE(t.runs, t.method == BiasMethod::MonteCarloMultinomial ? kBiasRuns : 0);
        const QString words[] = {
            QString(), QStringLiteral("chi-square"), QStringLiteral("exact multinomial"),
            QStringLiteral("Monte Carlo multinomial (%1 runs)").arg(kBiasRuns)};
        QCOMPARE(biasMethodText(t), words[method]);
    }

    // Where both can be had, the Monte Carlo p is the exact one within its
    // standard error, the same for the same seed.
    void monteCarloAgreesWithExact_data() {
        QTest::addColumn<std::vector<long>>("calls");
        std::vector<long> letters(26);
        for (int i = 0; i < 40; ++i)
            ++letters[std::size_t(i % 3 == 0 ? 0 : i % 26)];
        QTest::newRow("40 calls over A-Z") << letters;
        QTest::newRow("12 calls over 8 colours") << std::vector<long>{4, 3, 2, 1, 1, 1, 0, 0};
    }
    void monteCarloAgreesWithExact() {
        QFETCH(std::vector<long>, calls);
        const double exact = exactMultinomialP(calls);
        QVERIFY(!std::isnan(exact));
        const double mc = monteCarloMultinomialP(calls, kBiasRuns, kBiasSeed);
        const double se = std::sqrt(exact * (1 - exact) / kBiasRuns);
        QVERIFY2(std::fabs(mc - exact) <= 4.5 * se + 2.0 / kBiasRuns,
                 qPrintable(QStringLiteral("%1 against %2").arg(mc).arg(exact)));
        QCOMPARE(monteCarloMultinomialP(calls, kBiasRuns, kBiasSeed), mc);
    }

    void partitionsCounted() {
        QCOMPARE(partitionCount(5, 5), 7.0);
        QCOMPARE(partitionCount(5, 2), 3.0); // 5, 4+1, 3+2
        QCOMPARE(partitionCount(0, 3), 1.0);
        QCOMPARE(partitionCount(100, 100), 190569292.0);
        QVERIFY(std::isnan(exactMultinomialP(std::vector<long>(26, 4))));
    }
};

ESP_TEST_GUILESS_MAIN(MultinomialTest)
#include "test_multinomial.moc"
