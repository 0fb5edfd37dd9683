// SPDX-License-Identifier: GPL-3.0-or-later
// Target generation: draws, mapping into the chosen ranges, uniform symbols.
#include "core/targets.h"
#include "domain/state.h"
#include "servicedoubles.h"
#include "settings/settings.h"
#include "testmain.h"

using namespace esp;
using namespace esp::test;

namespace {
// Set 1 open at item 1, with the default settings and a scripted source.
struct Fixture {
    // The scheduler is declared before the clock because members are built in declaration order
    // and the clock takes the scheduler in its initialiser. Advancing the scheduler then moves the
    // time that the clock reports.
    ManualScheduler scheduler;
    FakeClock clock{scheduler};
    ScriptedRandom random;
    Settings settings;
    RunState run;
    // The set number has to be in place before NewSetRecord, which opens the record for whatever
    // gSetNo holds. With item 1 chosen as well, NewItem and MapTarget work on record(1, 1).
    Fixture() {
        run.gSetNo = 1;
        NewSetRecord(run, clock.now());
        run.gItemNo = 1;
    }
    // Forces one raw draw through the mapping. NewItem first makes a complete item, then its
    // random target is overwritten in both the current item and the stored record, which must
    // agree, before MapTarget turns it into the final target.
    int mapRaw(std::int16_t type, std::int32_t raw) {
        run.gTestType = type;
        run.gNewTargets = true;
        NewItem(run, random);
        run.item.gTarget = raw;
        run.record(1, 1).Target = raw;
        MapTarget(run, settings, random);
        return run.item.gTarget;
    }
};
} // namespace

class TargetsTest : public QObject {
    Q_OBJECT
private slots:
    // The raw values are the two ends of the draw, 0 and 155999, so each row checks the first or
    // last target of its range. For A-M, 156000 raw values over 13 letters make 12000 each, and
    // 155999 / 12000 = 12 gives M.
    void mapTargetBoundaries_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("target");
        QTest::newRow("A-E low") << int(LETTERS) << 0 << 0 << int('A');
        QTest::newRow("A-E high") << int(LETTERS) << 0 << 155999 << int('E');
        QTest::newRow("A-M low") << int(LETTERS) << 1 << 0 << int('A');
        QTest::newRow("A-M high") << int(LETTERS) << 1 << 155999 << int('M');
        QTest::newRow("N-Z low") << int(LETTERS) << 2 << 0 << int('N');
        QTest::newRow("N-Z high") << int(LETTERS) << 2 << 155999 << int('Z');
        QTest::newRow("A-Z low") << int(LETTERS) << 3 << 0 << int('A');
        QTest::newRow("A-Z high") << int(LETTERS) << 3 << 155999 << int('Z');
        // Range 7 is not one of the listed choices 0 to 3, and must give the same result as range
        // 3.
        QTest::newRow("hand-edited letter range as A-Z") << int(LETTERS) << 7 << 155999 << int('Z');
        QTest::newRow("0-9 low") << int(NUMBERS) << 0 << 0 << 0;
        QTest::newRow("0-9 high") << int(NUMBERS) << 0 << 155999 << 9;
        // Raw 88920 is 57 in steps of 1560, and its last digit is the target, 7. Cutting the raw
        // range into ten equal parts would give 5 instead, so this row tells the two methods
        // apart.
        QTest::newRow("0-9 wraps tens") << int(NUMBERS) << 0 << 1560 * 57 << 7;
        QTest::newRow("0-99 low") << int(NUMBERS) << 1 << 0 << 0;
        QTest::newRow("0-99 high") << int(NUMBERS) << 1 << 155999 << 99;
        QTest::newRow("events keep raw") << int(EVENTS) << 0 << 155999 << 155999;
        QTest::newRow("polygons keep raw") << int(SHAPES) << 0 << 1234 << 1234;
    }
    void mapTargetBoundaries() {
        QFETCH(int, type);
        QFETCH(int, range);
        QFETCH(int, raw);
        QFETCH(int, target);
        Fixture f;
        // Both ranges get the row's value, so the same test body serves letters and numbers.
        f.settings.gLetterRange = std::int16_t(range);
        f.settings.gNumberRange = std::int16_t(range);
        QCOMPARE(f.mapRaw(std::int16_t(type), raw), target);
        QCOMPARE(f.run.record(1, 1).Target, target);
    }

    // After the first mapping the target is 'Z', code 90. Taken as a raw draw again, 90 would fall
    // into the first of the 26 parts and turn into 'A'.
    void storedItemsAreNeverMappedAgain() {
        Fixture f;
        f.settings.gLetterRange = 3;
        const int first = f.mapRaw(LETTERS, 155999);
        MapTarget(f.run, f.settings, f.random);
        QCOMPARE(f.run.item.gTarget, first);
    }

    void newItemDrawsEveryFieldInItsRange() {
        Fixture f;
        for (int i = 0; i < 2000; ++i) {
            NewItem(f.run, f.random);
            const CurrentItem& c = f.run.item;
            QVERIFY(c.gLineWidth >= 1 && c.gLineWidth <= 20);
            // The coordinates come from -1.5 + 3.2 * r with r from 0 up to but not including 1,
            // hence the closed lower and open upper bound.
            for (float v : {c.gLineX1, c.gLineY1, c.gLineX2, c.gLineY2})
                QVERIFY(v >= -1.5f && v < 1.7f);
            QVERIFY(c.gTargetColour >= 1 && c.gTargetColour <= 8);
            QVERIFY(c.gPolyPoints >= 2 && c.gPolyPoints <= 17);
            QVERIFY(c.gPolyStart >= kPiBy30 && c.gPolyStart < kTwoPi + kPiBy30);
            // The radii are checked from index 1. The upper bound is closed because (r + 0.4) *
            // 10000 is rounded, so an r just below 1 can reach 14000.
            for (int k = 1; k < c.gPolyPoints; ++k)
                QVERIFY(c.gPolyRadius[k] >= 4000 && c.gPolyRadius[k] <= 14000);
            QVERIFY(c.gTarget >= 0 && c.gTarget < kRawTargetRange);
            QCOMPARE(f.run.record(1, 1).Target, c.gTarget);
            QCOMPARE(f.run.record(1, 1).Response, 0);
        }
    }

    // Integers and fractions are scripted as two separate lists, so the test pins the order within
    // each. The integers count from 0: 4 becomes line width 5, 2 becomes colour 3 and 1 becomes 3
    // points. The first two fractions place the line's first end, two more are used up, the fifth
    // sets the start angle and the sixth the first radius.
    void newItemKeepsTheDrawOrder() {
        Fixture f;
        f.random.integers = {4, 2, 1, 77}; // width-1, colour-1, points-2, target
        f.random.rnds = {0.0f, 0.5f, 0.25f, 1.0f - 1e-6f, 0.5f, 0.1f};
        NewItem(f.run, f.random);
        const CurrentItem& c = f.run.item;
        QCOMPARE(int(c.gLineWidth), 5);
        QCOMPARE(c.gLineX1, float(-1.5));
        QCOMPARE(c.gLineY1, float(0.1));
        QCOMPARE(int(c.gTargetColour), 3);
        QCOMPARE(int(c.gPolyPoints), 3);
        QCOMPARE(c.gPolyStart, kTwoPi * 0.5 + kPiBy30);
        // The scripted value is a float, so it is widened the same way here before the arithmetic.
        // The result is 5000.
        QCOMPARE(int(c.gPolyRadius[1]), int(std::lround((double(0.1f) + 0.4) * 10000)));
        QCOMPARE(c.gTarget, 77);
    }

    // Bit s - 1 of the mask selects symbol s. The scattered mask picks 1, 3, 5, 7, 9, 10 and 12,
    // and the last row picks only 9.
    void symbolsAreDrawnUniformlyAmongTheSelected_data() {
        QTest::addColumn<int>("mask");
        QTest::newRow("five selected") << 0b000000011111;
        QTest::newRow("seven scattered") << 0b101101010101;
        QTest::newRow("eleven") << 0b011111111111;
        QTest::newRow("one") << 0b000100000000;
    }
    void symbolsAreDrawnUniformlyAmongTheSelected() {
        QFETCH(int, mask);
        Fixture f;
        // The real source's statistics come from the seeded generator here.
        f.settings.gSymbolMask = mask;
        f.run.gTestType = SYMBOLS;
        f.run.gNewTargets = true;
        const int selected = SymbolSet::fromMask(mask).count();
        // Only symbols that were drawn get an entry, so comparing the map's size with the number
        // selected also catches a selected symbol that never came up.
        std::map<int, int> counts;
        const int n = 24000;
        for (int i = 0; i < n; ++i) {
            NewItem(f.run, f.random);
            MapTarget(f.run, f.settings, f.random);
            const int s = f.run.item.gTarget;
            QVERIFY2(s >= 1 && s <= 12 && (mask & (1 << (s - 1))),
                     "an unselected symbol was drawn");
            ++counts[s];
        }
        QCOMPARE(int(counts.size()), selected);
        // Chi-square against the uniform draw; the 99.9 % point for up to 10
        // degrees of freedom is below 29.6.
        const double expected = double(n) / selected;
        // With five selected, 4800 draws of each are expected, and a count of 4900 adds 100 * 100
        // / 4800, about 2.1. With one selected the sum is 0.
        double chi2 = 0;
        for (auto [s, c] : counts)
            chi2 += (c - expected) * (c - expected) / expected;
        QVERIFY2(chi2 < 29.6, qPrintable(QString("chi-square %1").arg(chi2)));
    }

    void newSetRecordClearsResponsesAndStampsTheStart() {
        Fixture f;
        RunState& r = f.run;
        r.record(1, 5).Response = 99;
        // Time has to move on from the fixture's own NewSetRecord, or an old start stamp would
        // pass for a new one.
        f.scheduler.advance(5000);
        NewSetRecord(r, f.clock.now());
        QCOMPARE(r.record(1, 5).Response, 0);
        QCOMPARE(r.gSetStart, f.clock.now());
        // These marks are left in set 1 so that anything carried over into set 3 would show.
        r.record(1, 5).Target = 7;
        r.record(1, 5).mapped = true;
        r.gSetNo = 3; // a new set starts blank, and only its record is kept
        NewSetRecord(r, f.clock.now());
        QVERIFY(r.holdsSet(3));
        QVERIFY(!r.holdsSet(1));
        QCOMPARE(r.record(3, 5).Target, 0);
        QVERIFY(!r.record(3, 5).mapped);
        r.record(3, 5).Target = 9;
        r.record(3, 5).Response = 4;
        NewSetRecord(r, f.clock.now()); // after "Exit Set": the record is reused
        QCOMPARE(r.record(3, 5).Target, 9);
        // Reopening the same set number clears the responses but keeps the targets, unlike the
        // change from set 1 to set 3.
        QCOMPARE(r.record(3, 5).Response, 0);
    }
};

ESP_TEST_GUILESS_MAIN(TargetsTest)
#include "test_targets.moc"
