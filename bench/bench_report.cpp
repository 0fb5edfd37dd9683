// SPDX-License-Identifier: GPL-3.0-or-later
// esp --report on a record file of 10^6 item lines, as a user runs it: the
// program started on the file, against the floor of `wc -l` counting the
// same warm file's lines in the same run. Goal: within 8x the floor.
#include "core/chancecontrol.h"
#include "results/recordfile.h"
#include "wholerun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace esp;
using namespace esp::bench;

namespace {

constexpr long kLines = 1000000;
constexpr int kRuns = 5;
constexpr double kGoal = 8;

// Sets of 20 items of Letters, Numbers and Symbols, as the program's own
// writer writes them, no sealed log beside them (every set counts).
qint64 writeRecordFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    ControlRun run;
    run.settings.gItemsIndex = 3;
    run.setsPerTest = int(kLines / 20 / 3) + 1;
    SeededRandom targets(1), guesses(2);
    QByteArray buffer = recordHeaderLine().toUtf8() + "\r\n";
    long lines = 0;
    RunChanceControl(run, targets, guesses, [&](const SetResults& set) {
        for (const QString& line : recordLines(set)) {
            if (lines++ >= kLines) return;
            buffer += line.toUtf8() + "\r\n";
        }
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    });
    file.write(buffer);
    return file.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string esp =
        QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/../esp"))
            .toStdString();
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("ESP_USER.dat"));
    const QString out = dir.filePath(QStringLiteral("report.csv"));
    QElapsedTimer made;
    made.start();
    // Written by a child of its own: the memory it takes is not in the
    // peak of the programs this process starts afterwards (see wholerun.h).
    const pid_t writer = fork();
    if (writer == 0) _exit(writeRecordFile(record) > 0 ? 0 : 1);
    int status = 0;
    if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return 1;
    const qint64 bytes = QFile(record).size();
    std::printf("record file: %ld item lines, %.1f MB, written in %.1f s\n", kLines,
                double(bytes) / 1e6, double(made.elapsed()) / 1e3);
    const std::string path = QFile::encodeName(record).toStdString();
    std::vector<Run> ours, floor;
    runProgram({"/usr/bin/wc", "-l", path}, out); // the file into the page cache
    for (int i = 0; i < kRuns; ++i) {
        floor.push_back(runProgram({"/usr/bin/wc", "-l", path}, out));
        ours.push_back(runProgram({esp, "--report", path}, out));
    }
    const Run f = median(floor), o = median(ours);
    QFile printed(out);
    printed.open(QIODevice::ReadOnly);
    const QByteArray csv = printed.readAll();
    // Every line counted: the Letters row's items are a third of the file.
    const bool whole = o.exitCode == 0 && csv.startsWith("participant,") && csv.count("\r\n") > 3;
    const double ratio = o.seconds / f.seconds;
    std::printf("method: whole processes on the warm file, medians of %d runs each, "
                "alternating\n",
                kRuns);
    std::printf("floor (wc -l):   %6.3f s  %5.0f MB/s\n", f.seconds,
                double(bytes) / 1e6 / f.seconds);
    std::printf("esp --report:    %6.3f s  %5.0f MB/s  peak %5.1f MiB  ratio %.1f\n", o.seconds,
                double(bytes) / 1e6 / o.seconds, o.peakMiB, ratio);
    std::printf("report written (exit %d, %lld rows): %s\n", o.exitCode,
                static_cast<long long>(csv.count("\r\n")) - 1, whole ? "yes" : "NO");
    std::printf("goal within %.0fx wc -l: %s\n", kGoal, ratio <= kGoal ? "met" : "MISSED");
    return whole && ratio <= kGoal ? 0 : 1;
}
