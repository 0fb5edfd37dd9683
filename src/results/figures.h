// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weight of evidence of a score: the exact p-value, Bayes factors for a
// hit rate away from chance and above it, hits on the neighbouring items'
// targets (displacement) and the preference for some calls (response bias),
// per participant, test, range and category.
#include "results/figurerow.h"
#include "results/multinomial.h"
#include "results/statistics.h"

#include <QString>
#include <map>
#include <tuple>

namespace esp {

// Bayes factor of a uniform prior on the hit rate over [0, 1] against the
// point p0: B(k + 1, n - k + 1) / (p0^k (1 - p0)^(n - k)). Worked in logs,
// so that only a value beyond the range of a double overflows.
double bayesFactor(long k, long n, double p0);
// The one-sided form: a uniform prior on (p0, 1], the numerator being the
// integral from p0 to 1 of t^k (1 - t)^(n - k) divided by 1 - p0.
double bayesFactorAbove(long k, long n, double p0);
// P(X >= x) for chi-square with df degrees of freedom.
double chiSquareUpperTail(double x, int df);

// What a FigureRow says. Values that cannot be had (no pairs, no calls) are
// NaN. The p of hits is the exact binomial of minimum likelihood (as R's
// binom.test): every outcome no more likely than the one seen.
struct Figures {
    double chance = 0, expected = 0, z = 0, p = 1;
    double bf10 = 1, bf10Above = 1;
    double bf10AboveSmall = 1; // for a rate above chance under the small-effect prior
    double pPrevious = 0, pNext = 0;
    double biasChi2 = 0, biasP = 0;
    BiasTest bias; // how biasP was had (see results/multinomial.h)
    // Pooled rows: Stouffer's Z of the participants' z weighted by the root
    // of their items, and its two-tailed normal p; NaN elsewhere.
    double stoufferZ = 0, stoufferP = 0;
    // Pooled rows: Stouffer's Z with every participant counting alike, and
    // its p; NaN elsewhere.
    double unweightedZ = 0, unweightedP = 0;
    long calls = 0; // items answered with one of the choices
    double expectedGivenBias = 0;
    // Above chance, but no higher than a favourite call meeting a favourite
    // target would give.
    bool explainedByBias = false;
};
Figures figuresOf(const FigureRow& row);
// How that p is had, in the report's words.
inline constexpr const char* kHitsPMethod = "exact binomial two-tailed (minimum likelihood)";

// Adds one row's tallies to another of the same test, range and category.
void addTallies(FigureRow& into, const FigureRow& from);

// Tallies the record file's items into FigureRows as the reader meets them.
class FigureTally {
public:
    void beginSet(const QString& participant, const QString& rangeText,
                  const RecordSetInfo& set = {}, Cover cover = Cover::Covered);
    // follows: the item comes right after the last one added, in its set.
    void addItem(const ScoredItem& item, bool follows);
    // The rows, by participant, test, range and category.
    std::vector<FigureRow> finish();

private:
    int rowFor(const ScoredItem& item, int category);
    int rowIndexFor(const ScoredItem& item, int category); // looked up, or a new row

    std::vector<FigureRow> rows_;
    std::map<std::tuple<QString, int, QString, int, QString, GuessMode, Cover>, int> index_;
    QString participant_, rangeText_;
    RecordSetInfo set_;
    Cover cover_ = Cover::Covered;
    std::array<int, kCategories> setRow_{};
    std::array<int, kCategories> lastTarget_{}, lastCall_{};
    std::array<bool, kCategories> setCounted_{};
    // The row of each category in the sets since the participant, range,
    // plan, mode or cover last changed: sets in a row share their rows.
    struct RowSeen {
        std::int16_t testType = -1;
        int row = -1;
    };
    std::array<RowSeen, kCategories> lastRows_{};
};

// The rows' order: participant, the covered rows before the practice ones,
// test as the menu lists them, range text, plan (the sets outside a plan
// first), category (a plan's primary outcome first), mode (clairvoyance first).
void sortFigureRows(std::vector<FigureRow>& rows);

} // namespace esp
