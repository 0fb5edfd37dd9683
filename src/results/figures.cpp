// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/figures.h"

#include "domain/state.h"
#include "results/priors.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace esp {

namespace {

namespace bm = boost::math;
// Values out of range come back as values (0, infinity), never as exceptions.
using Quiet = bm::policies::policy<bm::policies::domain_error<bm::policies::ignore_error>,
                                   bm::policies::overflow_error<bm::policies::ignore_error>,
                                   bm::policies::underflow_error<bm::policies::ignore_error>,
                                   bm::policies::evaluation_error<bm::policies::ignore_error>>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Below this the upper incomplete beta has lost its digits to underflow.
constexpr double kTiny = 1e-280;

// log B(k + 1, n - k + 1) = log(k! (n - k)! / (n + 1)!).
double logBeta(long k, long n) {
    // Worked in logs because a factorial overflows a double from 171! on; callers exponentiate
    // only after the chance likelihood is subtracted.
    return bm::lgamma(double(k) + 1, Quiet()) + bm::lgamma(double(n - k) + 1, Quiet()) -
           bm::lgamma(double(n) + 2, Quiet());
}

// log of p0^k (1 - p0)^(n - k): the likelihood at chance.
double logChance(long k, long n, double p0) {
    return double(k) * std::log(p0) + double(n - k) * std::log1p(-p0);
}

} // namespace

// Averages the likelihood over a uniform prior on hit rates from 0 to 1 and divides by the
// likelihood at p0. For 2 hits of 2 at p0 = 0.5 that is (1/3) / 0.25 = 1.33.
double bayesFactor(long k, long n, double p0) {
    // The negated comparisons also turn away a NaN p0, which p0 <= 0 would let through.
    if (n <= 0 || k < 0 || k > n || !(p0 > 0.0) || !(p0 < 1.0)) return kNaN;
    return std::exp(logBeta(k, n) - logChance(k, n, p0));
}

// The prior is uniform from p0 to 1, so its density 1 / (1 - p0) enters as the log1p term. For 2
// hits of 2 at p0 = 0.5: (1/3) * 0.875 / 0.5 / 0.25 = 2.33.
double bayesFactorAbove(long k, long n, double p0) {
    if (n <= 0 || k < 0 || k > n || !(p0 > 0.0) || !(p0 < 1.0)) return kNaN;
    // The integral from p0 to 1 is B(k + 1, n - k + 1) times the upper
    // regularised incomplete beta.
    const double upper = bm::ibetac(double(k) + 1, double(n - k) + 1, p0, Quiet());
    if (upper > kTiny)
        return std::exp(logBeta(k, n) + std::log(upper) - std::log1p(-p0) - logChance(k, n, p0));
    // Far below chance the upper tail underflows. Then the upper incomplete
    // beta is P(Y <= k) for Y binomial over n + 1 items at p0, and the factor
    // comes to P(Y <= k) / ((n + 1 - k) P(Y = k)): a sum of ratios that fall
    // away fast this far from the mean.
    const double m = double(n) + 1;
    // Each term is P(Y = j) / P(Y = k), starting from 1 at j = k, so the tiny probabilities
    // themselves are never formed. With k = 0 the loop is skipped and the factor is 1 / (n + 1).
    double term = 1.0, sum = 1.0;
    for (long j = k; j > 0 && term > DBL_EPSILON * sum; --j) {
        term *= double(j) * (1.0 - p0) / ((m - double(j) + 1) * p0);
        sum += term;
    }
    return sum / (m - double(k));
}

double chiSquareUpperTail(double x, int df) {
    if (df <= 0 || std::isnan(x)) return kNaN;
    // The whole distribution lies above zero, so the tail is 1 here.
    if (x <= 0) return 1.0;
    return bm::gamma_q(double(df) / 2, x / 2, Quiet());
}

Figures figuresOf(const FigureRow& row) {
    Figures f;
    if (row.range < 2) return f;
    f.chance = 1.0 / row.range;
    f.expected = double(row.items) * f.chance;
    f.z = criticalRatio(row.hits, row.items, f.chance);
    f.p = binomialTwoTailed(row.hits, row.items, f.chance);
    f.bf10 = bayesFactor(row.hits, row.items, f.chance);
    f.bf10Above = bayesFactorAbove(row.hits, row.items, f.chance);
    // Without a pair of consecutive items there is nothing to test, and NaN marks the figure as
    // absent.
    f.pPrevious = row.pairs > 0 ? binomialTwoTailed(row.previousHits, row.pairs, f.chance) : kNaN;
    f.pNext = row.pairs > 0 ? binomialTwoTailed(row.nextHits, row.pairs, f.chance) : kNaN;
    f.bf10AboveSmall = bayesFactorAbove(row.hits, row.items, f.chance, smallEffectPrior());
    double together = 0;
    for (std::size_t i = 0; i < row.calls.size(); ++i) {
        f.calls += row.calls[i];
        if (i < row.targets.size()) together += double(row.calls[i]) * double(row.targets[i]);
    }
    f.bias = biasTest(row.calls);
    f.biasChi2 = f.bias.chi2;
    f.biasP = f.bias.p;
    // Weighting each z by the root of its items makes the variance of the sum the total items,
    // hence the divisor. With z = 1 over 100 items and z = 2 over 400, the weighted Z is 50 /
    // sqrt(500) = 2.24 and the unweighted 3 / sqrt(2) = 2.12.
    if (row.pooledFrom > 0 && row.items > 0) {
        f.stoufferZ = row.weightedZSum / std::sqrt(double(row.items));
        f.stoufferP = std::erfc(std::fabs(f.stoufferZ) / std::sqrt(2.0));
        f.unweightedZ = row.zSum / std::sqrt(double(row.pooledFrom));
        f.unweightedP = std::erfc(std::fabs(f.unweightedZ) / std::sqrt(2.0));
    } else {
        f.stoufferZ = f.stoufferP = f.unweightedZ = f.unweightedP = kNaN;
    }
    // The hits expected if calls and targets were paired at random with their totals kept. Calls
    // {8, 2} and targets {7, 3} over 10 items give (56 + 6) / 10 = 6.2, against 5 at chance, so 6
    // hits count as explained by bias.
    f.expectedGivenBias = row.items > 0 ? together / double(row.items) : kNaN;
    f.explainedByBias =
        double(row.hits) > f.expected && double(row.hits) <= f.expectedGivenBias * (1 + 1e-12);
    return f;
}

// Adds the counts alone: the identity of `into`, its range and its pooled sums (pooledFrom, zSum,
// weightedZSum) stay as they were and are the caller's to set.
void addTallies(FigureRow& into, const FigureRow& from) {
    into.sets += from.sets;
    into.items += from.items;
    into.hits += from.hits;
    into.previousHits += from.previousHits;
    into.nextHits += from.nextHits;
    into.pairs += from.pairs;
    auto add = [](std::vector<long>& a, const std::vector<long>& b) {
        if (a.size() < b.size()) a.resize(b.size());
        for (std::size_t i = 0; i < b.size(); ++i)
            a[i] += b[i];
    };
    add(into.calls, from.calls);
    add(into.targets, from.targets);
}

void FigureTally::beginSet(const QString& participant, const QString& rangeText,
                           const RecordSetInfo& set, Cover cover) {
    // rowFor checks a remembered row by test type alone, so a change in any other part of the
    // row's key that the set supplies must drop the remembered rows here.
    if (participant != participant_ || rangeText != rangeText_ || set.plan != set_.plan ||
        set.mode != set_.mode || cover != cover_)
        lastRows_.fill(RowSeen{});
    participant_ = participant;
    cover_ = cover;
    rangeText_ = rangeText;
    set_ = set;
    setRow_.fill(-1);
    lastTarget_.fill(-1);
    lastCall_.fill(-1);
    setCounted_.fill(false);
}

// Remembers the last row of each category, so that successive sets of the same kind skip the map
// lookup. Rows are held by index because rows_ may move its elements as it grows.
int FigureTally::rowFor(const ScoredItem& item, int category) {
    RowSeen& seen = lastRows_[std::size_t(category)];
    if (seen.row >= 0 && seen.testType == item.testType) return seen.row;
    seen = {item.testType, rowIndexFor(item, category)};
    return seen.row;
}

// Finds or creates the row for the full key. The plan's primary category and prior are not in the
// key, so a row keeps those of the set that created it.
int FigureTally::rowIndexFor(const ScoredItem& item, int category) {
    const auto key = std::make_tuple(participant_, int(item.testType), rangeText_, category,
                                     set_.plan, set_.mode, cover_);
    const auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    FigureRow row;
    row.participant = participant_;
    row.testType = item.testType;
    row.rangeText = rangeText_;
    row.category = category;
    row.plan = set_.plan;
    row.mode = set_.mode;
    row.cover = cover_;
    row.planPrimary = set_.planPrimary;
    row.planPrior = set_.planPrior;
    row.range = item.range[category];
    row.calls.assign(std::size_t(row.range), 0);
    row.targets.assign(std::size_t(row.range), 0);
    rows_.push_back(std::move(row));
    return index_[key] = int(rows_.size()) - 1;
}

// Feeds one item into a row per category. beginSet must come first, as it supplies the key and
// clears the per-set state; `follows` false breaks the chain, so the item forms no pair with the
// one before.
void FigureTally::addItem(const ScoredItem& item, bool follows) {
    if (!follows) {
        lastTarget_.fill(-1);
        lastCall_.fill(-1);
    }
    for (int c = 0; c < kCategories; ++c) {
        const int range = item.range[c];
        const int target = item.target[c];
        if (range < 2 || target < 0 || target >= range) continue;
        if (setRow_[c] < 0) setRow_[c] = rowFor(item, c);
        FigureRow& r = rows_[std::size_t(setRow_[c])];
        if (r.range != range) continue; // a set's shape does not change
        // A set is counted at its first usable item in the category, so one without any adds
        // nothing to sets.
        if (!setCounted_[c]) {
            setCounted_[c] = true;
            ++r.sets;
        }
        // A call past the range becomes -1: the item and its target still count, but the call
        // enters neither the call tally nor the displacement counts.
        const int call = item.call[c] < range ? item.call[c] : -1;
        ++r.items;
        r.hits += item.hit[c];
        ++r.targets[std::size_t(target)];
        if (call >= 0) ++r.calls[std::size_t(call)];
        // Both displacements are scored when the later item of a pair arrives. Targets 0, 1, 2
        // with calls 1, 0, 2 give two pairs, one previous hit (call 0 at item 2) and one next hit
        // (call 1 at item 1).
        if (lastTarget_[c] >= 0) {
            ++r.pairs;
            r.previousHits += call >= 0 && call == lastTarget_[c];
            r.nextHits += lastCall_[c] >= 0 && lastCall_[c] == target;
        }
        lastTarget_[c] = target;
        lastCall_[c] = call;
    }
}

// Sorting invalidates the positions held in index_, so it is cleared first; the rows are then
// moved out to the caller.
std::vector<FigureRow> FigureTally::finish() {
    index_.clear();
    sortFigureRows(rows_);
    return std::move(rows_);
}

void sortFigureRows(std::vector<FigureRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const FigureRow& a, const FigureRow& b) {
        const int byName = QString::compare(a.participant, b.participant, Qt::CaseInsensitive);
        if (byName != 0) return byName < 0;
        // The practice rows after the covered ones; a plan's rows follow the
        // others of their test and range, its primary outcome first.
        auto rank = [](const FigureRow& r) {
            // Categories that index the item arrays start at 0, so -1 puts the primary outcome
            // ahead of them all.
            return outcomeRole(r) == OutcomeRole::Primary ? -1 : r.category;
        };
        return std::make_tuple(a.cover, typeOrder(a.testType), a.rangeText, a.plan, rank(a),
                               a.mode) < std::make_tuple(b.cover, typeOrder(b.testType),
                                                         b.rangeText, b.plan, rank(b), b.mode);
    });
}

} // namespace esp
