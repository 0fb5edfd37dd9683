#include "core/commandline.h"

#include "domain/witnessurl.h"
#include "results/logformat.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <algorithm>

namespace esp {

namespace {

// Options QApplication reads for itself; named here so that they are not
// refused as unknown, and hidden from the usage text.
QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> list;
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "style",
                             "stylesheet", "display", "geometry", "qwindowgeometry", "qwindowicon",
                             "qwindowtitle", "session", "widgetcount"}) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        list << o;
    }
    for (const char* name : {"reverse", "nograb", "dograb", "sync"}) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        list << o;
    }
    return list;
}

QString programName(const QStringList& arguments) {
    const QString first = arguments.isEmpty() ? QString() : arguments.first();
    const qsizetype slash = first.lastIndexOf(QLatin1Char('/'));
    const QString name = first.mid(slash + 1);
    return name.isEmpty() ? QStringLiteral("esp") : name;
}

} // namespace

QStringList argumentList(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "K.O.B.U.  ESP: tests of extra-sensory perception by forced-choice guessing.\n"
        "Started with no options, it opens its main window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Prints the figures of the record files NAME.dat ... as CSV: per "
                       "participant, test, range and category the hits against chance, p, "
                       "Bayes factors, displacement and response bias. Exits 0, or 2 when a "
                       "file cannot be read."));
    const QCommandLineOption verify(
        QStringLiteral("verify"),
        QStringLiteral(
            "Checks a sealed log NAME.log, and the record file NAME.dat with it when "
            "given, and prints one line per set and the last seal. Exits 0 when "
            "everything holds, 1 when anything does not, 2 when a file cannot be read."));
    const QCommandLineOption exportTrials(
        QStringLiteral("export-trials"),
        QStringLiteral(
            "Writes NAME-trials.csv, one row per guess, from the record file NAME.dat."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(report);
    parser.addOption(verify);
    parser.addOption(exportTrials);
    const QCommandLineOption history(
        QStringLiteral("history"),
        QStringLiteral("Opens the History window with the record files given, participants "
                       "side by side and pooled."));
    parser.addOption(history);
    const QCommandLineOption witness(
        QStringLiteral("witness"),
        QStringLiteral("With --verify: fetches what the witness (a git remote: a full path, ssh or "
                       "https) published of the log and fails unless every state it published is "
                       "a prefix of the log; says how many sets it does not hold yet. Alone: "
                       "publishes each set's log lines to that witness in this run."),
        QStringLiteral("URL"));
    const QCommandLineOption seal(
        QStringLiteral("seal"),
        QStringLiteral("With --verify: fails unless HEX (16 or more hex digits noted from a Set "
                       "Summary) is the seal of a set in the log."),
        QStringLiteral("HEX"));
    parser.addOption(witness);
    parser.addOption(seal);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("With --report or --history: one or more "
                                                "NAME.dat. With --verify: NAME.log [NAME.dat]. "
                                                "With --export-trials: NAME.dat."),
                                 QStringLiteral("[files...]"));
    parser.addOptions(qtOptions());

    CommandLine result;
    const QString name = programName(arguments);
    // The usage line names the program as it was called (Qt would take it
    // from the application object, and there is none yet).
    QString usage = parser.helpText();
    {
        const qsizetype start = usage.indexOf(QLatin1Char(' ')) + 1;
        const qsizetype end = usage.indexOf(QLatin1Char(' '), start);
        if (start > 0 && end > start) usage.replace(start, end - start, name);
    }
    auto print = [&](QString out, QString err, ExitCode code) {
        result.action = CommandLine::Action::Print;
        result.out = std::move(out);
        result.err = std::move(err);
        result.exitCode = code;
        return result;
    };
    if (!parser.parse(arguments))
        return print({},
                     name + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n') + usage,
                     ExitCode::Usage);
    if (parser.isSet(help)) return print(usage, {}, ExitCode::Ok);
    if (parser.isSet(version))
        return print(QStringLiteral("K.O.B.U.  ESP %1\n").arg(QStringLiteral(ESP_VERSION)), {},
                     ExitCode::Ok);
    const QStringList files = parser.positionalArguments();
    if (int(parser.isSet(report)) + int(parser.isSet(verify)) + int(parser.isSet(exportTrials)) +
            int(parser.isSet(history)) >
        1)
        return print({},
                     name + QStringLiteral(": --report, --verify, --export-trials and --history "
                                           "go one at a time\n"),
                     ExitCode::Usage);
    if (parser.isSet(witness)) {
        if (parser.isSet(report) || parser.isSet(exportTrials) || parser.isSet(history))
            return print({}, name + QStringLiteral(": --witness goes with --verify, or alone\n"),
                         ExitCode::Usage);
        result.witness = parser.value(witness).trimmed();
        const WitnessUrl w = checkWitnessUrl(result.witness);
        if (!w.ok())
            return print({}, name + QStringLiteral(": --witness: %1\n").arg(w.problem),
                         ExitCode::Usage);
    }
    if (parser.isSet(seal)) {
        if (!parser.isSet(verify))
            return print({}, name + QStringLiteral(": --seal goes with --verify\n"),
                         ExitCode::Usage);
        result.seal = parser.value(seal).trimmed().toLower();
        const bool hex = std::all_of(result.seal.cbegin(), result.seal.cend(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        });
        if (!hex || result.seal.size() < kShownSealDigits || result.seal.size() > 64)
            return print({},
                         name + QStringLiteral(": --seal takes 16 to 64 hex digits, as the Set "
                                               "Summary shows them\n"),
                         ExitCode::Usage);
    }
    if (parser.isSet(report)) {
        if (files.isEmpty())
            return print({}, name + QStringLiteral(": --report takes one or more record files\n"),
                         ExitCode::Usage);
        result.action = CommandLine::Action::Report;
        result.files = files;
        return result;
    }
    if (parser.isSet(verify)) {
        if (files.isEmpty() || files.size() > 2)
            return print({},
                         name + QStringLiteral(": --verify takes NAME.log and, if you like, "
                                               "NAME.dat\n"),
                         ExitCode::Usage);
        result.action = CommandLine::Action::Verify;
        result.files = files;
        return result;
    }
    if (parser.isSet(exportTrials)) {
        if (files.size() != 1)
            return print({}, name + QStringLiteral(": --export-trials takes one record file\n"),
                         ExitCode::Usage);
        result.action = CommandLine::Action::ExportTrials;
        result.files = files;
        return result;
    }
    if (parser.isSet(history)) {
        if (files.isEmpty())
            return print({}, name + QStringLiteral(": --history takes one or more record files\n"),
                         ExitCode::Usage);
        result.action = CommandLine::Action::History;
        result.files = files;
        return result;
    }
    if (!files.isEmpty())
        return print({},
                     name +
                         QStringLiteral(": unexpected argument '%1'\n")
                             .arg(parser.positionalArguments().first()) +
                         usage,
                     ExitCode::Usage);
    return result;
}

} // namespace esp
