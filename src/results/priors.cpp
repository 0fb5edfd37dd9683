// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/priors.h"

#include "results/figures.h"

#include <QCoreApplication>
#include <boost/math/quadrature/gauss_kronrod.hpp>

#include <cmath>
#include <limits>

namespace esp {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The integrand is left out where it is below e^-60 of its peak.
constexpr double kWindow = 60;

// The log of the integrand over d = rate - chance, 0 < d <= 1 - p0: the log
// likelihood ratio against p0 plus the log prior density.
struct LogIntegrand {
    long k, n;
    double p0;
    Prior prior;
    double logNorm; // the prior's log normalising constant

    double operator()(double d) const {
        double lr = double(k) * std::log1p(d / p0);
        if (n > k) lr += double(n - k) * std::log1p(-d / (1 - p0));
        if (prior.kind == PriorKind::Uniform) return lr - logNorm;
        const double u = d / prior.scale;
        return lr - 0.5 * u * u - logNorm;
    }
    // Its slope, falling in d (the integrand is log-concave).
    double slope(double d) const {
        double s = double(k) / (p0 + d);
        if (n > k) s -= double(n - k) / (1 - p0 - d);
        return prior.kind == PriorKind::Uniform ? s : s - d / (prior.scale * prior.scale);
    }
};

// The d in [lo, hi] where a falling function crosses zero.
template <typename F> double crossing(F f, double lo, double hi) {
    for (int i = 0; i < 200 && hi - lo > 1e-17 * (1 + hi); ++i) {
        const double mid = lo + (hi - lo) / 2;
        (f(mid) > 0 ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

} // namespace

Prior uniformPrior() {
    return {PriorKind::Uniform, 0};
}

Prior smallEffectPrior() {
    return {PriorKind::SmallEffects, kSmallEffectScale};
}

QString priorWord(PriorKind kind) {
    return kind == PriorKind::SmallEffects ? QStringLiteral("small") : QStringLiteral("uniform");
}

std::optional<PriorKind> priorFromWord(const QString& word) {
    for (const PriorKind k : {PriorKind::Uniform, PriorKind::SmallEffects})
        if (word == priorWord(k)) return k;
    return std::nullopt;
}

QString priorText(const Prior& prior) {
    if (prior.kind == PriorKind::Uniform)
        return QCoreApplication::translate("esp::Prior", "uniform on (chance, 1]");
    return QCoreApplication::translate("esp::Prior",
                                       "small effects (half-normal above chance, scale %1)")
        .arg(QString::number(prior.scale, 'g', 4));
}

double bayesFactorAbove(long k, long n, double p0, const Prior& prior) {
    if (prior.kind == PriorKind::Uniform) return bayesFactorAbove(k, n, p0);
    return bayesFactorAboveIntegrated(k, n, p0, prior);
}

double bayesFactorAboveIntegrated(long k, long n, double p0, const Prior& prior) {
    if (n <= 0 || k < 0 || k > n || !(p0 > 0.0) || !(p0 < 1.0)) return kNaN;
    if (prior.kind == PriorKind::SmallEffects && !(prior.scale > 0)) return kNaN;
    const double top = 1 - p0;
    LogIntegrand g{k, n, p0, prior, 0};
    g.logNorm = prior.kind == PriorKind::Uniform
                    ? std::log(top)
                    : std::log(prior.scale * std::sqrt(2 * M_PI) *
                               (0.5 * std::erf(top / (prior.scale * std::sqrt(2.0)))));
    // The peak, then the stretch on either side that holds all but e^-60.
    double peak = 0;
    if (g.slope(0) > 0)
        peak = (n == k && g.slope(top) >= 0)
                   ? top
                   : crossing([&](double d) { return g.slope(d); }, 0, top);
    const double gPeak = g(peak);
    auto below = [&](double d) { return g(d) - gPeak + kWindow; };
    const double lo =
        (peak <= 0 || below(0) > 0) ? 0 : crossing([&](double d) { return -below(d); }, 0, peak);
    const double hi = (peak >= top || below(top) > 0) ? top : crossing(below, peak, top);
    auto f = [&](double d) { return std::exp(g(d) - gPeak); };
    using GK = boost::math::quadrature::gauss_kronrod<double, 31>;
    double area = 0;
    // The log integrand carries rounding of its size (k log(...) for large
    // k), so a tighter tolerance would only chase that noise.
    if (peak > lo) area += GK::integrate(f, lo, peak, 10, 1e-10);
    if (hi > peak) area += GK::integrate(f, peak, hi, 10, 1e-10);
    return std::exp(gPeak + std::log(area));
}

} // namespace esp
