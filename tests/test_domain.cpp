// SPDX-License-Identifier: GPL-3.0-or-later
// The codes of the domain floor, one table each: the symbol set, the letter
// and number ranges, the packed response, the event delays and the record
// file's words, each read back from what it writes.
#include "domain/events.h"
#include "domain/recordwords.h"
#include "domain/response.h"
#include "domain/symbolset.h"
#include "domain/testkinds.h"
#include "domain/witnessurl.h"

#include <QtTest>
#include <map>

using namespace esp;

namespace {

using Ints = QList<int>;

// Every raw draw 0 .. kRawTargetRange-1 through `map`, counted by result.
template <typename Map> std::map<int, int> drawsOf(Map map) {
    // The map is ordered by result, so callers take begin() as the smallest result and rbegin() as
    // the largest. A result that never comes up has no entry, so size() is the number of distinct
    // results.
    std::map<int, int> counts;
    // Walking the whole range instead of sampling it makes the counts exact, so the callers can
    // compare shares for equality. That holds only while the range divides evenly by the number of
    // results; a remainder would leave some result with a different count.
    for (std::int32_t t = 0; t < kRawTargetRange; ++t)
        ++counts[map(t)];
    return counts;
}

} // namespace

// Qt Test runs each private slot as a test. A slot that has a partner with the same name plus
// _data runs once for each row of it, and QFETCH looks the columns up by name and type, so a
// renamed or retyped column must change in both.
class TestDomain : public QObject {
    Q_OBJECT

private slots:
    // The stored mask, the symbols it holds, and how it is written.
    void symbolSetReadsTheTwelveBits_data() {
        // The values streamed into a row fill the columns in the order they are added here, so a
        // new column needs a value at the same place in every row.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("mask");
        QTest::addColumn<Ints>("symbols");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("title");
        // The empty set still has a written form: a bare pair of brackets in the word, and two
        // blanks between the brackets in the title.
        QTest::newRow("none") << 0 << 0 << Ints{} << "[]"
                              << " [  ] ";
        QTest::newRow("all twelve") << 4095 << 4095 << Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                    << "[ 1;  2;  3;  4;  5;  6;  7;  8;  9;  10;  11;  12]"
                                    << " [  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 ] ";
        QTest::newRow("first") << 1 << 1 << Ints{1} << "[ 1]"
                               << " [  1 ] ";
        QTest::newRow("last") << 2048 << 2048 << Ints{12} << "[ 12]"
                              << " [  12 ] ";
        // Symbol n sits in bit n-1. Read from the low end, bits 0, 2, 4, 6, 8, 9 and 11 are set
        // here, which gives symbols 1, 3, 5, 7, 9, 10 and 12.
        QTest::newRow("scattered")
            << 0b101101010101 << 0b101101010101 << Ints{1, 3, 5, 7, 9, 10, 12}
            << "[ 1;  3;  5;  7;  9;  10;  12]"
            << " [  1, 3, 5, 7, 9, 10, 12 ] ";
        // 4096 is bit 12, which would be symbol 13. It must drop out when the mask is read,
        // leaving an empty set and not a set with an unknown member.
        QTest::newRow("bit 12 alone is none") << 4096 << 0 << Ints{} << "[]"
                                              << " [  ] ";
        // 0x7F000 sets bits 12 to 18. They vanish, and 0b110 (bits 1 and 2) is left as symbols 2
        // and 3.
        QTest::newRow("bits above 11 ignored")
            << (0x7F000 | 0b110) << 0b110 << Ints{2, 3} << "[ 2;  3]"
            << " [  2, 3 ] ";
        // In two's complement -1 has all its bits set, so its low twelve bits are 4095, the full
        // set.
        QTest::newRow("negative is all")
            << -1 << 4095 << Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
            << "[ 1;  2;  3;  4;  5;  6;  7;  8;  9;  10;  11;  12]"
            << " [  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 ] ";
    }
    void symbolSetReadsTheTwelveBits() {
        QFETCH(int, stored);
        QFETCH(int, mask);
        QFETCH(Ints, symbols);
        QFETCH(QString, word);
        QFETCH(QString, title);
        const SymbolSet set = SymbolSet::fromMask(stored);
        QCOMPARE(set.mask(), mask);
        QCOMPARE(set.count(), int(symbols.size()));
        QCOMPARE(set.empty(), symbols.isEmpty());
        // The loop runs past both ends of 1 to 12 on purpose: -1, 0, 13 and 14 must simply be
        // answered with false, whatever the mask.
        for (int s = -1; s <= 14; ++s)
            QCOMPARE(set.contains(s), symbols.contains(s));
        // nth and placeOf undo each other. Places count from 0 in ascending symbol order: in the
        // scattered row nth(5) is 10 and placeOf(10) is 5.
        for (int n = 0; n < symbols.size(); ++n) {
            QCOMPARE(set.nth(n), symbols[n]);
            QCOMPARE(set.placeOf(symbols[n]), n);
        }
        // A place past the end, or a negative one, gives 0. That cannot be mistaken for a member,
        // because symbols start at 1.
        QCOMPARE(set.nth(int(symbols.size())), 0); // not that many
        QCOMPARE(set.nth(-1), 0);
        // Built up one symbol at a time, it is the same set.
        SymbolSet built = SymbolSet::none();
        for (int s : symbols)
            built = built.with(s);
        // Adding 0 or 13 must leave the set as it was, so a symbol out of range cannot set a stray
        // bit.
        QCOMPARE(built.with(0).with(13), built);
        QCOMPARE(built, set);
        // mask() must give back the cleaned value: for a stored 4096 it returns 0, and reading
        // that again yields the same set.
        QCOMPARE(SymbolSet::fromMask(set.mask()), set);
        // Written and read back.
        QCOMPARE(symbolRangeWord(set), word);
        // The reader returns an optional, and QCOMPARE wants the same type on both sides, so the
        // expected set is wrapped as well. This also makes an empty set differ from a refused
        // word: "[]" reads as a set with no symbols, not as nullopt.
        QCOMPARE(symbolRangeFromWord(word), std::optional<SymbolSet>(set));
        QCOMPARE(symbolRangeTitle(set), title);
    }

    void symbolSetAllIsTheDefaultMask() {
        QCOMPARE(SymbolSet::all().mask(), 4095);
        QCOMPARE(SymbolSet::all().count(), 12);
        QCOMPARE(SymbolSet::none().mask(), 0);
        // A default-constructed set holds nothing; the full set has to be asked for through all().
        QVERIFY(SymbolSet() == SymbolSet::none());
    }

    void symbolWordsNotWrittenAreRefused_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("mask"); // -1: refused
        // The blanks that the writer puts in are not needed for reading. Symbols 1, 2 and 12 are
        // bits 0, 1 and 11, so the mask is 1 + 2 + 2048 = 2051.
        QTest::newRow("no blanks") << "[1;2;12]" << (1 | 2 | 2048);
        QTest::newRow("blanks around") << "[ 1 ;  2 ]" << 3;
        // The numbers must rise strictly, so this row and the next, with the same number twice,
        // are both refused, although each could be turned into a mask.
        QTest::newRow("descending") << "[ 2;  1]" << -1;
        QTest::newRow("twice") << "[ 2;  2]" << -1;
        QTest::newRow("thirteen") << "[ 1;  13]" << -1;
        QTest::newRow("zero") << "[ 0]" << -1;
        QTest::newRow("empty place") << "[ 1;;  2]" << -1;
        // An empty place is let through at the end of the list, while the row above shows that one
        // in the middle makes the whole word unreadable.
        QTest::newRow("trailing separator, read as before") << "[ 1;]" << 1;
        QTest::newRow("not a number") << "[ A]" << -1;
        QTest::newRow("no brackets") << " 1;  2" << -1;
        QTest::newRow("open bracket only") << "[" << -1;
        // The value would be 1, but the number has ten digits, and the length alone is enough to
        // refuse it.
        QTest::newRow("ten digits") << "[ 0000000001]" << -1;
        QTest::newRow("no-break space") << "[\u00a01]" << -1;
    }
    void symbolWordsNotWrittenAreRefused() {
        QFETCH(QString, word);
        QFETCH(int, mask);
        const auto read = symbolRangeFromWord(word);
        QCOMPARE(read.has_value(), mask >= 0);
        // The guard is needed because a refused word leaves the optional empty, and there is then
        // no mask to compare.
        if (read) QCOMPARE(read->mask(), mask);
    }

    // A letter range setting: its letters, words, strips and draws.
    void letterRangesDrawEvenlyFromTheirLetters_data() {
        QTest::addColumn<int>("setting");
        // The index is the setting after out-of-range values are brought back to a known one, so
        // it differs from the setting in the rows for 4 and -1.
        QTest::addColumn<int>("index");
        QTest::addColumn<char>("first");
        QTest::addColumn<char>("last");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Ints>("strips");
        QTest::newRow("A-E") << 0 << 0 << 'A' << 'E' << "[A-E]"
                             << " [ A - E ] " << Ints{0};
        QTest::newRow("A-M") << 1 << 1 << 'A' << 'M' << "[A-M]"
                             << " [ A - M ] " << Ints{0, 1};
        QTest::newRow("N-Z") << 2 << 2 << 'N' << 'Z' << "[N-Z]"
                             << " [ N - Z ] " << Ints{2};
        QTest::newRow("A-Z") << 3 << 3 << 'A' << 'Z' << "[A-Z]"
                             << " [ A - Z ] " << Ints{0, 1, 2};
        QTest::newRow("hand-edited 4 is A-Z") << 4 << 3 << 'A' << 'Z' << "[A-Z]"
                                              << " [ A - Z ] " << Ints{0, 1, 2};
        QTest::newRow("negative is A-Z") << -1 << 3 << 'A' << 'Z' << "[A-Z]"
                                         << " [ A - Z ] " << Ints{0, 1, 2};
    }
    void letterRangesDrawEvenlyFromTheirLetters() {
        QFETCH(int, setting);
        QFETCH(int, index);
        QFETCH(char, first);
        QFETCH(char, last);
        QFETCH(QString, word);
        QFETCH(QString, title);
        QFETCH(Ints, strips);
        const LetterRange r = letterRange(setting);
        QCOMPARE(letterRangeIndex(setting), index);
        QCOMPARE(r.first, first);
        QCOMPARE(r.last, last);
        QCOMPARE(r.count(), last - first + 1);
        // '@' comes just before 'A' in the character table, so subtracting it turns a letter into
        // its number from 1. For N-Z the numbers 14 to 26 are held; 0 (no letter) and 27 lie
        // outside every range.
        for (int letterNo = 0; letterNo <= 27; ++letterNo)
            QCOMPARE(r.holds(letterNo), letterNo >= first - '@' && letterNo <= last - '@');
        QCOMPARE(letterRangeWord(setting), word);
        // The word is compared with the index, not the setting: a setting of 4 is written as
        // [A-Z], and that reads back as 3.
        QCOMPARE(letterRangeFromWord(word), index);
        QCOMPARE(letterRangeTitle(setting), title);
        // A strip is shown when its letters belong to the range. A-M needs strips 0 and 1, while
        // A-Z needs all three.
        for (int s = 0; s < kLetterStrips; ++s)
            QCOMPARE(stripShownFor(r, s), strips.contains(s));
        // Every letter of the range, and no other, gets the same share of draws.
        const auto counts = drawsOf([&](std::int32_t t) { return letterTarget(r, t); });
        // The right number of distinct results, with the first and last letters as the extremes,
        // leaves no room for a gap or a stray letter. The results are character codes, not letter
        // numbers.
        QCOMPARE(int(counts.size()), r.count());
        QCOMPARE(counts.begin()->first, int(first));
        QCOMPARE(counts.rbegin()->first, int(last));
        for (const auto& [letter, n] : counts)
            QCOMPARE(n, kRawTargetRange / r.count());
    }

    void letterStripsCoverTheAlphabetOnce() {
        // Joining the strips in order must spell the alphabet exactly, so a gap, an overlap or a
        // swapped pair of strips shows up as a different string.
        QString letters;
        for (int s = 0; s < kLetterStrips; ++s)
            for (char c = letterStrip(s).first; c <= letterStrip(s).last; ++c)
                letters += QLatin1Char(c);
        QCOMPARE(letters, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        // Letter numbers count from A = 1; no letter (0) is written as '@'.
        for (int n = 0; n <= 26; ++n) {
            // The expected string starts with '@' so that the letter number is also its index: 0
            // gives '@', 1 gives 'A' and 26 gives 'Z'.
            QCOMPARE(letterCode(n),
                     int(QStringLiteral("@ABCDEFGHIJKLMNOPQRSTUVWXYZ")[n].unicode()));
            QCOMPARE(letterNumber(letterCode(n)), n);
        }
        // With the alphabet order checked above, the sizes 5, 8 and 13 fix the strips as A-E, F-M
        // and N-Z. Those boundaries are what let the ranges A-E and A-M be made of whole strips.
        QCOMPARE(letterStrip(0).count(), 5);
        QCOMPARE(letterStrip(1).count(), 8);
        QCOMPARE(letterStrip(2).count(), 13);
    }

    void numberRangesDrawEvenlyFromTheirNumbers_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("title");
        QTest::newRow("0-9") << 0 << 0 << 9 << "[0-9]"
                             << " [ 0 - 9 ] ";
        QTest::newRow("0-99") << 1 << 1 << 99 << "[0-99]"
                              << " [ 0 - 99 ] ";
        // Unlike the letter settings, there are just two ranges here, and the out-of-range
        // settings 2 and -3 both fall to the wider one.
        QTest::newRow("hand-edited 2 is 0-99") << 2 << 1 << 99 << "[0-99]"
                                               << " [ 0 - 99 ] ";
        QTest::newRow("negative is 0-99") << -3 << 1 << 99 << "[0-99]"
                                          << " [ 0 - 99 ] ";
    }
    void numberRangesDrawEvenlyFromTheirNumbers() {
        QFETCH(int, setting);
        QFETCH(int, index);
        QFETCH(int, max);
        QFETCH(QString, word);
        QFETCH(QString, title);
        const NumberRange r = numberRange(setting);
        QCOMPARE(numberRangeIndex(setting), index);
        QCOMPARE(r.max, max);
        // Zero is a number that can be drawn, so the count is one more than the maximum: 10 or
        // 100.
        QCOMPARE(r.count(), max + 1);
        QCOMPARE(r.hasTens(), max == 99);
        QCOMPARE(numberRangeWord(setting), word);
        QCOMPARE(numberRangeFromWord(word), index);
        QCOMPARE(numberRangeTitle(setting), title);
        // Every raw draw is mapped, so the checks below cover the complete set of targets, from 0
        // up to the maximum, with an equal share for each.
        const auto counts = drawsOf([&](std::int32_t t) { return numberTarget(r, t); });
        QCOMPARE(int(counts.size()), max + 1);
        QCOMPARE(counts.begin()->first, 0);
        QCOMPARE(counts.rbegin()->first, max);
        for (const auto& [number, n] : counts)
            QCOMPARE(n, kRawTargetRange / (max + 1));
    }

    void testWordsAndNames_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("mode"); // the record file's word
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("guessed");
        QTest::newRow("idle") << int(IDLE) << ""
                              << ""
                              << "" << false;
        // This type has a title but no word for the record file and no name, so the three lookups
        // cannot stand in for each other.
        QTest::newRow("shapes") << int(SHAPES) << "SHAPES"
                                << ""
                                << "" << false;
        QTest::newRow("symbols") << int(SYMBOLS) << "SYMBOLS"
                                 << "SYMBOLS"
                                 << "Symbols" << true;
        QTest::newRow("numbers") << int(NUMBERS) << "NUMBERS"
                                 << "NUMBERS"
                                 << "Numbers" << true;
        QTest::newRow("letters") << int(LETTERS) << "LETTERS"
                                 << "LETTERS"
                                 << "Letters" << true;
        // Events has all three words but does not count as guessed, so having a name does not make
        // a test a guessed one.
        QTest::newRow("events") << int(EVENTS) << "EVENTS"
                                << "EVENTS"
                                << "Events" << false;
        QTest::newRow("closed") << int(CLOSED) << ""
                                << ""
                                << "" << false;
    }
    void testWordsAndNames() {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(bool, guessed);
        // The table keeps the type as a plain int, and the lookups get it as a 16-bit value.
        const auto t = std::int16_t(type);
        QCOMPARE(testWord(t), title);
        QCOMPARE(modeWord(t), mode);
        // An empty word reads as IDLE. SHAPES and CLOSED are both written as an empty word, so
        // they do not come back as themselves.
        QCOMPARE(int(modeFromWord(mode)), mode.isEmpty() ? int(IDLE) : type);
        QCOMPARE(testTypeName(t), name);
        QCOMPARE(isGuessedTest(t), guessed);
    }

    // Image and colour in one value; zero is no response.
    void responsePacksImageAndColour_data() {
        // The image counts in units of 65536 and the colour is added below it: letter Z in grey is
        // 26 * 65536 + 8 = 1703944.
        QTest::addColumn<int>("packed");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("colour");
        QTest::newRow("no response") << 0 << 0 << 0;
        QTest::newRow("colour only") << 5 << 0 << 5;
        QTest::newRow("image only") << 65536 << 1 << 0;
        QTest::newRow("letter Z, grey") << 26 * 65536 + 8 << 26 << 8;
        QTest::newRow("number 99, black") << 99 * 65536 + 1 << 99 << 1;
        QTest::newRow("symbol 12, red") << 12 * 65536 + 6 << 12 << 6;
        // An Events item keeps seconds, not a packed value: its low four bits
        // read as a colour, the bits between are lost.
        QTest::newRow("events seconds 25") << 25 << 0 << 9;
        // 7 fits in four bits and comes through whole, while 25 is 16 + 9 and keeps just the 9.
        QTest::newRow("events seconds 7") << 7 << 0 << 7;
        QTest::newRow("all low bits") << 15 << 0 << 15;
    }
    void responsePacksImageAndColour() {
        QFETCH(int, packed);
        QFETCH(int, image);
        QFETCH(int, colour);
        const Response r = Response::unpack(packed);
        QCOMPARE(r.image, image);
        QCOMPARE(r.colour, colour);
        // Packing restores the value only when everything below the image fits in the colour bits.
        // For 25 the unpacked colour is 9, which packs to 9 and not 25, so that row has to skip
        // the check.
        if (packed % Response::kImageUnit <= Response::kColourBits) QCOMPARE(r.pack(), packed);
        QCOMPARE(hasImage(packed), image > 0);
        // Either order of entry gives the same value.
        const std::int32_t both = Response{image, colour}.pack();
        // Each setter starts from an empty value here and must leave the other half alone, or the
        // second call would wipe out what the first one entered.
        QCOMPARE(withColour(withImage(0, image), colour), both);
        QCOMPARE(withImage(withColour(0, colour), image), both);
    }

    void eventDelaysRunFromSixToTwentyFiveSeconds_data() {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("secs");
        QTest::newRow("first draw") << 0 << 6;
        // Each second takes 7800 draws in a row, so 7799 and 7800 sit on either side of the first
        // step.
        QTest::newRow("last of 6 s") << 7799 << 6;
        QTest::newRow("first of 7 s") << 7800 << 7;
        // 78000 / 7800 = 10 whole steps, and 6 + 10 gives 16 seconds.
        QTest::newRow("middle") << 78000 << 16;
        QTest::newRow("last draw") << kRawTargetRange - 1 << 25;
    }
    void eventDelaysRunFromSixToTwentyFiveSeconds() {
        QFETCH(int, raw);
        QFETCH(int, secs);
        QCOMPARE(eventDelaySecs(raw), secs);
    }

    void eventDelaysAreEvenAndWithinTheItem() {
        const auto counts = drawsOf([](std::int32_t t) { return eventDelaySecs(t); });
        // Twenty delays, 6 to 25 seconds, with 7800 draws each account for a raw range of 156000.
        QCOMPARE(int(counts.size()), kEventDelays);
        QCOMPARE(counts.begin()->first, kEventFirstDelaySecs);
        QCOMPARE(counts.rbegin()->first, eventLastDelaySecs());
        for (const auto& [secs, n] : counts)
            QCOMPARE(n, kRawTargetRange / kEventDelays);
        // The longest delay, 25 seconds or 25000 ms, must end before the 30000 ms item does, or
        // the event would never come up within its own item.
        QVERIFY(eventLastDelaySecs() * 1000 < kEventItemMs);
        QCOMPARE(kEventItemMs, 30000);
        // The numeric values of the three event kinds are pinned, so reordering the enumerators
        // fails here.
        QCOMPARE(int(EventLetter), 0);
        QCOMPARE(int(EventNumber), 1);
        QCOMPARE(int(EventSymbol), 2);
    }

    void recordHeaderNamesTheFieldsInOrder() {
        QStringList names;
        for (int f = 0; f < kRecordFields; ++f)
            names << recordFieldName(f);
        // The padding blanks are part of each name and are compared too. "Colour" appears twice,
        // as fields 6 and 21, so a field has to be found by its index and not by its name.
        QCOMPARE(names.join(QLatin1Char(',')),
                 QStringLiteral("UserName  ,Day       ,Date      ,Time      ,Mode      ,"
                                "Range                                ,Colour    ,Cover     ,"
                                "Mousebars ,Timing    ,Item #    ,ESP Colour,ESP Image ,"
                                "ESP Time  ,Usr Colour,Usr Image ,Usr Time  ,10's      ,"
                                " 1's      ,Letter    ,Symbol    ,Colour    ,Time Diff "));
        // These lookups tie the field constants to their places in the header; a field inserted
        // without moving the constants would break them.
        QCOMPARE(recordFieldName(FieldMode).trimmed(), QStringLiteral("Mode"));
        QCOMPARE(recordFieldName(FieldTimeDiff).trimmed(), QStringLiteral("Time Diff"));
        QVERIFY(recordFieldName(FieldUserName).startsWith(QLatin1String(kRecordHeaderStart)));
        // An index just below or just above the valid ones gives an empty name instead of reading
        // outside the table.
        QVERIFY(recordFieldName(-1).isEmpty());
        QVERIFY(recordFieldName(kRecordFields).isEmpty());
    }

    // The switch and timing words, written and read back.
    void settingWordsReadBackAsWritten_data() {
        // The kind picks which pair of writer and reader the row is run through.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("readBack"); // -1: the word is not read
        QTest::newRow("switch off") << "yesno" << 0 << "No" << 0;
        QTest::newRow("switch on") << "yesno" << 1 << "Yes" << 1;
        // The word keeps only on or off, so a stored 5 comes back as 1. That is why the value and
        // the value read back are separate columns.
        QTest::newRow("switch 5 is on") << "yesno" << 5 << "Yes" << 1;
        QTest::newRow("timing none") << "timing" << 0 << "None" << 0;
        QTest::newRow("timing 7") << "timing" << 1 << "7 seconds" << 1;
        QTest::newRow("timing 15") << "timing" << 2 << "15 seconds" << 2;
        QTest::newRow("timing 30") << "timing" << 3 << "30 seconds" << 3;
        // A timing outside 0 to 3 is written as None and therefore reads back as 0, not as the
        // stored number.
        QTest::newRow("timing 4 is none") << "timing" << 4 << "None" << 0;
        QTest::newRow("timing -1 is none") << "timing" << -1 << "None" << 0;
        QTest::newRow("match") << "mark" << 1 << "+" << 1;
        QTest::newRow("no match") << "mark" << 0 << " " << 0;
    }
    void settingWordsReadBackAsWritten() {
        QFETCH(QString, kind);
        QFETCH(int, value);
        QFETCH(QString, word);
        QFETCH(int, readBack);
        if (kind == QLatin1String("yesno")) {
            QCOMPARE(yesNoWord(value), word);
            QCOMPARE(yesNoFromWord(word), std::optional<bool>(readBack == 1));
        } else if (kind == QLatin1String("timing")) {
            QCOMPARE(timingWord(value), word);
            QCOMPARE(timingFromWord(word), readBack);
        } else {
            QCOMPARE(markWord(value == 1), word);
            // The blank that stands for no match is a real word with its own reading, 0; -1 is
            // kept for a mark that is not known.
            QCOMPARE(markFromWord(word), readBack);
        }
    }

    void unknownWordsAreNotRead_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("empty") << "";
        QTest::newRow("lower case") << "yes";
        // These words are matched exactly: a leading blank is enough to refuse None, unlike the
        // numbers in the record, which may have blanks around them.
        QTest::newRow("padded") << " None";
        QTest::newRow("other") << "LETTER";
        QTest::newRow("shapes") << "SHAPES";
        QTest::newRow("two marks") << "++";
    }
    void unknownWordsAreNotRead() {
        QFETCH(QString, word);
        // The readers report an unknown word in different ways: yesNoFromWord with nullopt, the
        // timing and range readers with -1, and modeFromWord with IDLE, which a caller cannot tell
        // from an empty mode.
        QCOMPARE(yesNoFromWord(word), std::nullopt);
        QCOMPARE(timingFromWord(word), -1);
        QCOMPARE(letterRangeFromWord(word), -1);
        QCOMPARE(numberRangeFromWord(word), -1);
        QCOMPARE(int(modeFromWord(word)), int(IDLE));
        // An empty mark is a blank a spreadsheet trimmed away.
        QCOMPARE(markFromWord(word), word.isEmpty() ? 0 : -1);
    }

    void numbersReadAsTheRecordWritesThem_data() {
        QTest::addColumn<QByteArray>("word");
        // The column is a long, and Qt Test checks the type of each streamed value, so the
        // literals need their L suffix.
        QTest::addColumn<long>("value"); // -1: not read
        QTest::newRow("written form") << QByteArray(" 7") << 7L;
        QTest::newRow("two digits") << QByteArray(" 42") << 42L;
        QTest::newRow("zero") << QByteArray(" 0") << 0L;
        QTest::newRow("blank after") << QByteArray("7 ") << 7L;
        // Nine digits is the longest number read. 999999999 fits even a 32-bit long, while a
        // ten-digit number may not.
        QTest::newRow("nine digits") << QByteArray("123456789") << 123456789L;
        QTest::newRow("ten digits") << QByteArray("1234567890") << -1L;
        QTest::newRow("empty") << QByteArray() << -1L;
        QTest::newRow("blanks only") << QByteArray("   ") << -1L;
        // No negative number is ever read, which leaves -1 free to mark a refused row in this
        // table.
        QTest::newRow("negative") << QByteArray("-1") << -1L;
        QTest::newRow("two numbers") << QByteArray("1 2") << -1L;
        QTest::newRow("sign") << QByteArray("+3") << -1L;
    }
    void numbersReadAsTheRecordWritesThem() {
        QFETCH(QByteArray, word);
        QFETCH(long, value);
        const auto read = numberFromWord(word);
        QCOMPARE(read.has_value(), value >= 0);
        if (read) QCOMPARE(*read, value);
    }

    void timeDiffsReadBackAsWritten_data() {
        QTest::addColumn<int>("diff");
        QTest::addColumn<QString>("word");
        QTest::newRow("late") << 3 << " 3 +";
        // The early form has two blanks before its sign and the late form has one; the reader must
        // take both.
        QTest::newRow("early") << -2 << " 2  -";
        // Zero is written with a plus and reads back as not negative, so on time has a single
        // form.
        QTest::newRow("on time") << 0 << " 0 +";
        QTest::newRow("a whole item late") << 24 << " 24 +";
    }
    void timeDiffsReadBackAsWritten() {
        QFETCH(int, diff);
        QFETCH(QString, word);
        QCOMPARE(timeDiffWord(diff), word);
        const auto read = timeDiffFromWord(word.toLatin1());
        QVERIFY(read.has_value());
        // The size comes back without its sign, which is held apart in negative: -2 is written as
        // " 2  -" and read as size 2 with negative set.
        QCOMPARE(read->size, long(std::abs(diff)));
        QCOMPARE(read->negative, diff < 0);
    }

    void timeDiffsNotWrittenAreRefused_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::newRow("no sign") << QByteArray(" 3");
        // A number and a sign are not enough; the blank between them is required.
        QTest::newRow("no blank") << QByteArray("3+");
        QTest::newRow("other sign") << QByteArray(" 3 *");
        QTest::newRow("not a number") << QByteArray(" x +");
        QTest::newRow("empty") << QByteArray();
    }
    void timeDiffsNotWrittenAreRefused() {
        QFETCH(QByteArray, word);
        QCOMPARE(timeDiffFromWord(word).has_value(), false);
    }

    void rangesLoseTheirBracketsAndBlanks_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("plain");
        QTest::newRow("letters") << "[A-E]"
                                 << "A-E";
        QTest::newRow("numbers") << "[0-99]"
                                 << "0-99";
        // The blanks inside the list go as well as the brackets, while the semicolons stay to keep
        // the numbers apart.
        QTest::newRow("symbols") << "[ 1;  2;  12]"
                                 << "1;2;12";
        QTest::newRow("none") << "[]"
                              << "";
    }
    void rangesLoseTheirBracketsAndBlanks() {
        QFETCH(QString, word);
        QFETCH(QString, plain);
        QCOMPARE(plainRangeWord(word), plain);
    }

    // The witness address goes to git as one argument: only a full path,
    // ssh and https are taken, and nothing git or ssh could read as an
    // option or as a helper program to run.
    void witnessAddressesTakenAndRefused_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("kind");
        // The kinds are turned into ints to match the column, which also lets a failed comparison
        // print its values.
        const int none = int(WitnessKind::None), path = int(WitnessKind::Path),
                  ssh = int(WitnessKind::Ssh), https = int(WitnessKind::Https);
        QTest::newRow("path") << "/srv/lab/witness.git" << path;
        // A blank is allowed because the address is passed as one argument and is not split into
        // words.
        QTest::newRow("path with a blank") << "/media/lab drive/w.git" << path;
        QTest::newRow("file url") << "file:///srv/w.git" << path;
        QTest::newRow("ssh url") << "ssh://lab@example.org:2222/srv/w.git" << ssh;
        QTest::newRow("scp form") << "lab@example.org:w.git" << ssh;
        QTest::newRow("https") << "https://example.org/lab/w.git" << https;
        // The scheme is recognised whatever its case.
        QTest::newRow("HTTPS in capitals") << "HTTPS://example.org/w.git" << https;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("an option") << "--upload-pack=touch /tmp/x" << none;
        QTest::newRow("a short option") << "-oProxyCommand=x" << none;
        // Git takes a name followed by two colons as the remote helper to run, and ext runs the
        // command that follows it. The row with the double colon after a path shows that a leading
        // slash does not excuse it.
        QTest::newRow("ext helper") << "ext::sh -c touch% /tmp/x" << none;
        QTest::newRow("fd helper") << "fd::3" << none;
        QTest::newRow("helper after a path") << "/srv/w.git::x" << none;
        // A host or user that starts with a dash could reach ssh as an option, so the parts inside
        // the address are checked as well as its first character.
        QTest::newRow("ssh host as an option") << "ssh://-oProxyCommand=x/w.git" << none;
        QTest::newRow("ssh user as an option") << "ssh://-oX@host/w.git" << none;
        QTest::newRow("scp host as an option") << "-host:w.git" << none;
        QTest::newRow("scp user as an option") << "-u@host:w.git" << none;
        QTest::newRow("ssh without a path") << "ssh://host" << none;
        QTest::newRow("scp without a path") << "host:" << none;
        QTest::newRow("http") << "http://example.org/w.git" << none;
        QTest::newRow("git protocol") << "git://example.org/w.git" << none;
        QTest::newRow("relative path") << "witness.git" << none;
        QTest::newRow("home folder") << "~/witness.git" << none;
        QTest::newRow("relative file url") << "file://w.git" << none;
        QTest::newRow("line end") << "/srv/w.git\nx" << none;
        QTest::newRow("double quote") << "/srv/w\".git" << none;
        // The slash comes on top of kMaxWitnessChars letters, so this address is exactly one
        // character over the limit.
        QTest::newRow("too long") << "/" + QString(kMaxWitnessChars, 'a') << none;
    }
    void witnessAddressesTakenAndRefused() {
        QFETCH(QString, url);
        QFETCH(int, kind);
        const WitnessUrl w = checkWitnessUrl(url);
        QCOMPARE(int(w.kind), kind);
        // ok() and an empty problem must agree in every row, so a caller may test either one.
        QCOMPARE(w.ok(), w.problem.isEmpty());
    }
};

// The guiless main sets up a core application without any window system, so the tests run without
// a display. The moc file is included below because the Q_OBJECT class is defined in a source
// file, and its generated code needs to see the class first.
QTEST_GUILESS_MAIN(TestDomain)
#include "test_domain.moc"
