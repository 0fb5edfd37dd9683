#include "core/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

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
    const QCommandLineOption designPlan(
        QStringLiteral("design-plan"),
        QStringLiteral("Prints the operating figures of a plan TEST RANGE ITEMS SETS (for "
                       "example LETTERS A-E 20 100) before it is declared: how often pure "
                       "guessing and a stated effect reach each stopping point, and the sets "
                       "they take, by Monte Carlo with a fixed seed. Exits 0, 1 when the plan "
                       "could not be declared as it is (the reason on stderr), 2 for bad "
                       "arguments."));
    parser.addOption(designPlan);
    // The plan's values for --design-plan, each with its default.
    const QList<QCommandLineOption> designOptions{
        {QStringLiteral("above"), QStringLiteral("--design-plan: the upper stopping point (10)."),
         QStringLiteral("X")},
        {QStringLiteral("below"), QStringLiteral("--design-plan: the lower stopping point (1/10)."),
         QStringLiteral("Y")},
        {QStringLiteral("every"), QStringLiteral("--design-plan: sets between looks (10)."),
         QStringLiteral("K")},
        {QStringLiteral("first-look"),
         QStringLiteral("--design-plan: sets before the first look (10, or K when larger)."),
         QStringLiteral("N")},
        {QStringLiteral("effect"),
         QStringLiteral("--design-plan: the effect, a hit rate above chance (0.02)."),
         QStringLiteral("E")},
        {QStringLiteral("prior"),
         QStringLiteral("--design-plan: the stopping rule's prior, uniform or small (uniform)."),
         QStringLiteral("NAME")},
        {QStringLiteral("primary"),
         QStringLiteral("--design-plan: the outcome counted, image or colour (image)."),
         QStringLiteral("OUTCOME")},
        {QStringLiteral("runs"), QStringLiteral("--design-plan: simulated runs (10000)."),
         QStringLiteral("R")}};
    parser.addOptions(designOptions);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("With --report or --history: one or more "
                                                "NAME.dat. With --verify: NAME.log [NAME.dat]. "
                                                "With --export-trials: NAME.dat. With "
                                                "--design-plan: TEST RANGE ITEMS SETS."),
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
            int(parser.isSet(history)) + int(parser.isSet(designPlan)) >
        1)
        return print({},
                     name + QStringLiteral(": --report, --verify, --export-trials, --history and "
                                           "--design-plan go one at a time\n"),
                     ExitCode::Usage);
    for (const QCommandLineOption& o : designOptions)
        if (parser.isSet(o) && !parser.isSet(designPlan))
            return print(
                {},
                name + QStringLiteral(": --%1 goes with --design-plan\n").arg(o.names().first()),
                ExitCode::Usage);
    if (parser.isSet(designPlan)) {
        if (files.size() != 4)
            return print({},
                         name + QStringLiteral(": --design-plan takes TEST RANGE ITEMS SETS, for "
                                               "example LETTERS A-E 20 100\n"),
                         ExitCode::Usage);
        result.action = CommandLine::Action::DesignPlan;
        result.files = files;
        for (const QCommandLineOption& o : designOptions)
            if (parser.isSet(o)) result.design[o.names().first()] = parser.value(o);
        return result;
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
