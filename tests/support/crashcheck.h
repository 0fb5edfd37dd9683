// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every folder a power cut leaves must pass, and the run of every cut
// point of a recorded scripted run through it.
//
// The scripted run keeps its files as an installed copy does: the program
// and esp.ini in ROOT/bin, the results in the data folder under ROOT/data.
// Each state is put down in a folder of its own shape, and checked:
// - nothing the user had been told was stored is missing: every file holds
//   at least what it held at the last such point; esp.ini holds the
//   settings saved by then or a later save, whole, never a mix;
// - a record file or log whose last line was cut has it named by its reader
//   (History counts it as a line it could not read, the verifier notes it);
// - `esp --verify` of every log (with its record file) exits 0;
// - the program starts on it, the next set reaches its summary with no
//   message, is appended whole to the record file and verifies sealed.
#include "crashmodel.h"

#include <QString>
#include <optional>
#include <vector>

namespace esp::test {

// Whether History reads a record file whose last line was cut short as it
// reads the file with that line whole: the same figures from the same
// lines (a cut that took only what History does not read).
bool readsAsWhole(const QByteArray& cut, const QByteArray& whole, const QString& user);

// Where the run's files are under a root.
QString programFolderUnder(const QString& root); // ROOT/bin/
QString dataHomeUnder(const QString& root);      // ROOT/data, for XDG_DATA_HOME
// The result folder the program picks under the root (with its '/'); sets
// XDG_DATA_HOME to the root's data folder, as the program will read it.
QString resultFolderUnder(const QString& root);
inline constexpr const char* kIniPath = "bin/esp.ini";

struct Finding {
    int cut = 0;
    QString how, file, what;
    QString text() const;
};

// What the user had been told by a cut: the last point where the program
// said something was stored, the files then, and the esp.ini it may hold
// (nullopt: no file).
struct Told {
    QString what;
    Tree tree;
    std::vector<std::optional<QByteArray>> inis;
};

class StateChecker {
public:
    // States are put down in `work`, which is emptied each time.
    explicit StateChecker(QString work) : work_(std::move(work)) {}
    // `live` is the tree every call before the cut leaves.
    std::vector<Finding> check(const CrashState& s, const Told& told, const Tree& live);
    int started() const { return int(started_.size()); }

private:
    std::vector<Finding> programChecks(const CrashState& s);
    QString work_;
    Tree held_;                                          // what `work_` holds now
    std::map<QByteArray, std::vector<Finding>> started_; // by the tree's digest
};

struct CutRun {
    int cuts = 0, states = 0, started = 0;
    std::vector<Finding> findings;
    QString summary() const; // the counts and the first findings
};

enum class Progress { Quiet, Shown };
// Every state of every cut of the recorded run, checked; Shown prints how
// far it is, fifty times on the way.
CutRun tryEveryCut(const CrashModel& model, const std::vector<CallRecorder::Mark>& marks,
                   Tears tears, const QString& work, Progress progress = Progress::Quiet);

} // namespace esp::test
