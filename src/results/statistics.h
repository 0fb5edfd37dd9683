#pragma once
// Exact binomial statistics for scores against chance, and the odds row of
// the set summary.
#include <QString>
#include <cstdint>

namespace esp {

struct Program;
struct Settings;

// Scoring categories, in the order of the summary's Totals boxes.
enum Category : int { TensDigit = 0, UnitsDigit = 1, LetterMatch = 2, SymbolMatch = 3, ColourMatch = 4 };
inline constexpr int kCategories = 5;
QString categoryName(int category); // "10's digit", "1's digit", "letter", "symbol", "colour"

// The number of equally likely choices a guess in the category is made among
// (chance of a hit 1 in that number) for a test type under the settings; 0
// when the category is not scored there or no guess is made in it.
int chanceRange(std::int16_t testType, int category, const Settings& s);

// Binomial distribution of hits in n items at chance p (0 < p < 1); values
// outside 0..n have no probability.
double binomialPmf(long k, long n, double p);
double binomialUpperTail(long k, long n, double p); // P(X >= k)
double binomialLowerTail(long k, long n, double p); // P(X <= k)
// Exact two-tailed p-value: the total probability of every outcome no more
// likely than k (scoring far below chance counts as much as far above).
double binomialTwoTailed(long k, long n, double p);
// Critical ratio z = (hits - n p) / sqrt(n p (1 - p)).
double criticalRatio(long hits, long n, double p);

// Hits a pure guesser stays within with at least the given probability:
// P(X < low) <= (1 - level) / 2 and P(X > high) <= (1 - level) / 2, each
// bound as tight as that allows.
struct HitInterval {
    long low = 0;
    long high = 0;
};
HitInterval binomialInterval(long n, double p, double level);

// A probability as a lay reader takes it in: "1 in 37", "1 in 4.5k",
// "1 in 2.1M"; "likely" above one half.
QString oddsText(double probability);
// Significant digits for tool tips and tables: "0.01733", "3.2e-07".
QString probabilityText(double probability);

// Fills the summary's odds row from the Totals boxes that hold a count: the
// chance of scoring at least that many by guessing alone, with the exact
// value in the box's tool tip. Boxes of categories without a chance rate
// (Events, colour not guessed) stay hidden.
void FillOddsRow(Program& p);

} // namespace esp
