// SPDX-License-Identifier: GPL-3.0-or-later
// Flood fill of each filled symbol against the floor of filling the whole
// 500 x 353 item picture with QImage::fill, at device pixel ratios 1 and 2.
//
// The outline to fill is taken back from the finished symbol: its edge pixels
// (symbol pixels with a neighbour outside) stay, the rest of the symbol goes
// back to the back colour. Filling that from the centre gives the symbol
// again. Each run starts from a fresh copy made outside the timing.
#include "display/symbols.h"
#include "domain/colours.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace esp;

namespace {

constexpr int kRuns = 2000;
constexpr double kGoal = 2.0;
const QColor kBack(Qt::white);

struct Timing {
    double fillUs, floorUs;
};

// Median timings in microseconds of `fill` and of `floor`, taken in turns so
// that both meet the same machine load, each after `prepare` has written its
// image afresh (so both start from a picture just written, as in the program).
template <class Prepare, class Fill, class Floor>
Timing measure(Prepare prepare, Fill fill, Floor floor) {
    std::vector<qint64> fillNs(kRuns), floorNs(kRuns);
    QElapsedTimer t;
    for (int i = 0; i < kRuns; ++i) {
        prepare(false);
        t.start();
        fill();
        fillNs[size_t(i)] = t.nsecsElapsed();
        prepare(true);
        t.start();
        floor();
        floorNs[size_t(i)] = t.nsecsElapsed();
    }
    auto median = [](std::vector<qint64>& v) {
        std::nth_element(v.begin(), v.begin() + kRuns / 2, v.end());
        return double(v[kRuns / 2]) / 1000.0;
    };
    return {median(fillNs), median(floorNs)};
}

QImage edgeOfSymbol(const QImage& filled, QRgb ink) {
    QImage edge = filled.copy();
    const int w = filled.width(), h = filled.height();
    auto inkAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && filled.pixel(x, y) == ink;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inkAt(x, y) && inkAt(x - 1, y) && inkAt(x + 1, y) && inkAt(x, y - 1) &&
                inkAt(x, y + 1))
                edge.setPixel(x, y, kBack.rgb());
    return edge;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#ifndef __OPTIMIZE__
    std::printf("note: unoptimised build; configure with -DCMAKE_BUILD_TYPE=Release\n");
#endif
    const struct {
        int symbol;
        const char* name;
    } filled[] = {{Heart, "heart"}, {Spade, "spade"},       {Diamond, "diamond"},
                  {Club, "club"},   {Triangle, "triangle"}, {Square, "square"},
                  {Star, "star"},   {Cross, "cross"}};

    std::printf("%-9s %4s %9s %10s %10s %7s\n", "symbol", "dpr", "pixels", "fill us", "floor us",
                "ratio");
    bool allWithin = true;
    {
        // Let the processor reach its working speed before anything is timed.
        Surface warm(QSize(500, 353), 2.0, kBack);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            DrawSymbol(warm, Square, Qt::blue);
    }
    for (double dpr : {1.0, 2.0}) {
        QImage floorImage = Surface(QSize(500, 353), dpr, kBack).image().copy();
        for (const auto& s : filled) {
            const QColor ink = PaletteColour(symbolBaseColour(s.symbol));
            Surface pic(QSize(500, 353), dpr, kBack);
            DrawSymbol(pic, s.symbol, ink);
            const QImage outline = edgeOfSymbol(pic.image(), ink.rgb());
            const QPoint seed(int(250 * dpr), int(176 * dpr));
            QImage work = outline.copy();
            QRect dirty;
            const auto [fillUs, floorUs] = measure(
                [&](bool forFloor) {
                    QImage& target = forFloor ? floorImage : work;
                    std::memcpy(target.bits(), outline.constBits(), size_t(outline.sizeInBytes()));
                },
                [&] { dirty = floodFillImage(work, seed, ink.rgb(), ink.rgb()); },
                [&] { floorImage.fill(kBack); });
            qint64 changed = 0;
            for (int y = 0; y < work.height(); ++y)
                for (int x = 0; x < work.width(); ++x)
                    changed += work.pixel(x, y) != outline.pixel(x, y);
            const double ratio = fillUs / floorUs;
            allWithin = allWithin && ratio <= kGoal;
            std::printf("%-9s %4g %9lld %10.1f %10.1f %6.2fx%s\n", s.name, dpr,
                        static_cast<long long>(changed), fillUs, floorUs, ratio,
                        ratio <= kGoal ? "" : "  over the goal");
        }
    }
    std::printf("goal: flood fill within %gx the whole-picture fill: %s\n", kGoal,
                allWithin ? "met" : "not met");
    return 0;
}
