// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/usage.h"

#include <QCoreApplication>
#include <cstring>

namespace esp::usage {

namespace {

// An option of --design-plan: it takes a value and goes only with that mode.
constexpr Option planOption(const char* longName, const char* value, const char* summary,
                            const char* text) {
    // Fills the fields in the order Option declares them. `files` and `extensions` get empty
    // strings and not null, since synopsis() and helpText() look at the first character of `files`
    // without a null check. `alone` is left out and keeps its default of false, so none of these
    // options shows up in the first synopsis line. The fixed mode has to equal the long name of
    // the design-plan entry, or hasOptionsOf() would no longer connect the two.
    return {nullptr, longName, "", "", summary, text, value, "design-plan"};
}

// The order here is the order of the printed help and synopsis. helpText() doesn't group anything:
// an option of a mode only looks nested because it is indented two blanks more and stands after
// its mode, so a new one belongs in that mode's run. `shortName` may be null; the other strings
// are dereferenced or given to strcmp, so "nothing" is written as "". QT_TRANSLATE_NOOP merely
// marks a text for the translators and leaves it in English; shown() looks it up later, under the
// same context "esp::Usage".
constexpr Option kOptions[] = {
    {"h", "help", "", "", "show this help and exit",
     QT_TRANSLATE_NOOP("esp::Usage", "Shows this help and exits.")},
    {"V", "version", "", "", "show the version and exit",
     QT_TRANSLATE_NOOP("esp::Usage", "Shows the version and exits.")},
    {nullptr, "report", "FILE.dat... [NAME.log...]", "dat log",
     "print the figures of record files as CSV",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Prints the figures of the record files as CSV on standard output: per participant, test, "
         "range, category, mode and cover the hits against chance, the exact p, Bayes factors, "
         "hits on the previous and next targets and the response bias, with pooled rows "
         "(participant \"(pooled)\", a name no participant can have) when there are several "
         "participants or files. Sets played with the cover off are practice, in rows of their "
         "own (cover \"uncovered\"). With a record file's sealed log (NAME.log given, or found "
         "beside NAME.dat) only the sets the log seals count, and the sets left out are counted "
         "on standard error, as are the sets the log has that were left before their summary. A "
         "file named twice counts once, and standard error says so. --report-columns describes "
         "the columns.")},
    {nullptr, "report-columns", "", "", "describe the columns of --report as JSON",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Prints a JSON description of the columns --report prints (each column's name, type, "
         "unit and levels, the way BIDS sidecar files describe a table), to keep beside the CSV.")},
    {nullptr, "verify", "NAME.log [NAME.dat]", "log dat", "check a sealed log",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Checks the sealed log NAME.log, and the record file NAME.dat against it when given: the "
         "hash chain, every target against its commitment, and every set of the record file. "
         "Prints one line per set and the last seal.")},
    {nullptr, "export-trials", "NAME.dat", "dat", "write NAME-trials.csv from a record file",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Writes NAME-trials.csv (one row per guess) and NAME-trials.json (its columns described) "
         "beside the record file NAME.dat, for a record file older than the trials file. The "
         "sealed log NAME.log beside it, when it verifies with the record file, gives each set's "
         "id, start, mode and response times; for a set it lacks, those are left empty and the "
         "start has no offset from UTC. It says which columns it could not fill. An existing "
         "trials file is never replaced.")},
    {nullptr, "history", "FILE.dat...", "dat", "open the History window with these files",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Opens the program with the History window over these record files and no other, side "
         "by side and pooled when there are several; a file named twice counts once. With the "
         "program running already, that copy is asked to open it: this one says what it "
         "answered and exits 0, or 1 when it could not (a set is running, one of its windows is "
         "open).")},
    {nullptr, "design-plan", "TEST RANGE ITEMS SETS", "", "print a plan's operating figures",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Prints the operating figures of a plan before it is declared, as the plan dialog shows "
         "them: for TEST (letters, numbers or symbols) over RANGE (A-E, 0-9, 1;2;12) with ITEMS "
         "items a set and at most SETS sets, how often pure guessing and a stated effect reach "
         "each stopping point and how many sets they take, from 10,000 runs of the plan's rule "
         "with a fixed seed. Exits 1, the reason on standard error, when the plan could not be "
         "declared as it is (an upper point below 10, a lower one above 1/10, a first look before "
         "10 sets).")},
    planOption("above", "X", "the upper stopping point",
               QT_TRANSLATE_NOOP("esp::Usage", "The upper stopping point (10).")),
    planOption("below", "Y", "the lower stopping point",
               QT_TRANSLATE_NOOP("esp::Usage", "The lower stopping point (1/10).")),
    planOption("first-look", "N", "sets before the first look",
               QT_TRANSLATE_NOOP("esp::Usage",
                                 "The sets before the first look (10, or K when that is more).")),
    planOption("every", "K", "sets between looks",
               QT_TRANSLATE_NOOP("esp::Usage", "The sets between looks (10).")),
    planOption("effect", "E", "the effect of the second figures",
               QT_TRANSLATE_NOOP(
                   "esp::Usage",
                   "The effect the second figures are for, a hit rate above chance (0.02).")),
    planOption(
        "prior", "NAME", "the stopping rule's prior",
        QT_TRANSLATE_NOOP(
            "esp::Usage",
            "The stopping rule's prior: uniform, or small for the half-normal on small effects "
            "(uniform).")),
    planOption("primary", "OUTCOME", "the outcome the rule counts",
               QT_TRANSLATE_NOOP("esp::Usage", "The outcome the rule counts: image (the letter, "
                                               "number or symbol) or colour (image).")),
    planOption("runs", "R", "the simulated runs",
               QT_TRANSLATE_NOOP("esp::Usage", "The runs simulated (10000).")),
    {nullptr, "station", "", "", "start as one of a station pair",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Starts the program as one of a station pair on the lab's network: ROLE experimenter "
         "for the station that draws and keeps the targets (it shows its address and a pairing "
         "code, and in a telepathy set each target to the sender), participant for the one that "
         "takes the guesses (it connects with the code). Both show the same words once paired, "
         "for the two people to compare. Each keeps its own sealed log."),
     "ROLE"},
    {nullptr, "listen", "", "", "the experimenter's address and port",
     QT_TRANSLATE_NOOP("esp::Usage",
                       "The experimenter's station listens on ADDRESS:PORT (an address of this "
                       "machine; one is picked when it is not given)."),
     "ADDRESS:PORT", "station"},
    {nullptr, "connect", "", "", "the experimenter's station to connect to",
     QT_TRANSLATE_NOOP("esp::Usage",
                       "The participant's station connects to the experimenter's station at "
                       "ADDRESS:PORT, as its screen shows it."),
     "ADDRESS:PORT", "station"},
    {nullptr, "code", "", "", "the pairing code, for scripts",
     QT_TRANSLATE_NOOP("esp::Usage",
                       "The pairing code the experimenter's station shows, for scripts; without "
                       "it the participant's station asks for it."),
     "CODE", "station"},
    {nullptr, "witness", "", "", "the witness: a git remote the lab controls",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "With --verify: fetches what the witness URL (a git remote: a full path, ssh or https) "
         "published of the log, fails unless every state it published is a prefix of the log, and "
         "says how many sets it does not hold yet. Without a mode: the program publishes each "
         "set's "
         "log lines to URL in this run, whatever esp.ini names."),
     "URL", "verify", true},
    {nullptr, "seal", "", "", "a seal noted from a Set Summary",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Fails unless HEX (16 to 64 hex digits, as a Set Summary shows them) is the seal of a set "
         "in the log."),
     "HEX", "verify"},
    {nullptr, "peer", "", "log", "the log of the other station of the pair",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "With --verify A.log: verifies both logs of a station pair, each on its own, then holds "
         "them against each other: the same sets in the same order and, item by item, the same "
         "commitment, guess and reveal; each log's peer line carries the other's seal of the "
         "set, and a set interrupted on one side is interrupted on the other or goes no further "
         "there. It says which log is the experimenter's and which the participant's, names the "
         "first difference (set, item, field, both values) and counts the sets that agree and "
         "those interrupted. Two logs of the same station, or a log of no station pair, are "
         "refused (exit 2)."),
     "B.log", "verify"},
};

// The codes are strings because helpText() prints them as terms in the left column. "0" becomes
// two blanks, the digit and 27 blanks, so its paragraph starts at column 30. This table describes
// the exit status and sets none, so a change to what the program returns has to be repeated here
// by hand.
constexpr Entry kExitCodes[] = {
    {"0", QT_TRANSLATE_NOOP("esp::Usage", "All is well.")},
    {"1", QT_TRANSLATE_NOOP("esp::Usage",
                            "A check failed: --verify found something that does not hold.")},
    {"2",
     QT_TRANSLATE_NOOP("esp::Usage", "Bad arguments, or a file that cannot be read or written.")},
};

// The terms are paths and are printed as they stand; helpText() translates just the paragraph.
// "~/.local/share/kobu-esp/" has 24 characters, which still fits the left column: with the two
// leading blanks it takes 26, and 4 blanks follow.
constexpr Entry kFiles[] = {
    {"esp.ini", QT_TRANSLATE_NOOP(
                    "esp::Usage",
                    "The settings, read from and written to the folder the program is started in "
                    "(a menu entry starts it in your home folder).")},
    {"~/.local/share/kobu-esp/",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Where an installed copy keeps the results of user NAME: NAME.dat, the record file "
         "(comma-separated, one line per item); NAME.txt, the text report; NAME.log, the sealed "
         "log (a hash chain); NAME-trials.csv, one row per guess, and NAME-trials.json, which "
         "describes its columns. A copy run from its build folder keeps them beside itself.")},
    {"/usr/share/kobu-esp/",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "The sounds and the help (share/kobu-esp/ beside the program's own bin/ folder).")},
};

// Several variables that share one paragraph are joined into one term. The last term here has 41
// characters, more than the 26 that fit the left column, so termAndText() starts its paragraph on
// the next line; "XDG_RUNTIME_DIR, TMPDIR" has 23 and keeps its text beside it.
constexpr Entry kEnvironment[] = {
    {"XDG_DATA_HOME",
     QT_TRANSLATE_NOOP("esp::Usage",
                       "The results folder is $XDG_DATA_HOME/kobu-esp/ when it is set.")},
    {"LANG, LC_ALL, LANGUAGE",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "The language of the windows' texts (German under a German locale, else English) "
         "and of their number format, and of this help; the files the program writes, "
         "--verify and the CSV of --report keep their English words and fixed format.")},
    {"XDG_RUNTIME_DIR, TMPDIR",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "Where the lock that keeps one copy per user lives (the first when it is safe to use).")},
    {"QT_LOGGING_RULES",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "esp.timing.debug=true prints, on the monotonic clock, when each key arrived, when each "
         "item or event was due and when its paint went to the screen.")},
    {"DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM",
     QT_TRANSLATE_NOOP(
         "esp::Usage",
         "The window system, as for any Qt program; the options other than --history and --station "
         "need none. "
         "Qt's own options (-platform, -style, -display, ...) are passed on to Qt.")},
};

// `text` wrapped to lines of at most `width` characters after `indent`
// blanks; the first line's indent is the caller's.
QString wrapped(const QString& text, int indent, int width) {
    // `out` holds the finished lines and `line` the one being filled. A line moves to `out` when
    // the next word doesn't fit, and the last one is added at the return.
    QString out, line;
    // Empty parts are skipped, so runs of blanks shrink to one and no empty word can add a stray
    // blank. The split is on blanks alone: a newline within the text would stay inside a word and
    // be counted as part of its width.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank between the line and the new word. With indent 30 and width 79, a
        // line of 40 characters still takes a word of 8 (30 + 40 + 1 + 8 = 79), while one of 9
        // goes to the next line. The check for an empty line lets a word wider than the whole
        // column stand alone and run over the edge, without an empty line before it.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            // The indent is written together with the line break, so it stands before each line
            // but the first, where the caller has already filled the left column.
            out += line + QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line has no following word to push it out, so it is added here with its newline. A
    // text with no words gives a single newline.
    return out + line + QLatin1Char('\n');
}

// A term in the left column and its paragraph beside it (below it when the
// term is too wide).
QString termAndText(const QString& term, const QString& text) {
    // The paragraph starts after 30 characters and its lines end by character 79, which leaves 49
    // characters a line for the text.
    constexpr int kColumn = 30, kWidth = 79;
    QString out = QStringLiteral("  ") + term;
    // The 2 keeps at least two blanks between a term and its text. A term of 26 characters makes
    // `out` 28 long and just fits, with 2 blanks of padding; one of 27 sends the paragraph to the
    // next line. This check also keeps the count of padding blanks in the other branch from going
    // below 2.
    if (out.size() + 2 > kColumn)
        out += QLatin1Char('\n') + QString(kColumn, QLatin1Char(' '));
    else
        out += QString(kColumn - out.size(), QLatin1Char(' '));
    return out + wrapped(text, kColumn, kWidth);
}

// Whether some option goes only with this one.
bool hasOptionsOf(const Option& mode) {
    // strcmp compares the characters; == on two const char* would compare addresses. An option
    // that is a mode has an empty `mode` itself, so it doesn't match its own name. The table gives
    // true for verify, design-plan and station.
    for (const Option& o : kOptions)
        if (std::strcmp(o.mode, mode.longName) == 0) return true;
    return false;
}

} // namespace

// The span points into a table with static storage, so it and the strings behind it stay valid for
// the whole run and nothing is copied. The same holds for the three functions below.
std::span<const Option> options() {
    return kOptions;
}
std::span<const Entry> exitCodes() {
    return kExitCodes;
}
std::span<const Entry> files() {
    return kFiles;
}
std::span<const Entry> environment() {
    return kEnvironment;
}

const char* oneLine() {
    return "tests of extra-sensory perception by forced-choice guessing";
}

namespace {
// The description's paragraphs; --help shows them in the user's language.
constexpr const char* kDescription[] = {
    QT_TRANSLATE_NOOP("esp::Usage",
                      "K.O.B.U. ESP tests extra-sensory perception by forced-choice guessing. It "
                      "draws hidden random targets (letters, numbers, symbols, polygons or "
                      "events, each in one of eight colours), takes your guesses under a cover, "
                      "replays the set with the targets shown, scores it against chance and "
                      "keeps every set in your record file, text report and sealed log."),
    QT_TRANSLATE_NOOP(
        "esp::Usage",
        "Started with no option, it opens its main window. Every option below but "
        "--history and --station works without a display and touches neither esp.ini nor "
        "any window; they go one at a time.")};
// The address goes in for %1, in faultsLine() on the English text and in helpText() on the
// translated one, so a translation has to keep the %1.
constexpr const char* kFaults = QT_TRANSLATE_NOOP("esp::Usage", "Report faults at <%1>.");

// A text of the table as --help shows it, in the user's language (the
// manual page and the completions, written at build time, keep English).
QString shown(const char* text) {
    // The context must be spelled as in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing.
    // Where no translation is installed for a text, translate() returns the English source, so
    // help is complete in any locale.
    return QCoreApplication::translate("esp::Usage", text);
}
} // namespace

QStringList description() {
    // Gives the paragraphs in English and unwrapped. helpText() doesn't go through here: it reads
    // kDescription itself, so that it can translate each paragraph before wrapping it.
    QStringList out;
    for (const char* paragraph : kDescription)
        out << QString::fromUtf8(paragraph);
    return out;
}

QStringList synopsis() {
    // The list starts with one empty string, which stands for the call without a mode and makes
    // lines[0] valid in the loop below. Options marked `alone` are put into it in brackets; with
    // this table it becomes "[--witness URL]". Without such options it would stay empty, which
    // helpText() handles by printing the bare program name.
    QStringList lines{QString()};
    for (const Option& o : kOptions)
        if (o.alone)
            lines[0] += (lines[0].isEmpty() ? QString() : QStringLiteral(" ")) +
                        QStringLiteral("[--%1 %2]")
                            .arg(QString::fromLatin1(o.longName), QString::fromLatin1(o.value));
    // Each mode gets a line of its own. A short name excludes help and version, which share the
    // last line, and a non-empty `mode` excludes options that merely accompany one. The parts
    // follow in the order value, files, options: station gives "--station ROLE [OPTION...]" and
    // verify gives "--verify NAME.log [NAME.dat] [OPTION...]".
    for (const Option& o : kOptions)
        if (o.shortName == nullptr && !*o.mode)
            lines << (QStringLiteral("--") + QString::fromLatin1(o.longName) +
                      (*o.value ? QStringLiteral(" ") + QString::fromLatin1(o.value) : QString()) +
                      (*o.files ? QStringLiteral(" ") + QString::fromLatin1(o.files) : QString()) +
                      (hasOptionsOf(o) ? QStringLiteral(" [OPTION...]") : QString()));
    // Written out by hand, because the loop above leaves out options with a short name. A further
    // option with a short name would have to be added here as well, or it would be absent from the
    // synopsis.
    lines << QStringLiteral("--help | --version");
    return lines;
}

QString faultsLine() {
    // Uses the English text directly, without shown(), unlike the end of helpText().
    // ESP_FAULTS_URL has to be a string literal, as QStringLiteral builds its data from one at
    // compile time.
    return QString::fromUtf8(kFaults).arg(QStringLiteral(ESP_FAULTS_URL));
}

QString copyrightLine() {
    return QStringLiteral("Copyright (C) 2026 the K.O.B.U. ESP authors.");
}

QString licenceLine() {
    // The newlines separate the three lines and none follows the last, so ending it is up to the
    // caller.
    return QStringLiteral(
        "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.");
}

const Option* option(const char* longName) {
    // The name is compared whole and without dashes: "verify" finds its entry, "--verify" and the
    // short "h" find none. The result points into the static table, so it stays valid and must not
    // be freed. `longName` must not be null, because strcmp would read through it.
    for (const Option& o : kOptions)
        if (std::strcmp(o.longName, longName) == 0) return &o;
    return nullptr;
}

QString names(const Option& o) {
    const QString longName = QStringLiteral("--") + QString::fromLatin1(o.longName);
    // Without a short name nothing is put in its place here. helpText() adds the four blanks that
    // match the width of "-h, ", so other users of this function get the bare name.
    if (o.shortName == nullptr) return longName;
    return QStringLiteral("-") + QString::fromLatin1(o.shortName) + QStringLiteral(", ") + longName;
}

QString helpText(const QString& name) {
    // The text is built in the order synopsis, description, options, then the three tables of
    // entries and the address for faults. Each section begins with a newline of its own, which
    // makes the blank line between sections.
    QString out;
    // `out` is empty for the first line alone, which picks "Usage: " there and "  or:  "
    // afterwards. Both are 7 characters wide, so the program names line up, and translations need
    // equal widths to keep that. For a program called esp the first two lines are "Usage: esp
    // [--witness URL]" and "  or:  esp --report FILE.dat... [NAME.log...]".
    for (const QString& line : synopsis())
        out += (out.isEmpty() ? QCoreApplication::translate("esp::Usage", "Usage: ")
                              : QCoreApplication::translate("esp::Usage", "  or:  ")) +
               name + (line.isEmpty() ? QString() : QStringLiteral(" ") + line) + QLatin1Char('\n');
    // Translated first and wrapped afterwards, as the translated words decide where the lines
    // break. There is no left column here, so the indent is 0.
    for (const char* paragraph : kDescription)
        out += QLatin1Char('\n') + wrapped(shown(paragraph), 0, 79);
    out += QLatin1Char('\n') + QCoreApplication::translate("esp::Usage", "Options:") +
           QLatin1Char('\n');
    for (const Option& o : kOptions) {
        // Long options line up under the long option of "-h, --help"; the
        // options of a mode stand further in, under it.
        QString term =
            o.shortName ? names(o) : QString(*o.mode ? 6 : 4, QLatin1Char(' ')) + names(o);
        // The value comes before the files, as in synopsis(). For "above" the term becomes six
        // blanks and "--above X"; termAndText() puts two more blanks before it, so the option
        // starts at column 8, two further in than "--station ROLE".
        if (*o.value) term += QLatin1Char(' ') + QString::fromLatin1(o.value);
        if (*o.files) term += QLatin1Char(' ') + QString::fromLatin1(o.files);
        // The blanks put in front of the term count towards its width. "--report" with its files
        // and four blanks is 38 characters long, so its paragraph goes below; "--report-columns"
        // comes to 20 and has its paragraph beside it.
        out += termAndText(term, shown(o.text));
    }
    // The titles differ in length, but std::pair deduces const char* for each, so the three pairs
    // have one type and can stand in one braced list. The titles are only marked for translation
    // here and are looked up inside the loop.
    for (const auto& [title, entries] :
         {std::pair{QT_TRANSLATE_NOOP("esp::Usage", "Exit status:"), exitCodes()},
          std::pair{QT_TRANSLATE_NOOP("esp::Usage", "Files:"), files()},
          std::pair{QT_TRANSLATE_NOOP("esp::Usage", "Environment:"), environment()}}) {
        out += QLatin1Char('\n') + shown(title) + QLatin1Char('\n');
        for (const Entry& e : entries)
            out += termAndText(QString::fromUtf8(e.term), shown(e.text));
    }
    // The first of the two final newlines ends the line with the address, the second makes the
    // closing blank line that the header promises.
    return out + QLatin1Char('\n') + shown(kFaults).arg(QStringLiteral(ESP_FAULTS_URL)) +
           QStringLiteral("\n\n");
}

QString tryHelp(const QString& name, const QString& problem) {
    // The .arg() applies to the translated sentence alone, before the parts are joined. A "%1"
    // within `problem`, say from a mistyped argument, is therefore printed as it is and not
    // replaced by the program's name.
    return name + QStringLiteral(": ") + problem + QLatin1Char('\n') +
           QCoreApplication::translate("esp::Usage", "Try '%1 --help' for more information.")
               .arg(name) +
           QLatin1Char('\n');
}

} // namespace esp::usage
