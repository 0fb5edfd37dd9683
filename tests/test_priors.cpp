// SPDX-License-Identifier: GPL-3.0-or-later
// The Bayes factor above chance under each prior: the integration the
// small-effect prior needs, checked on the uniform prior against its closed
// form, and the half-normal against a plain Simpson's rule written here.
#include "recordfixture.h"
#include "results/figures.h"
#include "results/priors.h"
#include "testmain.h"

#include <cmath>

using namespace esp;
using namespace esp::test;

namespace {

// The factor under the half-normal of scale s, by Simpson's rule over a
// fine grid of the rate from p0 to 1, the integrand taken in logs.
double simpsonHalfNormal(long k, long n, double p0, double s) {
    const int steps = 200000;
    const double h = (1 - p0) / steps;
    auto logf = [&](double d) {
        const double t = p0 + d;
        const double lr = double(k) * std::log(t / p0) +
                          (n > k ? double(n - k) * std::log((1 - t) / (1 - p0)) : 0.0);
        return lr - 0.5 * (d / s) * (d / s);
    };
    double peak = -INFINITY;
    for (int i = 0; i <= steps; ++i)
        peak = std::max(peak, logf(i * h));
    double sum = 0;
    for (int i = 0; i <= steps; ++i) {
        const double w = (i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2);
        const double v = logf(i * h);
        if (std::isfinite(v)) sum += w * std::exp(v - peak);
    }
    const double area = sum * h / 3;
    const double norm = s * std::sqrt(2 * M_PI) * 0.5 * std::erf((1 - p0) / (s * std::sqrt(2.0)));
    return std::exp(peak) * area / norm;
}

void factorRows() {
    QTest::addColumn<long>("k");
    QTest::addColumn<long>("n");
    QTest::addColumn<double>("p0");
    QTest::newRow("no hits in 3") << 0L << 3L << 0.2;
    QTest::newRow("3 of 3 at 1 in 5") << 3L << 3L << 0.2;
    QTest::newRow("chance, 200 at 1 in 5") << 40L << 200L << 0.2;
    QTest::newRow("22 %, 2000 at 1 in 5") << 440L << 2000L << 0.2;
    QTest::newRow("below chance, 2000") << 360L << 2000L << 0.2;
    QTest::newRow("1 in 26, 100") << 7L << 100L << 1.0 / 26;
    QTest::newRow("half, 50") << 30L << 50L << 0.5;
    QTest::newRow("1 in 8, 40 of 100") << 40L << 100L << 0.125;
}

} // namespace

class PriorsTest : public QObject {
    Q_OBJECT
private slots:
    // Integrated over the uniform prior, the factor is the closed form's.
    void uniformIntegratedIsTheClosedForm() {
        QFETCH(long, k);
        QFETCH(long, n);
        QFETCH(double, p0);
        const double closed = bayesFactorAbove(k, n, p0);
        const double integrated = bayesFactorAboveIntegrated(k, n, p0, uniformPrior());
        QVERIFY2(near(integrated, closed, 1e-8),
                 qPrintable(QStringLiteral("%1 against %2").arg(integrated).arg(closed)));
        QCOMPARE(bayesFactorAbove(k, n, p0, uniformPrior()), closed);
    }
    void uniformIntegratedIsTheClosedForm_data() { factorRows(); }

    void smallEffectsAgainstSimpson() {
        QFETCH(long, k);
        QFETCH(long, n);
        QFETCH(double, p0);
        const double ours = bayesFactorAbove(k, n, p0, smallEffectPrior());
        const double here = simpsonHalfNormal(k, n, p0, kSmallEffectScale);
        QVERIFY2(near(ours, here, 1e-6),
                 qPrintable(QStringLiteral("%1 against %2").arg(ours).arg(here)));
    }
    void smallEffectsAgainstSimpson_data() { factorRows(); }

    // What the prior is for: a rate 2 points above chance over 2,000 items
    // is evidence for it under the small-effect prior, and for chance under
    // the uniform one; a rate far above chance is evidence under both.
    void thePriorsDisagreeOnSmallEffects() {
        QVERIFY(bayesFactorAbove(440, 2000, 0.2) < 1.0 / 3);
        QVERIFY(bayesFactorAbove(440, 2000, 0.2, smallEffectPrior()) > 1);
        QVERIFY(bayesFactorAbove(100, 200, 0.2) > 1e6);
        QVERIFY(bayesFactorAbove(100, 200, 0.2, smallEffectPrior()) > 1e6);
    }

    // Out of range it has no value; at the extremes it is still a number.
    void edges() {
        QVERIFY(std::isnan(bayesFactorAbove(1, 0, 0.2, smallEffectPrior())));
        QVERIFY(std::isnan(bayesFactorAbove(4, 3, 0.2, smallEffectPrior())));
        QVERIFY(std::isnan(bayesFactorAbove(1, 3, 1.0, smallEffectPrior())));
        QVERIFY(std::isnan(bayesFactorAbove(1, 3, 0.2, Prior{PriorKind::SmallEffects, 0})));
        // No hits in many: only rates next to chance are left, so the factors
        // stand as the priors' densities there.
        const double s = kSmallEffectScale;
        const double densities =
            0.8 / (s * std::sqrt(2 * M_PI) * 0.5 * std::erf(0.8 / (s * std::sqrt(2.0))));
        QVERIFY(near(bayesFactorAbove(0, 200000, 0.2, smallEffectPrior()),
                     bayesFactorAbove(0, 200000, 0.2) * densities, 1e-3));
        QVERIFY(std::isinf(bayesFactorAbove(200000, 200000, 0.2, smallEffectPrior())));
        QCOMPARE(priorFromWord(priorWord(PriorKind::SmallEffects)), PriorKind::SmallEffects);
        QCOMPARE(priorFromWord(QStringLiteral("uniform")), PriorKind::Uniform);
        QVERIFY(!priorFromWord(QStringLiteral("Uniform")));
        QVERIFY(priorText(smallEffectPrior()).contains("scale 0.05"));
    }
};

ESP_TEST_GUILESS_MAIN(PriorsTest)
#include "test_priors.moc"
