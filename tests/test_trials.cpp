// SPDX-License-Identifier: GPL-3.0-or-later
// The trials file: one row per live guess, read back by a small RFC 4180
// reader of the test's own; the same rows made again from the record file,
// also under a German locale.
#include "domain/colours.h"
#include "platform/fileio.h"
#include "results/csv.h"
#include "results/logformat.h"
#include "results/sealedlog.h"
#include "results/trials.h"
#include "setfixture.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// RFC 4180 read independently of the writer: quoted fields, doubled quotes,
// CR LF record ends.
QList<QStringList> readCsv(const QByteArray& bytes) {
    // Decodes the bytes as UTF-8 once, then walks the characters with one flag, quoted, that
    // decides how the next one is read. A comma, CR or LF inside quotes is plain text; outside
    // them a comma ends the cell and CR LF ends the row.
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote has to be tested before a closing one, or the first of the pair
            // would end the field. For the written field "say ""A""" each inner pair adds one
            // quote to the cell, and the last single quote closes it, which gives say "A".
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << cell;
            cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The last cell of a row has no comma after it, so it is added here. A lone CR or LF
            // outside quotes does not come this way: it falls to the last branch and stays in the
            // cell, so rows ended by a bare LF would run together and fail the row counts.
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // Whatever follows the last CR LF is dropped, so a file whose last row has no line end reads
    // as one row short.
    return rows;
}

QList<QStringList> csvFile(const QString& path) {
    // The result is dereferenced straight away, so the file must be there: callers write it first.
    return readCsv(*readFile(path, 1 << 24));
}

// Taken from the writer's own header line, so the tests find cells by column name and do not
// depend on the order of the columns.
const QStringList kHeader = trialsHeaderLine().split(',');
int col(const char* name) {
    // A name not in the header gives -1, which is no valid index into a row, so callers must spell
    // the names as the header does.
    return int(kHeader.indexOf(QString::fromLatin1(name)));
}

// A new user's set as a covered live pass leaves it: colour guessed, no
// response bars, letters A-E, three items.
SetRecords coveredSet(const QString& folder) {
    // The settings the row checks rely on: with them a Letters row must show range A-E, cover 1
    // and response_bars 0.
    SetRecords set(folder);
    Settings& s = set.settings;
    s.gCoverOn = s.gColourOn = s.gScoringOption = 1;
    s.gMousebarsOn = 0;
    s.gLetterRange = 0;
    s.gItemsIndex = 0;
    s.gTimingIndex = 0;
    return set;
}

// The seal of a live pass answered in time: for each item the response
// time in ms (-1: no response) and an image given.
SealState livePass(const std::vector<std::int64_t>& rtMs,
                   const QString& id = QStringLiteral("19960312T140533Z-01020304")) {
    SealState seal;
    seal.active = true;
    seal.setId = id;
    // Items count from 1 while the argument counts from 0, so livePass({-1, 9000, 9000}) leaves
    // item 1 without a response and gives items 2 and 3 nine seconds each. Every slot no item uses
    // keeps -1.
    seal.rtMs.fill(-1);
    for (int i = 1; i <= int(rtMs.size()); ++i) {
        seal.rtMs[i] = rtMs[i - 1];
        seal.imageGiven[i] = true;
    }
    return seal;
}

} // namespace

class TrialsTest : public QObject {
    Q_OBJECT
private slots:
    void csvFieldsAreQuotedOnlyWhenTheyMust_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "1;2;12"
                               << "1;2;12";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        // Both rules at once: the inner quotes are doubled and the whole field is quoted, so say
        // "A" is written with three quotes at its end, two for the inner one and one to close.
        QTest::newRow("quote") << "say \"A\""
                               << "\"say \"\"A\"\"\"";
        QTest::newRow("line break") << "a\r\nb"
                                    << "\"a\r\nb\"";
    }
    void csvFieldsAreQuotedOnlyWhenTheyMust() {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(csvField(value), written);
        // The extra field x shows that the written value ends where it should: "a,b",x must read
        // back as the two cells a,b and x, not as three.
        QCOMPARE(readCsv((written + ",x\r\n").toUtf8()), (QList<QStringList>{{value, "x"}}));
    }

    // Under en_US and de_DE: the live rows say what was typed, with the
    // response times; the rows made from the record file say the same.
    void rowsMatchWhatWasTypedAndTheRecordFile_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
    }
    void rowsMatchWhatWasTypedAndTheRecordFile() {
        QFETCH(QString, locale);
        // The default locale holds for the whole process, so it is set before the set is loaded
        // and both files are written; a date or number formatted by locale would then show up in
        // the rows.
        QLocale::setDefault(QLocale(locale));
        QTemporaryDir dir;
        SetRecords set = coveredSet(dir.path());
        const QStringList typed{"A", "E", "C"};
        // Colours and times stand in item order, so item i is at i - 1. They repeat by hand what
        // the answers below encode: answer(5, 8) is the fifth letter, E, in colour 8.
        const QList<int> colours{1, 8, 5}, think{1200, 800, 2500};
        // A hit of both, a colour hit, an image hit.
        set.load(LETTERS, {{'A', 1, answer(1, 1)}, {'B', 8, answer(5, 8)}, {'C', 2, answer(3, 5)}});
        const SealState seal = livePass({think[0], think[1], think[2]});
        QVERIFY(WriteTrialsFile(set.results(), seal, set.folder(), nullptr));
        QVERIFY(WriteRecordFile(set.results(), set.folder(), nullptr));
        const QList<QStringList> rows =
            csvFile(trialsFilePath(set.folder(), set.settings.gUserName));
        // Back to en_US before the checks: a failing QCOMPARE leaves the function at once, and a
        // German default would then stay on for the tests after it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], kHeader);
        for (int i = 1; i <= 3; ++i) {
            const QStringList& r = rows[i];
            const ItemRecord& rec = set.run.record(1, i);
            QCOMPARE(r.size(), 20);
            QCOMPARE(r[col("mode")], QString("clairvoyance"));
            QCOMPARE(r[col("participant")], QString("ESP_USER"));
            QCOMPARE(r[col("set")], seal.setId);
            QCOMPARE(r[col("started")], isoWithOffset(set.run.gSetStart));
            QCOMPARE(r[col("test")], QString("LETTERS"));
            QCOMPARE(r[col("range")], QString("A-E"));
            QCOMPARE(r[col("trial")], QString::number(i));
            QCOMPARE(r[col("target_image")], QString(QChar(rec.Target)));
            QCOMPARE(r[col("target_colour")], ColourName(rec.TargetColour));
            QCOMPARE(r[col("response_image")], typed[i - 1]);
            QCOMPARE(r[col("response_colour")], ColourName(colours[i - 1]));
            // The hits are worked out again from what was typed. Item 1 gives 1 and 1; item 2, E
            // for B in the right colour, gives 0 and 1; item 3, C for C in colour 5 instead of 2,
            // gives 1 and 0.
            QCOMPARE(r[col("hit_image")], QString(typed[i - 1] == QChar(rec.Target) ? "1" : "0"));
            QCOMPARE(r[col("hit_colour")], QString(colours[i - 1] == rec.TargetColour ? "1" : "0"));
            QCOMPARE(r[col("rt_ms")], QString::number(think[i - 1]));
            QCOMPARE(r[col("timed_out")], QString("0"));
            QCOMPARE(r[col("cover")], QString("1"));
            QCOMPARE(r[col("response_bars")], QString("0"));
            QCOMPARE(r[col("scored")], QString("1"));
            QCOMPARE(r[col("event_delay_s")], QString());
            QCOMPARE(r[col("event_response_s")], QString());
        }
        // From the record file, read in the locale it was written in.
        QLocale::setDefault(QLocale(locale));
        int bad = -1;
        const auto exported =
            trialRowsFromRecord(*readFile(dir.filePath("ESP_USER.dat"), 1 << 20), &bad);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(exported);
        // The rows come back without line ends, so they are joined with CR LF and closed with one
        // more, without which readCsv would drop the last row.
        const QList<QStringList> again = readCsv((exported->join("\r\n") + "\r\n").toUtf8());
        // No header comes with these rows, so again[i - 1] belongs to rows[i].
        QCOMPARE(again.size(), 3);
        for (int i = 1; i <= 3; ++i) {
            QStringList live = rows[i];
            QCOMPARE(again[i - 1][col("set")], QString("dat-2"));
            // These columns must differ between the two sources. Each is checked to differ and
            // then copied over, so that the comparison of whole rows below covers every other
            // column.
            for (const char* liveOnly : {"set", "rt_ms", "timed_out", "mode"}) {
                QVERIFY(again[i - 1][col(liveOnly)] != live[col(liveOnly)]);
                live[col(liveOnly)] = again[i - 1][col(liveOnly)];
            }
            // The record keeps the local time alone: no offset from UTC.
            QCOMPARE(again[i - 1][col("started")], live[col("started")].chopped(6));
            live[col("started")] = again[i - 1][col("started")];
            QCOMPARE(again[i - 1], live);
        }
    }

    // A record file an older copy wrote in the user's German format gives
    // the same rows as the one in the record file's own format.
    void olderRecordFilesInTheUsersFormatAreRead() {
        const QByteArray own = *readFile(ESP_TEST_DATA "/golden/ALICE.dat", 1 << 20);
        QByteArray german = own;
        german.replace(",Tuesday,3/12/96,2:14:44 PM,", ",Dienstag,12.03.96,14:14:44,");
        // Guards the test itself: had the replaced text not been found, both inputs would be the
        // same bytes and the comparison would prove nothing.
        QVERIFY(german != own);
        int bad = -1;
        // Both files are read under the German default, so the record file's own format must still
        // be understood there, and 12.03.96 must come out as 12 March.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto fromOwn = trialRowsFromRecord(own, &bad);
        const auto fromGerman = trialRowsFromRecord(german, &bad);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(fromOwn && fromGerman);
        QCOMPARE(*fromGerman, *fromOwn);
        // Equal rows could still be equally wrong, so one value is pinned: 3/12/96 with 2:14:44 PM
        // must become 1996-03-12T14:14:44.
        QVERIFY(fromOwn->first().contains(QStringLiteral(",1996-03-12T14:14:44")));
    }

    void anEventsRowHasItsTimesAndNoImage() {
        QTemporaryDir dir;
        SetRecords set = coveredSet(dir.path());
        // No click on item 1; a click 9 s into items 2 and 3.
        set.load(EVENTS, {{6 * 7800 + 100, 3, 0}, {2 * 7800, 5, 9}, {11 * 7800, 8, 9}});
        QVERIFY(WriteTrialsFile(set.results(), livePass({-1, 9000, 9000}), set.folder(), nullptr));
        const QList<QStringList> rows =
            csvFile(trialsFilePath(set.folder(), set.settings.gUserName));
        QCOMPARE(rows.size(), 4);
        const QStringList& none = rows[1];
        // The delay is a whole number of seconds: for a Target of 6 * 7800 + 100 = 46900 the
        // integer division gives 6, and the row must say 12. The 100 over is cut off, not rounded.
        QCOMPARE(none[col("event_delay_s")],
                 QString::number(set.run.record(1, 1).Target / 7800 + 6));
        // No response is an empty cell, not the -1 the seal holds for it.
        QCOMPARE(none[col("event_response_s")], QString());
        QCOMPARE(none[col("rt_ms")], QString());
        const QStringList& clicked = rows[2];
        QCOMPARE(clicked[col("event_response_s")], QString("9"));
        QCOMPARE(clicked[col("rt_ms")], QString("9000"));
        for (const char* empty : {"range", "target_image", "response_image", "response_colour",
                                  "hit_image", "hit_colour", "timed_out"})
            QCOMPARE(clicked[col(empty)], QString());
        // An events row says 0 here although coveredSet turns gScoringOption on.
        QCOMPARE(clicked[col("scored")], QString("0"));
    }

    void theHeaderIsWrittenOnce() {
        QTemporaryDir dir;
        SetRecords set = coveredSet(dir.path());
        set.load(NUMBERS, std::vector<Item>(3, Item{7, 2, answer(7, 2)}));
        QVERIFY(WriteTrialsFile(set.results(), livePass({900, 900, 900}, "set-1"), set.folder(),
                                nullptr));
        set.load(NUMBERS, std::vector<Item>(3, Item{42, 3, answer(42, 3)}), kSetBegun.addSecs(60));
        QVERIFY(WriteTrialsFile(set.results(), livePass({900, 900, 900}, "set-2"), set.folder(),
                                nullptr));
        const QList<QStringList> rows =
            csvFile(trialsFilePath(set.folder(), set.settings.gUserName));
        QCOMPARE(rows.size(), 1 + 3 + 3);
        // Both sets go to the same path, since user and folder are the same. The second write must
        // find the header there and add its rows alone.
        QCOMPARE(rows.count(kHeader), 1);
        // Row 0 is the header and rows 1 to 3 are the first set, so row 4 is the first item of the
        // second set.
        QCOMPARE(rows[4][col("response_image")], QString("42"));
        QVERIFY(rows[1][col("set")] != rows[4][col("set")]);
    }
};

ESP_TEST_GUILESS_MAIN(TrialsTest)
#include "test_trials.moc"
