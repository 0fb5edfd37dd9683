// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a record file of 100,000 lines into the history, and opening the
// History window on it, against the floor of reading the same file's lines
// into memory (QFile::readAll and a split at the line ends). Goal: the
// window is filled in under a second.
#include "core/chancecontrol.h"
#include "doubles.h"
#include "results/recordfile.h"
#include "testmain.h"
#include "timing.h"
#include "ui/dialogfactory.h"
#include "ui/historywindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace esp;

namespace {

constexpr int kRuns = 7;
constexpr long kLines = 100000;

// Sets of 20 items of every scored test, written by the program's own
// writer, with a damaged line now and then.
QByteArray recordFile() {
    ControlRun run;
    run.settings.gItemsIndex = 3;
    run.setsPerTest = int(kLines / 20 / 3) + 1;
    SeededRandom targets(1), guesses(2);
    QByteArray file = recordHeaderLine().toUtf8() + "\r\n";
    long lines = 0;
    RunChanceControl(run, targets, guesses, [&](const SetResults& set) {
        for (const QString& line : recordLines(set)) {
            if (lines++ >= kLines) return;
            file += (lines % 997 == 0 ? line.left(40) : line).toUtf8() + "\r\n";
        }
    });
    return file;
}

} // namespace

int main(int argc, char** argv) {
    test::prepareTestEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ESP_USER.dat"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(recordFile());
    }

    long floorLines = 0;
    const double floor = bench::medianMs(kRuns, [&] {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return;
        floorLines =
            long(f.readAll().split('\n').size()); // with the empty piece after the last line end
    });
    History h;
    const double parse =
        bench::medianMs(kRuns, [&] { h = readRecordFile(path, QStringLiteral("ESP_USER")); });
    test::TestProgram t;
    t.p().resultFolder = dir.path() + QLatin1Char('/');
    const double window = bench::medianMs(kRuns, [&] {
        HistoryWindow w(historySources(t.p()));
        w.show();
        while (!w.isLoaded())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    });

    std::printf(
        "record file: %ld lines after the header (%ld read, %ld could not be read), %.1f MB\n",
        floorLines - 2, h.itemLines, h.badLines, double(QFile(path).size()) / 1e6);
    std::printf("floor (readAll + split):  %8.1f ms\n", floor);
    std::printf("history read:             %8.1f ms  ratio %.1f\n", parse, parse / floor);
    std::printf("History window filled:    %8.1f ms  ratio %.1f  goal < 1000 ms: %s\n", window,
                window / floor, window < 1000 ? "met" : "MISSED");
    return window < 1000 ? 0 : 1;
}
