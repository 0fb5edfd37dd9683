// SPDX-License-Identifier: GPL-3.0-or-later
// The chance control: a guesser without knowledge, run through the program's
// own targets, entry rules and scoring, must score as chance predicts; a
// skewed random source must show.
#include "core/chancecontrol.h"
#include "doubles.h"
#include "results/recordfile.h"
#include "testmain.h"

using namespace esp;

namespace {

constexpr int kSets = 1000;
constexpr double kLevel = 0.999;

// Draws 0 far more often than it should: the kind of fault a careless
// generator or mapping brings.
class SkewedRandom : public RandomSource {
public:
    explicit SkewedRandom(std::uint32_t seed) : fair_(seed) {}
    float rnd() override { return fair_.rnd(); }
    std::uint32_t below(std::uint32_t n) override {
        return fair_.below(4) == 0 ? 0 : fair_.below(n);
    }

private:
    SeededRandom fair_;
};

Settings controlSettings(int letterRange, int numberRange, int symbolMask, int colourOn) {
    Settings s;
    s.gItemsIndex = 3; // 20 items
    s.gLetterRange = std::int16_t(letterRange);
    s.gNumberRange = std::int16_t(numberRange);
    s.gSymbolMask = symbolMask;
    s.gColourOn = std::int16_t(colourOn);
    return s;
}

QString rowName(const ChanceRow& r) {
    return QStringLiteral("%1 %2 (1 in %3): %4 of %5")
        .arg(testTypeName(r.testType), categoryName(r.category))
        .arg(r.range)
        .arg(r.hits)
        .arg(r.items);
}

} // namespace

class TestChanceControl : public QObject {
    Q_OBJECT
private slots:
    void guessingScoresAsChancePredicts_data();
    void guessingScoresAsChancePredicts();
    void skewedTargetsShowAboveChance();
    void controlSetsReadBackFromTheirRecordLines();
};

void TestChanceControl::guessingScoresAsChancePredicts_data() {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("guesser");
    QTest::addColumn<int>("rows");
    QTest::newRow("wide ranges, random guesses")
        << controlSettings(3, 1, 4095, 1) << int(Guesser::Random) << 7;
    QTest::newRow("narrow ranges, five symbols, no colour")
        << controlSettings(2, 0, 0x1F, 0) << int(Guesser::Random) << 3;
    // The same answer every time hits as often as that target comes up, so
    // any target drawn more often than its share shows here.
    QTest::newRow("always the first choice, five symbols")
        << controlSettings(0, 1, 0x1F, 1) << int(Guesser::AlwaysFirst) << 7;
}

void TestChanceControl::guessingScoresAsChancePredicts() {
    QFETCH(Settings, settings);
    QFETCH(int, guesser);
    QFETCH(int, rows);
    ControlRun run;
    run.settings = settings;
    run.setsPerTest = kSets;
    run.guesser = Guesser(guesser);
    SeededRandom targets(20240611);
    SeededRandom guesses(7);
    const ControlResult result = RunChanceControl(run, targets, guesses);
    QCOMPARE(result.refusedEntries, 0L);
    const History& h = result.history;
    QCOMPARE(int(h.rows.size()), rows);
    QCOMPARE(h.sets, kSets * int(controlTestTypes(settings).size()));
    QCOMPARE(h.badLines, 0L);
    for (const ChanceRow& r : h.rows) {
        QCOMPARE(r.sets, kSets);
        QCOMPARE(r.items, long(kSets) * 20);
        const HitInterval in = binomialInterval(r.items, r.chance(), kLevel);
        QVERIFY2(
            r.hits >= in.low && r.hits <= in.high,
            qPrintable(rowName(r) +
                       QStringLiteral(", chance keeps within %1..%2").arg(in.low).arg(in.high)));
    }
}

void TestChanceControl::skewedTargetsShowAboveChance() {
    ControlRun run;
    run.settings = controlSettings(3, 1, 0x1F, 1);
    run.setsPerTest = kSets;
    run.guesser = Guesser::AlwaysFirst;
    SkewedRandom targets(20240611);
    SeededRandom guesses(7);
    const History h = RunChanceControl(run, targets, guesses).history;
    QCOMPARE(int(h.rows.size()), 7);
    for (const ChanceRow& r : h.rows) {
        const HitInterval in = binomialInterval(r.items, r.chance(), kLevel);
        QVERIFY2(r.hits > in.high, qPrintable(rowName(r)));
        QVERIFY(r.pValue() < 1e-6);
    }
}

// The control's sets, written as record lines by the program's own writer,
// read back to the very same table: the reader and the writer agree.
void TestChanceControl::controlSetsReadBackFromTheirRecordLines() {
    ControlRun run;
    run.settings = controlSettings(1, 1, 0x5A5, 1);
    run.setsPerTest = 50;
    SeededRandom targets(3);
    SeededRandom guesses(4);
    QByteArray file = recordHeaderLine().toUtf8() + "\r\n";
    const ControlResult control =
        RunChanceControl(run, targets, guesses, [&](const SetResults& set) {
            for (const QString& line : recordLines(set))
                file += line.toUtf8() + "\r\n";
        });
    const History read = parseRecordText(file, run.settings.gUserName);
    QCOMPARE(read.badLines, 0L);
    QCOMPARE(read.repeatedSets, 0);
    QCOMPARE(read.sets, control.history.sets);
    QCOMPARE(read.rows.size(), control.history.rows.size());
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        QCOMPARE(rowName(read.rows[i]), rowName(control.history.rows[i]));
        QCOMPARE(read.rows[i].sets, control.history.rows[i].sets);
    }
}

ESP_TEST_GUI_MAIN(TestChanceControl)
#include "test_chancecontrol.moc"
