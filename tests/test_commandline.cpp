// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what it prints, its exit codes, and that printing needs
// no display and touches no file.
#include "core/commandline.h"
#include "core/headless.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace esp;

namespace {

// Starts the real program in `work` with no display and no platform named,
// and its own HOME, runtime and temporary folders.
void startWithNoDisplay(QProcess& p, const QStringList& args, const QTemporaryDir& work,
                        const QTemporaryDir& home, const QTemporaryDir& runtime,
                        const QTemporaryDir& tmp) {
    // setProcessEnvironment replaces the child's whole environment, so the parent's is copied
    // first and then edited. Whatever else the program needs to start, such as library paths, is
    // kept.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // The caller passes these folders in new and empty and lists them once the program has ended,
    // so a stray file in HOME, the runtime folder or the temporary folder shows up there instead
    // of landing in the real ones.
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("TMPDIR", tmp.path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    // start returns before the program has run. The caller must wait for the end before reading
    // the exit code, the output or the folders, and must keep the QProcess and all four folders
    // alive until then.
    p.start(QStringLiteral(ESP_PROGRAM_DIR "/esp"), args);
}

} // namespace

// Checks the command line at three depths: parseCommandLine alone, runHeadless within the test
// process on a parsed or hand-built CommandLine, and the built program started through QProcess.
// QtTest calls each slot once for every row of the slot named like it with _data, so a row must
// not rely on what an earlier one left behind.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the arguments without the program's name, whether the window program is to
    // run, the exit code, and a piece of text to be found in each stream. An empty text is
    // stricter than it looks: it means that the stream must be empty.
    void parses_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("nothing opens the window") << QStringList{} << true << 0 << ""
                                                  << "";
        QTest::newRow("--version")
            << QStringList{"--version"} << false << 0 << "K.O.B.U.  ESP " ESP_VERSION "\n"
            << "";
        QTest::newRow("-V") << QStringList{"-V"} << false << 0 << "K.O.B.U.  ESP " ESP_VERSION "\n"
                            << "";
        // A row has room for one expected piece of stdout, so the licence line needs a row of its
        // own though the call is the same as in the --version row.
        QTest::newRow("--version names the licence")
            << QStringList{"--version"} << false << 0 << "License GPLv3+"
            << "";
        QTest::newRow("-v is not the version")
            << QStringList{"-v"} << false << 2 << ""
            << "esp: unknown option 'v'\nTry 'esp --help' for more information.\n";
        QTest::newRow("--help") << QStringList{"--help"} << false << 0
                                << "Usage: esp [--witness URL]\n"
                                << "";
        QTest::newRow("--help says where faults go")
            << QStringList{"--help"} << false << 0 << "\nReport faults at <" ESP_FAULTS_URL ">.\n\n"
            << "";
        QTest::newRow("-h") << QStringList{"-h"} << false << 0 << "--version"
                            << "";
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << false << 2 << ""
            << "esp: unknown option 'bogus'\nTry 'esp --help' for more information.\n";
        QTest::newRow("unknown short option") << QStringList{"-x"} << false << 2 << ""
                                              << "unknown option 'x'";
        QTest::newRow("stray argument")
            << QStringList{"file.dat"} << false << 2 << ""
            << "esp: unexpected argument 'file.dat'\nTry 'esp --help' for more information.\n";
        // -platform and -style each take the word after them, while -reverse takes none. Were the
        // parser not to know this, "offscreen" and "Fusion" would be refused as stray arguments,
        // as file.dat is in the row above.
        QTest::newRow("Qt's own options pass")
            << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse"} << true << 0
            << ""
            << "";
        QTest::newRow("--verify with no file") << QStringList{"--verify"} << false << 2 << ""
                                               << "--verify takes NAME.log";
        // One or two files are accepted, the log and its record file, so three is the first count
        // that is too many.
        QTest::newRow("--verify with three files")
            << QStringList{"--verify", "a.log", "a.dat", "b.dat"} << false << 2 << ""
            << "--verify takes NAME.log";
        QTest::newRow("--export-trials with no file")
            << QStringList{"--export-trials"} << false << 2 << ""
            << "takes one record file";
        // One file would suit either mode taken alone, so only the pairing of the two can be what
        // is refused.
        QTest::newRow("--verify and --export-trials at once")
            << QStringList{"--verify", "--export-trials", "a.dat"} << false << 2 << ""
            << "one at a time";
        QTest::newRow("--history with no file") << QStringList{"--history"} << false << 2 << ""
                                                << "--history takes one or more";
        QTest::newRow("an option that needs a value")
            << QStringList{"-platform"} << false << 2 << ""
            << "missing value after '-platform'";
        QTest::newRow("--report with no file") << QStringList{"--report"} << false << 2 << ""
                                               << "esp: --report takes one or more record files";
        // Parsing only passes the names on. Nothing here creates a.dat or b.dat, and the row still
        // expects exit code 0 with both streams empty.
        QTest::newRow("--report") << QStringList{"--report", "a.dat", "b.dat"} << false << 0 << ""
                                  << "";
        QTest::newRow("--help names --report") << QStringList{"--help"} << false << 0 << "--report"
                                               << "";
        QTest::newRow("--help names --design-plan")
            << QStringList{"--help"} << false << 0 << "--design-plan"
            << "";
        // Three values where four are needed: the count is checked while parsing. A value that is
        // present but wrong gets through to runHeadless, as the design plan rows further down
        // show.
        QTest::newRow("--design-plan with three values")
            << QStringList{"--design-plan", "LETTERS", "A-E", "20"} << false << 2 << ""
            << "--design-plan takes TEST RANGE ITEMS SETS";
        QTest::newRow("--above without --design-plan")
            << QStringList{"--above", "10"} << false << 2 << ""
            << "--above goes with --design-plan";
        // The four letters would fill the plan's four values, so the count of values is not what
        // gets this call refused.
        QTest::newRow("--design-plan and --report at once")
            << QStringList{"--design-plan", "--report", "a", "b", "c", "d"} << false << 2 << ""
            << "one at a time";
        // Both streams are empty because the parser only picks the mode; printing the descriptions
        // is left to whatever runs it. This action is also not Report, though the option's name
        // starts with "--report".
        QTest::newRow("--report-columns") << QStringList{"--report-columns"} << false << 0 << ""
                                          << "";
        QTest::newRow("--report-columns with a file")
            << QStringList{"--report-columns", "a.dat"} << false << 2 << ""
            << "--report-columns takes no file";
        // The witness and a noted seal go with --verify; the witness alone
        // runs the program; an address git could misread is refused.
        QTest::newRow("a witness for a run")
            << QStringList{"--witness", "/srv/w.git"} << true << 0 << ""
            << "";
        // The address starts with a dash, and git would take such a word for one of its own
        // options and not for a repository.
        QTest::newRow("a witness as an option")
            << QStringList{"--witness", "--upload-pack=x"} << false << 2 << ""
            << "--witness: an address may not start with '-'";
        // git reads "ext::" as a helper that runs the rest as a command. The option is joined to
        // its value with "=" here, and --verify has its file, so the address is the only thing
        // wrong.
        QTest::newRow("a witness helper")
            << QStringList{"--witness=ext::sh -c x", "--verify", "A.log"} << false << 2 << ""
            << "--witness: a \"transport::address\"";
        QTest::newRow("a witness with --report")
            << QStringList{"--report", "A.dat", "--witness", "/w.git"} << false << 2 << ""
            << "--witness goes with --verify";
        QTest::newRow("a seal without --verify")
            << QStringList{"--seal", "0123456789abcdef"} << false << 2 << ""
            << "--seal goes with --verify";
        // This seal has 15 digits, one short of the least allowed. The next row has 16 characters
        // and so passes on length, but ends in "g", which is no hex digit.
        QTest::newRow("a seal too short")
            << QStringList{"--verify", "A.log", "--seal", "0123456789abcde"} << false << 2 << ""
            << "--seal takes 16 to 64 hex digits";
        QTest::newRow("a seal not hex")
            << QStringList{"--verify", "A.log", "--seal", "0123456789abcdeg"} << false << 2 << ""
            << "--seal takes 16 to 64 hex digits";
        QTest::newRow("a station of no role")
            << QStringList{"--station", "sender"} << false << 2 << ""
            << "--station takes experimenter or participant";
        QTest::newRow("a participant's station with nowhere to connect")
            << QStringList{"--station", "participant"} << false << 2 << ""
            << "--station participant takes --connect";
        QTest::newRow("an experimenter's station connecting")
            << QStringList{"--station", "experimenter", "--connect", "127.0.0.1:5100"} << false << 2
            << ""
            << "--connect goes with --station participant";
        // --connect is given, as a participant must, so that --listen is the one option out of
        // place.
        QTest::newRow("a listening participant")
            << QStringList{"--station",      "participant", "--connect",
                           "127.0.0.1:5100", "--listen",    "127.0.0.1:5101"}
            << false << 2 << ""
            << "--listen goes with --station experimenter";
        QTest::newRow("a code without a station")
            << QStringList{"--code", "123456"} << false << 2 << ""
            << "--code goes with --station";
        QTest::newRow("a station and --report at once")
            << QStringList{"--station", "experimenter", "--report", "A.dat"} << false << 2 << ""
            << "go one at a time";
    }
    void parses() {
        QFETCH(QStringList, args);
        QFETCH(bool, runs);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The parser expects the program's own name as the first element, as in argv, so it is put
        // in front of each row's arguments.
        const CommandLine cl = parseCommandLine(QStringList{"/usr/bin/esp"} + args);
        QCOMPARE(cl.action == CommandLine::Action::RunProgram, runs);
        // The report's files are handed on, and nothing else runs it.
        const bool reports = args.value(0) == QLatin1String("--report") && code == 0;
        // The row "nothing opens the window" has no arguments at all; value(0) gives an empty
        // string for it, where indexing would stop the test.
        QCOMPARE(cl.action == CommandLine::Action::Report, reports);
        // For "--report a.dat b.dat" the expected list is everything after the option, a.dat and
        // b.dat. Each other row expects an empty list, so a refused call such as --verify with
        // three files must not hand its files on.
        QCOMPARE(cl.files, reports ? args.mid(1) : QStringList{});
        QCOMPARE(int(cl.exitCode), code);
        if (out.isEmpty())
            QVERIFY(cl.out.isEmpty());
        else
            QVERIFY2(cl.out.contains(out), qPrintable(cl.out));
        if (err.isEmpty())
            QVERIFY(cl.err.isEmpty());
        else
            QVERIFY2(cl.err.contains(err), qPrintable(cl.err));
        // A wrong call gets one line and where to read more, nothing else.
        if (code == 2) {
            // The message and the "Try" line each end in a newline, which makes two. A message
            // that ran on to a second line would make three and fail here.
            QCOMPARE(cl.err.count(QLatin1Char('\n')), 2);
            QVERIFY(cl.err.endsWith(QLatin1String("\nTry 'esp --help' for more information.\n")));
        }
    }

    // Each role's end of the pair as the command line gives it.
    void aStationStartsWhereItsOptionsSay_data() {
        // The role travels as an int, so the enum need not be registered with Qt's type system to
        // be used in a test column.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("code");
        // With no --listen the address stays empty in the parsed result; the parser does not fill
        // one in.
        QTest::newRow("experimenter, an address picked")
            << QStringList{"--station", "experimenter"} << int(StationRole::Experimenter) << ""
            << "";
        QTest::newRow("experimenter listening")
            << QStringList{"--station", "experimenter", "--listen", "192.0.2.4:5100"}
            << int(StationRole::Experimenter) << "192.0.2.4:5100"
            << "";
        QTest::newRow("participant with its code")
            << QStringList{"--station",        "participant", "--connect",
                           " 192.0.2.4:5100 ", "--code",      "123 456"}
            << int(StationRole::Participant) << "192.0.2.4:5100"
            << "123 456";
    }
    void aStationStartsWhereItsOptionsSay() {
        QFETCH(QStringList, args);
        QFETCH(int, role);
        QFETCH(QString, address);
        QFETCH(QString, code);
        const CommandLine cl = parseCommandLine(QStringList{"/usr/bin/esp"} + args);
        QCOMPARE(cl.action, CommandLine::Action::Station);
        QCOMPARE(int(cl.station.role), role);
        QCOMPARE(cl.station.address, address);
        QCOMPARE(cl.station.code, code);
    }

    void headlessModes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("verify a log") << QStringList{"--verify", "A.log"}
                                      << int(CommandLine::Action::Verify) << QStringList{"A.log"};
        // A file may stand before the option as well as after it, and the files keep the order in
        // which they were typed.
        QTest::newRow("verify a log with its record file")
            << QStringList{"A.log", "--verify", "A.dat"} << int(CommandLine::Action::Verify)
            << QStringList{"A.log", "A.dat"};
        QTest::newRow("verify against a witness with a noted seal")
            << QStringList{"--verify",       "A.log",  "--witness",
                           "lab@host:w.git", "--seal", "0123456789ABCDEF"}
            << int(CommandLine::Action::Verify) << QStringList{"A.log"};
        QTest::newRow("history of several participants")
            << QStringList{"--history", "A.dat", "B.dat"} << int(CommandLine::Action::History)
            << QStringList{"A.dat", "B.dat"};
        QTest::newRow("export trials")
            << QStringList{"--export-trials", "A.dat"} << int(CommandLine::Action::ExportTrials)
            << QStringList{"A.dat"};
    }
    void headlessModes() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QStringList, files);
        const CommandLine cl = parseCommandLine(QStringList{"esp"} + args);
        QCOMPARE(int(cl.action), action);
        QCOMPARE(cl.files, files);
        QVERIFY(cl.out.isEmpty() && cl.err.isEmpty());
        // The expected witness and seal are read out of the row's own arguments as the word after
        // the option. A new row must therefore write the option and its value as two words:
        // "--witness=X" would not be found, and an empty value would be expected.
        const qsizetype witness = args.indexOf(QStringLiteral("--witness"));
        QCOMPARE(cl.witness, witness < 0 ? QString() : args[witness + 1]);
        const qsizetype seal = args.indexOf(QStringLiteral("--seal"));
        // A seal is accepted in either case and handed on in lower case, so "0123456789ABCDEF"
        // comes out as "0123456789abcdef".
        QCOMPARE(cl.seal, seal < 0 ? QString() : args[seal + 1].toLower());
    }

    // esp --design-plan: the figures as a table, the plan's values taken in
    // from the options; a plan below the floors gets its figures with the
    // reason on stderr and exit 1; bad values exit 2.
    void designPlanPrintsItsFigures_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // A plan that is accepted as it stands. Most rows add options to its end, so each of them
        // differs from a working plan in one thing only.
        const QStringList plan{
            "--design-plan", "LETTERS", "A-E",     "20", "100",      "--above", "10",
            "--below",       "0.1",     "--every", "10", "--effect", "0.02"};
        QTest::newRow("uniform prior") << plan << 0 << "prior uniform"
                                       << "";
        QTest::newRow("small-effect prior")
            << plan + QStringList{"--prior", "small"} << 0 << "prior small effects"
            << "";
        QTest::newRow("colour counted")
            << plan + QStringList{"--primary", "colour"} << 0 << "colour hits (chance 1 in 8)"
            << "";
        QTest::newRow("fewer runs")
            << plan + QStringList{"--runs", "500"} << 0 << "Monte Carlo: 500 runs"
            << "";
        // The test's name is taken in any case and printed in capitals, and the lower point may be
        // typed as a fraction, here 1/10 for 0.1. With no --above given the plan is still
        // accepted.
        QTest::newRow("lower case test, 1/10 typed")
            << QStringList{"--design-plan", "symbols", "1;2;3;4", "10", "50", "--below", "1/10"}
            << 0 << "SYMBOLS [1;2;3;4]"
            << "";
        // --above now stands twice, first 10 from the shared plan and then 3. The refusal shows
        // that the later value counts, since the plan passes with 10.
        QTest::newRow("upper point 3: refused")
            << plan + QStringList{"--above", "3"} << 1 << "false positive"
            << "at least 10";
        QTest::newRow("first look after 2 sets: refused")
            << plan + QStringList{"--first-look", "2"} << 1 << "false positive"
            << "at least 10 sets";
        // From here on the values themselves are bad. These rows expect exit code 2 and no table,
        // unlike the two refused plans above, which still print their figures.
        QTest::newRow("no such test")
            << QStringList{"--design-plan", "EVENTS", "A-E", "20", "100"} << 2 << ""
            << "Letters, Symbols or Numbers";
        QTest::newRow("no such prior") << plan + QStringList{"--prior", "wide"} << 2 << ""
                                       << "--prior is uniform or small";
        QTest::newRow("an effect past 1") << plan + QStringList{"--effect", "0.9"} << 2 << ""
                                          << "--effect";
        QTest::newRow("sets not a number")
            << QStringList{"--design-plan", "LETTERS", "A-E", "20", "many"} << 2 << ""
            << "whole numbers";
    }
    void designPlanPrintsItsFigures() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const CommandLine cl = parseCommandLine(QStringList{"esp"} + args);
        // This holds for the rows with bad values too: the parser settles only the mode, and the
        // exit code and messages checked below come from runHeadless.
        QCOMPARE(int(cl.action), int(CommandLine::Action::DesignPlan));
        const HeadlessResult r = runHeadless(cl);
        QCOMPARE(int(r.exitCode), code);
        QVERIFY2(r.out.contains(out), qPrintable(r.out));
        if (err.isEmpty())
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        else
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
        // Exit code 1 goes with figures and a reason, exit code 2 with a reason alone. Without
        // this line a table printed for bad values would go unnoticed, as an empty expected text
        // is contained in any output.
        if (code == 2) QVERIFY(r.out.isEmpty());
    }

    // The plan the issue measured, by the real program: guessing reaches 10
    // in about 0.3 % of plans, a rate of 0.22 stops for chance in about 79 %
    // under the uniform prior and in far fewer under the small-effect one.
    void designPlanOfTheMeasuredPlan() {
        const QStringList plan{
            "--design-plan", "LETTERS", "A-E",     "20", "100",      "--above", "10",
            "--below",       "0.1",     "--every", "10", "--effect", "0.02"};
        // Finds the first line starting with the row's label and returns the numbers after it in
        // order, passing over words that are not numbers. A line ending in "0.003 0.790" gives
        // {0.003, 0.79}. A number with a sign stuck to it, such as "79%", would be skipped.
        auto figures = [](const QString& table, const QString& row) {
            for (const QString& line : table.split('\n'))
                if (line.startsWith(row)) {
                    QList<double> values;
                    for (const QString& word :
                         line.mid(row.size()).split(' ', Qt::SkipEmptyParts)) {
                        bool ok = false;
                        const double v = word.toDouble(&ok);
                        if (ok) values << v;
                    }
                    return values;
                }
            // A label that is not in the table gives an empty list, which the size checks below
            // turn into a plain test failure.
            return QList<double>{};
        };
        const HeadlessResult u = runHeadless(parseCommandLine(QStringList{"esp"} + plan));
        const QList<double> upper = figures(u.out, "stops at the upper point");
        const QList<double> lower = figures(u.out, "stops at the lower point");
        // QCOMPARE leaves the test when it fails, so these two checks must come before upper and
        // lower are indexed.
        QCOMPARE(upper.size(), 2);
        QCOMPARE(lower.size(), 2);
        // The first number is for guessing, the second for the effect asked about. The five
        // letters A to E give a chance of 1/5, and the effect of 0.02 added to it makes the rate
        // of 0.22. The shares are fractions, so about 0.3 % must lie between 0.001 and 0.006.
        QVERIFY2(upper[0] > 0.001 && upper[0] < 0.006, qPrintable(u.out));
        // Accepts 0.77 to 0.81. A share near 0.79 counted over 10000 runs has a standard error of
        // about 0.004, so the band is some five of these wide on either side.
        QVERIFY2(std::fabs(lower[1] - 0.79) < 0.02, qPrintable(u.out));
        // The plan names no --runs, so this pins the default number of runs along with the seed.
        // Changing either means changing this line.
        QVERIFY(u.out.contains("Monte Carlo: 10000 runs of the plan's rule, seed 20240524"));
        const HeadlessResult s = runHeadless(
            parseCommandLine(QStringList{"esp"} + plan + QStringList{"--prior", "small"}));
        const QList<double> smallLower = figures(s.out, "stops at the lower point");
        QCOMPARE(smallLower.size(), 2);
        QVERIFY2(smallLower[1] < 0.1, qPrintable(s.out));
    }

    // The headless modes of the real program, with no display: the exit
    // code, and no file but the one asked for (no lock, no esp.ini).
    void headlessModesRunWithNoDisplay_data() {
        // "created" lists the files the program is to leave in its working folder beyond the two
        // copied in, separated by spaces. An empty one means that it adds nothing.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("digitChanged");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("created");
        QTest::newRow("verify holds") << QStringList{"--verify", "ESP_USER.log", "ESP_USER.dat"}
                                      << false << 0 << "everything holds"
                                      << "";
        QTest::newRow("verify a changed log")
            << QStringList{"--verify", "ESP_USER.log"} << true << 1 << "FAILED: log line 4"
            << "";
        // An empty "out" matches whatever is on stdout, so this row rests on the exit code and on
        // no file being created.
        QTest::newRow("verify a missing file")
            << QStringList{"--verify", "NOBODY.log"} << false << 2 << ""
            << "";
        QTest::newRow("export trials")
            << QStringList{"--export-trials", "ESP_USER.dat"} << false << 0 << "3 rows written"
            << "ESP_USER-trials.csv ESP_USER-trials.json";
    }
    void headlessModesRunWithNoDisplay() {
        QFETCH(QStringList, args);
        QFETCH(bool, digitChanged);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, created);
        // The folders are declared before the QProcess, so it is destroyed first and the folders
        // are removed only after it is gone.
        QTemporaryDir work, home, runtime, tmp;
        // The program works on copies, which keeps the checked-in files unchanged and lets the
        // rows name the files without a path, as the copies lie in its working folder.
        for (const char* name : {"ESP_USER.log", "ESP_USER.dat"})
            QVERIFY(
                QFile::copy(QStringLiteral(ESP_TEST_DATA "/sealed/") + name, work.filePath(name)));
        if (digitChanged) {
            // The third line's commitment: its first digit after "sha256=".
            QFile f(work.filePath("ESP_USER.log"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray text = f.readAll();
            // 7 is the length of "sha256=", so this is the place of the first digit after the
            // first such mark in the log.
            const qsizetype at = text.indexOf("sha256=") + 7;
            // Puts in a 1, or a 2 where a 1 already stands, so the digit is sure to change while
            // the log keeps its length and still reads as hex.
            text[at] = text[at] == '1' ? '2' : '1';
            // Reading left the position at the end, and writing from there would append a second
            // copy. Going back overwrites the text in place, with nothing left over as the length
            // is the same. The file is flushed and closed at the end of this block, before the
            // program starts.
            f.seek(0);
            f.write(text);
        }
        QProcess p;
        startWithNoDisplay(p, args, work, home, runtime, tmp);
        QVERIFY(p.waitForFinished(10000));
        // Checked ahead of the exit code, which means nothing if the program crashed.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString stdOut = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(p.exitCode() == code, qPrintable(stdOut + stdErr));
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        QStringList expected{"ESP_USER.dat", "ESP_USER.log"};
        expected << created.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // entryList returns its names sorted, so the expected ones must be too: "-" comes before
        // ".", which puts ESP_USER-trials.csv ahead of ESP_USER.dat.
        expected.sort();
        // Hidden and system entries are asked for as well, since a lock or settings file whose
        // name starts with a dot would otherwise be missed.
        const auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        QCOMPARE(QDir(work.path()).entryList(all, QDir::Name), expected);
        for (const QTemporaryDir* d : {&home, &runtime, &tmp})
            QVERIFY2(QDir(d->path()).entryList(all).isEmpty(), qPrintable(d->path()));
    }

    // esp --export-trials rebuilds from a record file what the trials file
    // had: with the sealed log beside it, the set's id, start (with its
    // offset), mode and response times, as the live trials file wrote them;
    // without one, or with one that does not verify, dat-N ids, the start
    // with no offset (the record keeps no zone) and those cells empty.
    void exportTakesWhatTheLogBesideItSays_data() {
        QTest::addColumn<QString>("log"); // "", "as written" or "changed"
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("the log beside it") << "as written"
                                           << "From the sealed log beside it"
                                           << "";
        QTest::newRow("no log") << ""
                                << "without their offset from UTC"
                                << "";
        // A log that fails its check does not stop the export: the result is the same as with no
        // log, the exit code is still 0, and stderr gives the reason.
        QTest::newRow("a log that does not verify") << "changed"
                                                    << "without their offset from UTC"
                                                    << "does not verify";
    }
    void exportTakesWhatTheLogBesideItSays() {
        QFETCH(QString, log);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir work;
        const QString sealed = QStringLiteral(ESP_TEST_DATA "/sealed/");
        QVERIFY(QFile::copy(sealed + "ESP_USER.dat", work.filePath("ESP_USER.dat")));
        if (!log.isEmpty()) {
            QFile f(sealed + "ESP_USER.log");
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            // Only a response time changes, and the line keeps its form and length, so the log
            // still reads normally but no longer agrees with its seals.
            if (log == "changed") text.replace(" rt_ms=1500 ", " rt_ms=1600 ");
            QFile g(work.filePath("ESP_USER.log"));
            // Opened without the Text flag so that the bytes go out exactly as read; altered line
            // ends would change what was sealed. Leaving the block closes the file, so the export
            // finds all of it.
            QVERIFY(g.open(QIODevice::WriteOnly) && g.write(text) == text.size());
        }
        // Filled in by hand and not parsed. The file has its full path because the export runs
        // inside the test process, whose working folder is not the temporary one.
        CommandLine cl;
        cl.action = CommandLine::Action::ExportTrials;
        cl.files = {work.filePath("ESP_USER.dat")};
        // The record's dates are read in the language they were written in.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const HeadlessResult r = runHeadless(cl);
        // Put back before the first check, because a failing check returns from the slot at once
        // and would leave the changed locale to the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(int(r.exitCode), 0);
        QVERIFY2(r.out.contains(out), qPrintable(r.out));
        QVERIFY2(err.isEmpty() ? r.err.isEmpty() : r.err.contains(err), qPrintable(r.err));
        QFile csv(work.filePath("ESP_USER-trials.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QStringList rows = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QFile live(sealed + "ESP_USER-trials.csv"); // written as the set was played
        QVERIFY(live.open(QIODevice::ReadOnly));
        // mid(1) drops the header, so played[0] belongs to rows[1].
        const QStringList played =
            QString::fromUtf8(live.readAll()).split("\r\n", Qt::SkipEmptyParts).mid(1);
        // One header and as many rows as were played. This must hold before the loop, which reads
        // played[i - 1] for every exported row.
        QCOMPARE(rows.size(), 1 + played.size());
        for (int i = 1; i < rows.size(); ++i) {
            QStringList cells = rows[i].split(',');
            // Taking the last cell off leaves the columns of the older file, so the rest can be
            // compared with it as a whole line. The places of the cells before it do not move,
            // which the numbered checks below rely on.
            const QString mode = cells.takeLast(); // the live file predates the mode column
            if (log == "as written") {
                QCOMPARE(mode, QString("clairvoyance"));
                QCOMPARE(cells.join(','), played[i - 1]);
                continue;
            }
            QCOMPARE(mode, QString());
            QCOMPARE(cells[1], QString("dat-2"));
            QCOMPARE(cells[2], QString("1996-03-12T14:05:33"));
            QCOMPARE(cells[12], QString()); // rt_ms
        }
    }

    // The real program, with no display and no platform named, in an empty
    // folder and an empty HOME: it prints, exits, and leaves nothing behind.
    void printsWithNoDisplayAndTouchesNothing_data() {
        // "toStdout" tells which of the two streams carries the text; the other must stay empty.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("toStdout");
        QTest::newRow("version") << QStringList{"--version"} << 0 << true;
        QTest::newRow("help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("bogus") << QStringList{"--bogus"} << 2 << false;
        QTest::newRow("report") << QStringList{"--report", ESP_TEST_DATA "/favourite_call.dat"} << 0
                                << true;
        // The parser accepts any file name after --report, so this exit code 2 comes from running
        // the report, not from parsing.
        QTest::newRow("report of a missing file")
            << QStringList{"--report", "/nonexistent/x.dat"} << 2 << false;
        QTest::newRow("design-plan")
            << QStringList{"--design-plan", "LETTERS", "A-E", "20", "100"} << 0 << true;
    }
    void printsWithNoDisplayAndTouchesNothing() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(bool, toStdout);
        QTemporaryDir work, home, runtime, tmp;
        QProcess p;
        startWithNoDisplay(p, args, work, home, runtime, tmp);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), code);
        // Together the two lines demand exactly one stream with text. For --version stdout must
        // hold something and stderr nothing; for --bogus it is the other way round.
        QCOMPARE(p.readAllStandardOutput().isEmpty(), !toStdout);
        QCOMPARE(p.readAllStandardError().isEmpty(), toStdout);
        // The working folder is among those that must be empty here, since none of these calls is
        // to write a file.
        for (const QTemporaryDir* d : {&work, &home, &runtime, &tmp})
            QVERIFY2(QDir(d->path())
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                    QDir::System)
                         .isEmpty(),
                     qPrintable(d->path()));
    }
};

// The guiless main makes a QCoreApplication, so the test itself needs no display either. The moc
// file has to be included after the class because a Q_OBJECT class declared in a .cpp file has no
// header for its generated code to include.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_commandline.moc"
