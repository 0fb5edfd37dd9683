// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan declared before its first set: the test, range and set size, how
// many sets at most, and optional stopping points on the Bayes factor for a
// hit rate above chance, looked at after every k sets. The plan is a line of
// the sealed log, so that it cannot be changed once its sets have begun; its
// progress is read back from the log (the verifier's reading).
#include "domain/cover.h"
#include "domain/guessmode.h"
#include "results/design.h"
#include "results/logformat.h"
#include "results/priors.h"

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace esp {

// How a plan counts a set of it that was started and not finished (left
// by Exit Set or by closing the program in its live pass, or cut off with
// no end at all and followed by another set): as a whole set of the plan,
// its answered items with their hits and the rest as misses, or not at all
// (what a plan line of an older program, which states no rule, means).
enum class UnfinishedSets { NotCounted, AsMisses };
// Which sets a plan takes: covered sets only, or any (an older plan line's
// meaning, from before uncovered sets were practice).
enum class PlanCover { AnySet, CoveredOnly };

// What a plan's stopping rule counts: the hits on the letter, symbol or
// number (its units digit), or on the colour.
enum class PlanOutcome { Image, Colour };
QString planOutcomeWord(PlanOutcome o); // "image", "colour": the plan line's word

// The floors of a plan declared now: a point a guesser reaches seldom, and
// enough sets before the first look that one lucky set cannot stop it.
inline constexpr double kMinStopAbove = 10;
inline constexpr double kMaxStopBelow = 0.1;
inline constexpr int kMinFirstLook = 10;

struct Plan {
    QString id;
    QString test;         // the log's word of a guessed test kind, as the set lines write it
    QString range;        // as the set lines write it: "A-E", "0-9", "1;2;12"
    int items = 0;        // per set
    int sets = 0;         // at most
    double stopAbove = 0; // stop when bf10_above >= it; 0: no such point
    double stopBelow = 0; // stop when bf10_above <= it; 0: no such point
    int every = 1;        // the stopping points are looked at after every k sets
    GuessMode mode = GuessMode::Clairvoyance; // the mode its sets are played in
    // False for a plan line written before plans named their mode: it means
    // clairvoyance, and the sets of another mode counted toward it then still
    // count.
    bool modeStated = true;
    // The first look comes after this many sets, then every k; 0 (a line
    // written before plans named it) means after the first k.
    int firstLook = 0;
    Prior prior;                              // of the stopping rule's Bayes factor
    PlanOutcome primary = PlanOutcome::Image; // the outcome its rule counts
    std::optional<PlanDesign> design;         // its operating figures, sealed with it
    // The rules a plan declared now states in its line; see above.
    UnfinishedSets unfinished = UnfinishedSets::AsMisses;
    PlanCover cover = PlanCover::CoveredOnly;
};

// The sets before the first look.
int planFirstLook(const Plan& plan);

enum class PlanStop { Continue, Above, Below, AllSets };

// What the rule says after `setsDone` sets with the plan's bf10_above.
PlanStop planRule(const Plan& plan, int setsDone, double bf10Above);

// Whether the plan makes sense at all (every plan line must); the reason
// when not.
QString planProblem(const Plan& plan);
// The floors a plan declared now must also meet; the reason when it does not.
QString planFloorProblem(const Plan& plan);

// The number of equally likely choices of the plan's primary outcome (the
// letter, the symbol, the number's units digit, or the colour).
int planChance(const Plan& plan);
// The category of the primary outcome (results/statistics.h).
int planPrimaryCategory(const Plan& plan);
// Of a set's hits by the summary's names (letter, symbol, tens, units,
// colour), those the plan counts.
long planHits(const Plan& plan, const std::vector<std::pair<QString, long>>& hitsByName);

// The plan's mode in words: "clairvoyance", "precognition", and for a plan
// line without one "clairvoyance (no mode stated)".
QString planModeText(const Plan& plan);
// The same as the windows say it, and the plan's test by its word as the
// windows show it ("LETTERS", German "BUCHSTABEN"), in the user's language.
QString planModeTitle(const Plan& plan);
QString planTestTitle(const Plan& plan);

// The plan in one line for people: test, range, size, sets, the stopping
// points and looks, prior, primary outcome, mode.
QString planText(const Plan& plan);

// A Bayes factor as typed: "10", "0.1", "1/10" in the locale's numbers or
// with a '.'; 0 for an empty text, nullopt for anything else.
std::optional<double> factorOfText(const QString& typed, const QLocale& locale);

// The plan line's fields, and the plan read back from a line. A line that
// names its first look was written with the floors and must meet them.
QList<QPair<QString, QString>> planFields(const Plan& plan);
std::optional<Plan> planFromLine(const LogLine& line);

// Where a plan stands, as the log says.
struct PlanProgress {
    Plan plan;
    int setsDone = 0;
    long hits = 0, items = 0;
    double bf10Above = 1;
    PlanStop stop = PlanStop::Continue;
    bool open() const { return stop == PlanStop::Continue; }
};

// What a set is, as far as a plan asks.
struct PlanSetShape {
    QString test, range;
    int items = 0;
    GuessMode mode = GuessMode::Clairvoyance;
    bool colourGuessed = false;   // its guesses include a colour
    Cover cover = Cover::Covered; // uncovered: practice
};
// Why a set cannot belong to the plan; empty when it can.
QString planSetProblem(const PlanProgress& pr, const PlanSetShape& set);
// The plan's rules in words: "unfinished sets count as misses, covered sets
// only"; empty for an older plan line, which states none.
QString planRulesText(const Plan& plan);
// Counts a set's hits of the plan's primary outcome and applies the rule.
void countPlanSet(PlanProgress& pr, long hits, int items);

// The prior the plan's reports give beside the rule's own, and the plan's
// Bayes factor under it.
Prior otherPrior(const Plan& plan);
double otherPriorFactor(const PlanProgress& pr);

// The plan as esp --verify prints it: id, test, range, size, sets done of
// planned, hits, bf10_above, where it stands.
QString planLineText(const PlanProgress& pr);
// "Plan: set 12 of 100" (the set about to be played or being played).
QString planProgressText(const PlanProgress& pr);
// The one message when a stopping point is reached.
QString planStopText(const PlanProgress& pr);

} // namespace esp
