// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/design.h"

#include "results/logformat.h"
#include "results/plan.h"
#include "results/priors.h"
#include "results/statistics.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <random>

namespace esp {

namespace {

struct DesignText {
    Q_DECLARE_TR_FUNCTIONS(DesignText)
};

QString num(double v, int digits = 4) {
    return QString::number(v, 'g', digits);
}

// The hits of n items drawn by the inverse of their binomial distribution.
// The generator's output is fixed by the C++ standard, so that a seed gives
// the same figures on every machine.
class HitsDraw {
public:
    HitsDraw(long n, double rate) {
        cdf_.reserve(std::size_t(n) + 1);
        double sum = 0;
        for (long k = 0; k <= n; ++k) {
            sum += binomialPmf(k, n, rate);
            cdf_.push_back(sum);
        }
        cdf_.back() = 2; // every draw lands somewhere
    }
    long operator()(std::mt19937_64& gen) const {
        const double u = double(gen() >> 11) * 0x1p-53;
        return long(std::upper_bound(cdf_.begin(), cdf_.end(), u) - cdf_.begin());
    }

private:
    std::vector<double> cdf_;
};

} // namespace

std::vector<LookBounds> planLooks(const Plan& plan) {
    std::vector<LookBounds> looks;
    if (plan.stopAbove <= 0 && plan.stopBelow <= 0) return looks;
    const double p0 = 1.0 / planChance(plan);
    const int every = std::max(1, plan.every);
    // The factor grows with the hits, so each point is one boundary in the
    // hits. A hit more in a set more raises it (every rate it averages over
    // is above chance) and a miss more lowers it, so from one look to the
    // next each boundary moves up by at most the items between them: it is
    // looked for there, where the factors are moderate and quick to work out.
    long upper = 0, lower = 0; // the search's lower ends, below the first look's boundaries
    long step = -1;            // items since the last look; -1 before the first
    for (int s = planFirstLook(plan); s <= plan.sets; s += every) {
        const long n = long(s) * plan.items;
        auto bf = [&](long k) { return bayesFactorAbove(k, n, p0, plan.prior); };
        auto top = [&](long from) { return step < 0 ? n : std::min(n, from + step); };
        LookBounds b{s, n + 1, -1};
        if (plan.stopAbove > 0)
            b.upper = upper =
                firstTrue(upper, top(upper), [&](long k) { return bf(k) >= plan.stopAbove; });
        if (plan.stopBelow > 0) {
            lower = firstTrue(lower, top(lower), [&](long k) { return bf(k) > plan.stopBelow; });
            b.lower = lower - 1;
        }
        looks.push_back(b);
        step = long(every) * plan.items;
    }
    return looks;
}

StopRates simulatePlan(const Plan& plan, const std::vector<LookBounds>& looks, double rate,
                       int runs, std::uint64_t seed) {
    StopRates r;
    if (runs <= 0 || plan.sets <= 0) return r;
    if (looks.empty()) {
        r.meanSets = plan.sets;
        return r;
    }
    // Only the hits at each look count, so the sets up to the first look
    // and between two looks are drawn as one binomial each.
    std::mt19937_64 gen(seed);
    const HitsDraw first(long(looks.front().sets) * plan.items, rate);
    const HitsDraw between(looks.size() > 1 ? long(looks[1].sets - looks[0].sets) * plan.items : 0,
                           rate);
    long above = 0, below = 0;
    double sets = 0;
    for (int run = 0; run < runs; ++run) {
        long hits = 0;
        int played = plan.sets;
        for (std::size_t j = 0; j < looks.size(); ++j) {
            hits += j == 0 ? first(gen) : between(gen);
            const LookBounds& look = looks[j];
            if (hits >= look.upper) {
                ++above;
            } else if (hits <= look.lower) {
                ++below;
            } else {
                continue;
            }
            played = look.sets;
            break;
        }
        sets += played;
    }
    r.above = double(above) / runs;
    r.below = double(below) / runs;
    r.meanSets = sets / runs;
    return r;
}

int previewRuns(const Plan& plan) {
    // Runs times looks, as many as take some 50 ms.
    constexpr double kBudget = 2e6;
    if (plan.stopAbove <= 0 && plan.stopBelow <= 0) return kDesignRuns;
    const int looks = std::max(1, (plan.sets - planFirstLook(plan)) / std::max(1, plan.every) + 1);
    return std::clamp(int(kBudget / looks), 1000, kDesignRuns);
}

PlanDesign designPlan(const Plan& plan, double effect, int runs, std::uint64_t seed) {
    PlanDesign d;
    d.effect = effect;
    d.runs = runs;
    d.seed = seed;
    const double p0 = 1.0 / planChance(plan);
    const auto looks = planLooks(plan);
    d.chance = simulatePlan(plan, looks, p0, runs, seed);
    d.effective = simulatePlan(plan, looks, std::min(1.0, p0 + effect), runs, seed);
    return d;
}

QString designTable(const Plan& plan, const PlanDesign& d) {
    const double p0 = 1.0 / planChance(plan);
    auto row = [](const QString& name, const QString& a, const QString& b) {
        return name.leftJustified(27) + a.leftJustified(26) + b + QLatin1Char('\n');
    };
    auto rate = [](double v) { return QString::number(v, 'f', 4); };
    QString out = DesignText::tr("plan: %1\n").arg(planText(plan));
    out += DesignText::tr("Monte Carlo: %1 runs of the plan's rule, seed %2\n\n")
               .arg(d.runs)
               .arg(d.seed);
    out += row(QString(), DesignText::tr("pure guessing"),
               DesignText::tr("effect +%1").arg(num(d.effect)));
    out += row(DesignText::tr("hit rate"), num(p0), num(std::min(1.0, p0 + d.effect)));
    out += row(DesignText::tr("stops at the upper point"),
               DesignText::tr("%1 (false positive)").arg(rate(d.chance.above)),
               DesignText::tr("%1 (power)").arg(rate(d.effective.above)));
    out += row(DesignText::tr("stops at the lower point"), rate(d.chance.below),
               DesignText::tr("%1 (stops for chance)").arg(rate(d.effective.below)));
    out += row(DesignText::tr("plays all its sets"), rate(1 - d.chance.above - d.chance.below),
               rate(1 - d.effective.above - d.effective.below));
    out += row(DesignText::tr("sets played on average"), QString::number(d.chance.meanSets, 'f', 1),
               QString::number(d.effective.meanSets, 'f', 1));
    return out;
}

QString designSummary(const Plan& plan, const PlanDesign& d) {
    const double p0 = 1.0 / planChance(plan);
    if (plan.stopAbove <= 0 && plan.stopBelow <= 0)
        return DesignText::tr("Without stopping points the plan plays all its %1 sets, whatever "
                              "the hits.")
            .arg(plan.sets);
    auto pct = [](double v) { return QString::number(100 * v, 'f', 1) + QStringLiteral(" %"); };
    return DesignText::tr(
               "Pure guessing reaches the upper point in %1 of plans (the false-positive rate) "
               "and takes %2 sets on average. A hit rate of %3 (%4 above chance) reaches it in "
               "%5 (the power), stops for chance in %6, and takes %7 sets on average. "
               "(%8 simulated runs, seed %9.)")
        .arg(pct(d.chance.above), QString::number(d.chance.meanSets, 'f', 1),
             num(std::min(1.0, p0 + d.effect)), num(d.effect), pct(d.effective.above),
             pct(d.effective.below), QString::number(d.effective.meanSets, 'f', 1))
        .arg(d.runs)
        .arg(d.seed);
}

QList<QPair<QString, QString>> designFields(const PlanDesign& d) {
    return {{QStringLiteral("effect"), num(d.effect, 10)},
            {QStringLiteral("runs"), QString::number(d.runs)},
            {QStringLiteral("seed"), QString::number(d.seed)},
            {QStringLiteral("chance_above"), num(d.chance.above, 10)},
            {QStringLiteral("chance_below"), num(d.chance.below, 10)},
            {QStringLiteral("chance_sets"), num(d.chance.meanSets, 10)},
            {QStringLiteral("effect_above"), num(d.effective.above, 10)},
            {QStringLiteral("effect_below"), num(d.effective.below, 10)},
            {QStringLiteral("effect_sets"), num(d.effective.meanSets, 10)}};
}

std::optional<PlanDesign> designFromLine(const LogLine& l) {
    if (!l.has(QStringLiteral("runs"))) return std::nullopt;
    PlanDesign d;
    bool ok[9] = {};
    d.effect = l.value(QStringLiteral("effect")).toDouble(&ok[0]);
    d.runs = l.value(QStringLiteral("runs")).toInt(&ok[1]);
    d.seed = l.value(QStringLiteral("seed")).toULongLong(&ok[2]);
    d.chance.above = l.value(QStringLiteral("chance_above")).toDouble(&ok[3]);
    d.chance.below = l.value(QStringLiteral("chance_below")).toDouble(&ok[4]);
    d.chance.meanSets = l.value(QStringLiteral("chance_sets")).toDouble(&ok[5]);
    d.effective.above = l.value(QStringLiteral("effect_above")).toDouble(&ok[6]);
    d.effective.below = l.value(QStringLiteral("effect_below")).toDouble(&ok[7]);
    d.effective.meanSets = l.value(QStringLiteral("effect_sets")).toDouble(&ok[8]);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; })) return std::nullopt;
    return d;
}

} // namespace esp
