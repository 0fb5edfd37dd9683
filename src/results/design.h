// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan's operating figures, worked out before its first set by playing its
// own stopping rule many times over: how often pure guessing reaches the
// upper stopping point (the false-positive rate), how often a stated small
// effect reaches it (the power) or stops "for chance" at the lower one, and
// how many sets a plan then takes on average. Monte Carlo with a fixed seed,
// so that the same plan always gets the same figures, and these are sealed
// in the plan's log line.
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace esp {

class LogLine;
struct Plan;

inline constexpr int kDesignRuns = 10000;
inline constexpr std::uint64_t kDesignSeed = 20240524;
// The stated effect, unless told another: 2 points above chance.
inline constexpr double kDefaultEffect = 0.02;

// How a plan's runs ended at one hit rate.
struct StopRates {
    double above = 0;    // share of runs stopped at the upper point
    double below = 0;    // at the lower point
    double meanSets = 0; // sets played, on average
};

struct PlanDesign {
    double effect = kDefaultEffect; // hit rate above chance of the second figures
    int runs = 0;
    std::uint64_t seed = 0;
    StopRates chance; // pure guessing
    StopRates effective;
};

// Where the rule stops at one look: after `sets` sets, hits of at least
// `upper` reach the upper point and hits of at most `lower` the lower one
// (upper past the items, lower -1: that point cannot be reached there).
struct LookBounds {
    int sets = 0;
    long upper = 0;
    long lower = -1;
};
// The plan's looks in order, with their bounds under the plan's prior.
std::vector<LookBounds> planLooks(const Plan& plan);

// The rule played `runs` times at the hit rate, each set's hits drawn from
// its binomial with a generator seeded so.
StopRates simulatePlan(const Plan& plan, const std::vector<LookBounds>& looks, double rate,
                       int runs, std::uint64_t seed);
// Runs enough for a quick look at a long plan's figures: fewer than
// kDesignRuns when it has many looks, never fewer than 1000.
int previewRuns(const Plan& plan);
// Both figures: at chance and at chance + effect. The effect must leave
// the rate below 1.
PlanDesign designPlan(const Plan& plan, double effect = kDefaultEffect, int runs = kDesignRuns,
                      std::uint64_t seed = kDesignSeed);

// The figures as a small table (esp --design-plan), and in short for the
// plan dialog and the plan's reports.
QString designTable(const Plan& plan, const PlanDesign& d);
QString designSummary(const Plan& plan, const PlanDesign& d);

// The figures' fields in the plan line, and read back; nullopt for a line
// written before plans sealed them, or with any of them unreadable.
QList<QPair<QString, QString>> designFields(const PlanDesign& d);
std::optional<PlanDesign> designFromLine(const LogLine& line);

} // namespace esp
