// SPDX-License-Identifier: GPL-3.0-or-later
// A plan's operating figures (results/design.h): 10,000 runs of its rule at
// chance and at chance + 0.02, for plans of 100 sets, against the floor of
// drawing every set's hits of both simulations and doing nothing with them
// (std::binomial_distribution, 2 x 10,000 x 100 draws). Goal: under 1 s for
// 10,000 runs of 100 sets, so that the plan dialog keeps up with its values.
#include "results/design.h"
#include "results/plan.h"
#include "timing.h"

#include <cstdio>
#include <random>

using namespace esp;

namespace {

constexpr int kRepeats = 5;

struct Case {
    const char* name;
    int items, sets, first, every;
    double below;
    PriorKind prior;
};

} // namespace

int main() {
    const Case cases[] = {
        {"20 items, 100 sets, every 10 (the dialog's default)", 20, 100, 10, 10, 0.1,
         PriorKind::Uniform},
        {"the same, small-effect prior", 20, 100, 10, 10, 0.1, PriorKind::SmallEffects},
        {"20 items, 100 sets, every set after 10", 20, 100, 10, 1, 0.1, PriorKind::Uniform},
        {"the same, small-effect prior", 20, 100, 10, 1, 0.1, PriorKind::SmallEffects},
        {"3 items, 100 sets, every set, upper point only", 3, 100, 10, 1, 0, PriorKind::Uniform},
        {"20 items, 1,000 sets, every set, small-effect prior", 20, 1000, 10, 1, 0.1,
         PriorKind::SmallEffects}};

    // The floor: every set's hits drawn for both rates, summed, nothing more.
    long sink = 0;
    const double floorMs = bench::medianMs(kRepeats, [&] {
        std::mt19937_64 gen(1);
        for (const double rate : {0.2, 0.22}) {
            std::binomial_distribution<int> hits(20, rate);
            for (int run = 0; run < kDesignRuns; ++run)
                for (int s = 0; s < 100; ++s)
                    sink += hits(gen);
        }
    });
    std::printf("floor: 2 x %d runs x 100 sets of hits drawn: %.1f ms (sum %ld)\n", kDesignRuns,
                floorMs, sink);
    std::printf("%-54s %10s %8s %10s\n", "plan (10,000 runs at chance and at +0.02)", "ms",
                "x floor", "goal 1 s");
    for (const Case& c : cases) {
        Plan plan;
        plan.test = QStringLiteral("LETTERS");
        plan.range = QStringLiteral("A-E");
        plan.items = c.items;
        plan.sets = c.sets;
        plan.stopAbove = 10;
        plan.stopBelow = c.below;
        plan.firstLook = c.first;
        plan.every = c.every;
        plan.prior = c.prior == PriorKind::SmallEffects ? smallEffectPrior() : uniformPrior();
        PlanDesign d;
        const double ms = bench::medianMs(kRepeats, [&] { d = designPlan(plan, 0.02); });
        std::printf("%-54s %10.1f %8.2f %10s   (false positive %.4f, power %.4f)\n", c.name, ms,
                    ms / floorMs, c.sets > 100 ? "-" : (ms < 1000 ? "met" : "NOT MET"),
                    d.chance.above, d.effective.above);
    }
    return 0;
}
