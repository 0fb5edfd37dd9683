// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commandline.h"

#include "core/usage.h"
#include "domain/witnessurl.h"
#include "results/logformat.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace esp {

namespace {

// Turns the arguments into one CommandLine value with no application object needed.
// parseCommandLine registers the shared option table and Qt's own options, parses, answers help
// and version, and then checks which options may stand together before it looks at their values.
// After that one branch per mode checks the file arguments and fills in the result. A refusal at
// any stage leaves through the `wrong` lambda as a Print action with a message and the usage exit
// code, so callers need no separate error path.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(esp::CommandLine)
};

// Options QApplication reads for itself; named here so that they are not
// refused as unknown, and hidden from the usage text.
QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> list;
    // These take a value. Naming it makes the parser consume the next argument; without that, the
    // "offscreen" of `-platform offscreen` would be left over as a file argument.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "style",
                             "stylesheet", "display", "geometry", "qwindowgeometry", "qwindowicon",
                             "qwindowtitle", "session", "widgetcount"}) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        list << o;
    }
    // These are plain switches, so the argument after one stays a file or an option of its own.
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
    // With no slash lastIndexOf gives -1, so mid(0) keeps the whole name; "/usr/bin/esp" gives
    // "esp". An empty name, from no arguments or a trailing slash, falls back to "esp".
    const QString name = first.mid(slash + 1);
    return name.isEmpty() ? QStringLiteral("esp") : name;
}

// Qt's "Unknown option 'x'." as one of our lines: "unknown option 'x'".
QString problemText(QString error) {
    if (error.endsWith(QLatin1Char('.'))) error.chop(1);
    // The empty case is tested first because error[0] needs a character to change.
    if (!error.isEmpty()) error[0] = error[0].toLower();
    return error;
}

QString versionText() {
    return QStringLiteral("K.O.B.U.  ESP %1\n").arg(QStringLiteral(ESP_VERSION)) +
           usage::copyrightLine() + QLatin1Char('\n') + usage::licenceLine() + QLatin1Char('\n');
}

} // namespace

QStringList argumentList(int argc, char** argv) {
    QStringList list;
    // Decoded by the user's locale, as the shell passed them, so file names outside ASCII keep
    // their letters.
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Without this `-platform` would be read as a row of one-letter options, -p -l -a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The options come from the one table --help and the manual page are
    // written from; each is found again by its long name.
    for (const usage::Option& o : usage::options()) {
        QStringList names{QString::fromLatin1(o.longName)};
        // shortName may be null, and the parser then knows the option by its long name alone.
        if (o.shortName) names.prepend(QString::fromLatin1(o.shortName));
        parser.addOption(
            QCommandLineOption(names, QString::fromUtf8(o.summary), QString::fromLatin1(o.value)));
    }
    parser.addOptions(qtOptions());
    const auto isSet = [&parser](const char* longName) {
        return parser.isSet(QString::fromLatin1(longName));
    };

    CommandLine result;
    const QString name = programName(arguments);
    // Fills the shared `result` and returns a copy, so a caller can write `return print(...)` in
    // one step. Fields set earlier, such as the witness, stay in it.
    auto print = [&](QString out, QString err, ExitCode code) {
        result.action = CommandLine::Action::Print;
        result.out = std::move(out);
        result.err = std::move(err);
        result.exitCode = code;
        return result;
    };
    // A wrong call gets one line and where to read more, on stderr.
    const auto wrong = [&](const QString& problem) {
        return print({}, usage::tryHelp(name, problem), ExitCode::Usage);
    };
    // parse() only reports a problem, where process() would print and end the program itself.
    // Being first, it also means that an unknown option is refused even beside --help.
    if (!parser.parse(arguments)) return wrong(problemText(parser.errorText()));
    // Help and version are answered before the checks on combinations, so they work beside options
    // that would otherwise be refused. Help wins when both are given.
    if (isSet("help")) return print(usage::helpText(name), {}, ExitCode::Ok);
    if (isSet("version")) return print(versionText(), {}, ExitCode::Ok);
    const QStringList files = parser.positionalArguments();
    // The modes are the options with no short name that belong to no other
    // mode; they go one at a time.
    QStringList modes, given;
    // Worked out over the whole table before the loop, because the check on an `alone` option must
    // know of modes that come later in it.
    const bool noMode =
        std::none_of(usage::options().begin(), usage::options().end(), [&](const usage::Option& o) {
            return !o.shortName && !*o.mode && isSet(o.longName);
        });
    for (const usage::Option& o : usage::options()) {
        // An option that belongs to a mode needs that mode. The one exception is an option marked
        // `alone`, which may also stand when no mode is given at all; beside a different mode it
        // is still refused.
        if (*o.mode && isSet(o.longName) && !isSet(o.mode) && !(o.alone && noMode))
            return wrong(Text::tr("--%1 goes with --%2")
                             .arg(QString::fromLatin1(o.longName), QString::fromLatin1(o.mode)));
        // `modes` collects every mode for the message, `given` just those on this command line.
        if (o.shortName || *o.mode) continue;
        modes << QStringLiteral("--") + QString::fromLatin1(o.longName);
        if (isSet(o.longName)) given << modes.last();
    }
    // The message names all modes, not the two that clashed: the last after "and", the others
    // joined by commas.
    if (given.size() > 1)
        return wrong(
            Text::tr("%1 and %2 go one at a time")
                .arg(modes.mid(0, modes.size() - 1).join(QStringLiteral(", ")), modes.last()));
    // Checked before the mode branches, so a bad URL gets the same refusal whether the log is
    // verified or the program is run.
    if (isSet("witness")) {
        result.witness = parser.value(QStringLiteral("witness")).trimmed();
        const WitnessUrl w = checkWitnessUrl(result.witness);
        if (!w.ok()) return wrong(Text::tr("--witness: %1").arg(w.problem));
    }
    if (isSet("seal")) {
        // Lower case first, so a seal typed in capitals passes the digit test below and is stored
        // in one form.
        result.seal = parser.value(QStringLiteral("seal")).trimmed().toLower();
        const bool hex = std::all_of(result.seal.cbegin(), result.seal.cend(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        });
        // The length test also catches an empty value, which all_of alone would accept as hex. 64
        // digits are a whole seal; fewer are the beginning shown to the user.
        if (!hex || result.seal.size() < kShownSealDigits || result.seal.size() > 64)
            return wrong(Text::tr("--seal takes %1 to 64 hex digits, as the Set Summary shows them")
                             .arg(kShownSealDigits));
    }
    if (isSet("design-plan")) {
        // Only the count is checked here; the four words are passed on as typed, in the order
        // given.
        if (files.size() != 4)
            return wrong(Text::tr("--design-plan takes TEST RANGE ITEMS SETS, for example "
                                  "letters A-E 20 100"));
        result.action = CommandLine::Action::DesignPlan;
        result.files = files;
        // The table says which options belong to the plan, so a new one added there with this mode
        // is picked up without a change here. Values stay text.
        for (const usage::Option& o : usage::options())
            if (std::strcmp(o.mode, "design-plan") == 0 && isSet(o.longName))
                result.design[QString::fromLatin1(o.longName)] =
                    parser.value(QString::fromLatin1(o.longName));
        return result;
    }
    if (isSet("report-columns")) {
        if (!files.isEmpty()) return wrong(Text::tr("--report-columns takes no file"));
        result.action = CommandLine::Action::ReportColumns;
        return result;
    }
    if (isSet("report")) {
        if (files.isEmpty()) return wrong(Text::tr("--report takes one or more record files"));
        result.action = CommandLine::Action::Report;
        result.files = files;
        return result;
    }
    if (isSet("verify")) {
        // One file is the log alone, two are the log and then its record file.
        if (files.isEmpty() || files.size() > 2)
            return wrong(Text::tr("--verify takes NAME.log and, if you like, NAME.dat"));
        if (isSet("peer")) {
            // The second log is the value of --peer, so exactly one file argument remains. A
            // record file, a seal or a witness has no place in this comparison and is refused, not
            // ignored.
            if (files.size() != 1 || isSet("seal") || isSet("witness"))
                return wrong(Text::tr("--verify A.log --peer B.log takes the two stations' logs "
                                      "and nothing else"));
            result.peer = parser.value(QStringLiteral("peer"));
        }
        result.action = CommandLine::Action::Verify;
        result.files = files;
        return result;
    }
    if (isSet("export-trials")) {
        if (files.size() != 1) return wrong(Text::tr("--export-trials takes one record file"));
        result.action = CommandLine::Action::ExportTrials;
        result.files = files;
        return result;
    }
    if (isSet("history")) {
        // At least one file is needed, since the window opens over the files named here.
        if (files.isEmpty()) return wrong(Text::tr("--history takes one or more record files"));
        result.action = CommandLine::Action::History;
        result.files = files;
        return result;
    }
    if (isSet("station")) {
        if (!files.isEmpty()) return wrong(Text::tr("unexpected argument '%1'").arg(files.first()));
        const QString role = parser.value(QStringLiteral("station")).trimmed();
        // An option that was not given yields an empty string, which is how a missing code or
        // address reaches the station.
        const auto value = [&parser](const char* name) {
            return parser.value(QString::fromLatin1(name)).trimmed();
        };
        result.action = CommandLine::Action::Station;
        // Taken for both roles and not checked here.
        result.station.code = value("code");
        if (role == QLatin1String("experimenter")) {
            // Each role refuses the other's address option, because both would end up in the one
            // `address` field.
            if (isSet("connect"))
                return wrong(Text::tr("--connect goes with --station participant"));
            result.station.role = StationRole::Experimenter;
            result.station.address = value("listen");
        } else if (role == QLatin1String("participant")) {
            if (isSet("listen"))
                return wrong(Text::tr("--listen goes with --station experimenter"));
            // The participant has to be told where to connect, while the experimenter may leave
            // out --listen.
            if (!isSet("connect"))
                return wrong(Text::tr("--station participant takes --connect ADDRESS:PORT"));
            result.station.role = StationRole::Participant;
            result.station.address = value("connect");
        } else {
            return wrong(Text::tr("--station takes experimenter or participant"));
        }
        return result;
    }
    // With no mode there is nothing to do with a file, so a stray word is an error. Otherwise the
    // default action, RunProgram, stands, with any witness already filled in.
    if (!files.isEmpty()) return wrong(Text::tr("unexpected argument '%1'").arg(files.first()));
    return result;
}

} // namespace esp
