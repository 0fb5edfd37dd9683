// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact binomial statistics for scores against chance, the tallies of sets
// against chance that the history and the chance control fill.
#include "domain/cover.h"
#include "domain/guessmode.h"
#include "domain/kind.h"
#include "results/figurerow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace esp {

struct Settings;

// Display order of the test types: as the menu lists the scored ones.
int typeOrder(std::int16_t testType);
QString categoryName(int category); // "10's digit", "1's digit", "letter", "symbol", "colour"
// The category as the windows name it, in the user's language, lower case
// where the language writes it so ("letter", German "Buchstabe"); the
// categoryName stays the word of the reports.
QString categoryTitle(int category);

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

// The smallest i in [lo, hi] for which pred holds, pred being false then
// true along the range; hi + 1 when it never holds. A binary search: the
// bounds and boundaries of the binomial tails and of the Bayes factors.
template <typename Pred> long firstTrue(long lo, long hi, Pred pred) {
    long end = hi + 1;
    while (lo < end) {
        const long mid = lo + (end - lo) / 2;
        if (pred(mid))
            end = mid;
        else
            lo = mid + 1;
    }
    return end;
}

// A probability as a lay reader takes it in: "1 in 37", "1 in 4.5k",
// "1 in 2.1M"; "likely" above one half.
QString oddsText(double probability);
// Significant digits for tool tips and tables: "0.01733", "3.2e-07"; below
// what a double holds to its full precision, "< 1e-300" (0 hits in 761,296
// at 1 in 5 would read 2.47e-323, a number the arithmetic no longer backs).
inline constexpr double kSmallestShownP = 1e-300;
QString probabilityText(double probability, int significant = 4);

// One scored item, wherever it came from: its test type, per category the
// number of equally likely choices (0: not scored) and whether it was a hit.
// Where the item says what was shown and called, target and call give their
// places among the category's choices (0 .. range - 1); a call of none of
// them (no answer) is -1, and so is the target where it is not known.
struct ScoredItem {
    std::int16_t testType = 0;
    std::array<int, kCategories> range{};
    std::array<bool, kCategories> hit{};
    std::array<int, kCategories> target{-1, -1, -1, -1, -1};
    std::array<int, kCategories> call{-1, -1, -1, -1, -1};
};

// All items of one test type and category guessed at the same chance, of
// the covered sets, or of the practice sets played with the cover off.
struct ChanceRow {
    std::int16_t testType = 0;
    Cover cover = Cover::Covered;
    GuessMode mode = GuessMode::Clairvoyance; // the modes are never pooled
    int category = 0;
    int range = 0; // chance of a hit: 1 in range
    int sets = 0;
    long items = 0;
    long hits = 0;
    // The set that looks best on its own, by its chance of doing as well.
    double bestSetTail = 1.0;
    long bestSetHits = 0;
    long bestSetItems = 0;
    QString bestSetLabel;

    double chance() const { return 1.0 / range; }
    double expected() const { return double(items) / range; }
    double hitRate() const { return items > 0 ? double(hits) / double(items) : 0.0; }
    double z() const { return criticalRatio(hits, items, chance()); }
    double pValue() const { return binomialTwoTailed(hits, items, chance()); }
};

// Events sets have times, not hits: there is no chance rate to test against.
struct EventsTotals {
    int sets = 0;
    long items = 0;
    long absDiffTotal = 0;
    double meanAbsDiff() const { return items > 0 ? double(absDiffTotal) / double(items) : 0.0; }
};

// Hits minus chance expectation after each item of a category, over all
// test types in file order, with the chance variance of that sum, and where
// each item lies on an axis of sets: the j-th of a set's m items of the
// category at (set number - 1) + j / m, so that set s ends at s.
struct DeviationSeries {
    std::vector<float> deviation;
    std::vector<float> variance;
    std::vector<float> at;
};

struct History {
    std::vector<ChanceRow> rows; // by test type, then category, then range
    EventsTotals events;
    std::array<DeviationSeries, kCategories> series;
    // By participant, test, range text and category (see results/figures.h).
    std::vector<FigureRow> figureRows;
    int sets = 0;                     // sets counted, practice sets among them
    int practiceSets = 0;             // sets played with the cover off: in rows of their own
    long itemLines = 0;               // lines counted
    long badLines = 0;                // lines left out: damaged, hand-edited or foreign
    std::vector<long> badLineNumbers; // the first few, counting from 1
    int repeatedSets = 0;             // sets written again with the same start, left out
    int unsealedSets = 0;             // read sealed sets only: the sets left out
    bool fileFound = true;
};

// Tallies sets of scored items into a History.
class HistoryBuilder {
public:
    // A practice set (the cover off) tallies into rows of its own, and
    // neither into the running totals nor into the best set.
    void beginSet(const QString& label, Cover cover = Cover::Covered,
                  GuessMode mode = GuessMode::Clairvoyance);
    // The same, the label being a record line's day, date and time, joined
    // by blanks; made into text only for a set that becomes a row's best.
    void beginSet(QByteArrayView day, QByteArrayView date, QByteArrayView time, Cover cover,
                  GuessMode mode);
    void addItem(const ScoredItem& item);
    void addEventsItem(long absDiff);
    void endSet();
    History& history() { return h_; }
    // The running totals' series (History's plot) are not kept: for
    // readers that want the figures alone.
    void leaveOutSeries() { series_ = false; }
    // Closes an open set and orders the rows.
    History finish();

private:
    struct SetTally {
        int row;
        long hits, items;
    };
    int rowFor(std::int16_t testType, int category, int range);
    // The row each category's items went to last in this set, and its
    // tally in current_: a set's items go to the same rows, which saves
    // two look-ups an item.
    struct RowSeen {
        std::int16_t testType = -1;
        int range = 0, row = -1, tally = -1;
    };
    std::array<RowSeen, kCategories> setRows_{};
    bool practice() const { return cover_ == Cover::Uncovered; }
    double setTail(long hits, long items, int range);

    History h_;
    std::map<std::tuple<Cover, GuessMode, int, int, int>, int> rowIndex_;
    std::map<std::tuple<long, long, int>, double> tails_;
    std::vector<SetTally> current_;
    QString label_;
    std::array<QByteArray, 3> labelParts_; // their room kept from set to set
    bool labelFromParts_ = false;
    QString label() const;
    Cover cover_ = Cover::Covered;
    GuessMode mode_ = GuessMode::Clairvoyance;
    int evidenceSets_ = 0; // covered sets with items: the plot's axis
    bool open_ = false;
    bool series_ = true;
    long setItems_ = 0;
    std::array<double, kCategories> deviation_{}, variance_{};
    std::array<std::size_t, kCategories> setStart_{}; // the set's first item in each series
};

} // namespace esp
