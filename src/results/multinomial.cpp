// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/multinomial.h"

#include "results/figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace esp {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Tables within this margin of the seen one's probability count as equally
// likely, so that rounding never splits a tie.
constexpr double kTieMargin = 1e-7;

double logFactorial(long n) {
    return std::lgamma(double(n) + 1);
}

// Walks the partitions of the calls into at most r parts, a value and how
// many parts take it at a time, adding the probability of every table no
// more likely than the one seen.
struct Enumeration {
    int r = 0;
    long n = 0;
    double logConstant = 0; // log(n! r! / r^n)
    double bound = 0;       // the seen table's sum of log x!, less the margin
    std::vector<double> logFact;
    double p = 0;

    // `left` calls into at most `parts` parts, each at most `top`; `logs` is
    // the sum of log x! so far, `logMult` that of log c! over the values'
    // counts.
    void walk(long left, long top, int parts, double logs, double logMult) {
        if (left == 0) {
            if (logs >= bound)
                p += std::exp(logConstant - logs - logMult - logFact[std::size_t(parts)]);
            return;
        }
        if (parts == 0) return;
        for (long v = std::min(top, left); v >= 1; --v) {
            // Parts no larger than v cannot hold the calls left.
            if (v * parts < left) break;
            double l = logs, m = logMult;
            for (long c = 1; c <= parts && c * v <= left; ++c) {
                l += logFact[std::size_t(v)];
                m += std::log(double(c));
                walk(left - c * v, v - 1, parts - int(c), l, m);
            }
        }
    }
};

} // namespace

double partitionCount(long n, int r) {
    if (n < 0 || r < 0) return 0;
    // p(m, k): partitions of m into parts of at most k, which are as many as
    // those into at most k parts.
    std::vector<double> row(std::size_t(n) + 1, 0.0);
    row[0] = 1;
    for (int k = 1; k <= r; ++k)
        for (long m = k; m <= n; ++m)
            row[std::size_t(m)] += row[std::size_t(m - k)];
    return row[std::size_t(n)];
}

double exactMultinomialP(const std::vector<long>& calls) {
    const int r = int(calls.size());
    long n = 0;
    for (long c : calls)
        n += c;
    if (r < 1 || n < 1) return 1.0;
    if (partitionCount(n, r) > kMaxExactTables) return kNaN;
    Enumeration e;
    e.r = r;
    e.n = n;
    for (long i = 0; i <= std::max<long>(n, r); ++i)
        e.logFact.push_back(logFactorial(i));
    e.logConstant = e.logFact[std::size_t(n)] + e.logFact[std::size_t(r)] - double(n) * std::log(r);
    double seen = 0;
    for (long c : calls)
        seen += e.logFact[std::size_t(c)];
    e.bound = seen - kTieMargin * std::max(1.0, seen);
    e.walk(n, n, r, 0, 0);
    return std::min(1.0, e.p);
}

double monteCarloMultinomialP(const std::vector<long>& calls, int runs, std::uint64_t seed) {
    const int r = int(calls.size());
    long n = 0;
    for (long c : calls)
        n += c;
    if (r < 1 || n < 1 || runs < 1) return 1.0;
    std::vector<double> logFact;
    for (long i = 0; i <= n; ++i)
        logFact.push_back(logFactorial(i));
    double seen = 0;
    for (long c : calls)
        seen += logFact[std::size_t(c)];
    const double bound = seen - kTieMargin * std::max(1.0, seen);
    std::mt19937_64 gen(seed);
    std::vector<long> counts(static_cast<std::size_t>(r));
    long asExtreme = 0;
    for (int run = 0; run < runs; ++run) {
        std::fill(counts.begin(), counts.end(), 0);
        for (long i = 0; i < n; ++i)
            ++counts[std::size_t(double(gen() >> 11) * 0x1p-53 * r)];
        double logs = 0;
        for (long c : counts)
            logs += logFact[std::size_t(c)];
        asExtreme += logs >= bound;
    }
    return double(asExtreme + 1) / double(runs + 1);
}

BiasTest biasTest(const std::vector<long>& calls) {
    BiasTest t;
    long n = 0;
    for (long c : calls)
        n += c;
    const int r = int(calls.size());
    if (n <= 0 || r < 2) {
        t.chi2 = t.p = kNaN;
        return t;
    }
    const double even = double(n) / r;
    for (long c : calls)
        t.chi2 += (double(c) - even) * (double(c) - even) / even;
    if (even >= kMinExpectedForChiSquare) {
        t.p = chiSquareUpperTail(t.chi2, r - 1);
        t.method = BiasMethod::ChiSquare;
        return t;
    }
    t.p = exactMultinomialP(calls);
    t.method = BiasMethod::ExactMultinomial;
    if (std::isnan(t.p)) {
        t.runs = kBiasRuns;
        t.p = monteCarloMultinomialP(calls, t.runs, kBiasSeed);
        t.method = BiasMethod::MonteCarloMultinomial;
    }
    return t;
}

QString biasMethodText(const BiasTest& t) {
    switch (t.method) {
    case BiasMethod::ChiSquare:
        return QStringLiteral("chi-square");
    case BiasMethod::ExactMultinomial:
        return QStringLiteral("exact multinomial");
    case BiasMethod::MonteCarloMultinomial:
        return QStringLiteral("Monte Carlo multinomial (%1 runs)").arg(t.runs);
    default:
        return {};
    }
}

} // namespace esp
