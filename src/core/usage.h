// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line offers, in one table: the parser reads its options
// from it, and --help, the manual page esp(1) and the bash and zsh
// completions are all written from it (the last three at build time, by
// tools/esp_usage), so none of them can tell a different story.
#include <QString>
#include <QStringList>
#include <span>

namespace esp::usage {

// One option. `files` is the synopsis of what follows it (empty when
// nothing does); `extensions` are the file kinds a completion offers after it.
struct Option {
    const char* shortName; // "h", or nullptr
    const char* longName;  // "help"
    const char* files;     // "NAME.log [NAME.dat]"
    const char* extensions;
    const char* summary; // a line, for completions
    const char* text;    // a paragraph, for --help and the manual page
    // An option that takes a value names it ("X"); one that only goes with
    // a mode names the mode ("design-plan") and is no mode itself.
    const char* value = "";
    const char* mode = "";
    // One that goes with its mode or alone (with no mode: the program's run).
    bool alone = false;
};

// A term and its paragraph: an exit code, a file, an environment variable.
struct Entry {
    const char* term;
    const char* text;
};

std::span<const Option> options();
std::span<const Entry> exitCodes();
std::span<const Entry> files();
std::span<const Entry> environment();
// What the program is, in a line and in paragraphs.
const char* oneLine();
QStringList description();
// Each way of calling the program, after its name.
QStringList synopsis();
// Where faults are reported, the copyright and the licence (three lines).
QString faultsLine();
QString copyrightLine();
QString licenceLine();

// The option by its long name; nullptr when there is none.
const Option* option(const char* longName);
// "-h, --help" or "--report"
QString names(const Option& o);

// The text of --help for a program called `name`; it ends with a blank line.
QString helpText(const QString& name);
// The two lines a wrong call gets on stderr.
QString tryHelp(const QString& name, const QString& problem);

} // namespace esp::usage
