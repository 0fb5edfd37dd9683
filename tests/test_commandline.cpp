// The command line: what it prints, its exit codes, and that printing needs
// no display and touches no file.
#include "core/commandline.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace esp;

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("-v") << QStringList{"-v"} << false << 0 << "K.O.B.U.  ESP " ESP_VERSION "\n"
                            << "";
        QTest::newRow("--help") << QStringList{"--help"} << false << 0 << "Usage: esp [options]"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << false << 0 << "--version"
                            << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << false << 2 << ""
                                        << "esp: Unknown option 'bogus'.\nUsage: esp [options]";
        QTest::newRow("unknown short option") << QStringList{"-x"} << false << 2 << ""
                                              << "Unknown option 'x'";
        QTest::newRow("stray argument") << QStringList{"file.dat"} << false << 2 << ""
                                        << "unexpected argument 'file.dat'";
        QTest::newRow("Qt's own options pass")
            << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse"} << true << 0
            << ""
            << "";
        QTest::newRow("an option that needs a value")
            << QStringList{"-platform"} << false << 2 << ""
            << "Missing value after '-platform'";
        QTest::newRow("--report with no file") << QStringList{"--report"} << false << 2 << ""
                                               << "esp: --report takes one or more record files";
        QTest::newRow("--report") << QStringList{"--report", "a.dat", "b.dat"} << false << 0 << ""
                                  << "";
        QTest::newRow("--help names --report") << QStringList{"--help"} << false << 0 << "--report"
                                               << "";
    }
    void parses() {
        QFETCH(QStringList, args);
        QFETCH(bool, runs);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const CommandLine cl = parseCommandLine(QStringList{"/usr/bin/esp"} + args);
        QCOMPARE(cl.action == CommandLine::Action::RunProgram, runs);
        // The report's files are handed on, and nothing else runs it.
        const bool reports = args.value(0) == QLatin1String("--report") && code == 0;
        QCOMPARE(cl.action == CommandLine::Action::Report, reports);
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
    }

    // The real program, with no display and no platform named, in an empty
    // folder and an empty HOME: it prints, exits, and leaves nothing behind.
    void printsWithNoDisplayAndTouchesNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("toStdout");
        QTest::newRow("version") << QStringList{"--version"} << 0 << true;
        QTest::newRow("help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("bogus") << QStringList{"--bogus"} << 2 << false;
        QTest::newRow("report") << QStringList{"--report", ESP_TEST_DATA "/favourite_call.dat"} << 0
                                << true;
        QTest::newRow("report of a missing file")
            << QStringList{"--report", "/nonexistent/x.dat"} << 2 << false;
    }
    void printsWithNoDisplayAndTouchesNothing() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(bool, toStdout);
        QTemporaryDir work, home, runtime, tmp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("TMPDIR", tmp.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        p.start(QStringLiteral(ESP_PROGRAM_DIR "/esp"), args);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), code);
        QCOMPARE(p.readAllStandardOutput().isEmpty(), !toStdout);
        QCOMPARE(p.readAllStandardError().isEmpty(), toStdout);
        for (const QTemporaryDir* d : {&work, &home, &runtime, &tmp})
            QVERIFY2(QDir(d->path())
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                    QDir::System)
                         .isEmpty(),
                     qPrintable(d->path()));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_commandline.moc"
