// SPDX-License-Identifier: GPL-3.0-or-later
// Settings record and esp.ini: defaults, reading, writing, repairs of bad files.
#include "domain/colours.h"
#include "settings/settings.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace esp;

namespace {
// The 18 lines in the order the reader expects; tests address a field by its line number, such as
// 7 for the symbol mask, 9 for the letter range and 18 for the user name. Lines end in CR LF, and
// the whole text is compared byte for byte with what the writer produces, so a changed default or
// a moved line has to be changed here too.
const QByteArray kDefaultsFile = "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n4095\r\n1\r\n3\r\n0\r\n0\r\n0\r\n"
                                 "\"A\"\r\n\"99\"\r\n\"1\"\r\n\"A\"\r\n0\r\n\"ESP_USER\"\r\n";

// Every field away from its default.
const QByteArray kChangedFile = "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1365\r\n0\r\n12\r\n23\r\n32\r\n"
                                "2\r\n\"Q\"\r\n\"07\"\r\n\"12\"\r\n\"12\"\r\n5\r\n\"BOB\"\r\n";

// Reads into a fresh record, so a field the reader never reaches or refuses shows up as its
// default in the comparison.
Settings readText(const QByteArray& text) {
    Settings s;
    readSettingsText(s, text);
    return s;
}

// Gives the defaults file with one line replaced, counted from 1. Splitting at the line feed
// leaves the CR on each piece, hence the CR put back here; the empty piece after the last line
// feed makes the join end in CR LF again. withLine(9, "7") turns the letter range from 3 into 7
// and leaves the other 17 lines alone.
QByteArray withLine(int lineNo, const QByteArray& value) {
    QList<QByteArray> lines = kDefaultsFile.split('\n');
    lines[lineNo - 1] = value + "\r";
    return lines.join('\n');
}
} // namespace

// Qt Test runs the private slots as tests, and a slot X with a partner X_data runs once for each
// row the partner adds. The tests share nothing but the two constant texts: records and temporary
// folders are made anew inside each function.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsAreWrittenExactly() {
        QTemporaryDir dir;
        const QString path = dir.filePath("esp.ini");
        QString error;
        QVERIFY(WriteSettingsFile(Settings{}, path, &error));
        QFile f(path);
        // Opened without the Text flag, so the CR LF pairs arrive as they stand in the file.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kDefaultsFile);
    }

    void writeThenReadGivesEveryFieldBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath("esp.ini");
        Settings s;
        s.gColourOn = 0;
        s.gCoverOn = 0;
        s.gScoringOption = 0;
        s.gMousebarsOn = 0;
        s.gClockOn = 0;
        s.gSoundsOn = 0;
        // 0x555 is 1365, every second bit of the default 4095 (0xFFF), so a mask that was ignored
        // or filled up on the way would show.
        s.gSymbolMask = 0x555;
        s.gNumberRange = 0;
        s.gLetterRange = 2;
        s.gItemsIndex = 3;
        s.gTimingIndex = 2;
        s.gEventShow = 1;
        s.gEventLetter = "Q";
        s.gEventNumber = "07";
        s.gEventSymbol = "12";
        // Has to equal the event number, because gEventShow is 1 and the reader makes the text
        // follow the chosen kind; another value here would not come back.
        s.gEventText = "07";
        s.gEventsColour = 6;
        // Holds each kind of character a user name may have: small and capital letters, a digit,
        // an underscore and a hyphen.
        s.gUserName = "ab_9-Z";
        QVERIFY(WriteSettingsFile(s, path, nullptr));
        Settings back;
        ReadSettingsFile(back, path);
        // The palette number has no line in the file; the reader works it out from the events
        // colour. The expected record gets it only now, after the writing: colour 6 gives palette
        // 12.
        s.gEventsPalette = PaletteNumber(6);
        QCOMPARE(back, s);
        QCOMPARE(back.gEventsPalette, std::int16_t(12));
    }

    // The lines after the 18 are written only when they hold something, so a
    // file of either switch off is byte for byte the older program's; an
    // older file reads with both off.
    void appendedLinesRoundTrip_data() {
        QTest::addColumn<int>("precognition");
        QTest::addColumn<int>("guessMark");
        QTest::addColumn<QByteArray>("tail"); // after the 18 lines
        QTest::newRow("both off") << 0 << 0 << QByteArray();
        QTest::newRow("precognition") << 1 << 0 << QByteArray("1\r\n");
        QTest::newRow("guess mark") << 0 << 1 << QByteArray("0\r\n1\r\n");
        QTest::newRow("both") << 1 << 1 << QByteArray("1\r\n1\r\n");
    }
    void appendedLinesRoundTrip() {
        QFETCH(int, precognition);
        QFETCH(int, guessMark);
        QFETCH(QByteArray, tail);
        QTemporaryDir dir;
        const QString path = dir.filePath("esp.ini");
        Settings s;
        s.gGuessMode = guessModeFromSetting(precognition);
        s.gGuessMark = std::int16_t(guessMark);
        QVERIFY(WriteSettingsFile(s, path, nullptr));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kDefaultsFile + tail);
        Settings back;
        back.gGuessMark = 1; // what was set before is replaced by what the file says
        ReadSettingsFile(back, path);
        QCOMPARE(back, s);
    }

    void guessMarkOutOfRangeIsOff_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("2") << QByteArray("0\r\n2\r\n");
        QTest::newRow("-1") << QByteArray("1\r\n-1\r\n");
        QTest::newRow("text") << QByteArray("0\r\nyes\r\n");
        QTest::newRow("without line 19") << QByteArray("\r\n1\r\n");
    }
    void guessMarkOutOfRangeIsOff() {
        QFETCH(QByteArray, tail);
        Settings s;
        // Set beforehand, so that the 0 checked below must come from the reading and not from the
        // default.
        s.gGuessMark = 1;
        readSettingsText(s, kDefaultsFile + tail);
        QCOMPARE(s.gGuessMark, std::int16_t(0));
        QCOMPARE(s.gUserName, QStringLiteral("ESP_USER")); // the 18 read as ever
    }

    // The witness is a 21st line, after the guess mode and the guess mark,
    // so that the lines before it stay byte for byte and a file without it
    // reads as before; an address the witness check refuses is dropped on
    // reading.
    void theWitnessIsAppendedAsTheTwentyFirstLine_data() {
        QTest::addColumn<QString>("witness");
        QTest::addColumn<int>("precognition");
        QTest::addColumn<QByteArray>("tail"); // after the 18 default lines
        QTest::newRow("none") << QString() << 0 << QByteArray();
        QTest::newRow("a path") << "/srv/lab/witness.git" << 0
                                << QByteArray("0\r\n0\r\n\"/srv/lab/witness.git\"\r\n");
        QTest::newRow("ssh, precognition on")
            << "lab@example.org:esp/witness.git" << 1
            << QByteArray("1\r\n0\r\n\"lab@example.org:esp/witness.git\"\r\n");
    }
    void theWitnessIsAppendedAsTheTwentyFirstLine() {
        QFETCH(QString, witness);
        QFETCH(int, precognition);
        QFETCH(QByteArray, tail);
        QTemporaryDir dir;
        const QString path = dir.filePath("esp.ini");
        Settings s;
        s.gWitness = witness;
        s.gGuessMode = guessModeFromSetting(precognition);
        QVERIFY(WriteSettingsFile(s, path, nullptr));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kDefaultsFile + tail);
        Settings back;
        ReadSettingsFile(back, path);
        QCOMPARE(back, s);
    }

    void aTwentyFirstLineTheWitnessCheckRefusesIsDropped_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("witness");
        QTest::newRow("20 lines") << QByteArray("1\r\n0\r\n") << QString();
        // Blanks outside the quotes and the quotes themselves are not part of the address.
        QTest::newRow("taken") << QByteArray("0\r\n0\r\n \"/w.git\" \r\n") << "/w.git";
        // An address starting with a hyphen could be taken for an option by a command it is passed
        // to; the check refuses it and the witness stays empty.
        QTest::newRow("an option") << QByteArray("0\r\n0\r\n\"-oProxyCommand=x\"\r\n") << QString();
        QTest::newRow("a helper") << QByteArray("0\r\n0\r\n\"ext::sh -c x\"\r\n") << QString();
        QTest::newRow("relative") << QByteArray("0\r\n0\r\nwitness.git\r\n") << QString();
        QTest::newRow("no 20th") << QByteArray("0\r\nx\r\n\"/w.git\"\r\n") << QString();
    }
    void aTwentyFirstLineTheWitnessCheckRefusesIsDropped() {
        QFETCH(QByteArray, tail);
        QFETCH(QString, witness);
        QCOMPARE(readText(kDefaultsFile + tail).gWitness, witness);
    }

    void missingFileKeepsDefaults() {
        Settings s;
        // The folder is missing as well as the file; the record must come back equal to a fresh
        // one.
        ReadSettingsFile(s, "/nonexistent/folder/esp.ini");
        QCOMPARE(s, Settings{});
    }

    void badFilesReadWhatTheyCanAndDefaultTheRest_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("colourOn");
        QTest::addColumn<int>("letterRange");
        QTest::addColumn<QString>("userName");
        QTest::newRow("empty") << QByteArray() << 1 << 3 << "ESP_USER";
        QByteArray seventeen = kDefaultsFile;
        seventeen.replace("\"ESP_USER\"\r\n", "");
        seventeen.replace("1\r\n1\r\n1\r\n", "0\r\n1\r\n1\r\n");
        QTest::newRow("17 lines") << seventeen << 0 << 3 << "ESP_USER";
        // The length is given because the first byte is a NUL; without it the array would end
        // there and be empty.
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff\x13\x88garbage\x01", 13) << 1 << 3 << "ESP_USER";
        QTest::newRow("10 MB line") << QByteArray(10 * 1024 * 1024, '7') << 1 << 3 << "ESP_USER";
        // 70000 is more than the 32767 a 16-bit field holds; the letter range keeps its default 3
        // and gets no wrapped value.
        QTest::newRow("16-bit overflow stops reading")
            << withLine(9, "70000") << 1 << 3 << "ESP_USER";
        QTest::newRow("not a number stops reading") << withLine(1, "yes") << 1 << 3 << "ESP_USER";
        QTest::newRow("unbalanced quote") << withLine(13, "\"A") << 1 << 3 << "ESP_USER";
        // A letter range that parses is kept as read, unlike the switches and the events colour,
        // which are repaired.
        QTest::newRow("out of range kept") << withLine(9, "7") << 1 << 7 << "ESP_USER";
        // Nine fields on one line, parted by commas: the first, 0, is the colour switch and the
        // ninth, 2, the letter range. The text ends there and the rest stay at their defaults.
        QTest::newRow("comma ends a field")
            << QByteArray("0,1,1,1,1,1,4095,1,2") << 0 << 2 << "ESP_USER";
    }
    void badFilesReadWhatTheyCanAndDefaultTheRest() {
        QFETCH(QByteArray, content);
        QFETCH(int, colourOn);
        QFETCH(int, letterRange);
        QFETCH(QString, userName);
        const Settings s = readText(content);
        QCOMPARE(int(s.gColourOn), colourOn);
        QCOMPARE(int(s.gLetterRange), letterRange);
        QCOMPARE(s.gUserName, userName);
    }

    void numbersThatOverflowThirtyTwoBitsStopReading() {
        const Settings s = readText(withLine(7, "99999999999"));
        QCOMPARE(s.gSymbolMask, 4095);
        QCOMPARE(s.gNumberRange, std::int16_t(1));
        QCOMPARE(s.gSoundsOn, std::int16_t(1)); // line 6 was read before the failure
    }

    // Unlike a number that does not parse, these values are replaced one by one. Each row names
    // the line to spoil, the field to look at and the text that field must then have.
    void repairsOnReading_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("negative events colour") << 17 << QByteArray("-3") << "eventsColour"
                                                << "0";
        QTest::newRow("events colour beyond eight") << 17 << QByteArray("12") << "eventsColour"
                                                    << "0";
        QTest::newRow("switch outside 0/1") << 1 << QByteArray("5") << "colourOn"
                                            << "1";
        QTest::newRow("path in user name") << 18 << QByteArray("\"../x\"") << "userName"
                                           << "ESP_USER";
        // One character over the limit of eight.
        QTest::newRow("nine characters") << 18 << QByteArray("\"ABCDEFGHI\"") << "userName"
                                         << "ESP_USER";
        QTest::newRow("blank in name") << 18 << QByteArray("\"A B\"") << "userName"
                                       << "ESP_USER";
        QTest::newRow("umlaut in name") << 18 << QByteArray("\"J\xc3\xb6rg\"") << "userName"
                                        << "ESP_USER";
        QTest::newRow("empty name") << 18 << QByteArray("\"\"") << "userName"
                                    << "ESP_USER";
        QTest::newRow("comma in event letter") << 13 << QByteArray("\"A,B\"") << "eventLetter"
                                               << "A";
        QTest::newRow("lower-case event letter") << 13 << QByteArray("\"a\"") << "eventLetter"
                                                 << "A";
        QTest::newRow("three digits") << 14 << QByteArray("\"123\"") << "eventNumber"
                                      << "99";
        // 12 is the last symbol taken, as the changed file shows; 13 falls back to the default 1.
        QTest::newRow("symbol 13") << 15 << QByteArray("\"13\"") << "eventSymbol"
                                   << "1";
        QTest::newRow("quote smuggled in event text") << 16 << QByteArray("\"A\"\"") << "eventText"
                                                      << "A";
        QTest::newRow("event text not the chosen kind") << 16 << QByteArray("\"99\"") << "eventText"
                                                        << "A";
    }
    void repairsOnReading() {
        QFETCH(int, line);
        QFETCH(QByteArray, value);
        QFETCH(QString, field);
        const Settings s = readText(withLine(line, value));
        // Numbers are turned into text so that one expected column serves all the fields. A field
        // name in a row that has no entry here makes at() throw.
        const std::map<QString, QString> got = {{"eventsColour", QString::number(s.gEventsColour)},
                                                {"colourOn", QString::number(s.gColourOn)},
                                                {"userName", s.gUserName},
                                                {"eventLetter", s.gEventLetter},
                                                {"eventNumber", s.gEventNumber},
                                                {"eventSymbol", s.gEventSymbol},
                                                {"eventText", s.gEventText}};
        QFETCH(QString, expected);
        QCOMPARE(got.at(field), expected);
        // Checked for every row: the palette must come from the repaired colour, so -3 gives
        // colour 0 and its palette number, not that of -3.
        QCOMPARE(s.gEventsPalette, std::int16_t(PaletteNumber(s.gEventsColour)));
    }

    void aByteThatCannotBeInTheFieldMakesItBad_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("value");
        const QList<QByteArray> lines = kChangedFile.split('\n');
        // The lines that hold numbers; 13 to 16 and 18 are quoted texts, which a NUL spoils in
        // another way, tested further down.
        for (int line : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17}) {
            // The NUL after the first digit: the digits before it are no number.
            const QByteArray v = lines[line - 1].chopped(1);
            QTest::addRow("NUL in line %d", line) << line << v.left(1) + '\0' + v.mid(1) + '1';
        }
        // The size 5 keeps the bytes after the NUL; without it the value would be a plain 40,
        // which is a good number.
        QTest::newRow("symbol mask 40<NUL>95") << 7
                                               << QByteArray("40\0"
                                                             "95",
                                                             5);
        QTest::newRow("letter in a number") << 7 << QByteArray("40x95");
        QTest::newRow("hex number") << 8 << QByteArray("0x1");
        QTest::newRow("sign alone") << 9 << QByteArray("-");
    }
    // Such a field is one that does not parse: reading stops there, the
    // fields before it keep the file's values, it and the rest their defaults.
    void aByteThatCannotBeInTheFieldMakesItBad() {
        QFETCH(int, line);
        QFETCH(QByteArray, value);
        QList<QByteArray> lines = kChangedFile.split('\n');
        lines[line - 1] = value + '\r';
        const Settings got = readText(lines.join('\n'));
        const Settings cutBefore = readText(kChangedFile.split('\n').mid(0, line - 1).join('\n'));
        QCOMPARE(got, cutBefore);
        QVERIFY(got != readText(kChangedFile)); // the field and those after it did count
    }

    void aNulInATextGivesItsDefault_data() {
        QTest::addColumn<int>("line");
        QTest::addRow("user name") << 18;
        QTest::addRow("event symbol") << 15;
        QTest::addRow("event text") << 16;
    }
    void aNulInATextGivesItsDefault() {
        QFETCH(int, line);
        QList<QByteArray> lines = kChangedFile.split('\n');
        // Position 0 is the opening quote, so the NUL lands after the first character of the text:
        // B, NUL, O, B for the user name.
        lines[line - 1].insert(2, '\0');
        const Settings got = readText(lines.join('\n'));
        // The expected record starts from the whole changed file: a bad text costs its own field,
        // and reading goes on with the lines after it.
        Settings expected = readText(kChangedFile);
        const Settings d;
        if (line == 18) expected.gUserName = d.gUserName;
        if (line == 15) expected.gEventSymbol = expected.gEventText = d.gEventSymbol;
        // line 16: the text follows the chosen symbol box, whatever the file held
        QCOMPARE(got, expected);
    }

    // A settings file that is a FIFO, a folder or a device is no file: the
    // program starts at once with the defaults.
    void onlyARegularFileIsRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("device") << "device" << false;
        QTest::newRow("link to a file") << "link" << true;
    }
    void onlyARegularFileIsRead() {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        QTemporaryDir dir;
        QString path = dir.filePath("esp.ini");
        // Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader
        // that opened it that way would hang the test.
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir("esp.ini"));
        // This device never comes to an end, so reading it to the end would not return.
        if (kind == "device") path = QStringLiteral("/dev/zero");
        if (kind == "link") {
            QFile f(dir.filePath("real.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kChangedFile);
            // Closing writes out what QFile still holds in its buffer; the reader must find the
            // whole text through the link.
            f.close();
            QVERIFY(QFile::link(f.fileName(), path));
        }
        Settings s;
        ReadSettingsFile(s, path);
        QCOMPARE(s, read ? readText(kChangedFile) : Settings{});
    }

    void eventTextFollowsTheChosenKind() {
        QByteArray text = withLine(12, "2");
        const Settings s = readText(text);
        QCOMPARE(s.gEventText, QString("1")); // the symbol box's text
    }

    void derivedSetValuesNeverGiveAnEmptySet_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("secs");
        QTest::newRow("0") << 0 << 3 << 0;
        QTest::newRow("1") << 1 << 5 << 7;
        QTest::newRow("2") << 2 << 10 << 15;
        QTest::newRow("3") << 3 << 20 << 30;
        // The reader may keep an index as it stands in the file, so both functions must answer for
        // any number; outside 0 to 3 they give the values of index 0, three items and no time
        // limit.
        QTest::newRow("7 from a hand-edited file") << 7 << 3 << 0;
        QTest::newRow("negative") << -1 << 3 << 0;
    }
    void derivedSetValuesNeverGiveAnEmptySet() {
        QFETCH(int, index);
        QFETCH(int, items);
        QFETCH(int, secs);
        QCOMPARE(int(itemsPerSetFor(index)), items);
        QCOMPARE(int(timingSecsFor(index)), secs);
    }

    void writeFailureIsReported() {
        QTemporaryDir dir;
        // A folder where the file should be: no user, root included, can write it.
        QVERIFY(QDir(dir.path()).mkdir("esp.ini"));
        QString error;
        QVERIFY(!WriteSettingsFile(Settings{}, dir.filePath("esp.ini"), &error));
        QVERIFY(!error.isEmpty());
    }

    void userNameRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        // Exactly eight characters, the longest name taken; the next row adds one more.
        QTest::newRow("eight allowed") << "Ab3_-xyZ" << true;
        QTest::newRow("nine") << "Ab3_-xyZq" << false;
        QTest::newRow("dot") << "a.b" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("blank") << "a b" << false;
        // One character that Unicode counts as a letter, so a check for letters in general would
        // wrongly take it; only the ASCII ones are allowed.
        QTest::newRow("o umlaut") << QString::fromUtf8("\xc3\xb6") << false;
        QTest::newRow("empty") << "" << false;
    }
    void userNameRules() {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(isValidUserName(name), valid);
    }

    void colourTables() {
        const char* names[] = {"",      "Black", "Brown",  "Blue", "Magenta",
                               "Green", "Red",   "Yellow", "Grey", ""};
        // Indexed by the events colour. Entries 0 and 9 lie just outside the eight named colours
        // and give palette 0, as the negative number below does.
        const int palette[] = {0, 0, 6, 9, 13, 10, 12, 14, 8, 0};
        for (int i = 0; i <= 9; ++i) {
            QCOMPARE(ColourName(i), QString(names[i]));
            QCOMPARE(PaletteNumber(i), palette[i]);
        }
        QCOMPARE(PaletteNumber(-3), 0);
        // The same number means different colours in the two tables: 2 is brown as an events
        // colour but green in the palette. PaletteNumber leads from one to the other, so mixing
        // them up would show here.
        QCOMPARE(IndexColour(2), QColor(128, 128, 0));
        QCOMPARE(PaletteColour(2), QColor(0, 128, 0));
        QCOMPARE(PaletteColour(15), QColor(255, 255, 255));
        // 15 is the last palette entry; beyond it comes black.
        QCOMPARE(PaletteColour(16), QColor(0, 0, 0));
    }
};

// Qt finds the slots through the generated .moc file included next; it has to come after the
// class, which is declared in this .cpp and not in a header.
ESP_TEST_GUILESS_MAIN(SettingsTest)
#include "test_settings.moc"
