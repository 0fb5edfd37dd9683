// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line. It is read before any window-system connection
// is made, so that --help, --version and the modes that only print (and any
// mistake in the arguments) work with no display at all and touch nothing:
// no lock, no esp.ini, no sound, no window.
#include "domain/exitcode.h"
#include "platform/stationlink.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace esp {

struct CommandLine {
    // Report, ReportColumns, Verify and ExportTrials run with no window (see
    // core/headless.h). History opens the program with the History window
    // over the files. Station opens it as one of a station pair. DesignPlan prints a plan's
    // operating figures (see results/design.h).
    enum class Action {
        RunProgram,
        Print,
        Report,
        ReportColumns,
        Verify,
        ExportTrials,
        History,
        DesignPlan,
        Station
    };
    Action action = Action::RunProgram;
    // Report: the record files; Verify: the log, then the record file if
    // given; ExportTrials: the record file; History: the record files;
    // DesignPlan: TEST RANGE ITEMS SETS.
    QStringList files;
    // DesignPlan: the options as given, by name ("above", "every", ...);
    // those not given are absent.
    QMap<QString, QString> design;
    // --witness URL: with Verify, the witness to check the log against; with
    // RunProgram, the witness of this run (esp.ini keeps its own).
    QString witness;
    // --seal HEX (with Verify): a seal noted from a Set Summary, to be found
    // in the log.
    QString seal;
    // Station (--station ROLE with --listen, --connect, --code): where this
    // copy's end of the pair starts; the experimenter's code is drawn when
    // its station starts.
    LinkRequest station;
    // --peer B.log (with Verify): the other station's log of a station
    // pair, to be held against the log item by item.
    QString peer;
    // For Print: what goes to stdout and stderr, and the exit code.
    QString out;
    QString err;
    ExitCode exitCode = ExitCode::Ok;
};

// Parses the arguments (argv[0] first). Qt's own window-system options
// (-platform, -style, -display, ...) are accepted and left to Qt.
CommandLine parseCommandLine(const QStringList& arguments);

// Turns argv into a QStringList with no application object made yet.
QStringList argumentList(int argc, char** argv);

} // namespace esp
