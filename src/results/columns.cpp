// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/columns.h"

#include "domain/colours.h"
#include "domain/kind.h"
#include "domain/testkinds.h"
#include "platform/fileio.h"
#include "results/figures.h"
#include "results/multinomial.h"
#include "results/priors.h"
#include "results/scoring.h"
#include "results/statistics.h"

#include <QFile>
#include <algorithm>

namespace esp {

namespace {

// Describes the columns of two tables, the trials and the report, and renders the descriptions as
// JSON sidecars that explain a table file to its reader. Each table is built once, behind
// trialsColumns() or reportColumns(); columnsSidecar() looks the wanted names up in it and json()
// quotes the texts. The report's sidecar covers its whole table, while a trials sidecar follows
// the header of the file on disk, so that file must exist before WriteTrialsSidecar() can write
// one. The column name is the key that joins table, header and sidecar, so a column renamed in one
// place loses its description.
const QString kString = QStringLiteral("string");
const QString kInteger = QStringLiteral("integer");
const QString kNumber = QStringLiteral("number");

// Levels of a 0/1 column. The meaning of 0 comes first, so swapping the arguments would turn every
// such column's explanation round. The words are read as Latin-1.
std::vector<ColumnLevel> flag(const char* no, const char* yes) {
    return {{QStringLiteral("0"), QString::fromLatin1(no)},
            {QStringLiteral("1"), QString::fromLatin1(yes)}};
}

std::vector<ColumnLevel> colourLevels() {
    std::vector<ColumnLevel> levels;
    // The value is the colour's name and the meaning its typed code: colour 3 gives "typed as 03".
    // The 0 is part of the text, which gives two digits because the numbers stay below 10.
    for (int c = 1; c <= 8; ++c)
        levels.push_back({ColourName(c), QStringLiteral("typed as 0%1").arg(c)});
    return levels;
}

// One level for each mode in guessModes(), so a mode added there appears in both tables. Whether
// the target is drawn after the guess is asked first; the place is looked at only for modes that
// draw before it, and a mode that fits neither test gets the plain "before the guesses" text.
std::vector<ColumnLevel> modeLevels() {
    std::vector<ColumnLevel> levels;
    for (GuessMode m : guessModes())
        levels.push_back(
            {guessModeWord(m), drawsTargetAfterGuess(m)
                                   ? QStringLiteral("targets drawn after the guesses were sealed")
                               : guessModePlace(m) == ModePlace::StationPair
                                   ? QStringLiteral("targets drawn before the guesses on the "
                                                    "experimenter's station, each seen by a sender")
                                   : QStringLiteral("targets drawn before the guesses")});
    return levels;
}

// A row of the tables below: a column with its unit (none when empty) and
// its levels (none when empty), or with levels and no unit.
ColumnDescription column(const char* name, const char* longName, const QString& format,
                         const char* description, const char* units = "",
                         std::vector<ColumnLevel> levels = {}) {
    // The members are filled by position, and their order is not that of the parameters: the
    // description goes in ahead of the format. Both are strings, so a mix-up would compile.
    // fromRecordFile is not set here; logOnly() changes it afterwards.
    return {QString::fromLatin1(name),        QString::fromLatin1(longName),
            QString::fromLatin1(description), format,
            QString::fromLatin1(units),       std::move(levels)};
}
ColumnDescription column(const char* name, const char* longName, const QString& format,
                         const char* description, std::vector<ColumnLevel> levels) {
    // The empty unit makes columnObject() leave "Units" out, so a column with levels need not pass
    // an empty string itself.
    return column(name, longName, format, description, "", std::move(levels));
}

// A trials column only the sealed log has: a row rebuilt from a record file
// leaves it empty.
ColumnDescription logOnly(ColumnDescription d) {
    // The description is taken by value and handed back, so the call can be wrapped round a
    // column() inside the list below.
    d.fromRecordFile = false;
    return d;
}

// Lookup goes by name, so the order here does not affect a trials sidecar, which follows the
// file's header; it does set the order of columnsNotInRecordFile(). Names must be spelled exactly
// as in that header, and of two columns with one name only the first would be found.
std::vector<ColumnDescription> makeTrialsColumns() {
    // Keyed by word(), where the report's levels are keyed by name(), so the two lists cannot be
    // shared. The two passes put the guessed kinds ahead of the timed ones; a kind that is neither
    // would get no level.
    std::vector<ColumnLevel> tests;
    // The guessed kinds in menu order, then the timed ones.
    for (bool timed : {false, true})
        for (const TestKind* k : testKinds())
            if (timed ? k->timed() : k->guessed())
                tests.push_back({k->word(), k->name() + QStringLiteral(" test")});
    return {
        column("participant", "Participant", kString,
               "The user name the set was played under (up to 8 letters, digits, _ or -)."),
        column("set", "Set", kString,
               "The set's id in the sealed log: the time it began (UTC) and a random tag. A row "
               "rebuilt from a record file with no sealed log of the set beside it has dat-N "
               "instead, N being the record file's line of the set's first item."),
        column("started", "Set start", QStringLiteral("datetime"),
               "When the set began: ISO 8601 date and time with the offset from UTC. A row "
               "rebuilt from a record file with no sealed log of the set beside it has no "
               "offset: the record keeps the local time, not its zone."),
        column("test", "Test", kString, "The kind of test.", tests),
        column("range", "Range of targets", kString,
               "The targets in play: A-E, A-M, N-Z or A-Z (Letters), 0-9 or 0-99 (Numbers), the "
               "numbers of the symbols in play separated by ';' (Symbols); empty for Events."),
        column("trial", "Item", kInteger, "The item's number in its set, from 1."),
        column("target_image", "Target", kString,
               "The target: a letter (Letters), a number (Numbers) or a symbol's name "
               "(Symbols); empty for Events."),
        column("target_colour", "Target colour", kString, "The target's colour.", colourLevels()),
        column("response_image", "Guess", kString,
               "The guess, in the target's terms; empty when none was given."),
        column("response_colour", "Guessed colour", kString,
               "The colour guessed; empty when none was given.", colourLevels()),
        column("hit_image", "Hit", kInteger,
               "Whether the guess was the target (Numbers: both digits); empty for Events.",
               flag("miss", "hit")),
        column("hit_colour", "Colour hit", kInteger,
               "Whether the colour guessed was the target's; empty when colour was not scored.",
               flag("miss", "hit")),
        logOnly(column("rt_ms", "Response time", kInteger,
                       "Milliseconds from the item's start to the guess given in full (Events: "
                       "to the first click); empty when the item ended without one.",
                       "ms")),
        logOnly(column("timed_out", "Timed out", kInteger,
                       "Whether the item's time limit ended it; empty for Events.",
                       flag("answered or ended otherwise", "ended by the time limit"))),
        column("cover", "Cover", kInteger, "Whether the cover window hid the item.",
               flag("off", "on")),
        column("response_bars", "Response bars", kInteger,
               "Whether the response bars could be clicked.", flag("off", "on")),
        column("scored", "Scored", kInteger, "Whether the guesses were scored (not for Events).",
               flag("not scored", "scored")),
        column("event_delay_s", "Event time", kInteger,
               "Events: seconds from the item's start to the hidden display.", "s"),
        column("event_response_s", "Event response", kInteger,
               "Events: seconds from the item's start to the first click; empty without one.", "s"),
        logOnly(
            column("mode", "Guess mode", kString, "When the targets were drawn.", modeLevels())),
    };
}

// The order here is the order of the entries in reportSidecar(). A column added to the list is
// described there with no further change.
std::vector<ColumnDescription> makeReportColumns() {
    std::vector<ColumnLevel> tests, categories;
    // Timed kinds are left out, so the report's test column has levels for guessed kinds alone.
    for (const TestKind* k : testKinds())
        if (k->guessed()) tests.push_back({k->name(), k->name() + QStringLiteral(" test")});
    // Categories are numbered from 0, and categoryName() supplies both the value and the end of
    // its meaning, so the two agree.
    for (int k = 0; k < kCategories; ++k)
        categories.push_back({categoryName(k), QStringLiteral("hits on the ") + categoryName(k)});
    // Several level values come from the code that owns the word, such as priorWord(),
    // coverWord(), biasMethodText() and kHitsPMethod, so a change of wording there carries over.
    // Others, such as "primary" and "chi-square", are spelled out here and have to be kept in step
    // by hand. The Monte Carlo value is worded for kBiasRuns runs.
    return {
        column("participant", "Participant", kString,
               "The user name; (pooled) for the rows pooled over every participant, a name no "
               "participant can have."),
        column("test", "Test", kString, "The kind of test.", tests),
        column("range", "Range of targets", kString,
               "The targets in play as the record file writes them: [A-E], [0-99], the symbols' "
               "numbers."),
        column("category", "Category", kString, "What a hit is counted on.", categories),
        column("chance", "Chance", kNumber, "The probability of a hit by chance alone."),
        column("sets", "Sets", kInteger, "Sets played."),
        column("items", "Items", kInteger, "Items guessed."),
        column("hits", "Hits", kInteger, "Hits."),
        column("expected", "Hits expected", kNumber,
               "Hits expected by chance: items times chance."),
        column("z", "z", kNumber, "The hits' distance from chance in standard deviations."),
        column("p", "p", kNumber,
               "Exact two-tailed binomial p: the probability by chance of hits no more likely "
               "than these."),
        column("bf10", "Bayes factor", kNumber,
               "Bayes factor of a hit rate anywhere in [0, 1] (uniform prior) against chance."),
        column("bf10_above", "Bayes factor above chance", kNumber,
               "Bayes factor of a hit rate above chance (uniform prior) against chance."),
        column("hits_previous", "Hits on the previous target", kInteger,
               "Guesses that were the previous item's target (displacement)."),
        column("p_previous", "p of hits on the previous target", kNumber,
               "Exact two-tailed binomial p of hits_previous; empty with no pairs of items."),
        column("hits_next", "Hits on the next target", kInteger,
               "Guesses that were the next item's target (displacement)."),
        column("p_next", "p of hits on the next target", kNumber,
               "Exact two-tailed binomial p of hits_next; empty with no pairs of items."),
        column("bias_chi2", "Response bias", kNumber,
               "Chi-square of the calls against an even use of every choice; empty with no "
               "calls."),
        column("bias_p", "p of the response bias", kNumber,
               "The p of calls this uneven if every choice were called equally often: the upper "
               "tail of bias_chi2 (choices - 1 degrees of freedom) when every choice expects 5 "
               "calls or more, else the multinomial p (bias_method says which)."),
        column("expected_given_bias", "Hits expected given the bias", kNumber,
               "Hits expected by chance from how often each choice was called and shown."),
        column("plan", "Plan", kString,
               "The id of the declared plan the sets were played under; empty outside a plan."),
        column("mode", "Guess mode", kString, "When the targets were drawn.", modeLevels()),
        column("outcome", "Outcome of the plan", kString,
               "For a plan's rows: whether the category is the outcome its rule counts, named "
               "before its first set; empty outside a plan.",
               {{QStringLiteral("primary"), QStringLiteral("the outcome the plan's rule counts")},
                {QStringLiteral("secondary"), QStringLiteral("another outcome of its sets")}}),
        column("p_method", "Method of p", kString, "How p was worked out.",
               {{QString::fromLatin1(kHitsPMethod),
                 QStringLiteral("the sum of the binomial probabilities of every number of hits "
                                "no more likely than the one seen, as R's binom.test")}}),
        column("stouffer_z", "Weighted Stouffer's Z", kNumber,
               "Pooled rows: the participants' z, each times the square root of their items, "
               "added and divided by the square root of all the items; empty on other rows."),
        column("stouffer_p", "p of the weighted Stouffer's Z", kNumber,
               "Two-tailed normal p of stouffer_z; empty on rows that are not pooled."),
        column("bf10_above_small", "Bayes factor above chance, small effects", kNumber,
               "Bayes factor of a hit rate above chance against chance under a prior on small "
               "effects: a half-normal above chance of scale 0.05."),
        column("plan_prior", "Prior of the plan's rule", kString,
               "For a plan's rows: the prior its stopping rule's Bayes factor is taken under; "
               "empty outside a plan.",
               {{priorWord(PriorKind::Uniform), QStringLiteral("uniform on (chance, 1]")},
                {priorWord(PriorKind::SmallEffects),
                 QStringLiteral("half-normal above chance, scale 0.05")}}),
        column("bias_method", "Method of bias_p", kString, "How bias_p was worked out.",
               {{QStringLiteral("chi-square"), QStringLiteral("the chi-square approximation")},
                {QStringLiteral("exact multinomial"),
                 QStringLiteral("every table of counts the calls could give, those no more "
                                "likely than the one seen added")},
                {biasMethodText({0, 0, BiasMethod::MonteCarloMultinomial, kBiasRuns}),
                 QStringLiteral("the same from random tables of counts, where they are too "
                                "many to work through")}}),
        column("cover", "Cover", kString,
               "Whether the cover window hid the targets while the guesses were made. Sets "
               "played with the cover off are practice: their rows are apart from the "
               "evidence and come after it.",
               {{coverWord(Cover::Covered), QStringLiteral("the cover on: evidence")},
                {coverWord(Cover::Uncovered), QStringLiteral("the cover off: practice")}})};
}

// Returns the text as a JSON string with its quotes. JSON forbids bare quotes, backslashes and
// control characters below 0x20 inside a string, so those are escaped; everything else is copied
// as it is. Going by UTF-16 unit does no harm, since both halves of a surrogate pair are copied in
// order.
QString json(const QString& s) {
    QString out = QStringLiteral("\"");
    for (QChar ch : s) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
            out += QLatin1Char('\\') + ch;
        else if (ch.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(int(ch.unicode()), 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out + QLatin1Char('"');
}

// One column's object, indented under the sidecar's top level.
QString columnObject(const ColumnDescription& d) {
    // These three members are written even when their text is empty, while units and levels appear
    // only when there are some. The name is not among them, because columnsSidecar() writes it as
    // the key in front of the object.
    QStringList members{QStringLiteral("    \"LongName\": ") + json(d.longName),
                        QStringLiteral("    \"Description\": ") + json(d.description),
                        QStringLiteral("    \"Format\": ") + json(d.format)};
    if (!d.units.isEmpty()) members << QStringLiteral("    \"Units\": ") + json(d.units);
    // An object keyed by the level's value, in the order of the list: flag("miss", "hit") gives
    // "0": "miss", then "1": "hit". Values must differ within a column, or the object would repeat
    // a key.
    if (!d.levels.empty()) {
        QStringList levels;
        for (const ColumnLevel& l : d.levels)
            levels << QStringLiteral("      ") + json(l.value) + QStringLiteral(": ") +
                          json(l.meaning);
        members << QStringLiteral("    \"Levels\": {\n") + levels.join(QStringLiteral(",\n")) +
                       QStringLiteral("\n    }");
    }
    // Joining puts commas between the members and none after the last, which JSON would reject.
    // The closing brace is indented by two spaces to line up with the column's key.
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QStringLiteral("\n  }");
}

} // namespace

const std::vector<ColumnDescription>& trialsColumns() {
    // Built at the first call and kept until the program ends, so the reference stays valid for
    // callers. Waiting for that call also keeps the table from being built during static
    // initialisation, when constants of other files that it draws on might not be ready.
    static const std::vector<ColumnDescription> columns = makeTrialsColumns();
    return columns;
}

const std::vector<ColumnDescription>& reportColumns() {
    // Built once at the first call, for the same reasons as the trials table.
    static const std::vector<ColumnDescription> columns = makeReportColumns();
    return columns;
}

// Writes one entry for each name, in the order given, and ends the text with a newline. Names
// missing from `known` still get an entry, so the sidecar covers the whole header. A repeated name
// would give a repeated key.
QString columnsSidecar(const QStringList& columns, const std::vector<ColumnDescription>& known) {
    QStringList entries;
    for (const QString& name : columns) {
        // The match is exact and minds case; the first one wins.
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const ColumnDescription& d) { return d.name == name; });
        // The stand-by entry for a name not found: the name serves as its own long name and the
        // format is a plain string. It has no units or levels, so its object has just the three
        // fixed members.
        ColumnDescription unknown;
        unknown.name = unknown.longName = name;
        unknown.description = QStringLiteral("Not described by this version of the program.");
        unknown.format = kString;
        entries << QStringLiteral("  ") + json(name) + QStringLiteral(": ") +
                       columnObject(it == known.end() ? unknown : *it);
    }
    return QStringLiteral("{\n") + entries.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n");
}

// Takes its names from the same table it looks them up in, so the entry for unknown columns is
// never used here.
QString reportSidecar() {
    QStringList names;
    for (const ColumnDescription& d : reportColumns())
        names << d.name;
    return columnsSidecar(names, reportColumns());
}

QString trialsSidecarPath(const QString& trialsPath) {
    QString path = trialsPath;
    // Only a lower-case ".csv" is replaced: "trials.csv" gives "trials.json", but "trials.CSV"
    // gives "trials.CSV.json".
    if (path.endsWith(QLatin1String(".csv"))) path.chop(4);
    return path + QStringLiteral(".json");
}

// Returns true when the sidecar is there at the end, whether written now or found. On failure it
// returns false and puts the reason in `error`, which may be null.
bool WriteTrialsSidecar(const QString& trialsPath, QString* error) {
    const QString path = trialsSidecarPath(trialsPath);
    // A sidecar already there is kept as it is, without reading the trials file or comparing
    // columns. To have it written afresh, the old one must be removed first.
    if (QFile::exists(path)) return true;
    QFile trials;
    // Opened before anything is written, so a trials file that cannot be read leaves no sidecar
    // behind.
    if (!openRegularFile(trials, trialsPath)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(trialsPath);
        return false;
    }
    // Only the header line is needed, and at most 65,536 bytes of it are read. Trimming removes
    // the line end, which would otherwise stick to the last column's name and make its lookup
    // fail.
    const QString header = QString::fromUtf8(trials.readLine(1 << 16).trimmed());
    // The header is cut at every comma with no regard to quotes, so column names must not contain
    // commas.
    const QStringList lines =
        columnsSidecar(header.split(QLatin1Char(',')), trialsColumns()).split(QLatin1Char('\n'));
    // The sidecar's text ends in a newline, so splitting it leaves an empty last piece: "{\n}\n"
    // gives "{", "}" and "". The last piece is dropped so that writeLines() does not get it as a
    // line of its own.
    const FileResult r = writeLines(path, lines.mid(0, lines.size() - 1));
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

// Follows the logOnly() marks in the trials table, in its order: rt_ms, timed_out, then mode.
// Marking another column there is enough to have it listed here.
QStringList columnsNotInRecordFile() {
    QStringList names;
    for (const ColumnDescription& d : trialsColumns())
        if (!d.fromRecordFile) names << d.name;
    return names;
}

} // namespace esp
