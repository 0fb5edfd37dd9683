// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what is told about the command line besides --help, from the same
// table (core/usage.h): the manual page esp.1 and the bash and zsh
// completions, esp.bash and _esp, into OUT_FOLDER. DATE (YYYY-MM-DD) is the
// release's, for the page's footer.
// Usage: esp_usage OUT_FOLDER DATE
#include "core/usage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

using namespace esp;

namespace {

// Text as roff reads it: backslashes escaped, option dashes as minus signs
// (a '-' that begins a word, and the second of "--"), and no line starting
// with a control character.
QString roff(const QString& text) {
    // Works in two passes: characters are escaped first, then whole lines are guarded. Callers
    // must add their own roff requests and font changes after this call, since any backslash
    // passed in comes out as a printed one.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // The start of the text counts as following a space, so a leading dash is escaped too.
        // "--help (-h)" becomes "\-\-help (\-h)", while the dash in "read-only" stays a plain
        // hyphen.
        const QChar before = i > 0 ? text[i - 1] : QLatin1Char(' ');
        if (ch == QLatin1Char('\\'))
            out += QStringLiteral("\\e");
        else if (ch == QLatin1Char('-') &&
                 (before.isSpace() || before == QLatin1Char('(') || before == QLatin1Char('-')))
            out += QStringLiteral("\\-");
        else
            out += ch;
    }
    // A line starting with a dot or an apostrophe would be taken as a request and vanish from the
    // page. The zero-width "\&" in front makes it ordinary text.
    QStringList lines = out.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QStringLiteral("\\&"));
    return lines.join(QLatin1Char('\n'));
}

// "NAME.log [NAME.dat]" with the file names in italics.
QString italicFiles(const QString& files) {
    // Matches a capital, then letters, underscores or hyphens, a dot and a lower-case extension.
    // Brackets around a name are not part of the match and stay upright.
    static const QRegularExpression name(QStringLiteral("([A-Z][A-Za-z_-]*\\.[a-z]+)"));
    // The escaping has to come first: done afterwards, it would turn the backslashes of the font
    // changes into visible text.
    return roff(files).replace(name, QStringLiteral("\\fI\\1\\fR"));
}

QString manPage(const QString& date) {
    QString m = QStringLiteral(".\\\" Written by tools/esp_usage from the option table in "
                               "src/core/usage.cpp: edit that, not this.\n");
    // Both values go through one arg() call, which fills all places in a single pass, so a percent
    // sign in one value is not taken for a place marker.
    m += QStringLiteral(".TH ESP 1 %1 \"K.O.B.U. ESP %2\" \"User Commands\"\n")
             .arg(date, QStringLiteral(ESP_VERSION));
    // Neither hyphenated nor justified: file names and options stay whole.
    m += QStringLiteral(".nh\n.ad l\n");
    m += QStringLiteral(".SH NAME\nesp \\- %1\n.SH SYNOPSIS\n").arg(roff(usage::oneLine()));
    bool first = true;
    // Each synopsis line becomes one output line, with a break request between lines but none
    // before the first.
    for (const QString& line : usage::synopsis()) {
        if (!first) m += QStringLiteral(".br\n");
        first = false;
        QStringList alternatives;
        for (const QString& part : line.split(QStringLiteral(" | "), Qt::SkipEmptyParts)) {
            // The first word is set bold and the rest goes through italicFiles(). "--x NAME.log"
            // gives "\fB\-\-x\fR \fINAME.log\fR". Without a space indexOf() returns -1, and
            // left(-1) yields the whole part.
            const qsizetype space = part.indexOf(QLatin1Char(' '));
            QString alternative =
                QStringLiteral("\\fB") + roff(part.left(space)) + QStringLiteral("\\fR");
            if (space >= 0) alternative += QLatin1Char(' ') + italicFiles(part.mid(space + 1));
            alternatives << alternative;
        }
        // An empty synopsis line leaves no alternatives and stands for the bare command, without a
        // trailing space.
        const QString call =
            QStringLiteral("\\fBesp\\fR") +
            (alternatives.isEmpty() ? QString()
                                    : QLatin1Char(' ') + alternatives.join(QStringLiteral(" | ")));
        m += call + QLatin1Char('\n');
    }
    m += QStringLiteral(".SH DESCRIPTION\n");
    for (const QString& paragraph : usage::description())
        m += QStringLiteral(".PP\n") + roff(paragraph) + QLatin1Char('\n');
    m += QStringLiteral(".SH OPTIONS\n");
    for (const usage::Option& o : usage::options()) {
        // Font changes are put around each comma after escaping, so the names are bold and the
        // commas are not: "-h, --help" becomes "\fB\-h\fR, \fB\-\-help\fR".
        QString term =
            QStringLiteral("\\fB") +
            roff(usage::names(o)).replace(QStringLiteral(", "), QStringLiteral("\\fR, \\fB")) +
            QStringLiteral("\\fR");
        // These fields are tested by their first character, so an option without a value or files
        // must hold an empty string there, not a null pointer.
        if (*o.value)
            term += QStringLiteral(" \\fI") + QString::fromLatin1(o.value) + QStringLiteral("\\fR");
        if (*o.files) term += QLatin1Char(' ') + italicFiles(QString::fromLatin1(o.files));
        // The line after .TP is the tag and what follows is the indented text, so the whole term
        // must stay on a single line.
        m += QStringLiteral(".TP\n") + term + QLatin1Char('\n') + roff(QString::fromUtf8(o.text)) +
             QLatin1Char('\n');
    }
    // The three sections share one layout and differ in title, entries and the font letter that
    // completes "\f". The braced list needs tuples of one type, so the three functions must return
    // the same type.
    for (const auto& [title, entries, font] :
         {std::tuple{"EXIT STATUS", usage::exitCodes(), "B"},
          std::tuple{"FILES", usage::files(), "I"},
          std::tuple{"ENVIRONMENT", usage::environment(), "B"}}) {
        m += QStringLiteral(".SH %1\n").arg(QString::fromLatin1(title));
        for (const usage::Entry& e : entries)
            m += QStringLiteral(".TP\n\\f%1%2\\fR\n%3\n")
                     .arg(QString::fromLatin1(font), roff(QString::fromUtf8(e.term)),
                          roff(QString::fromUtf8(e.text)));
    }
    m += QStringLiteral(".SH REPORTING BUGS\n") + roff(usage::faultsLine()) + QLatin1Char('\n');
    // Line breaks in the licence text become .br requests only after roff() has run, which would
    // otherwise guard their leading dots and print them.
    m += QStringLiteral(".SH COPYRIGHT\n") + roff(usage::copyrightLine()) +
         QStringLiteral("\n.br\n") +
         roff(usage::licenceLine()).replace(QLatin1Char('\n'), QStringLiteral("\n.br\n")) +
         QLatin1Char('\n');
    return m;
}

QString allOptionNames() {
    QStringList names;
    for (const usage::Option& o : usage::options()) {
        // A missing short name is a null pointer, unlike the other optional fields, which are
        // empty strings.
        if (o.shortName) names << QStringLiteral("-") + QString::fromLatin1(o.shortName);
        names << QStringLiteral("--") + QString::fromLatin1(o.longName);
    }
    return names.join(QLatin1Char(' '));
}

// A completion word for each name of an option, joined by `separator`.
QString casePattern(const usage::Option& o, const QString& separator) {
    // The short name comes first: "-h | --help" as a bash case pattern, "-h --help" in a zsh
    // exclusion list.
    QString p = QStringLiteral("--") + QString::fromLatin1(o.longName);
    if (o.shortName) p.prepend(QStringLiteral("-") + QString::fromLatin1(o.shortName) + separator);
    return p;
}

QString bashCompletion() {
    QString b = QStringLiteral(
        "# bash completion for esp (K.O.B.U. ESP), written by tools/esp_usage from the option\n"
        "# table in src/core/usage.cpp.\n"
        "_esp() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} extensions= i e\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        case ${COMP_WORDS[i]} in\n");
    // Options with extensions get a case branch each; the others are gathered here to share one
    // branch.
    QStringList takeNothing;
    for (const usage::Option& o : usage::options()) {
        if (*o.extensions)
            b += QStringLiteral("        %1) extensions=\"%2\" ;;\n")
                     .arg(casePattern(o, QStringLiteral(" | ")), QString::fromLatin1(o.extensions));
        else
            takeNothing << casePattern(o, QStringLiteral(" | "));
    }
    // Once an option that takes no files is on the line, the function returns before offering
    // anything. The branch needs at least one such option, as an empty pattern is not valid bash.
    b += QStringLiteral("        %1) return ;;\n").arg(takeNothing.join(QStringLiteral(" | ")));
    // The extensions are a space-separated list that the shell loop splits into words. For each,
    // the -X filter drops every name not ending in it; directories are added last so that the user
    // can descend into them. IFS is set to a newline so that names with spaces stay whole.
    b += QStringLiteral(
             "        esac\n"
             "    done\n"
             "    # The options go one at a time; after one that takes files, its files.\n"
             "    if [[ -z $extensions ]]; then\n"
             "        COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
             "        return\n"
             "    fi\n"
             "    [[ $cur == -* ]] && return\n"
             "    COMPREPLY=()\n"
             "    for e in $extensions; do\n"
             "        local IFS=$'\\n'\n"
             "        COMPREPLY+=($(compgen -f -X \"!*.$e\" -- \"$cur\"))\n"
             "        unset IFS\n"
             "    done\n"
             "    local IFS=$'\\n'\n"
             "    COMPREPLY+=($(compgen -d -- \"$cur\"))\n"
             "    compopt -o filenames 2>/dev/null\n"
             "    return 0\n"
             "}\n"
             "complete -F _esp esp\n")
             .arg(allOptionNames());
    return b;
}

QString zshCompletion() {
    QString z = QStringLiteral(
        "#compdef esp\n"
        "# zsh completion for esp (K.O.B.U. ESP), written by tools/esp_usage from the option\n"
        "# table in src/core/usage.cpp.\n"
        "_arguments -s -S \\\n");
    // The mode an option is of: its own, or the one it goes with.
    auto family = [](const usage::Option& o) {
        // An option with an empty mode is a mode itself and answers with its long name, so it
        // equals the family of the options that name it as their mode.
        return QString::fromLatin1(*o.mode ? o.mode : o.longName);
    };
    for (const usage::Option& o : usage::options()) {
        // Every option excludes those of the other modes (a mode's own
        // options go with it); one that takes no file, files too.
        QStringList others;
        // An option always shares its own family, so it never appears in its own list.
        for (const usage::Option& other : usage::options())
            if (family(other) != family(o)) others << casePattern(other, QStringLiteral(" "));
        // The "*" stands for the remaining arguments, which the last spec below describes as
        // files.
        if (!*o.extensions) others << QStringLiteral("*");
        const QString exclusion =
            QStringLiteral("(") + others.join(QLatin1Char(' ')) + QStringLiteral(")");
        // The summary goes in unescaped, inside brackets and single quotes, so it must contain
        // neither a closing bracket nor a single quote.
        const QString summary =
            QStringLiteral("[") + QString::fromUtf8(o.summary) + QStringLiteral("]");
        // The braces stand outside the quotes so that zsh expands them into two specs, one for
        // each name, with the same exclusions and summary.
        if (o.shortName)
            z += QStringLiteral("  '%1'{-%2,--%3}'%4' \\\n")
                     .arg(exclusion, QString::fromLatin1(o.shortName),
                          QString::fromLatin1(o.longName), summary);
        else
            z += QStringLiteral("  '%1--%2%3%4' \\\n")
                     .arg(exclusion, QString::fromLatin1(o.longName), summary,
                          *o.value ? QStringLiteral(":%1: ").arg(QString::fromLatin1(o.value))
                                   : QString());
    }
    // Closes the _arguments call, hence no trailing backslash. The glob qualifier (-.) keeps
    // regular files, including links that lead to them.
    z += QStringLiteral("  '*:record file or sealed log:_files -g \"*.(dat|log)(-.)\"'\n");
    return z;
}

bool write(const QString& path, const QString& text) {
    QFile f(path);
    const QByteArray bytes = text.toUtf8();
    // The count is compared in UTF-8 bytes, not characters, so a partial write fails as well as an
    // error.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "esp_usage: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: esp_usage OUT_FOLDER DATE\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString date = QString::fromLatin1(argv[2]);
    // The first failure stops the chain, leaving files already written in place. The folder must
    // exist, as opening a file does not create it.
    const bool ok = write(out.filePath(QStringLiteral("esp.1")), manPage(date)) &&
                    write(out.filePath(QStringLiteral("esp.bash")), bashCompletion()) &&
                    write(out.filePath(QStringLiteral("_esp")), zshCompletion());
    return ok ? 0 : 1;
}
