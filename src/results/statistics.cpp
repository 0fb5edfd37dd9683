// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/statistics.h"

#include "domain/testkinds.h"
#include "platform/onscreen.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <boost/math/distributions/binomial.hpp>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace esp {

namespace {

namespace bm = boost::math;
// Out-of-range or unrepresentable values come back as values, never as
// exceptions: callers guard the domain themselves.
using QuietPolicy =
    bm::policies::policy<bm::policies::domain_error<bm::policies::ignore_error>,
                         bm::policies::overflow_error<bm::policies::ignore_error>,
                         bm::policies::evaluation_error<bm::policies::ignore_error>>;
using Binomial = bm::binomial_distribution<double, QuietPolicy>;

// The negated comparisons also catch a NaN chance, which the functions below then treat like a
// chance of 0.
bool degenerate(long n, double p) {
    return n <= 0 || !(p > 0.0) || !(p < 1.0);
}

// Outcomes within this relative margin of the observed one count as equally
// likely, so that rounding never splits a tie.
constexpr double kTieMargin = 1.0 + 1e-7;

} // namespace

// Counts the guessed kinds that come before the type. With kinds guessed, unguessed, guessed, the
// third gets place 1; an unguessed or unknown type gets 2, the number of guessed kinds.
int typeOrder(std::int16_t testType) {
    const auto kinds = testKinds();
    int place = 0;
    for (const TestKind* k : kinds) {
        if (k->type() == testType && k->guessed()) return place;
        place += k->guessed() ? 1 : 0;
    }
    return place; // after every scored one
}

namespace {
// The names are the translator's sources too (context esp::Category).
constexpr std::array<const char*, kCategories> kCategoryNames{
    QT_TRANSLATE_NOOP("esp::Category", "10's digit"),
    QT_TRANSLATE_NOOP("esp::Category", "1's digit"), QT_TRANSLATE_NOOP("esp::Category", "letter"),
    QT_TRANSLATE_NOOP("esp::Category", "symbol"), QT_TRANSLATE_NOOP("esp::Category", "colour")};
} // namespace

QString categoryName(int category) {
    return (category >= 0 && category < kCategories) ? QString::fromLatin1(kCategoryNames[category])
                                                     : QString();
}

QString categoryTitle(int category) {
    return (category >= 0 && category < kCategories)
               ? QCoreApplication::translate("esp::Category", kCategoryNames[category])
               : QString();
}

int chanceRange(std::int16_t testType, int category, const Settings& s) {
    const TestKind& kind = testKind(testType);
    // Colour is settled first because it depends on the colour setting and not on the kind's
    // range.
    if (category == ColourMatch)
        return (kind.guessed() && s.gColourOn != 0) ? 8 : 0; // eight colours
    if (category < 0 || category >= kCategories) return 0;
    return kind.chance(category, kindRange(s));
}

double binomialPmf(long k, long n, double p) {
    if (k < 0 || k > n) return 0.0;
    if (degenerate(n, p)) {
        // All the probability lies on one count: 0 hits when p is 0 or there are no items, n hits
        // when p is 1.
        const long certain = (n <= 0 || !(p > 0.0)) ? 0 : n;
        return k == certain ? 1.0 : 0.0;
    }
    return bm::pdf(Binomial(double(n), p), double(k));
}

double binomialLowerTail(long k, long n, double p) {
    if (k < 0) return 0.0;
    // Must come before the degenerate case: with p = 1, P(X <= n) is 1, while any smaller k gives
    // 0 there.
    if (k >= n) return 1.0;
    if (degenerate(n, p)) return (n <= 0 || !(p > 0.0)) ? 1.0 : 0.0;
    return bm::cdf(Binomial(double(n), p), double(k));
}

double binomialUpperTail(long k, long n, double p) {
    if (k <= 0) return 1.0;
    if (k > n) return 0.0;
    if (degenerate(n, p)) return (p >= 1.0) ? 1.0 : 0.0;
    // P(X >= k) is P(X > k - 1). The complement computes that tail directly, where 1 - cdf would
    // lose a tiny tail to rounding.
    return bm::cdf(bm::complement(Binomial(double(n), p), double(k - 1)));
}

// Adds the tail from k outwards to the matching tail on the other side of the mean. For k = 8, n =
// 10, p = 0.5 the outcomes 0 to 2 are no more likely than 8, so the result is 56/1024 + 56/1024,
// about 0.109.
double binomialTwoTailed(long k, long n, double p) {
    if (k < 0 || k > n) return 0.0;
    if (degenerate(n, p)) return binomialPmf(k, n, p) > 0.0 ? 1.0 : 0.0;
    const double mean = double(n) * p;
    // A whole-numbered mean is also the most likely count, so every outcome is no more likely than
    // it.
    if (double(k) == mean) return 1.0;
    const double bound = binomialPmf(k, n, p) * kTieMargin;
    auto noMoreLikely = [&](long i) { return binomialPmf(i, n, p) <= bound; };
    double total = 0.0;
    // The probabilities fall away from the mean on either side, so the
    // outcomes on the far side that are no more likely form one tail.
    if (double(k) < mean) {
        // The search starts at the mean rounded up, which is above k, so the two tails cannot
        // overlap. If nothing qualifies it returns n + 1, whose upper tail is 0.
        const long first = firstTrue(long(std::ceil(mean)), n, noMoreLikely);
        total = binomialLowerTail(k, n, p) + binomialUpperTail(first, n, p);
    } else {
        const long top = long(std::floor(mean));
        // Largest i <= top that is no more likely: search the mirrored range.
        const long firstFromTop = firstTrue(0, top, [&](long j) { return noMoreLikely(top - j); });
        // In the example above top is 5 and the search stops at 3, giving last = 2.
        const long last = top - firstFromTop; // -1 when none
        total = binomialLowerTail(last, n, p) + binomialUpperTail(k, n, p);
    }
    // Two tails that together cover everything can round to slightly more than 1.
    return std::min(1.0, total);
}

double criticalRatio(long hits, long n, double p) {
    const double variance = double(n) * p * (1.0 - p);
    // Without spread (no items, or a chance of 0 or 1) the ratio would divide by zero, so it is
    // given as 0.
    if (!(variance > 0.0)) return 0.0;
    return (double(hits) - double(n) * p) / std::sqrt(variance);
}

// Searches each bound separately, leaving at most half of the excluded probability on its side.
// For n = 4, p = 0.5, level 0.8 each side may hold 0.1: P(X <= 0) = 0.0625 fits but P(X <= 1) =
// 0.3125 does not, so low is 1, and by symmetry high is 3.
HitInterval binomialInterval(long n, double p, double level) {
    if (n <= 0) return {0, 0};
    const double outside = (1.0 - level) / 2.0;
    // low: the largest L with P(X <= L - 1) <= outside.
    const long low = firstTrue(0, n, [&](long l) { return binomialLowerTail(l, n, p) > outside; });
    // high: the smallest H with P(X >= H + 1) <= outside.
    const long high =
        firstTrue(0, n, [&](long h) { return binomialUpperTail(h + 1, n, p) <= outside; });
    return {low, high};
}

QString oddsText(double probability) {
    // NaN fails every comparison below and would otherwise run through to the last format.
    if (std::isnan(probability)) return {};
    if (probability > 0.5) return QCoreApplication::translate("esp::Odds", "likely");
    if (probability < kSmallestShownP)
        return QCoreApplication::translate("esp::Odds", "1 in more than 10^300");
    const double odds = 1.0 / std::max(probability, DBL_MIN);
    auto scaled = [](double v) {
        // From 9.95 on, one decimal would round to 10.0, so whole numbers take over. 4.52 gives
        // "4.5" and 2.0 gives "2".
        QString digits = v < 9.95 ? onscreen::decimal(v, 1) : onscreen::count(std::lround(v));
        const QString zero = onscreen::decimal(0, 1).mid(1); // ".0", ",0"
        if (v < 9.95 && digits.endsWith(zero)) digits.chop(zero.size());
        return digits;
    };
    // The limit is 999.5 because rounding would show 1000 from there; such odds become "1 in 1k".
    // The next two limits work the same way.
    if (odds < 999.5)
        return QCoreApplication::translate("esp::Odds", "1 in %1")
            .arg(onscreen::count(std::lround(odds)));
    if (odds < 999.5e3)
        return QCoreApplication::translate("esp::Odds", "1 in %1k").arg(scaled(odds / 1e3));
    if (odds < 999.5e6)
        return QCoreApplication::translate("esp::Odds", "1 in %1M").arg(scaled(odds / 1e6));
    // The exponent is rounded down: a probability of 2e-12 has odds of 5e11 and reads "1 in
    // 10^11".
    return QCoreApplication::translate("esp::Odds", "1 in 10^%1")
        .arg(int(std::floor(std::log10(odds))));
}

QString probabilityText(double probability, int significant) {
    // Zero falls in here too, so an underflowed tail is not shown as impossible; negative values
    // and NaN pass on to the formatter.
    if (probability >= 0 && probability < kSmallestShownP)
        return QStringLiteral("< ") + onscreen::probability(kSmallestShownP, 1);
    return onscreen::probability(probability, significant);
}

void HistoryBuilder::beginSet(const QString& label, Cover cover, GuessMode mode) {
    // The previous set must be closed before the fields change, since endSet() still reads its
    // label, cover and item count.
    endSet();
    open_ = true;
    label_ = label;
    labelFromParts_ = false;
    cover_ = cover;
    mode_ = mode;
    setItems_ = 0;
    setRows_.fill(RowSeen{});
    // Remembers where each series stands, so that endSet() can tell how many points this set
    // added.
    for (int c = 0; c < kCategories; ++c)
        setStart_[c] = h_.series[c].deviation.size();
}

void HistoryBuilder::beginSet(QByteArrayView day, QByteArrayView date, QByteArrayView time,
                              Cover cover, GuessMode mode) {
    // Comes before the parts are overwritten: closing the previous set may still build its label
    // from them.
    beginSet(QString(), cover, mode);
    const std::array<QByteArrayView, 3> parts{day, date, time};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Emptied by resize so that the buffers are used again for the next set.
        labelParts_[i].resize(0);
        labelParts_[i].append(parts[i]);
    }
    labelFromParts_ = true;
}

QString HistoryBuilder::label() const {
    if (!labelFromParts_) return label_;
    return QString::fromUtf8(labelParts_[0]) + QLatin1Char(' ') +
           QString::fromUtf8(labelParts_[1]) + QLatin1Char(' ') + QString::fromUtf8(labelParts_[2]);
}

int HistoryBuilder::rowFor(std::int16_t testType, int category, int range) {
    const auto key = std::make_tuple(cover_, mode_, int(testType), category, range);
    auto it = rowIndex_.find(key);
    if (it != rowIndex_.end()) return it->second;
    ChanceRow row;
    row.testType = testType;
    row.cover = cover_;
    row.mode = mode_;
    row.category = category;
    row.range = range;
    h_.rows.push_back(row);
    // Rows are known by index because adding a row may move the vector's storage.
    return rowIndex_[key] = int(h_.rows.size()) - 1;
}

// Many sets share the same hits, items and range, so each tail is computed once and looked up
// afterwards.
double HistoryBuilder::setTail(long hits, long items, int range) {
    const auto key = std::make_tuple(hits, items, range);
    auto it = tails_.find(key);
    if (it != tails_.end()) return it->second;
    return tails_[key] = binomialUpperTail(hits, items, 1.0 / range);
}

void HistoryBuilder::addItem(const ScoredItem& item) {
    ++setItems_;
    ++h_.itemLines;
    for (int c = 0; c < kCategories; ++c) {
        const int range = item.range[c];
        if (range < 2) continue; // a sure hit says nothing
        RowSeen& seen = setRows_[std::size_t(c)];
        // A change of type or range within a set leads to another row. The tally is searched for
        // first, so that going back to an earlier row continues its count.
        if (seen.row < 0 || seen.testType != item.testType || seen.range != range) {
            const int row = rowFor(item.testType, c, range);
            auto t = std::find_if(current_.begin(), current_.end(),
                                  [&](const SetTally& s) { return s.row == row; });
            if (t == current_.end()) t = current_.insert(current_.end(), SetTally{row, 0, 0});
            seen = {item.testType, range, row, int(t - current_.begin())};
        }
        ChanceRow& r = h_.rows[seen.row];
        ++r.items;
        r.hits += item.hit[c];
        SetTally& t = current_[std::size_t(seen.tally)];
        ++t.items;
        t.hits += item.hit[c];
        if (practice() || !series_) continue; // not on the running totals
        const double p = 1.0 / range;
        // At range 5 a hit adds 0.8 and a miss takes off 0.2, which averages to zero by chance.
        // The sums run on from set to set in double; only the plotted points are cut to float.
        deviation_[c] += (item.hit[c] ? 1.0 : 0.0) - p;
        variance_[c] += p * (1.0 - p);
        h_.series[c].deviation.push_back(float(deviation_[c]));
        h_.series[c].variance.push_back(float(variance_[c]));
    }
}

void HistoryBuilder::addEventsItem(long absDiff) {
    ++setItems_;
    ++h_.itemLines;
    if (practice()) return; // Events played uncovered: practice
    ++h_.events.items;
    h_.events.absDiffTotal += absDiff;
    // Counted at the first item, so a set without items is never an Events set.
    if (setItems_ == 1) ++h_.events.sets;
}

void HistoryBuilder::endSet() {
    // Both beginSet() and finish() call this, so closing an already closed set must change
    // nothing.
    if (!open_) return;
    open_ = false;
    if (setItems_ > 0) ++h_.sets;
    if (setItems_ > 0 && practice()) ++h_.practiceSets;
    if (setItems_ > 0 && !practice()) ++evidenceSets_;
    for (int c = 0; c < kCategories; ++c) {
        DeviationSeries& s = h_.series[c];
        // The set's m points spread evenly over its unit of the axis: in the second covered set,
        // four items lie at 1.25, 1.5, 1.75 and 2. A practice set added no points, so m is 0.
        const std::size_t m = s.deviation.size() - setStart_[c];
        for (std::size_t j = 1; j <= m; ++j)
            s.at.push_back(float(double(evidenceSets_ - 1) + double(j) / double(m)));
    }
    for (const SetTally& t : current_) {
        ChanceRow& r = h_.rows[t.row];
        ++r.sets;
        if (practice()) continue; // no practice set is singled out
        const double tail = setTail(t.hits, t.items, r.range);
        // Strictly smaller, so the earlier of two equal sets stays the best, and a set without
        // hits, whose tail is 1, never becomes it.
        if (tail < r.bestSetTail) {
            r.bestSetTail = tail;
            r.bestSetHits = t.hits;
            r.bestSetItems = t.items;
            r.bestSetLabel = label();
        }
    }
    current_.clear();
    // The remembered tally indices point into the list just cleared and must not outlive it.
    setRows_.fill(RowSeen{}); // their tallies are gone
}

History HistoryBuilder::finish() {
    // Has to come before the sort, because the open set's tallies refer to rows by index.
    endSet();
    std::sort(h_.rows.begin(), h_.rows.end(), [](const ChanceRow& a, const ChanceRow& b) {
        return std::make_tuple(a.cover, typeOrder(a.testType), a.mode, a.category, a.range) <
               std::make_tuple(b.cover, typeOrder(b.testType), b.mode, b.category, b.range);
    });
    // Sorting moved the rows, so the stored indices no longer fit.
    rowIndex_.clear();
    return std::move(h_);
}

} // namespace esp
