// SPDX-License-Identifier: GPL-3.0-or-later
// A set's start on a long history: the time from the relax prompt's key to
// item 1 (StartItem past the prompt, on the doubles: the set line sealed, the
// plan looked up, the first target committed), on sealed logs of 0, 10^3,
// 10^4 and 10^5 earlier sets, as a ratio to the empty log. The first set
// after the program starts reads the log once; the figures are the sets after
// it (median of several), and the first set's time is shown beside them.
#include "core/headless.h"
#include "core/mainwindow.h"
#include "doubles.h"
#include "results/logcache.h"
#include "results/logformat.h"
#include "results/verifier.h"
#include "testmain.h"
#include "timing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace esp;
using namespace esp::test;

namespace {

// A log of `sets` earlier sets, each a set line and ten review lines: a log
// that verifies, about the size of a real one's sets.
bool writeLog(const QString& path, int sets) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (sets == 0) return true;
    QByteArray prev = chainStart();
    QByteArray out;
    auto add = [&](const QString& kind, const QList<QPair<QString, QString>>& fields) {
        const QString line = formatLogLine(kind, fields, prev);
        prev = chainHash(line);
        out += line.toUtf8() + "\r\n";
    };
    add(QString::fromLatin1(kLogFormat),
        {{"version", QString::number(kLogVersion)}, {"participant", "ESP_USER"}});
    const QDateTime start(QDate(1971, 1, 1), QTime(0, 0), Qt::UTC);
    for (int s = 0; s < sets; ++s) {
        const QString id = QStringLiteral("set-%1").arg(s);
        add("set", {{"id", id},
                    {"started", start.addSecs(s).toString(Qt::ISODate)},
                    {"test", "LETTERS"},
                    {"range", "A-E"},
                    {"items", "3"}});
        for (int i = 0; i < 10; ++i)
            add("review", {{"set", id}});
        if (out.size() > (1 << 22)) {
            if (f.write(out) != out.size()) return false;
            out.clear();
        }
    }
    return f.write(out) == out.size();
}

double msOfStart(TestProgram& t) {
    Program& p = t.p();
    QElapsedTimer timer;
    timer.start();
    SelectTest(p, LETTERS); // past the prompt (the doubles' key) to item 1 shown
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    for (int guard = 0; guard < 100 && p.itemRunning; ++guard) {
        t.scheduler.advance(1000);
        typeKeys(respondingWindow(p), QStringLiteral("A\r01\r "));
    }
    if (p.frmScore.stage.visible)
        chooseMenu(p.frmScore.stage, QStringLiteral("SmnuMM"));
    else
        ShowMainMenu(p);
    return ms;
}

struct Row {
    int sets;
    double first, median;
    int wholeReads = 0;
    bool holds = false;
};

Row measure(int sets) {
    QTemporaryDir dir;
    Row r{sets, 0, 0};
    if (!writeLog(dir.filePath("ESP_USER.log"), sets)) return r;
    TestProgram t(dir.path());
    t.start();
    Settings& s = t.p().settings;
    s.gScoringOption = 1;
    s.gCoverOn = 0;
    r.first = msOfStart(t);
    std::vector<double> ms;
    for (int i = 0; i < 9; ++i)
        ms.push_back(msOfStart(t));
    r.median = bench::median(ms);
    const QString log = dir.filePath("ESP_USER.log");
    const auto v = verifyLogFile(log);
    r.wholeReads = knownLogReads(log).wholeReads;
    r.holds = v && v->holds();
    if (v && !v->holds())
        std::printf("  log fails: line %d: %s\n", v->failedLine, qPrintable(v->failure));
    return r;
}

} // namespace

int main(int argc, char** argv) {
    esp::test::prepareTestEnvironment();
    QApplication app(argc, argv);
    measure(0); // warm up
    std::vector<Row> rows;
    for (const int n : {0, 1000, 10000, 100000})
        rows.push_back(measure(n));
    const double floor = std::max(rows[0].median, 1e-3);
    bool met = true;
    std::printf("relax prompt's key to item 1, median of 9 sets (first set after start):\n");
    for (const Row& r : rows) {
        const double ratio = r.median / floor;
        met = met && ratio <= 1.2;
        std::printf("  %6d sets in the log: %7.3f ms, ratio %.2f (first set %.1f ms; read whole %d "
                    "times, %s)\n",
                    r.sets, r.median, ratio, r.first, r.wholeReads, r.holds ? "holds" : "fails");
    }
    std::printf("goal: every ratio <= 1.2 against the empty log: %s\n", met ? "met" : "not met");
    return met ? 0 : 1;
}
