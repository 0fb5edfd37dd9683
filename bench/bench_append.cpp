// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping a set costs: writing one set of 20 items to the record file
// and the report, each append synced to disk (fsync) before the summary
// counts it as kept, against the same two appends without the sync, in the
// same run, in turns. The folder is the first argument (default: a new one
// in TMPDIR), so the figure can be taken on the disk the results live on.
#include "doubles.h"
#include "platform/fileio.h"
#include "results/recordfile.h"
#include "results/report.h"
#include "setfixture.h"
#include "testmain.h"
#include "timing.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace esp;

namespace {

constexpr int kRounds = 15;
constexpr int kSetsPerRound = 20;

// Milliseconds per set over one round; false when a write failed.
bool round(Program& p, bool sync, double& msPerSet) {
    fileseam::Faults seam;
    seam.sync = sync;
    fileseam::set(seam);
    QElapsedTimer t;
    t.start();
    bool ok = true;
    for (int s = 0; s < kSetsPerRound; ++s)
        ok = WriteRecordFile(p.setResults(), p.folderForResults(), nullptr) &&
             WriteReport(p.setResults(), p.summaryTexts, p.folderForResults(), nullptr) && ok;
    msPerSet = double(t.nsecsElapsed()) / 1e6 / kSetsPerRound;
    fileseam::clear();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    test::prepareTestEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir scratch(argc > 1 ? QString::fromLocal8Bit(argv[1]) + "/esp-bench-XXXXXX"
                                   : QDir::tempPath() + "/esp-bench-XXXXXX");
    if (!scratch.isValid()) return 1;
    test::TestProgram t;
    Program& p = t.p();
    p.resultFolder = scratch.path() + QLatin1Char('/');
    p.settings.gItemsIndex = 3;
    std::vector<test::Item> items;
    for (int i = 0; i < 20; ++i)
        items.push_back({'A' + i, std::int16_t(1 + i % 8), test::answer(1 + i % 26, 1 + i % 8)});
    p.settings.gLetterRange = 3;
    test::loadSet(p, LETTERS, items);

    std::vector<double> synced, unsynced;
    for (int r = 0; r < kRounds; ++r) {
        double a = 0, b = 0;
        if (!round(p, false, b) || !round(p, true, a)) {
            std::printf("a write failed in %s\n", qPrintable(scratch.path()));
            return 1;
        }
        unsynced.push_back(b);
        synced.push_back(a);
    }
    const double withSync = bench::median(synced), without = bench::median(unsynced);
    std::printf("folder: %s (%d rounds of %d sets of 20 items, record file and report)\n",
                qPrintable(scratch.path()), kRounds, kSetsPerRound);
    std::printf("floor (appends, no fsync):   %8.3f ms per set\n", without);
    std::printf("appends synced (the program): %7.3f ms per set  ratio %.1f  cost %.3f ms\n",
                withSync, withSync / without, withSync - without);
    return 0;
}
