// SPDX-License-Identifier: GPL-3.0-or-later
// The record file: header, one line per item, the description texts, and
// what ends up on disk.
#include "platform/fileio.h"
#include "results/recordfile.h"
#include "results/report.h"
#include "setfixture.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// The 23 names are written out here, with their padding, instead of being taken from
// recordHeaderLine, so a changed name, width or order fails the tests. The tests index fields by
// this order from 0: 10 is the item number, 11 to 13 the target's colour, image and time, 14 to 16
// the user's, 17 to 21 the hit marks and 22 the time difference.
const QString kHeader = QStringLiteral(
    "UserName  ,Day       ,Date      ,Time      ,Mode      ,Range                                ,"
    "Colour    ,Cover     ,Mousebars ,Timing    ,Item #    ,ESP Colour,ESP Image ,ESP Time  ,"
    "Usr Colour,Usr Image ,Usr Time  ,10's      , 1's      ,Letter    ,Symbol    ,Colour    ,"
    "Time Diff ");

// The last line gets its CR LF too, so a file without a final line end doesn't match; an empty
// list gives an empty array.
QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

} // namespace

// Each test gets a new folder and a new set from init(), fills the set through settings and
// load(), then looks either at the strings from recordLines() or at the bytes WriteRecordFile()
// leaves in ESP_USER.dat. Tests that change a setting which load() or the text builders use do so
// before calling them.
class TestRecordFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SetRecords> set; // a new user's, with the result files in `dir`
    QString dataPath() const { return dir->filePath(QStringLiteral("ESP_USER.dat")); }
    // A file that can't be read comes back as the word "missing", so a comparison fails and shows
    // that word instead of reading an empty optional.
    QByteArray dataFile() const {
        return readFile(dataPath(), 1 << 20).value_or(QByteArray("missing"));
    }

    // The example: letters A to E, colour on, cover off, mousebars on, no timing.
    void loadLettersExample() {
        set->settings.gLetterRange = 0;
        set->settings.gCoverOn = 0;
        // An item here is target, colour index, answer. Item 1 is D in colour 6 (Red), answered A
        // in colour 3 (Blue), wrong on both counts; item 2 is E in colour 5 (Green), answered the
        // same, right on both.
        set->load(LETTERS, {{'D', 6, answer(1, 3)}, {'E', 5, answer(5, 5)}});
    }

private slots:
    // Qt Test runs this before each test function and each data row, so no record file carries
    // over from one to the next. The folder is made first because the set takes its path.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        set = std::make_unique<SetRecords>(dir->path());
    }

    void headerNamesTheColumns() {
        QCOMPARE(recordHeaderLine(), kHeader);
        // 22 commas make the 23 fields that the tests below count and index.
        QCOMPARE(recordHeaderLine().count(QLatin1Char(',')), 22);
    }

    void newUserGetsHeaderAndSet() {
        loadLettersExample();
        QVERIFY(WriteRecordFile(set->results(), set->folder(), nullptr));
        // Item 1 has blanks in its five mark columns. Item 2 has a + under Letter and under the
        // second Colour, while tens, units and Symbol stay blank. The time columns are empty in a
        // letters set.
        QCOMPARE(dataFile(),
                 crlf({kHeader,
                       "ESP_USER,Tuesday,3/12/96,2:05:33 PM,LETTERS,[A-E],Yes,No,Yes,None, "
                       "1,Red,D,,Blue,A,, , , , , ,",
                       "ESP_USER,Tuesday,3/12/96,2:05:33 PM,LETTERS,[A-E],Yes,No,Yes,None, "
                       "2,Green,E,,Green,E,, , ,+, ,+,"}));
    }

    void eventsLine() {
        set->settings.gCoverOn = 0;
        set->settings.gMousebarsOn = 0;
        // The raw value 6 * 7800 comes out as an event at 12 seconds. The response at 15 is 3
        // seconds after it, hence the last field " 3 +".
        set->load(EVENTS, {{6 * 7800, 3, 15}});
        set->run.gSetStart = QDateTime(QDate(1996, 3, 12), QTime(14, 9, 10));
        QCOMPARE(recordLines(set->results()),
                 QStringList{"ESP_USER,Tuesday,3/12/96,2:09:10 PM,EVENTS,[A],Yes,No,No,None, "
                             "1,Blue,, 12,,, 15, , , , , , 3 +"});
    }

    // Seconds that happen to equal a colour index name no colour.
    void eventsLineNamesNoResponseColour() {
        // The response of 3 seconds is also the index of Blue, the target's colour. Read as a
        // colour, it would put Blue in field 14 and might score a colour hit in field 21.
        set->load(EVENTS, {{6 * 7800, 3, 3}});
        const QStringList fields = recordLines(set->results()).value(0).split(QLatin1Char(','));
        QCOMPARE(fields.size(), 23);
        QCOMPARE(fields[11], QStringLiteral("Blue"));
        QCOMPARE(fields[14], QString());
        QCOMPARE(fields[21], QStringLiteral(" "));
        // The response at 3 comes 9 seconds before the event at 12, so the sign is a minus.
        QCOMPARE(fields[22], QStringLiteral(" 9  -"));
    }

    void headerOnlyOnce() {
        loadLettersExample();
        QVERIFY(WriteRecordFile(set->results(), set->folder(), nullptr));
        QVERIFY(WriteRecordFile(set->results(), set->folder(), nullptr));
        const QList<QByteArray> lines = dataFile().split('\n');
        // The file ends in a line feed, so split() returns one empty piece after the last line: 1
        // + 4 + 1 = 6.
        QCOMPARE(lines.size(), 1 + 4 + 1); // header, two sets of two, the end
        QCOMPARE(dataFile().count(kHeader.toUtf8()), 1);
        QCOMPARE(lines[1], lines[3]); // the same set again, same set start
    }

    // A file that exists but holds nothing still needs the header, so its existence alone can't
    // decide whether the header is written.
    void existingEmptyFileGetsHeader() {
        QFile f(dataPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        loadLettersExample();
        QVERIFY(WriteRecordFile(set->results(), set->folder(), nullptr));
        QVERIFY(dataFile().startsWith(kHeader.toUtf8() + "\r\n"));
    }

    void twentyItems() {
        set->load(LETTERS, std::vector<Item>(20, Item{'A', 1, answer(1, 1)}));
        const QStringList lines = recordLines(set->results());
        QCOMPARE(lines.size(), 20);
        for (int i = 0; i < 20; ++i) {
            const QStringList fields = lines[i].split(QLatin1Char(','));
            QCOMPARE(fields.size(), 23);
            // Item numbers count from 1 and carry one leading blank whatever their length: " 1" up
            // to " 20".
            QCOMPARE(fields[10], QStringLiteral(" %1").arg(i + 1));
        }
    }

    // In the range 0-9 the tens digit is 0 for target and answer alike, so the tens column holds a
    // + even for item 1, where 3 was answered with 7, and for item 3, whose answer is a raw 0.
    void numbersSmallRangeMarksEveryTens() {
        set->settings.gNumberRange = 0;
        set->load(NUMBERS, {{3, 1, answer(7, 2)}, {9, 2, answer(9, 2)}, {0, 5, 0}});
        for (const QString& line : recordLines(set->results())) {
            const QStringList fields = line.split(QLatin1Char(','));
            QCOMPARE(fields[5], QStringLiteral("[0-9]"));
            QCOMPARE(fields[17], QStringLiteral("+"));
        }
    }

    // Qt Test finds the rows by the _data suffix. The values in a row must follow the columns in
    // order and type.
    void settingTexts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("letterRange");
        QTest::addColumn<int>("numberRange");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("timing");
        QTest::addColumn<int>("eventsColour");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("timingText");
        QTest::newRow("A-M, 7 s") << int(LETTERS) << 1 << 0 << 0 << 1 << 0 << "LETTERS"
                                  << "[A-M]"
                                  << "7 seconds";
        QTest::newRow("N-Z, 15 s") << int(LETTERS) << 2 << 0 << 0 << 2 << 0 << "LETTERS"
                                   << "[N-Z]"
                                   << "15 seconds";
        QTest::newRow("A-Z, 30 s") << int(LETTERS) << 3 << 0 << 0 << 3 << 0 << "LETTERS"
                                   << "[A-Z]"
                                   << "30 seconds";
        // Timing 9 is not one of the indexes with a text of its own (1 to 3 in the rows above),
        // and falls back to "None".
        QTest::newRow("0-99, odd timing") << int(NUMBERS) << 0 << 1 << 0 << 9 << 0 << "NUMBERS"
                                          << "[0-99]"
                                          << "None";
        // 4095 has the low twelve bits set, and bit i stands for symbol i + 1. In the next row
        // bits 0, 2 and 11 give symbols 1, 3 and 12.
        QTest::newRow("all symbols") << int(SYMBOLS) << 0 << 0 << 4095 << 0 << 0 << "SYMBOLS"
                                     << "[ 1;  2;  3;  4;  5;  6;  7;  8;  9;  10;  11;  12]"
                                     << "None";
        QTest::newRow("some symbols")
            << int(SYMBOLS) << 0 << 0 << 0b100000000101 << 0 << 0 << "SYMBOLS"
            << "[ 1;  3;  12]"
            << "None";
        // An empty mask still gives the brackets, not an empty field.
        QTest::newRow("no symbol") << int(SYMBOLS) << 0 << 0 << 0 << 0 << 0 << "SYMBOLS"
                                   << "[]"
                                   << "None";
        QTest::newRow("events default colour") << int(EVENTS) << 0 << 0 << 0 << 0 << 0 << "EVENTS"
                                               << "[A]"
                                               << "None";
        QTest::newRow("events red") << int(EVENTS) << 0 << 0 << 0 << 0 << 6 << "EVENTS"
                                    << "[A]"
                                    << "None";
    }
    void settingTexts() {
        QFETCH(int, type);
        QFETCH(int, eventsColour);
        Settings& s = set->settings;
        QFETCH(int, letterRange);
        QFETCH(int, numberRange);
        QFETCH(int, mask);
        QFETCH(int, timing);
        s.gLetterRange = static_cast<std::int16_t>(letterRange);
        s.gNumberRange = static_cast<std::int16_t>(numberRange);
        s.gSymbolMask = mask;
        s.gTimingIndex = static_cast<std::int16_t>(timing);
        s.gEventsColour = static_cast<std::int16_t>(eventsColour);
        s.gColourOn = 0;
        // No items are loaded here: the type goes straight into the run and the two builders are
        // called by hand, since just the texts are compared.
        set->run.gTestType = static_cast<std::int16_t>(type);
        BuildModeTexts(set->texts, set->settings, set->run.gTestType);
        BuildSettingTexts(set->texts, set->settings, set->run.gTestType);
        const RecordTexts& x = set->texts;
        QTEST(x.gModeText, "mode");
        QTEST(x.gRangeText, "range");
        QTEST(x.gTimingText, "timingText");
        QCOMPARE(x.gColourText, QStringLiteral("No"));
        QCOMPARE(x.gCoverText, QStringLiteral("Yes"));
        // The event colour's text is checked for events rows alone; index 0 reads "default" and 6
        // reads "Red".
        if (type == EVENTS)
            QCOMPARE(x.gEventColourText,
                     eventsColour ? QStringLiteral("Red") : QStringLiteral("default"));
    }

    // The day, date and time keep one format in every language: a German
    // user's file reads back anywhere and compares with anyone's.
    void datesKeepTheirFormatInEveryLanguage() {
        // The default locale holds for the whole process. Both texts are taken while it is German,
        // and it is set back before the first comparison, because a failed QCOMPARE returns at
        // once and would leave German in force for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        loadLettersExample();
        const QStringList fields = recordLines(set->results()).value(0).split(QLatin1Char(','));
        const QString head = reportLines(set->results(), set->foot()).value(0);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(fields[1], QStringLiteral("Tuesday"));
        QCOMPARE(fields[2], QStringLiteral("3/12/96"));
        QCOMPARE(fields[3], QStringLiteral("2:05:33 PM")); // seconds, and no time zone
        QVERIFY2(head.endsWith(QStringLiteral("Tuesday, March 12, 1996, 2:05:33 PM.")),
                 qPrintable(head));
    }

    // With a folder chosen, the file must appear there and the program's own folder must stay
    // without one.
    void resultFolderPrefersTheChosenFolder() {
        QCOMPARE(set->folder(), set->settings.gAppFolder);
        QTemporaryDir other;
        const QString chosen = other.path() + QLatin1Char('/');
        QCOMPARE(resultFolder(chosen, set->settings.gAppFolder), chosen);
        loadLettersExample();
        QVERIFY(WriteRecordFile(set->results(), resultFolder(chosen, set->settings.gAppFolder),
                                nullptr));
        QVERIFY(QFile::exists(other.filePath(QStringLiteral("ESP_USER.dat"))));
        QVERIFY(!QFile::exists(dataPath()));
    }

    void unwritableFileIsReported() {
        // A folder with the file's name makes opening it for writing fail whatever the user's
        // rights, which a read-only flag would not do for an administrator.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("ESP_USER.dat"))); // a folder in its place
        loadLettersExample();
        QString failed;
        QVERIFY(!WriteRecordFile(set->results(), set->folder(), &failed));
        // The caller gets the full path of the file that failed, not just its name.
        QCOMPARE(failed, dataPath());
    }
};

ESP_TEST_GUILESS_MAIN(TestRecordFile)
#include "test_recordfile.moc"
