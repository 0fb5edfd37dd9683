#pragma once
// The user's history read back from the record file: hits against chance
// over all sets by test type and category, the running deviation from
// chance, and an account of the lines that could not be used.
#include "results/statistics.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace esp {

struct Program;

// One scored item, wherever it came from: its test type, per category the
// number of equally likely choices (0: not scored) and whether it was a hit.
struct ScoredItem {
    std::int16_t testType = 0;
    std::array<int, kCategories> range{};
    std::array<bool, kCategories> hit{};
};

// All items of one test type and category guessed at the same chance.
struct ChanceRow {
    std::int16_t testType = 0;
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
// test types in file order, with the chance variance of that sum.
struct DeviationSeries {
    std::vector<float> deviation;
    std::vector<float> variance;
};

struct History {
    std::vector<ChanceRow> rows; // by test type, then category, then range
    EventsTotals events;
    std::array<DeviationSeries, kCategories> series;
    int sets = 0;        // sets counted
    long itemLines = 0;  // lines counted
    long badLines = 0;   // lines left out: damaged, hand-edited or foreign
    std::vector<long> badLineNumbers; // the first few, counting from 1
    int repeatedSets = 0; // sets written again with the same start, left out
    bool fileFound = true;
};

// Tallies sets of scored items into a History.
class HistoryBuilder {
public:
    void beginSet(const QString& label);
    void addItem(const ScoredItem& item);
    void addEventsItem(long absDiff);
    void endSet();
    History& history() { return h_; }
    // Closes an open set and orders the rows.
    History finish();

private:
    struct SetTally {
        int row;
        long hits, items;
    };
    int rowFor(std::int16_t testType, int category, int range);
    double setTail(long hits, long items, int range);

    History h_;
    std::map<std::tuple<int, int, int>, int> rowIndex_;
    std::map<std::tuple<long, long, int>, double> tails_;
    std::vector<SetTally> current_;
    QString label_;
    bool open_ = false;
    long setItems_ = 0;
    std::array<double, kCategories> deviation_{}, variance_{};
};

// Reads record file lines one at a time. A line counts only when every field
// agrees with what the program writes (marks agree with the choices shown,
// ranges and names are known, the item continues its set); anything else is
// left out and counted.
class RecordReader {
public:
    // Lines of another user name are foreign; an empty name takes any.
    explicit RecordReader(const QString& userName);
    void addLine(QByteArrayView line); // without its line end
    History finish();

private:
    bool readItem(QByteArrayView line);
    void bad(long lineNo);

    QByteArray user_;
    std::array<QByteArray, 9> colours_;  // 1..8
    std::array<QByteArray, 13> symbols_; // 1..12
    HistoryBuilder builder_;
    QByteArray setKey_, setFields_;
    int lastItem_ = 0;
    bool skippingRepeat_ = false;
    QSet<QByteArray> seenKeys_;
    long lineNo_ = 0;
    struct Shape {
        std::int16_t testType = 0;
        std::array<int, kCategories> range{};
        char firstLetter = 0, lastLetter = 0;
        int numberMax = 0;
        int symbolMask = 0;
    } shape_;
};

History parseRecordText(QByteArrayView content, const QString& userName);
// Reads the file in pieces, so that its size is no concern.
History readRecordFile(const QString& path, const QString& userName);
QString historyFilePath(const Program& p);

QString testTypeName(std::int16_t testType); // "Letters", "Numbers", ...
// "3 lines could not be read: lines 4, 9, 17."; empty when all were read.
QString badLinesText(const History& h);
// Empty when no set was written twice.
QString repeatedSetsText(const History& h);
// A warning when the best single set would look striking on its own; empty
// when none does.
QString bestSetWarning(const History& h);

} // namespace esp
