// SPDX-License-Identifier: GPL-3.0-or-later
// The text report: head, fixed item columns, totals lines by test type.
#include "platform/fileio.h"
#include "results/report.h"
#include "setfixture.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// Checks the text report down to single columns, both as lines in memory and as bytes on disk. A
// test sets options on a fresh set of records, loads items as target, colour and response, and
// then builds the foot and the lines together. Rows are found relative to the 76-character rules,
// so most checks name a rule and count on from it. Expected texts keep their trailing blanks,
// because the comparisons are exact.
QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// The report as the summary window writes it, with the foot it shows.
QStringList summarisedReport(SetRecords& set) {
    const ChanceTexts foot = set.foot();
    return reportLines(set.results(), foot);
}

// Matches a whole line, not a part, and takes the first such rule. If the rule is absent, indexOf
// gives -1 and the result is 0, so the caller compares against the head line and fails there.
int lineAfter(const QStringList& lines, QChar ruleChar) {
    return lines.indexOf(QString(76, ruleChar)) + 1;
}

} // namespace

// Qt Test calls init() before each test function and again before each data row, so no settings,
// items or files carry over between rows.
class TestReport : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SetRecords> set; // a new user's, with the result files in `dir`

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        // The folder must exist before its path is handed to the records.
        set = std::make_unique<SetRecords>(dir->path());
    }

    void lettersExampleOnDisk() {
        set->settings.gLetterRange = 0;
        set->settings.gCoverOn = 0;
        // Targets are character codes, while an answer holds the letter's place, so answer(1, 3)
        // is a blue A. Letters match in items 2 and 3 and colours only in item 2, giving 2.0 and
        // 1.0. Chance is 3/5 = 0.6 and 3/8 = 0.375, shown as 0.4.
        set->load(LETTERS,
                  {{'D', 6, answer(1, 3)}, {'E', 5, answer(5, 5)}, {'B', 4, answer(2, 7)}});
        QVERIFY(WriteReport(set->results(), set->foot(), set->folder(), nullptr));
        const QStringList expected{
            "ESP_USER      Tuesday, March 12, 1996, 2:05:33 PM.",
            "Mode = LETTERS  [A-E]  ",
            "Colour=Yes    Cover=No    Mousebars=Yes    Timing=None",
            QString(76, QLatin1Char('~')),
            blanks(48) + "Letter    Colour",
            "Item #   Actual Display    Your Selection       Match     Match",
            QString(76, QLatin1Char('-')),
            "   1     Red     D         Blue    A                         ",
            "   2     Green   E         Green   E              +         +",
            "   3     Magenta B         Yellow  B              +          ",
            QString(76, QLatin1Char('_')),
            "                                 Your Totals     2.0       1.0 ",
            "                         Chance Expectations     0.6       0.4 ",
            "",
            QString(76, QLatin1Char('=')),
            "Formatted using the FIXEDSYS font.",
            QString(76, QLatin1Char('=')),
            ""};
        // Comparing raw bytes also pins the CRLF ends and one byte per character. The last, empty
        // entry stands for a blank line at the end of the file.
        QByteArray bytes;
        for (const QString& l : expected)
            bytes += l.toLatin1() + "\r\n";
        // An unreadable file turns into the word "missing", which fails the comparison.
        QCOMPARE(
            readFile(dir->filePath(QStringLiteral("ESP_USER.txt")), 1 << 20).value_or("missing"),
            bytes);
    }

    void itemNumbersTakeNineColumns() {
        set->load(SYMBOLS, std::vector<Item>(10, Item{9, 5, answer(9, 4)}));
        const QStringList lines = summarisedReport(*set);
        const int first = lineAfter(lines, QLatin1Char('-'));
        // Index first + 8 is item 9. The symbols agree but green and magenta do not, so the colour
        // mark is a blank that still takes its column.
        QCOMPARE(lines[first + 8], QStringLiteral("   9     Green   Star      Magenta Star") +
                                       blanks(11) + "+" + blanks(9) + " ");
        QVERIFY(lines[first + 9].startsWith(QStringLiteral("  10     Green   Star      ")));
        // The second digit of 10 uses up a leading blank, so the row keeps the length of item 9's:
        // 39 + 11 + 1 + 9 + 1 = 61.
        QCOMPARE(lines[first + 9].size(), 61);
    }

    void numbersMarksSitUnderMatch() {
        set->load(NUMBERS, {{42, 4, answer(42, 6)}});
        const QStringList lines = summarisedReport(*set);
        // Numbers: marks under "Match" at columns 51, 62 and 72.
        const QString row = lines[lineAfter(lines, QLatin1Char('-'))];
        QCOMPARE(row, QStringLiteral("   1     Magenta  42       Red      42") + blanks(12) + "+" +
                          blanks(10) + "+" + blanks(9) + " ");
        QCOMPARE(row.size(), 72);
        // mid() counts from 0, so index 50 is column 51. Column 72 holds the blank colour mark,
        // since magenta was answered with red.
        QCOMPARE(row.mid(50, 1), QStringLiteral("+"));
        QCOMPARE(row.mid(61, 1), QStringLiteral("+"));
        QVERIFY(lines.contains(QStringLiteral(
            "Item #   Actual Display    Your Selection       Match      Match     Match")));
    }

    void totals_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("chance");
        // Every item answered with its own target and colour.
        QTest::newRow("numbers 0-9")
            << int(NUMBERS) << 0 << 4095 << 3
            << blanks(33) + "Your Totals" + blanks(7) + "3.0 " + blanks(6) + "3.0 "
            << blanks(25) + "Chance Expectations" + blanks(7) + "0.3 " + blanks(6) + "0.4 ";
        // Tens and units each have ten choices, so five items give 5/10 = 0.5 twice, and colour
        // gives 5/8 = 0.625, shown as 0.6.
        QTest::newRow("numbers 0-99") << int(NUMBERS) << 1 << 4095 << 5
                                      << blanks(33) + "Your Totals" + blanks(5) + "5.0 " +
                                             blanks(7) + "5.0 " + blanks(6) + "5.0 "
                                      << blanks(25) + "Chance Expectations" + blanks(5) + "0.5 " +
                                             blanks(7) + "0.5 " + blanks(6) + "0.6 ";
        // With no symbol selected the image chance is empty and no padding replaces it, so the
        // colour chance starts four columns left of the colour total.
        QTest::newRow("symbols none selected")
            << int(SYMBOLS) << 0 << 0 << 3
            << blanks(33) + "Your Totals" + blanks(5) + "3.0 " + blanks(6) + "3.0 "
            << blanks(25) + "Chance Expectations" + blanks(5) + blanks(6) + "0.4 ";
        // "20.0 " is one character longer than "3.0 ", which pushes the colour total one column
        // right. Chance is 20/26, shown as 0.8, and 20/8 = 2.5.
        QTest::newRow("twenty letters shift right")
            << int(LETTERS) << 3 << 4095 << 20
            << blanks(33) + "Your Totals" + blanks(5) + "20.0 " + blanks(6) + "20.0 "
            << blanks(25) + "Chance Expectations" + blanks(5) + "0.8 " + blanks(6) + "2.5 ";
    }
    void totals() {
        QFETCH(int, type);
        QFETCH(int, range);
        QFETCH(int, mask);
        QFETCH(int, items);
        set->settings.gNumberRange = static_cast<std::int16_t>(range);
        set->settings.gLetterRange = static_cast<std::int16_t>(range);
        set->settings.gSymbolMask = mask;
        // A letter target is the character 'A' but its answer is 1, whereas numbers and symbols
        // use 5 on both sides.
        const int image = type == LETTERS ? 1 : 5;
        const int target = type == LETTERS ? 'A' : 5;
        set->load(static_cast<std::int16_t>(type),
                  std::vector<Item>(items, Item{target, 2, answer(image, 2)}));
        const QStringList lines = summarisedReport(*set);
        const int foot = lineAfter(lines, QLatin1Char('_'));
        QTEST(lines[foot], "totals");
        QTEST(lines[foot + 1], "chance");
        QCOMPARE(lines[foot + 2], QString());
        QCOMPARE(lines[foot + 3], QString(76, QLatin1Char('=')));
    }

    void numbersValuesSitUnderTheirMarks() {
        set->settings.gNumberRange = 1;
        set->load(NUMBERS, {{42, 2, answer(42, 2)}, {17, 3, answer(17, 3)}});
        const QStringList lines = summarisedReport(*set);
        const QString totals = lines[lineAfter(lines, QLatin1Char('_'))];
        // Each search starts where the previous text ends (44, 53, 64). A value starting at index
        // 49 has its decimal point at index 50, which is column 51, right under the tens mark. The
        // points of the other two fall on columns 62 and 72 in the same way.
        QCOMPARE(totals.indexOf(QStringLiteral("2.0 "), 44), 49);
        QCOMPARE(totals.indexOf(QStringLiteral("2.0 "), 53), 60);
        QCOMPARE(totals.indexOf(QStringLiteral("2.0 "), 64), 70);
    }

    void eventsReport() {
        set->settings.gEventsColour = 6;
        set->load(EVENTS, {{6 * 7800, 3, 15}, {0, 5, 0}});
        const QStringList lines = summarisedReport(*set);
        QCOMPARE(lines[1], QStringLiteral("Mode = EVENTS  [A]  "));
        QCOMPARE(lines[2], QStringLiteral("Event Display Colour = Red"));
        QCOMPARE(lines[5], blanks(63) + QStringLiteral("Display"));
        QCOMPARE(lines[6],
                 QStringLiteral(
                     "Item #   Actual Display At:    Your Selection    Difference    Colour"));
        const int first = lineAfter(lines, QLatin1Char('-'));
        // Generic rows: no times, the colour mark in column 51.
        QCOMPARE(lines[first], QStringLiteral("   1     Blue") + blanks(38));
        QCOMPARE(lines[first + 1].size(), 51);
        QCOMPARE(lines[first + 2], QString(76, QLatin1Char('_')));
        // Events have neither values after "Your Totals" nor a chance line, so the closing rule
        // follows at once.
        QCOMPARE(lines[first + 3], blanks(33) + QStringLiteral("Your Totals"));
        QCOMPARE(lines[first + 4], QString(76, QLatin1Char('=')));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
ESP_TEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
