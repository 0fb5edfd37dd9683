// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Response bias: whether some calls were made more often than others, when
// every choice is equally likely to be called. With enough calls (at least
// 5 expected for every choice) the chi-square approximation holds; below
// that its p is far off (one call among five gives chi-square 4, p 0.41,
// where every outcome is equally likely), and the p comes from the
// multinomial itself: exact, by every table of counts the calls could give,
// or where there are too many of those, by Monte Carlo with a fixed seed.
#include <QString>
#include <cstdint>
#include <vector>

namespace esp {

enum class BiasMethod { None, ChiSquare, ExactMultinomial, MonteCarloMultinomial };

// Below this many expected calls for a choice, the chi-square is not used.
inline constexpr double kMinExpectedForChiSquare = 5;
// Tables of counts worked through at most for the exact p (about 30 ms).
inline constexpr double kMaxExactTables = 1e6;
inline constexpr int kBiasRuns = 20000;
inline constexpr std::uint64_t kBiasSeed = 19960312;

struct BiasTest {
    double chi2 = 0;
    double p = 1;
    BiasMethod method = BiasMethod::None;
    int runs = 0; // Monte Carlo only
};

// The test of the counts of calls per choice (all choices, zeros too).
BiasTest biasTest(const std::vector<long>& calls);

// The multinomial p of equal chances: the total probability of every table
// of counts no more likely than the one seen, by enumeration of the tables
// as partitions of the calls; NaN when there are more than kMaxExactTables.
double exactMultinomialP(const std::vector<long>& calls);
// The same by `runs` random tables: (tables no more likely + 1) / (runs + 1).
double monteCarloMultinomialP(const std::vector<long>& calls, int runs, std::uint64_t seed);
// The number of tables the exact p works through: partitions of n into at
// most r parts.
double partitionCount(long n, int r);

// The method's words in the CSV: "chi-square", "exact multinomial",
// "Monte Carlo multinomial (20000 runs)"; empty for none.
QString biasMethodText(const BiasTest& t);

} // namespace esp
