// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory over 1,000 sets run through the controller with the
// manual scheduler, summaries and result files included.
#include "core/mainwindow.h"
#include "doubles.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

using namespace esp;
using namespace esp::test;

namespace {
// The second field of /proc/self/statm counts resident pages, so 25600 pages of 4096 bytes give
// 100 MiB. An unreadable file or a single field gives 0.
double residentMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1
               ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
               : 0;
}

// Ends by going back to the main menu, through the score window's own menu when that window is
// showing, so that the next set starts from there.
void runSet(TestProgram& t, std::int16_t type) {
    runWholeSet(t, type, QStringLiteral("3\r02\rC\r"));
    Program& p = t.p();
    if (p.frmScore.stage.visible)
        chooseMenu(p.frmScore.stage, QStringLiteral("SmnuMM"));
    else
        ShowMainMenu(p);
}
} // namespace

int main(int argc, char** argv) {
    esp::test::prepareTestEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TestProgram t(dir.path());
    t.start();
    static constexpr std::int16_t types[] = {LETTERS, NUMBERS, SYMBOLS, SHAPES, EVENTS};
    // Twenty sets take each of the five tests four times, so memory allocated once on first use is
    // already in the first reading.
    for (int i = 0; i < 20; ++i)
        runSet(t, types[i % 5]); // warm up every path
    const double before = residentMiB();
    for (int i = 0; i < 1000; ++i)
        runSet(t, types[i % 5]);
    const double after = residentMiB();
    // 1 MiB over 1000 sets is about 1 KiB a set.
    const bool met = after - before < 1.0;
    std::printf("resident set over 1000 sets: %.1f MiB -> %.1f MiB, growth %.2f MiB (goal < 1 "
                "MiB): %s\n",
                before, after, after - before, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
