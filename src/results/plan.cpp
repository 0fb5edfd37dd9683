// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/plan.h"

#include "domain/kind.h"
#include "domain/recordwords.h"
#include "results/figures.h"

#include <cmath>

namespace esp {

namespace {

QString numberText(double v) {
    return QString::number(v, 'g', 10);
}

const TestKind& kindOf(const Plan& plan) {
    return testKind(modeFromWord(plan.test));
}

} // namespace

QString planModeText(const Plan& plan) {
    return guessModeWord(plan.mode) +
           (plan.modeStated ? QString() : QStringLiteral(" (no mode stated)"));
}

PlanStop planRule(const Plan& plan, int setsDone, double bf) {
    if (setsDone <= 0) return PlanStop::Continue;
    const bool look = plan.every <= 1 || setsDone % plan.every == 0;
    if (look && plan.stopAbove > 0 && bf >= plan.stopAbove) return PlanStop::Above;
    if (look && plan.stopBelow > 0 && bf <= plan.stopBelow) return PlanStop::Below;
    if (setsDone >= plan.sets) return PlanStop::AllSets;
    return PlanStop::Continue;
}

QString planProblem(const Plan& plan) {
    if (!kindOf(plan).guessed())
        return QStringLiteral("A plan is for the Letters, Symbols or Numbers test.");
    if (plan.range.isEmpty() || planChance(plan) < 2)
        return QStringLiteral("The plan's range offers fewer than two choices.");
    if (plan.items < 1 || plan.items > 20) return QStringLiteral("A set has from 1 to 20 items.");
    if (plan.sets < 1 || plan.sets > 10000)
        return QStringLiteral("The number of sets is from 1 to 10000.");
    if (plan.every < 1 || plan.every > plan.sets)
        return QStringLiteral("The stopping points are looked at after every 1 to %1 sets.")
            .arg(plan.sets);
    if (!(plan.stopAbove == 0 || plan.stopAbove > 1) || !std::isfinite(plan.stopAbove))
        return QStringLiteral("The upper stopping point is a Bayes factor above 1.");
    if (!(plan.stopBelow == 0 || (plan.stopBelow > 0 && plan.stopBelow < 1)))
        return QStringLiteral("The lower stopping point is a Bayes factor between 0 and 1.");
    return {};
}

int planChance(const Plan& plan) {
    const TestKind& kind = kindOf(plan);
    const auto range = kind.rangeFromPlain(plan.range);
    return range ? kind.chance(kind.planCategory(), *range) : 0;
}

QList<QPair<QString, QString>> planFields(const Plan& plan) {
    return {{QStringLiteral("id"), plan.id},
            {QStringLiteral("unfinished"), plan.unfinished == UnfinishedSets::AsMisses
                                               ? QStringLiteral("misses")
                                               : QStringLiteral("uncounted")},
            {QStringLiteral("cover"), plan.cover == PlanCover::CoveredOnly
                                          ? QStringLiteral("required")
                                          : QStringLiteral("any")},
            {QStringLiteral("test"), plan.test},
            {QStringLiteral("range"), plan.range},
            {QStringLiteral("items"), QString::number(plan.items)},
            {QStringLiteral("sets"), QString::number(plan.sets)},
            {QStringLiteral("stop_above"), numberText(plan.stopAbove)},
            {QStringLiteral("stop_below"), numberText(plan.stopBelow)},
            {QStringLiteral("every"), QString::number(plan.every)},
            {QStringLiteral("mode"), guessModeWord(plan.mode)}};
}

std::optional<Plan> planFromLine(const LogLine& l) {
    Plan p;
    bool ok[6] = {};
    p.id = l.value(QStringLiteral("id"));
    p.test = l.value(QStringLiteral("test"));
    p.range = l.value(QStringLiteral("range"));
    p.items = l.value(QStringLiteral("items")).toInt(&ok[0]);
    p.sets = l.value(QStringLiteral("sets")).toInt(&ok[1]);
    p.stopAbove = l.value(QStringLiteral("stop_above")).toDouble(&ok[2]);
    p.stopBelow = l.value(QStringLiteral("stop_below")).toDouble(&ok[3]);
    p.every = l.value(QStringLiteral("every")).toInt(&ok[4]);
    // A plan line without a mode was written before plans named theirs.
    p.modeStated = l.has(QStringLiteral("mode"));
    if (p.modeStated) {
        const auto mode = guessModeFromWord(l.value(QStringLiteral("mode")));
        if (!mode) return std::nullopt;
        p.mode = *mode;
    }
    // A line without its rules was written before plans stated them, and
    // means what that program did.
    const QString unfinished = l.value(QStringLiteral("unfinished"));
    const QString cover = l.value(QStringLiteral("cover"));
    p.unfinished = unfinished == QLatin1String("misses") ? UnfinishedSets::AsMisses
                                                         : UnfinishedSets::NotCounted;
    p.cover = cover == QLatin1String("required") ? PlanCover::CoveredOnly : PlanCover::AnySet;
    if (l.has(QStringLiteral("unfinished")) && p.unfinished == UnfinishedSets::NotCounted &&
        unfinished != QLatin1String("uncounted"))
        return std::nullopt;
    if (l.has(QStringLiteral("cover")) && p.cover == PlanCover::AnySet &&
        cover != QLatin1String("any"))
        return std::nullopt;
    for (int i = 0; i < 5; ++i)
        if (!ok[i]) return std::nullopt;
    if (p.id.isEmpty() || !planProblem(p).isEmpty()) return std::nullopt;
    return p;
}

QString planSetProblem(const PlanProgress& pr, const QString& test, const QString& range, int items,
                       GuessMode mode, Cover cover) {
    if (!pr.open()) return QStringLiteral("a set of a plan that had already stopped");
    if (pr.plan.cover == PlanCover::CoveredOnly && cover != Cover::Covered)
        return QStringLiteral("a set played with the cover off, of a plan that takes covered "
                              "sets only");
    if (test != pr.plan.test || range != pr.plan.range || items != pr.plan.items)
        return QStringLiteral("a set of a plan that is not the test, range or size the plan "
                              "declared");
    if (pr.plan.modeStated && mode != pr.plan.mode)
        return QStringLiteral("a %1 set of a plan declared for %2")
            .arg(guessModeWord(mode), guessModeWord(pr.plan.mode));
    return {};
}

QString planRulesText(const Plan& plan) {
    if (plan.unfinished == UnfinishedSets::NotCounted && plan.cover == PlanCover::AnySet)
        return {}; // an older plan line, read as its program counted
    return (plan.unfinished == UnfinishedSets::AsMisses
                ? QStringLiteral("unfinished sets count as misses")
                : QStringLiteral("unfinished sets not counted")) +
           (plan.cover == PlanCover::CoveredOnly ? QStringLiteral(", covered sets only")
                                                 : QStringLiteral(", sets of either cover"));
}

void countPlanSet(PlanProgress& pr, long hits, int items) {
    pr.hits += hits;
    pr.items += items;
    pr.setsDone += 1;
    pr.bf10Above = bayesFactorAbove(pr.hits, pr.items, 1.0 / planChance(pr.plan));
    pr.stop = planRule(pr.plan, pr.setsDone, pr.bf10Above);
}

QString planLineText(const PlanProgress& pr) {
    static const char* stops[] = {"open", "stopped at its upper point",
                                  "stopped at its lower point", "all its sets done"};
    const QString rules = planRulesText(pr.plan);
    return QStringLiteral("plan %1  %2 %3  %4 items  %5  %6 of %7 sets  %8 hits in %9  "
                          "bf10_above %10  %11%12")
        .arg(pr.plan.id, pr.plan.test, pr.plan.range)
        .arg(pr.plan.items)
        .arg(planModeText(pr.plan))
        .arg(pr.setsDone)
        .arg(pr.plan.sets)
        .arg(pr.hits)
        .arg(pr.items)
        .arg(QString::number(pr.bf10Above, 'g', 4),
             QString::fromLatin1(stops[static_cast<int>(pr.stop)]),
             rules.isEmpty() ? QString() : QStringLiteral("  (%1)").arg(rules));
}

QString planProgressText(const PlanProgress& pr) {
    if (!pr.open()) return {};
    return QStringLiteral("Plan: set %1 of %2").arg(pr.setsDone + 1).arg(pr.plan.sets);
}

QString planStopText(const PlanProgress& pr) {
    const QString bf = QString::number(pr.bf10Above, 'g', 3);
    const QString tally = QStringLiteral("%1 hits in %2 items over %3 sets")
                              .arg(pr.hits)
                              .arg(pr.items)
                              .arg(pr.setsDone);
    switch (pr.stop) {
    case PlanStop::Above:
        return QStringLiteral("The plan has reached its upper stopping point: BF10 (above "
                              "chance) is %1, at least %2 (%3). The plan is complete.")
            .arg(bf, numberText(pr.plan.stopAbove), tally);
    case PlanStop::Below:
        return QStringLiteral("The plan has reached its lower stopping point: BF10 (above "
                              "chance) is %1, at most %2 (%3). The plan is complete.")
            .arg(bf, numberText(pr.plan.stopBelow), tally);
    case PlanStop::AllSets:
        return QStringLiteral("The plan's %1 sets are done: BF10 (above chance) is %2 (%3). "
                              "The plan is complete.")
            .arg(pr.plan.sets)
            .arg(bf, tally);
    default:
        return {};
    }
}

} // namespace esp
