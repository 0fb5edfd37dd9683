// SPDX-License-Identifier: GPL-3.0-or-later
// esp --report: participants kept apart and pooled, the figures of the
// favourite-call fixture against values worked out apart from the program
// (tests/reference/figures.py), exit codes and counts through the real
// program with no display.
#include "participantfile.h"
#include "recordfixture.h"
#include "results/figures.h"
#include "results/figurescsv.h"
#include "results/history.h"
#include "testmain.h"

#include <QProcess>
#include <cmath>

using namespace esp;
using namespace esp::test;

namespace {

const QString kFavourite = QStringLiteral(ESP_TEST_DATA "/favourite_call.dat");
const QString kSmall = QStringLiteral(ESP_TEST_DATA "/history_small.dat");

// The code stays -1 when the program fails to start, crashes or runs out of time, so a comparison
// with a real exit code such as 0 or 2 fails.
struct Run {
    int code = -1;
    QByteArray out, err;
};

// The real program with no display, in an empty folder.
Run report(const QStringList& files, const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // A platform plugin chosen in the tester's own environment would otherwise carry over and
    // could hide a need for a display.
    env.remove("QT_QPA_PLATFORM");
    // HOME and the working directory are the same folder, so a caller can look in one place for
    // files the run left behind.
    env.insert("HOME", folder);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(ESP_PROGRAM_DIR "/esp"), QStringList{"--report"} + files);
    Run r;
    // waitForFinished gives up after 30 seconds; the default Run then goes back with its code of
    // -1 and empty output.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The CSV's rows as maps from column name to text.
QList<QMap<QString, QString>> csvRows(const QByteArray& csv) {
    QList<QMap<QString, QString>> rows;
    QList<QByteArray> lines = csv.split('\n');
    if (lines.isEmpty()) return rows;
    const QStringList names = QString::fromUtf8(lines.takeFirst().trimmed()).split(',');
    for (const QByteArray& line : lines) {
        // The line break that ends the last row leaves an empty piece after the split, which must
        // not count as a row.
        if (line.trimmed().isEmpty()) continue;
        // endsWith gives 1 or 0, so at most the one carriage return is cut off and blanks within
        // the last cell survive.
        const QStringList cells = QString::fromUtf8(line.chopped(line.endsWith('\r'))).split(',');
        QMap<QString, QString> row;
        // A row shorter than the header simply lacks the later names, and looking one of them up
        // gives an empty string.
        for (int i = 0; i < names.size() && i < cells.size(); ++i)
            row[names[i]] = cells[i];
        rows << row;
    }
    return rows;
}

} // namespace

// Checks the report at two levels: the first test calls runFiguresReport within the process, while
// the others start the built program through report() and read its exit code and both output
// streams. csvRows turns either kind of output into maps, so the checks go by column name and not
// by position.
class TestFiguresCsv : public QObject {
    Q_OBJECT
private slots:
    void participantsAreKeptApartAndPooled();
    void reportOfTheWeightedZFixture();
    void reportOfTheFavouriteCallFixture();
    void reportExitsAndCounts_data();
    void reportExitsAndCounts();
};

// ANNA's first set hits 4 of 5 (the last call is A for E) and the set spelled "anna" hits 5 of 5,
// giving 9 of 10. BEN's five E calls hit once and CARL never hits, so the pool holds 4 sets, 20
// items and 10 hits.
void TestFiguresCsv::participantsAreKeptApartAndPooled() {
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& body) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kHeader + "\r\n" + body);
    };
    // One file with two people (one of them in two spellings), one with one.
    write(QStringLiteral("a.dat"), lettersSet("ANNA", "1:00:00 PM", "ABCDE", "ABCDA") +
                                       lettersSet("BEN", "1:00:00 PM", "ABCDE", "EEEEE") +
                                       lettersSet("anna", "2:00:00 PM", "EDCBA", "EDCBA"));
    write(QStringLiteral("b.dat"), lettersSet("CARL", "1:00:00 PM", "AAAAA", "BBBBB"));
    // Under a name, as the History window reads: that name only, any spelling.
    const History anna = readRecordFile(dir.filePath(QStringLiteral("a.dat")), "ANNA");
    // Both spellings fall into one row, and BEN's set in the same file stays out of it.
    QCOMPARE(int(anna.figureRows.size()), 1);
    QCOMPARE(anna.figureRows.front().items, 10L);
    QCOMPARE(anna.figureRows.front().hits, 9L);

    const FiguresReport r = runFiguresReport(
        {dir.filePath(QStringLiteral("a.dat")), dir.filePath(QStringLiteral("b.dat"))});
    QCOMPARE(r.exitCode, 0);
    const auto rows = csvRows(r.out.toUtf8());
    // Three people and the pooled row: the second spelling of ANNA must not add a fifth.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0]["participant"], QStringLiteral("ANNA"));
    QCOMPARE(rows[0]["items"], QStringLiteral("10"));
    QCOMPARE(rows[0]["hits"], QStringLiteral("9"));
    QCOMPARE(rows[1]["participant"], QStringLiteral("BEN"));
    QCOMPARE(rows[1]["hits"], QStringLiteral("1"));
    QCOMPARE(rows[1]["bias_chi2"], QStringLiteral("20")); // five E: (5-1)^2 + 4 * 1
    QCOMPARE(rows[2]["participant"], QStringLiteral("CARL"));
    QCOMPARE(rows[3]["participant"], QStringLiteral("(pooled)"));
    QCOMPARE(rows[3]["sets"], QStringLiteral("4"));
    QCOMPARE(rows[3]["items"], QStringLiteral("20"));
    QCOMPARE(rows[3]["hits"], QStringLiteral("10"));
    // The pooled p comes from the summed counts, not from combining each person's p. Comparing
    // text also requires the shortest form that reads back as the same double.
    QCOMPARE(rows[3]["p"],
             QString::number(binomialTwoTailed(10, 20, 0.2), 'g', QLocale::FloatingPointShortest));
    // One participant in one file: no pooled row.
    QCOMPARE(csvRows(runFiguresReport({dir.filePath(QStringLiteral("b.dat"))}).out.toUtf8()).size(),
             1);
}

// The pooled rows of two record files carry Stouffer's Z weighted by the
// root of each participant's items: A's 9 of 20 (z +2.80) and B's 380 of
// 2,000 (z -1.12) give -0.83, as the pooled binomial's 389 of 2,020 do.
void TestFiguresCsv::reportOfTheWeightedZFixture() {
    QTemporaryDir dir;
    const Run run =
        report({writeParticipant(dir, "A", 20, 9), writeParticipant(dir, "B", 2000, 380, 100)},
               dir.path());
    QCOMPARE(run.code, 0);
    const auto rows = csvRows(run.out);
    QCOMPARE(rows.size(), 6); // A, B and (pooled); letter and colour each
    for (const auto& r : rows) {
        if (r["participant"] != QLatin1String("(pooled)")) {
            // A single participant has nothing to combine, so the cell must be empty rather than
            // 0.
            QVERIFY(r["stouffer_z"].isEmpty());
            continue;
        }
        // The 389 hits are letter hits; the pooled colour row has its own counts and is passed
        // over.
        if (r["category"] != QLatin1String("letter")) continue;
        QCOMPARE(r["hits"], QStringLiteral("389"));
        QCOMPARE(QString::number(r["stouffer_z"].toDouble(), 'f', 2), QStringLiteral("-0.83"));
        QVERIFY(near(r["stouffer_z"].toDouble(), criticalRatio(389, 2020, 0.2), 1e-12));
        QVERIFY(near(r["p"].toDouble(), binomialTwoTailed(389, 2020, 0.2), 1e-15));
        QVERIFY(r["p_method"].contains("minimum likelihood"));
    }
}

// 40 sets of 5 Letters [A-E], a favourite call meeting targets that came up
// A more often than chance (made by tests/reference/figures.py fixture, which
// also counted and worked out the values below with exact fractions).
void TestFiguresCsv::reportOfTheFavouriteCallFixture() {
    QTemporaryDir work;
    const Run run = report({kFavourite}, work.path());
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    // The columns of older copies keep their places; later ones follow them.
    QVERIFY(run.out.startsWith(
        "participant,test,range,category,chance,sets,items,hits,expected,z,p,bf10,bf10_above,"
        "hits_previous,p_previous,hits_next,p_next,bias_chi2,bias_p,expected_given_bias,plan,"
        "mode,outcome,p_method,stouffer_z,stouffer_p,bf10_above_small,plan_prior,bias_method,"
        "cover\r\n"));
    const auto rows = csvRows(run.out);
    // One participant in one file, so no pooled row follows.
    QCOMPARE(rows.size(), 2); // letter and colour
    const QMap<QString, QString>& r = rows[0];
    QCOMPARE(r["participant"], QStringLiteral("ESP_USER"));
    QCOMPARE(r["test"], QStringLiteral("Letters"));
    QCOMPARE(r["range"], QStringLiteral("[A-E]"));
    QCOMPARE(r["category"], QStringLiteral("letter"));
    // Counts must match as text; the figures further down are compared as numbers within a
    // tolerance.
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"sets", "40"},
                                                                    {"items", "200"},
                                                                    {"hits", "52"},
                                                                    {"hits_previous", "47"},
                                                                    {"hits_next", "34"}})
        QCOMPARE(r[name], QString::fromLatin1(value));
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, double>>{{"chance", 0.2},
                                                               {"expected", 40.0},
                                                               {"z", 2.12132034355964},
                                                               {"p", 0.0415020551352099},
                                                               {"bf10", 0.635772485446201},
                                                               {"bf10_above", 0.780957030904851},
                                                               {"p_previous", 0.00535926735026443},
                                                               {"p_next", 0.692672607807013},
                                                               {"bias_chi2", 140.75},
                                                               {"bias_p", 1.9501676920543e-29},
                                                               {"expected_given_bias", 54.135}}) {
        bool ok = false;
        const double got = r[name].toDouble(&ok);
        QVERIFY2(ok && near(got, value, 1e-9), qPrintable(name + QStringLiteral(" ") + r[name]));
    }
    // The 52 hits lie above the 40 expected by chance but below the 54.135 expected from the
    // favourite call alone, so the excess counts as explained. This flag is not among the columns
    // checked above, hence the direct reading of the file.
    QVERIFY(figuresOf(readRecordFile(kFavourite, {}).figureRows.front()).explainedByBias);
    // The report only reads: no visible file or folder may appear in the folder that served as
    // both HOME and working directory.
    QVERIFY(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// A rows value of -1 means standard output must be empty. The err text is a fragment to be found
// in the messages, not the whole of them.
void TestFiguresCsv::reportExitsAndCounts_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("err");
    // Unreadable lines do not fail the run: the code stays 0 and the remaining lines are still
    // reported.
    QTest::newRow("lines left out are counted")
        << QStringList{kSmall} << 0 << 18 << "6 lines could not be read: lines 22, 26";
    // One bad name among good ones stops the whole report, so figures from only some of the files
    // are never printed.
    QTest::newRow("a missing file") << QStringList{kFavourite, "/nonexistent/x.dat"} << 2 << -1
                                    << "cannot read the record file '/nonexistent/x.dat'";
    QTest::newRow("a folder") << QStringList{QStringLiteral(ESP_TEST_DATA)} << 2 << -1
                              << "cannot read the record file";
    // The second path goes up a folder and back down, so the repeat has to be recognised by the
    // file reached and not by its spelling. Two rows, as for the file alone, show that nothing was
    // pooled.
    QTest::newRow("one file named twice counts once")
        << QStringList{kFavourite, QStringLiteral(ESP_TEST_DATA "/../data/favourite_call.dat")} << 0
        << 2 << "is given more than once; it is counted once";
}

void TestFiguresCsv::reportExitsAndCounts() {
    QFETCH(QStringList, files);
    QFETCH(int, code);
    QFETCH(int, rows);
    QFETCH(QString, err);
    QTemporaryDir work;
    const Run run = report(files, work.path());
    QCOMPARE(run.code, code);
    if (rows < 0)
        QVERIFY(run.out.isEmpty());
    else
        QCOMPARE(int(csvRows(run.out).size()), rows);
    if (err.isEmpty())
        QVERIFY(run.err.isEmpty());
    else
        QVERIFY2(run.err.contains(err.toUtf8()), run.err.constData());
}

ESP_TEST_GUILESS_MAIN(TestFiguresCsv)
#include "test_figurescsv.moc"
