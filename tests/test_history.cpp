// SPDX-License-Identifier: GPL-3.0-or-later
// The history read back from the record file: the table on a small fixture
// with damaged, hand-edited and foreign lines, single lines that must be
// read or left out, and the writer's own lines.
#include "doubles.h"
#include "results/history.h"
#include "results/recordfile.h"
#include "testmain.h"

#include <sys/stat.h>

using namespace esp;

namespace {

// These tests check that record lines are read into per-category hit counts, and that anything
// which contradicts itself is counted as bad. Three routes feed them: a fixture on disk through
// readRecordFile, single lines built here through parseRecordText, and lines that the program's
// own writer makes from a run filled in by hand. All three end in a History, whose rows, series,
// counters and texts are compared with figures worked out beforehand. The line constants below
// hold the ten leading fields of a record, and a test appends the item's own fields to them.
const QString kFixture = QStringLiteral(ESP_TEST_DATA "/history_small.dat");
// The header names 23 columns, ten for the set and thirteen for the item, so a full line has 22
// commas.
const QByteArray kHeader =
    "UserName  ,Day       ,Date      ,Time      ,Mode      ,Range                                ,"
    "Colour    ,Cover     ,Mousebars ,Timing    ,Item #    ,ESP Colour,ESP Image ,ESP Time  ,"
    "Usr Colour,Usr Image ,Usr Time  ,10's      , 1's      ,Letter    ,Symbol    ,Colour    ,"
    "Time Diff ";
const QByteArray kLetters = "ESP_USER,Tuesday,3/12/96,2:05:33 PM,LETTERS,[A-E],Yes,Yes,Yes,None,";
// Selected symbols are separated by semicolons, since a comma inside the brackets would split the
// field in two.
const QByteArray kSymbols =
    "ESP_USER,Tuesday,3/12/96,2:05:33 PM,SYMBOLS,[ 1;  2],Yes,Yes,Yes,None,";
const QByteArray kNumbers = "ESP_USER,Tuesday,3/12/96,2:05:33 PM,NUMBERS,[0-9],Yes,Yes,Yes,None,";
const QByteArray kEvents = "ESP_USER,Tuesday,3/12/96,2:05:33 PM,EVENTS,[A],Yes,Yes,No,None,";

// One item to be put into a run, before the writer turns it into a line.
struct Item {
    std::int32_t target;
    std::int16_t colour;
    // Zero means unanswered. For EVENTS this is a plain number of seconds, for the other tests an
    // image and a colour packed together.
    std::int32_t response;
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is no test itself: it
// fills the table for the slot of the same name, so the two must be renamed together.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void fixtureRowsCountEveryGoodLineOnce_data();
    void fixtureRowsCountEveryGoodLineOnce();
    void fixtureAccountsForWhatWasLeftOut();
    void fixtureWarnsOfItsBestSet();
    void deviationRunsOverAllSetsInFileOrder();
    void linesAreReadOrLeftOut_data();
    void linesAreReadOrLeftOut();
    void largeFileReadInPiecesLosesNoLine();
    void missingFileIsNoHistory();
    void writerLinesAreReadBack_data();
    void writerLinesAreReadBack();
    void readingStopsWhenAskedAndWaitsOnNoFifo();
};

void TestHistory::fixtureRowsCountEveryGoodLineOnce_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("testType");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("hits");
    // The repeated first set counts once; the damaged lines of the 9:00 set
    // drop out, its other lines stay.
    QTest::newRow("letters A-E") << 0 << int(LETTERS) << int(LetterMatch) << 5 << 2 << 8 << 5;
    QTest::newRow("letters A-Z") << 1 << int(LETTERS) << int(LetterMatch) << 26 << 1 << 2 << 1;
    // The colour row joins both letter ranges, as a colour is 1 in 8 whichever letters are in use:
    // 2 + 1 sets and 8 + 2 items.
    QTest::newRow("letters colour") << 2 << int(LETTERS) << int(ColourMatch) << 8 << 3 << 10 << 5;
    QTest::newRow("numbers 10's") << 3 << int(NUMBERS) << int(TensDigit) << 10 << 1 << 3 << 1;
    QTest::newRow("numbers 1's") << 4 << int(NUMBERS) << int(UnitsDigit) << 10 << 1 << 3 << 2;
    QTest::newRow("symbols") << 5 << int(SYMBOLS) << int(SymbolMatch) << 5 << 1 << 3 << 2;
    QTest::newRow("symbols colour") << 6 << int(SYMBOLS) << int(ColourMatch) << 8 << 1 << 3 << 2;
}

void TestHistory::fixtureRowsCountEveryGoodLineOnce() {
    QFETCH(int, row);
    QFETCH(int, testType);
    QFETCH(int, category);
    QFETCH(int, range);
    QFETCH(int, sets);
    QFETCH(int, items);
    QFETCH(int, hits);
    const History h = readRecordFile(kFixture, QStringLiteral("ESP_USER"));
    QCOMPARE(int(h.rows.size()), 7); // colour was not guessed in the numbers set
    // The index comes from the data table, so the order of the rows is tested along with their
    // contents.
    const ChanceRow& r = h.rows[row];
    QCOMPARE(int(r.testType), testType);
    QCOMPARE(r.category, category);
    QCOMPARE(r.range, range);
    QCOMPARE(r.sets, sets);
    QCOMPARE(r.items, long(items));
    QCOMPARE(r.hits, long(hits));
    // For letters A-E this is 8 items / 5 = 1.6 hits expected, against the 5 that were scored.
    QCOMPARE(r.expected(), double(items) / range);
    QCOMPARE(r.pValue(), binomialTwoTailed(hits, items, 1.0 / range));
}

void TestHistory::fixtureAccountsForWhatWasLeftOut() {
    const History h = readRecordFile(kFixture, QStringLiteral("ESP_USER"));
    QCOMPARE(h.sets, 6);
    // 8 + 2 letters, 3 numbers, 3 symbols and 3 events make 19. The colour rows count the same
    // items again and add nothing.
    QCOMPARE(h.itemLines, 19L);
    QCOMPARE(h.repeatedSets, 1);
    QCOMPARE(h.badLines, 7L);
    // Only the first five line numbers are kept while badLines counts on to 7, which is where the
    // "2 more" in the text comes from.
    QCOMPARE(h.badLineNumbers, (std::vector<long>{22, 26, 28, 29, 30}));
    QCOMPARE(badLinesText(h),
             QStringLiteral("7 lines could not be read: lines 22, 26, 28, 29, 30 and 2 more."));
    QVERIFY(repeatedSetsText(h).startsWith(QLatin1String("1 set was written again")));
    QCOMPARE(h.events.sets, 1);
    QCOMPARE(h.events.items, 3L);
    QCOMPARE(h.events.absDiffTotal, 11L);
    // Without a user name every user's lines count.
    QCOMPARE(readRecordFile(kFixture, {}).badLines, 6L);
}

// The colour odds are 1/8 * 1/8 = 1/64 for two hits in two items. That at least one of three such
// sets does it has the chance 1 - (63/64)^3 = 0.046, shown as 5 %.
void TestHistory::fixtureWarnsOfItsBestSet() {
    const History h = readRecordFile(kFixture, QStringLiteral("ESP_USER"));
    // Both colours right in the two items of 10:00 (1 in 64) is the most
    // striking set; among three such sets that happens 5 % of the time.
    const QString w = bestSetWarning(h);
    QVERIFY2(w.contains(QLatin1String("Wednesday 3/13/96 10:00:00 AM")), qPrintable(w));
    QVERIFY2(w.contains(QLatin1String("2 colour hits in 2 items, 1 in 64 on its own")),
             qPrintable(w));
    QVERIFY2(w.contains(QLatin1String("best of 3 sets")), qPrintable(w));
    QVERIFY2(w.contains(QLatin1String("5 % of the time")), qPrintable(w));

    // One striking set alone is the whole history: nothing to single out.
    const History single =
        parseRecordText(kHeader + "\r\n" + kLetters + " 1,Red,A,,Red,A,, , ,+, ,+,\r\n" + kLetters +
                            " 2,Blue,B,,Blue,B,, , ,+, ,+,\r\n",
                        QStringLiteral("ESP_USER"));
    // Both lines share their ten leading fields and so make one set. All its letters and colours
    // are hits, so the missing warning is due to its being alone, not to a dull result.
    QCOMPARE(single.sets, 1);
    QVERIFY(bestSetWarning(single).isEmpty());
}

// The deviation is the hits so far less the hits expected so far, one entry per item. With a
// chance of 1/5, a miss gives 0 - 0.2 = -0.2 and a hit after it 1 - 0.4 = 0.6.
void TestHistory::deviationRunsOverAllSetsInFileOrder() {
    const History h = readRecordFile(kFixture, QStringLiteral("ESP_USER"));
    const DeviationSeries& letters = h.series[LetterMatch];
    QCOMPARE(letters.deviation.size(), std::size_t(10));
    QCOMPARE(letters.deviation.front(), float(-0.2));                  // first item a miss
    QCOMPARE(letters.deviation[1], float(0.6));                        // then a hit
    // 5 hits in A-E and 1 in A-Z make 6. Each item is charged at its own range's chance, so ranges
    // can be mixed in one series.
    QCOMPARE(letters.deviation.back(), float(6 - 8 * 0.2 - 2.0 / 26)); // A-Z items last
    // The variance adds p * (1 - p) for each item: 8 * 0.16 = 1.28 for A-E and about 0.074 for
    // A-Z.
    QCOMPARE(letters.variance.back(), float(8 * 0.2 * 0.8 + 2 * (1.0 / 26) * (25.0 / 26)));
    const DeviationSeries& colour = h.series[ColourMatch];
    QCOMPARE(colour.deviation.size(), std::size_t(13)); // letters and symbols together
    // 5 hits from the letter sets and 2 from the symbols, less 13 items at 1/8 each: 7 - 1.625 =
    // 5.375.
    QCOMPARE(colour.deviation.back(), float(7 - 13 / 8.0));
    QVERIFY(h.series[TensDigit].deviation.size() == 3 &&
            h.series[SymbolMatch].deviation.size() == 3);
}

// Most refused rows differ from a readable line in one respect only, so that a failure points to
// the rule concerned. Keep it so when adding rows.
void TestHistory::linesAreReadOrLeftOut_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("read");
    QTest::newRow("letters") << kLetters + " 1,Green,E,,Green,E,, , ,+, ,+," << true;
    // An "@" as the user's letter, with no colour and no marks, is a valid unanswered item.
    QTest::newRow("no letter given") << kLetters + " 1,Green,E,,,@,, , , , , ," << true;
    QTest::newRow("marks trimmed by a spreadsheet")
        << kLetters + " 1,Green,E,,Green,E,,,,+,,+," << true;
    QTest::newRow("letter mark without a match")
        << kLetters + " 1,Green,E,,Green,D,, , ,+, ,+," << false;
    // Marks must agree with the answers in both directions: a match without its "+" is refused
    // just like a "+" without a match.
    QTest::newRow("colour match without its mark")
        << kLetters + " 1,Green,E,,Green,E,, , ,+, , ," << false;
    QTest::newRow("letter outside the range")
        << kLetters + " 1,Green,F,,Green,F,, , ,+, ,+," << false;
    // Neither letter nor colour matches here, so the "+" in the 10's column is the only fault.
    QTest::newRow("mark in another test's column")
        << kLetters + " 1,Green,E,,Red,D,,+, , , , ," << false;
    QTest::newRow("item 21") << kLetters + " 21,Green,E,,Green,E,, , ,+, ,+," << false;
    // The extra comma at the end makes 24 fields instead of 23.
    QTest::newRow("a field too many") << kLetters + " 1,Green,E,,Green,E,, , ,+, ,+,," << false;
    // The constant is copied first because replace() changes the array it is called on. The letter
    // E lies in both ranges, so it is the range text itself that is refused.
    QTest::newRow("unknown range")
        << QByteArray(kLetters).replace("[A-E]", "[A-F]") + " 1,Green,E,,Green,E,, , ,+, ,+,"
        << false;
    QTest::newRow("unknown mode") << QByteArray(kLetters).replace("LETTERS", "SHAPES") +
                                         " 1,Green,E,,Green,E,, , ,+, ,+,"
                                  << false;
    QTest::newRow("unknown timing")
        << QByteArray(kLetters).replace("None", "5 seconds") + " 1,Green,E,,Green,E,, , ,+, ,+,"
        << false;
    QTest::newRow("symbol, none given") << kSymbols + " 1,Red,Heart,,,,, , , , , ," << true;
    // Target and answer agree and the marks are right, but Circle is not among the symbols 1 and
    // 2.
    QTest::newRow("symbol not selected")
        << kSymbols + " 1,Red,Circle,,Red,Circle,, , , ,+,+," << false;
    QTest::newRow("no symbols selected")
        << QByteArray(kSymbols).replace("[ 1;  2]", "[]") + " 1,Red,Heart,,,,, , , , , ," << false;
    QTest::newRow("symbol list out of order")
        << QByteArray(kSymbols).replace("[ 1;  2]", "[ 2;  1]") + " 1,Red,Heart,,,,, , , , , ,"
        << false;
    // Below 10 the tens digit is 0 in both target and answer, so its mark must be set.
    QTest::newRow("0-9: the 10's always match")
        << kNumbers + " 1,Red,  3,,Red,  3,,+,+, , ,+," << true;
    QTest::newRow("0-9 without the 10's mark")
        << kNumbers + " 1,Red,  3,,Red,  3,, ,+, , ,+," << false;
    QTest::newRow("0-9 with a target of 42")
        << kNumbers + " 1,Red, 42,,Red, 42,,+,+, , ,+," << false;
    // The difference is the reaction less the event: 15 - 12 = 3, with the sign after the number.
    QTest::newRow("events") << kEvents + " 1,Blue,, 12,,, 15, , , , , , 3 +" << true;
    // No reaction is written as 0, which gives 0 - 12, so "12  -".
    QTest::newRow("events, no reaction") << kEvents + " 1,Blue,, 12,,, 0, , , , , , 12  -" << true;
    QTest::newRow("events difference of the wrong sign")
        << kEvents + " 1,Blue,, 12,,, 15, , , , , , 3  -" << false;
    QTest::newRow("events reaction colour wrong")
        << kEvents + " 1,Blue,, 12,Red,, 15, , , , , , 3 +" << false;
    QTest::newRow("another user") << QByteArray(kLetters).replace("ESP_USER", "SOMEONE") +
                                         " 1,Green,E,,Green,E,, , ,+, ,+,"
                                  << false;
    // The spaces only lengthen the last field. The field count stays right and the length alone is
    // at fault.
    QTest::newRow("far too long") << kLetters + " 1,Green,E,,Green,E,, , ,+, ,+," +
                                         QByteArray(3000, ' ')
                                  << false;
    // The explicit length is needed because the data starts with a zero byte, where a plain C
    // string would end.
    QTest::newRow("binary") << QByteArray("\x00\xff,\x01,,\xfe\x00", 7) + QByteArray(30, ',')
                            << false;
}

void TestHistory::linesAreReadOrLeftOut() {
    QFETCH(QByteArray, line);
    QFETCH(bool, read);
    const History h = parseRecordText(kHeader + "\r\n" + line + "\r\n", QStringLiteral("ESP_USER"));
    // The line must land in exactly one of the two counters. The header must land in neither.
    QCOMPARE(h.itemLines, read ? 1L : 0L);
    QCOMPARE(h.badLines, read ? 0L : 1L);
}

// Lines cross the pieces the file is read in; none may be lost or split.
void TestHistory::largeFileReadInPiecesLosesNoLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ESP_USER.dat"));
    QByteArray content = kHeader + "\r\n";
    const int sets = 3000; // about 1.6 MB
    for (int s = 0; s < sets; ++s) {
        // The loop number stands in the time field to keep the sets distinct. With equal times
        // they would count as one set written again.
        const QByteArray set = "ESP_USER,Tuesday,3/12/96," + QByteArray::number(s) +
                               ",LETTERS,[A-E],Yes,Yes,Yes,None,";
        // Only the fifth item is a hit, so each set adds exactly one to the total checked at the
        // end.
        for (int i = 1; i <= 5; ++i)
            content +=
                set + " " + QByteArray::number(i) +
                (i % 5 == 0 ? ",Red,A,,Red,A,, , ,+, ,+,\r\n" : ",Red,A,,Blue,B,, , , , , ,\r\n");
    }
    // A reader that hands on a line only when it meets a line end would drop this one.
    content += kLetters + " 1,Red,A,,Red,A,, , ,+, ,+,"; // last line without its line end
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closing flushes the buffered bytes, without which the reader could find a shorter file.
    f.close();
    const History h = readRecordFile(path, QStringLiteral("ESP_USER"));
    QCOMPARE(h.badLines, 0L);
    QCOMPARE(h.itemLines, long(sets) * 5 + 1);
    QCOMPARE(h.rows.front().hits, long(sets) + 1);
}

void TestHistory::missingFileIsNoHistory() {
    const History h =
        readRecordFile(QStringLiteral("/nonexistent/ESP_USER.dat"), QStringLiteral("ESP_USER"));
    // The flag tells a missing file from one that is there but holds no lines.
    QVERIFY(!h.fileFound);
    QVERIFY(h.rows.empty());
    QCOMPARE(h.badLines, 0L);
}

void TestHistory::writerLinesAreReadBack_data() {
    QTest::addColumn<int>("testType");
    QTest::addColumn<int>("numberRange");
    QTest::addColumn<std::vector<Item>>("items");
    // The image goes into the upper 16 bits and the colour into the lower: answer(3, 3) is 196611,
    // the letter C in colour 3.
    auto answer = [](int image, int colour) { return image * 65536 + colour; };
    QTest::newRow("letters, one unanswered")
        << int(LETTERS) << 1
        << std::vector<Item>{{'C', 3, answer(3, 3)}, {'A', 6, 0}, {'Z', 1, answer(2, 1)}};
    QTest::newRow("numbers 0-9, one unanswered")
        << int(NUMBERS) << 0
        << std::vector<Item>{{7, 2, answer(7, 5)}, {0, 4, 0}, {3, 8, answer(4, 8)}};
    // The first item has the tens digit right and the units wrong (42, 47), the second the reverse
    // (5, 95), so swapped digit columns would still need both tallies to agree.
    QTest::newRow("numbers 0-99") << int(NUMBERS) << 1
                                  << std::vector<Item>{{42, 2, answer(47, 2)},
                                                       {5, 4, answer(95, 1)}};
    QTest::newRow("symbols, one unanswered")
        << int(SYMBOLS) << 1
        << std::vector<Item>{{1, 2, answer(1, 2)}, {12, 4, 0}, {5, 7, answer(6, 7)}};
    // 39000 shows the event after 11 s; 3 s is also the colour Blue.
    QTest::newRow("events") << int(EVENTS) << 1
                            << std::vector<Item>{{39000, 3, 14}, {0, 3, 3}, {155999, 6, 0}};
}

// Whatever the writer puts down, the reader takes back with the same hits.
void TestHistory::writerLinesAreReadBack() {
    QFETCH(int, testType);
    QFETCH(int, numberRange);
    QFETCH(std::vector<Item>, items);
    test::TestProgram t;
    Program& p = t.p();
    // The range must reach Z, which one of the letter rows has as its target.
    p.settings.gLetterRange = 3;
    p.settings.gNumberRange = std::int16_t(numberRange);
    p.run.gTestType = std::int16_t(testType);
    p.run.gSetNo = 1;
    p.run.gSet = SetRecord{};
    p.run.gSetHeld = 1;
    p.run.gItemsPerSet = std::int16_t(items.size());
    for (int i = 0; i < int(items.size()); ++i) {
        // Sets and items are numbered from 1, and the set number here must match gSetNo.
        ItemRecord& r = p.run.record(1, i + 1);
        r.Target = items[i].target;
        r.TargetColour = items[i].colour;
        r.Response = items[i].response;
    }
    p.run.gSetStart = p.svc.clock.now();
    // This call must come before p.score is read below, since it fills the tallies.
    const QStringList lines =
        recordLines(p.setResults()); // scores every item: the tallies are the set's
    const History h = parseRecordText((recordHeaderLine() + "\r\n" + lines.join("\r\n")).toUtf8(),
                                      p.settings.gUserName);
    QCOMPARE(h.badLines, 0L);
    QCOMPARE(h.itemLines, long(items.size()));
    // Events have no hits to compare, so the total of the absolute time differences is checked
    // instead.
    if (testType == EVENTS) {
        QCOMPARE(h.events.absDiffTotal, long(p.score.gTimeDiffTotal));
        return;
    }
    const ScoreOutputs& s = p.score;
    // The entries must stand in the order of the category numbers, because r.category indexes this
    // array.
    const std::array<long, kCategories> tallies{s.gTensTotal, s.gUnitsTotal, s.gLetterTotal,
                                                s.gSymbolTotal, s.gColourTotal};
    for (const ChanceRow& r : h.rows)
        QCOMPARE(r.hits, tallies[r.category]);
    // The loop above would pass on an empty table, so the number of rows is checked too. Numbers
    // 0-99 give tens, units and colour; the other cases give two rows.
    QCOMPARE(int(h.rows.size()), (testType == NUMBERS && numberRange == 1) ? 3 : 2);
}

void TestHistory::readingStopsWhenAskedAndWaitsOnNoFifo() {
    int calls = 0;
    // Starts at a value no file size can have, so a callback that was never called shows up.
    qint64 told = -1;
    const auto stopped =
        readRecordFile(kFixture, QStringLiteral("ESP_USER"), [&](qint64, qint64 total) {
            told = total;
            // False asks the reader to stop. The first call already makes 1 < 1 false, so a second
            // call would mean the request was ignored.
            return ++calls < 1;
        });
    QVERIFY(!stopped);
    QCOMPARE(calls, 1);
    QCOMPARE(told, QFileInfo(kFixture).size());
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("ESP_USER.dat"));
    // Opening a FIFO for reading normally blocks until someone opens it for writing, which nobody
    // does here.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!readRecordFile(fifo, QStringLiteral("ESP_USER")).fileFound); // and returns at once
}

ESP_TEST_GUI_MAIN(TestHistory)
#include "test_history.moc"
