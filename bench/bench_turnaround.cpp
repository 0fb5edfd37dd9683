// SPDX-License-Identifier: GPL-3.0-or-later
// Item turnaround: from the key that completes a response to the next item
// drawn and painted at 1920 x 1080, against the floor of painting the same
// window with nothing drawn. Also the lateness of the event display with the
// real scheduler.
#include "core/mainwindow.h"
#include "core/testrun.h"
#include "doubles.h"
#include "testmain.h"
#include "ui/qtservices.h"
#include "ui/stagewidget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace esp;
using namespace esp::test;

namespace {

constexpr QSize kScreen{1920, 1080};
constexpr int kItems = 1000;

struct Stats {
    double median, p99;
};

// Takes its own copy, because sorting reorders it, and needs at least one value. The p99 is the
// element at 0.99 of the size, cut to a whole index: 990 for 1000 values, but 49 for 50 values,
// which is the largest.
Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, size_t(v.size() * 0.99))]};
}

void setResolution(Program& p) {
    // The smaller of 1920/640 = 3 and 1080/440 = 2.45 is taken, so that a 640 x 440 area fits the
    // screen in both directions.
    const qreal dpr = std::min(kScreen.width() / 640.0, kScreen.height() / 440.0);
    p.surfaceDpr = dpr;
    p.frmESP.stage.surface.resize(kStageDesign, dpr);
    p.frmESP.picture1Surface.resize(kPicture1Size, dpr);
}

// Paints what the user would see of the window that shows the item.

Stats floor(Program& p) {
    std::vector<double> ms;
    QImage img(kScreen, QImage::Format_RGB32);
    StageWidget w(p.frmESP.stage);
    for (int i = 0; i < kItems; ++i) {
        QElapsedTimer t;
        t.start();
        p.frmESP.stage.surface.clear();
        const QImage out = w.render(kScreen);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return stats(ms);
}

// Plays set after set until kItems figures are in. With the cover on, the answers are typed into
// the cover's stage and that stage is painted, otherwise the main one.
Stats turnaround(std::int16_t type, bool cover, const QString& answer) {
    QTemporaryDir dir;
    TestProgram t(dir.path());
    setResolution(t.p());
    t.start();
    Program& p = t.p();
    p.settings.gCoverOn = cover;
    p.settings.gItemsIndex = 3;
    p.settings.gSoundsOn = 0;
    SelectTest(p, type);
    QImage img(kScreen, QImage::Format_RGB32);
    std::vector<double> ms;
    StageModel& typed = cover ? p.frmCover.stage : p.frmESP.stage;
    // Counts figures, not items: an item that ends its set adds none, and the next pass then
    // starts a fresh set.
    while (int(ms.size()) < kItems) {
        if (!p.run.gNewTargets || !p.itemRunning) {
            SelectTest(p, type); // a fresh set; not measured
            continue;
        }
        // Everything but the last key goes in before the clock starts: "A\r01" of "A\r01\r" is
        // untimed, while for "x" this part is empty and the one key is timed.
        typeKeys(typed, answer.left(answer.size() - 1));
        QElapsedTimer timer;
        timer.start();
        typeKeys(typed, answer.right(1));                   // the completing key
        if (!p.run.gNewTargets || !p.itemRunning) continue; // the set ended: not an item turnaround
        // The widget is built anew for each item, within the measured time.
        StageWidget w(cover ? p.frmCover.stage : p.frmESP.stage);
        w.hideTarget = [&p] { return p.targetMustStayHidden(); };
        const QImage out = w.render(kScreen);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return stats(ms);
}

void eventOnset() {
    QTemporaryDir dir;
    TestProgram t(dir.path());
    t.start();
    QtScheduler real;
    Timer timer(real);
    QElapsedTimer clock;
    std::vector<double> late;
    // Set before each wait and read by the handler. One variable is enough because loop.exec()
    // returns only after the handler has quit the loop, so a single deadline is pending at a time.
    qint64 due = 0;
    QEventLoop loop;
    Program& p = t.p();
    timer.setHandler([&] {
        MainTimer2(p.frmESP); // the event display's own handler
        // Read after the handler has returned, so the lateness includes the time it takes to show
        // the event, not just the timer's delay.
        late.push_back((clock.nsecsElapsed() - due) / 1e6);
        // Switched off here so that it fires once a round; the loop below sets the next interval
        // and switches it on again.
        timer.setEnabled(false);
        loop.quit();
    });
    clock.start();
    for (int i = 0; i < 50; ++i) {
        // Steps of 37 modulo 140 spread the delays without repeating one in 50 rounds: 60, 97,
        // 134, 171, then 68.
        const int delay = 60 + (i * 37) % 140; // shortened delays, 60..200 ms
        due = clock.nsecsElapsed() + qint64(delay) * 1000000;
        timer.setInterval(delay);
        timer.setEnabled(true);
        loop.exec();
    }
    const Stats s = stats(late);
    std::printf("event onset lateness: median %.2f ms, p99 %.2f ms (goal p99 <= 16.7 ms)\n",
                s.median, s.p99);
}

} // namespace

int main(int argc, char** argv) {
    esp::test::prepareTestEnvironment();
    QApplication app(argc, argv);
    {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        setResolution(t.p());
        t.start();
        // Measured once, before the cases; its p99 is the divisor for each case's p99/floor.
        const Stats f = floor(t.p());
        std::printf("floor (clear and paint an empty window): median %.2f ms, p99 %.2f ms\n",
                    f.median, f.p99);
        struct Case {
            const char* name;
            std::int16_t type;
            bool cover;
            QString answer;
        };
        const Case cases[] = {{"Letters", LETTERS, false, "A\r01\r"},
                              {"Numbers", NUMBERS, false, "42\r03\r"},
                              {"Symbols", SYMBOLS, false, "3\r05\r"},
                              {"Polygons", SHAPES, false, "x"},
                              {"Letters, cover", LETTERS, true, "A\r01\r"},
                              {"Symbols, cover", SYMBOLS, true, "3\r05\r"}};
        for (const Case& c : cases) {
            const Stats s = turnaround(c.type, c.cover, c.answer);
            std::printf("turnaround %-15s median %.2f ms, p99 %.2f ms, p99/floor %.2f (goal p99 <= "
                        "8.3 ms, <= 3x)\n",
                        c.name, s.median, s.p99, s.p99 / f.p99);
        }
    }
    eventOnset();
    // The goals are only printed beside the figures; a missed one does not change the exit code.
    return 0;
}
