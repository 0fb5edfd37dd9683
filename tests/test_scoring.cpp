// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring of items against their targets, the tallies, the foot texts and
// the number formats.
#include "results/scoring.h"
#include "setfixture.h"
#include "settings/settings.h"
#include "testmain.h"

using namespace esp;
using namespace esp::test;

namespace {

// What scoring reads and writes, the settings as a program without an
// esp.ini has them.
struct ScoredSet {
    ScoredSet() { readSettingsText(settings, QByteArray()); }
    // ScoreItem works without the settings. They matter to footTexts, which takes the chance
    // values from them.
    Settings settings;
    RunState run;
    ScoreOutputs score;
};

// Goes through the items in order from 1, because scoring item 1 restarts the tallies. Call it
// before footTexts, which reads the finished totals.
void scoreAll(ScoredSet& p) {
    for (int i = 1; i <= p.run.gItemsPerSet; ++i)
        ScoreItem(p.score, p.run, i);
}

} // namespace

// The tests go from the number formats over single items to whole sets and their foot. Each loads
// items into the run state, scores them and reads the marks, texts and totals from the shared
// outputs.
class TestScoring : public QObject {
    Q_OBJECT

    std::unique_ptr<ScoredSet> set;
    ScoredSet& p() { return *set; }

private slots:
    // Runs before each data row too, so the tallies and settings start afresh.
    void init() { set = std::make_unique<ScoredSet>(); }

    // One decimal with a trailing blank, and halves round away from zero.
    void tenths_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 4.0 << "4.0 ";
        QTest::newRow("20/13") << 20.0 / 13 << "1.5 ";
        // 10/8 = 1.25, an exact half that goes up to 1.3.
        QTest::newRow("10/8 half up") << 10.0 / 8 << "1.3 ";
        QTest::newRow("3/26 below one") << 3.0 / 26 << "0.1 ";
        // 0.25 has an exact binary form, so rounding halves to the even digit would give 0.2 here.
        QTest::newRow("exact binary half") << 0.25 << "0.3 ";
        QTest::newRow("12.25") << 12.25 << "12.3 ";
        // The double nearest to 1.15 lies slightly below it, so rounding the stored value strictly
        // would give 1.1. The expected text follows the decimal value.
        QTest::newRow("decimal half stored low") << 1.15 << "1.2 ";
        QTest::newRow("zero") << 0.0 << "0.0 ";
        QTest::newRow("twenty") << 20.0 << "20.0 ";
        QTest::newRow("negative half") << -0.25 << "-0.3 ";
    }
    void tenths() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatTenths(value), text);
    }

    // Unlike the tenths format, this one has no trailing blank and drops the zero before the
    // point.
    void average_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("below one") << 0.4 << ".4";
        QTest::newRow("2.5") << 2.5 << "2.5";
        QTest::newRow("12.25") << 12.25 << "12.3";
        QTest::newRow("0.25") << 0.25 << ".3";
        QTest::newRow("zero") << 0.0 << ".0";
        QTest::newRow("12/5") << 12.0 / 5 << "2.4";
        // The zero is dropped by looking at the rounded value: 0.96 becomes 1.0 and keeps its
        // digit.
        QTest::newRow("rounds to one") << 0.96 << "1.0";
    }
    void average() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatAverage(value), text);
    }

    void strFormAndSymbolNames() {
        // A number that is not negative gets a leading blank where the minus sign would stand.
        QCOMPARE(strForm(5), QStringLiteral(" 5"));
        QCOMPARE(strForm(12), QStringLiteral(" 12"));
        QCOMPARE(strForm(0), QStringLiteral(" 0"));
        QCOMPARE(strForm(-3), QStringLiteral("-3"));
        QCOMPARE(SymbolName(1), QStringLiteral("Heart"));
        QCOMPARE(SymbolName(5), QStringLiteral("Circle"));
        QCOMPARE(SymbolName(10), QStringLiteral("Infinity"));
        QCOMPARE(SymbolName(12), QStringLiteral("Cross"));
        // Symbols are numbered 1 to 12; a number on either side of that gives an empty name.
        QCOMPARE(SymbolName(0), QString());
        QCOMPARE(SymbolName(13), QString());
    }

    void lettersMarksAndTexts() {
        loadSet(p().run, LETTERS, {{'D', 6, answer(1, 3)}, {'E', 5, answer(5, 5)}, {'B', 4, 0}});
        // A reference, so it shows the new marks after each ScoreItem call below.
        const ScoreOutputs& s = p().score;
        ScoreItem(p().score, p().run, 1);
        QCOMPARE(s.gEspColourName, QStringLiteral("Red"));
        QCOMPARE(s.gUsrColourName, QStringLiteral("Blue"));
        QCOMPARE(s.gEspImageText, QStringLiteral("D"));
        QCOMPARE(s.gUsrImageText, QStringLiteral("A"));
        // A miss is marked with a blank, not an empty string, so the report's columns keep their
        // width.
        QCOMPARE(s.gLetterMark, QStringLiteral(" "));
        QCOMPARE(s.gColourMark, QStringLiteral(" "));
        ScoreItem(p().score, p().run, 2);
        QCOMPARE(s.gLetterMark, QStringLiteral("+"));
        QCOMPARE(s.gColourMark, QStringLiteral("+"));
        ScoreItem(p().score, p().run, 3); // no response: "@" and no colour
        // The response letter is counted on from '@', the character before 'A': 1 gives "A" and 0
        // gives "@" itself.
        QCOMPARE(s.gUsrImageText, QStringLiteral("@"));
        QCOMPARE(s.gUsrColourName, QString());
        QCOMPARE(s.gLetterMark, QStringLiteral(" "));
        QCOMPARE(s.gLetterTotal, 1);
        QCOMPARE(s.gColourTotal, std::int16_t(1));
    }

    // Tens and units are compared separately, and the texts are padded to three characters.
    void numbersDigits_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("response");
        QTest::addColumn<QString>("espText");
        QTest::addColumn<QString>("usrText");
        QTest::addColumn<QString>("tens");
        QTest::addColumn<QString>("units");
        QTest::newRow("both digits") << 42 << answer(42, 1) << " 42"
                                     << " 42"
                                     << "+"
                                     << "+";
        // 42 and 47 share the 4, so only the tens match.
        QTest::newRow("tens only") << 42 << answer(47, 1) << " 42"
                                   << " 47"
                                   << "+"
                                   << " ";
        // 2 has a tens digit of 0, which differs from the 4 of 42, while the units agree.
        QTest::newRow("units only") << 42 << answer(2, 1) << " 42"
                                    << "  2"
                                    << " "
                                    << "+";
        // 7 and 3 both have a tens digit of 0, and that counts as a match.
        QTest::newRow("single digits share tens") << 7 << answer(3, 1) << "  7"
                                                  << "  3"
                                                  << "+"
                                                  << " ";
        // No response is stored as 0, the same as the number 0, so against target 0 both digits
        // match.
        QTest::newRow("no response meets 0") << 0 << 0 << "  0"
                                             << "  0"
                                             << "+"
                                             << "+";
        QTest::newRow("no response vs 99") << 99 << 0 << " 99"
                                           << "  0"
                                           << " "
                                           << " ";
    }
    void numbersDigits() {
        QFETCH(int, target);
        QFETCH(int, response);
        loadSet(p().run, NUMBERS, {{target, 2, response}});
        ScoreItem(p().score, p().run, 1);
        const ScoreOutputs& s = p().score;
        QTEST(s.gEspImageText, "espText");
        QTEST(s.gUsrImageText, "usrText");
        QTEST(s.gTensMark, "tens");
        QTEST(s.gUnitsMark, "units");
        // With one item scored, each total has to be 1 or 0 in step with its mark.
        QCOMPARE(s.gTensTotal, s.gTensMark == QLatin1String("+") ? 1 : 0);
        QCOMPARE(s.gUnitsTotal, s.gUnitsMark == QLatin1String("+") ? 1 : 0);
    }

    void symbolsMatchOnlyNamedSymbols() {
        // Only the first item has a named answer. The second has a target but no response, and the
        // third has 0 on both sides, which are equal values and still no match.
        loadSet(p().run, SYMBOLS, {{9, 3, answer(9, 3)}, {2, 3, 0}, {0, 0, 0}});
        const ScoreOutputs& s = p().score;
        ScoreItem(p().score, p().run, 1);
        QCOMPARE(s.gEspImageText, QStringLiteral("Star"));
        QCOMPARE(s.gSymbolMark, QStringLiteral("+"));
        ScoreItem(p().score, p().run, 2);
        QCOMPARE(s.gUsrImageText, QString());
        QCOMPARE(s.gSymbolMark, QStringLiteral(" "));
        // A damaged record (no target, no colour) against no answer is no match.
        ScoreItem(p().score, p().run, 3);
        QCOMPARE(s.gSymbolMark, QStringLiteral(" "));
        QCOMPARE(s.gColourMark, QStringLiteral(" "));
        QCOMPARE(s.gSymbolTotal, 1);
        QCOMPARE(s.gColourTotal, std::int16_t(1));
    }

    // The target time is target / 7800 in whole numbers plus 6 seconds: 46800 / 7800 + 6 = 12. The
    // difference text puts its sign last, and the minus has one more blank before it.
    void eventsTimes_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("response");
        QTest::addColumn<QString>("espTime");
        QTest::addColumn<QString>("diff");
        QTest::addColumn<int>("absDiff");
        QTest::newRow("late") << 6 * 7800 << 15 << " 12"
                              << " 3 +" << 3;
        QTest::newRow("early") << 6 * 7800 << 10 << " 12"
                               << " 2  -" << 2;
        // 54599 / 7800 is still 6 after cutting, so the time stays 12. No response counts as 0
        // seconds and costs the full 12.
        QTest::newRow("no response") << 6 * 7800 + 7799 << 0 << " 12"
                                     << " 12  -" << 12;
        // No difference takes the plus form.
        QTest::newRow("exact") << 6 * 7800 << 12 << " 12"
                               << " 0 +" << 0;
        QTest::newRow("lowest draw") << 0 << 6 << " 6"
                                     << " 0 +" << 0;
        // 155999 / 7800 cuts to 19, and 19 + 6 = 25 is the latest time tested.
        QTest::newRow("highest draw") << 155999 << 30 << " 25"
                                      << " 5 +" << 5;
    }
    void eventsTimes() {
        QFETCH(int, target);
        QFETCH(int, response);
        loadSet(p().run, EVENTS, {{target, 3, response}});
        ScoreItem(p().score, p().run, 1);
        const ScoreOutputs& s = p().score;
        QTEST(s.gEspTimeText, "espTime");
        QCOMPARE(s.gUsrTimeText, strForm(response));
        QTEST(s.gTimeDiffText, "diff");
        // QTEST needs the same type as the data column, hence the int. After one item the total is
        // that item's difference without its sign.
        QTEST(int(s.gTimeDiffTotal), "absDiff");
    }

    // Seconds are not a colour: 3 s against a blue target is no colour match.
    void eventsResponseHasNoColour() {
        // Each response equals the number of its target's colour, so a scorer that took seconds
        // for colours would report two matches.
        loadSet(p().run, EVENTS, {{6 * 7800, 3, 3}, {6 * 7800, 5, 5}});
        const ScoreOutputs& s = p().score;
        for (int i = 1; i <= 2; ++i) {
            ScoreItem(p().score, p().run, i);
            QCOMPARE(s.gUsrColourName, QString());
            QCOMPARE(s.gColourMark, QStringLiteral(" "));
        }
        QCOMPARE(s.gEspColourName, QStringLiteral("Green"));
        QCOMPARE(s.gColourTotal, std::int16_t(0));
        // The target time is 12, and 12 - 3 = 9 and 12 - 5 = 7 are added up without their signs.
        QCOMPARE(s.gTimeDiffTotal, 9 + 7);
    }

    void tallyRestartsAtItemOne() {
        loadSet(p().run, LETTERS, {{'A', 1, answer(1, 1)}, {'B', 2, answer(2, 2)}, {'C', 3, 0}});
        scoreAll(p());
        QCOMPARE(p().score.gLetterTotal, 2);
        // Scoring the set again must give 2, not 4, so a report can be made more than once from
        // the same run.
        scoreAll(p());
        QCOMPARE(p().score.gLetterTotal, 2);
        QCOMPARE(p().score.gColourTotal, std::int16_t(2));
    }

    void missingSetScoresNothing() {
        p().run.gTestType = LETTERS;
        // No set is held, so there is no record to score and the mark must come out blank.
        p().run.gSetHeld = 0;
        p().run.gSetNo = 0;
        ScoreItem(p().score, p().run, 1);
        QCOMPARE(p().score.gLetterMark, QStringLiteral(" "));
        loadSet(p().run, NUMBERS, {{5, 1, answer(5, 1)}});
        // The loaded set has one item, and it would match. Neither 21 nor -4 may reach it, so the
        // total stays 0.
        ScoreItem(p().score, p().run, 21);
        ScoreItem(p().score, p().run, -4);
        QCOMPARE(p().score.gUnitsTotal, 0);
    }

    // Chance is the number of items divided by the number of choices, in tenths. The categories
    // are tens, units, letter, symbol and colour; colour has eight choices in each row.
    void foot_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("range"); // letter or number range
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("chance"); // categories 0..4
        QTest::newRow("letters A-E")
            << int(LETTERS) << 0 << 4095 << 3 << QStringList{"", "", "0.6 ", "", "0.4 "};
        // 20/13 is shown as 1.5 and 20/8 as 2.5.
        QTest::newRow("letters A-M")
            << int(LETTERS) << 1 << 4095 << 20 << QStringList{"", "", "1.5 ", "", "2.5 "};
        QTest::newRow("letters N-Z")
            << int(LETTERS) << 2 << 4095 << 10 << QStringList{"", "", "0.8 ", "", "1.3 "};
        QTest::newRow("letters A-Z")
            << int(LETTERS) << 3 << 4095 << 3 << QStringList{"", "", "0.1 ", "", "0.4 "};
        // Single digits have no tens, so category 0 stays empty and 5/10 = 0.5 stands under the
        // units.
        QTest::newRow("numbers 0-9")
            << int(NUMBERS) << 0 << 4095 << 5 << QStringList{"", "0.5 ", "", "", "0.6 "};
        QTest::newRow("numbers 0-99")
            << int(NUMBERS) << 1 << 4095 << 20 << QStringList{"2.0 ", "2.0 ", "", "", "2.5 "};
        // Four bits set give 5/4 = 1.25, shown as 1.3.
        QTest::newRow("four symbols")
            << int(SYMBOLS) << 0 << 0b1111 << 5 << QStringList{"", "", "", "1.3 ", "0.6 "};
        // With no symbol selected there are no choices to divide by, so the text is empty.
        QTest::newRow("no symbol")
            << int(SYMBOLS) << 0 << 0 << 5 << QStringList{"", "", "", "", "0.6 "};
        // Only the two low bits count, which gives 3/2 = 1.5; with all six set bits it would be
        // 0.5.
        QTest::newRow("bits above 11 ignored")
            << int(SYMBOLS) << 0 << (0b11 | 0xF000) << 3 << QStringList{"", "", "", "1.5 ", "0.4 "};
    }
    void foot() {
        QFETCH(int, type);
        QFETCH(int, range);
        QFETCH(int, mask);
        QFETCH(int, items);
        QFETCH(QStringList, chance);
        p().settings.gLetterRange = static_cast<std::int16_t>(range);
        p().settings.gNumberRange = static_cast<std::int16_t>(range);
        p().settings.gSymbolMask = mask;
        // A response of 1 is image 0 with colour 1, so the colour matches in each item whatever
        // the test type is.
        loadSet(p().run, static_cast<std::int16_t>(type), std::vector<Item>(items, Item{0, 1, 1}));
        scoreAll(p());
        // The foot reads the totals that scoring left behind, so it has to come after scoreAll.
        const ChanceTexts f = footTexts(p().score, p().settings, p().run);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.chance[i], chance[i]);
        // A total is shown exactly where a chance value is, symbols with none
        // selected excepted.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.totals[i].isEmpty(), chance[i].isEmpty() && !(type == SYMBOLS && i == 3));
        QCOMPARE(f.totals[4], formatTenths(items)); // every item answered in its colour
    }

    void eventsFootIsTheAverage() {
        // Target 0 means 6 seconds, so the differences are 3, 0, 5, 0 and 4. They add up to 12,
        // and 12/5 = 2.4.
        loadSet(p().run, EVENTS, {{0, 1, 9}, {0, 1, 6}, {0, 1, 1}, {0, 1, 6}, {0, 1, 10}});
        scoreAll(p());
        const ChanceTexts f = footTexts(p().score, p().settings, p().run);
        // The average takes the units place and carries four blanks after it.
        QCOMPARE(f.totals[1], QStringLiteral("2.4    "));
        for (int i : {0, 2, 3, 4})
            QVERIFY(f.totals[i].isEmpty());
        // Events have no chance values, not even for colour.
        for (const QString& c : f.chance)
            QVERIFY(c.isEmpty());
    }
};

ESP_TEST_GUILESS_MAIN(TestScoring)
#include "test_scoring.moc"
