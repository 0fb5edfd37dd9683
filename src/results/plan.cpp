// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/plan.h"

#include "domain/kind.h"
#include "domain/recordwords.h"
#include "results/figures.h"
#include "results/statistics.h"

#include <QCoreApplication>
#include <cmath>

namespace esp {

namespace {

// Turns a declared plan into log fields and back, decides after a counted set whether the stopping
// rule ends the plan, and words where it stands. planFields writes the line and planFromLine reads
// it, refusing what planProblem refuses; the stricter limits of planFloorProblem are not applied
// on reading. For a played set, planSetProblem belongs first, planHits picks out the hits that
// count, and countPlanSet adds them, recomputes the Bayes factor and calls planRule. What changes
// from set to set is held in PlanProgress, which the text functions read without changing.
QString numberText(double v) {
    return QString::number(v, 'g', 10);
}

const TestKind& kindOf(const Plan& plan) {
    return testKind(modeFromWord(plan.test));
}

// Gives tr() its context. Translations are looked up under this name, so renaming the struct would
// lose them.
struct PlanText {
    Q_DECLARE_TR_FUNCTIONS(PlanText)
};

// A point of 0 means there is none, so a plan with both at 0 can end only by playing all its sets.
bool hasStops(const Plan& plan) {
    return plan.stopAbove > 0 || plan.stopBelow > 0;
}

} // namespace

// planFields writes these words and planFromLine compares against them, so changing one would make
// lines already written unreadable.
QString planOutcomeWord(PlanOutcome o) {
    return o == PlanOutcome::Colour ? QStringLiteral("colour") : QStringLiteral("image");
}

// Resolves the 0 of a plan that names no first look: with every 5 it gives 5. The floor of 1 keeps
// the result usable even for a plan that has not passed planProblem.
int planFirstLook(const Plan& plan) {
    return plan.firstLook > 0 ? plan.firstLook : std::max(1, plan.every);
}

// Fixed English for the log's account; planModeTitle is the translated counterpart.
QString planModeText(const Plan& plan) {
    return guessModeWord(plan.mode) +
           (plan.modeStated ? QString() : QStringLiteral(" (no mode stated)"));
}

QString planModeTitle(const Plan& plan) {
    return guessModeTitle(plan.mode) +
           (plan.modeStated ? QString() : PlanText::tr(" (no mode stated)"));
}

QString planTestTitle(const Plan& plan) {
    return kindOf(plan).titleWord();
}

// Stopping points count only at a look, while the limit on sets holds after any set. With a first
// look at 10 and every 5, looks fall after 10, 15, 20 and so on; a factor past a point after set
// 12 changes nothing unless it is still past it at 15.
PlanStop planRule(const Plan& plan, int setsDone, double bf) {
    if (setsDone <= 0) return PlanStop::Continue;
    const int first = planFirstLook(plan);
    // The test for every <= 1 comes first, so the remainder is never taken by zero. The first
    // comparison keeps sets before the first look out, since a negative difference can also divide
    // evenly: (5 - 10) % 5 is 0.
    const bool look =
        setsDone >= first && (plan.every <= 1 || (setsDone - first) % plan.every == 0);
    // The test for a point above 0 is needed: without it, an absent upper point of 0 would be met
    // by any factor at the first look.
    if (look && plan.stopAbove > 0 && bf >= plan.stopAbove) return PlanStop::Above;
    if (look && plan.stopBelow > 0 && bf <= plan.stopBelow) return PlanStop::Below;
    // Comes after the points, so a last set that is also a look and reaches a point is reported as
    // that point, not as all sets done.
    if (setsDone >= plan.sets) return PlanStop::AllSets;
    return PlanStop::Continue;
}

// Returns the first reason found, so the order matters: the kind of test is settled before its
// range is read, and the number of sets is known to be good before it bounds the looks.
QString planProblem(const Plan& plan) {
    if (!kindOf(plan).guessed())
        return PlanText::tr("A plan is for the Letters, Symbols or Numbers test.");
    // planChance gives 0 for a range it cannot read, so this refuses those too. It also keeps
    // countPlanSet from dividing by zero for a plan that has passed.
    if (plan.range.isEmpty() || planChance(plan) < 2)
        return PlanText::tr("The plan's range offers fewer than two choices.");
    if (plan.items < 1 || plan.items > 20) return PlanText::tr("A set has from 1 to 20 items.");
    if (plan.sets < 1 || plan.sets > 10000)
        return PlanText::tr("The number of sets is from 1 to 10000.");
    if (plan.every < 1 || plan.every > plan.sets)
        return PlanText::tr("The stopping points are looked at after every 1 to %1 sets.")
            .arg(plan.sets);
    // The condition is written as a negated acceptance so that a NaN, which fails each comparison,
    // is refused. Infinity would pass as above 1, hence the separate finite test.
    if (!(plan.stopAbove == 0 || plan.stopAbove > 1) || !std::isfinite(plan.stopAbove))
        return PlanText::tr("The upper stopping point is a Bayes factor above 1.");
    if (!(plan.stopBelow == 0 || (plan.stopBelow > 0 && plan.stopBelow < 1)))
        return PlanText::tr("The lower stopping point is a Bayes factor between 0 and 1.");
    // 0 is let through here, as it stands for a first look that was not named; planFromLine itself
    // refuses a named one below 1.
    if (plan.firstLook < 0) return PlanText::tr("The first look comes after one set or more.");
    // The scale is checked for the small-effect prior alone; under the uniform one its value is
    // not looked at.
    if (plan.prior.kind == PriorKind::SmallEffects &&
        !(plan.prior.scale > 0 && plan.prior.scale <= 1))
        return PlanText::tr("The small-effect prior's scale is above 0 and at most 1.");
    return {};
}

// Meant for declaring, beside planProblem and not instead of it: it tests the floors alone. An
// absent point of 0 passes each test, and a plan without points has no demands made on its first
// look.
QString planFloorProblem(const Plan& plan) {
    if (plan.stopAbove > 0 && plan.stopAbove < kMinStopAbove)
        return PlanText::tr("The upper stopping point is at least %1: with a lower one, pure "
                            "guessing stops \"above chance\" too often (with 3, looked at "
                            "after every set of 3, about one plan in six).")
            .arg(kMinStopAbove);
    if (plan.stopBelow > kMaxStopBelow)
        return PlanText::tr("The lower stopping point is at most 1/%1: with a higher one, a "
                            "small real effect stops \"for chance\" too often.")
            .arg(1 / kMaxStopBelow);
    if (hasStops(plan) && planFirstLook(plan) < kMinFirstLook)
        return PlanText::tr("The first look comes after at least %1 sets, so that one lucky "
                            "set cannot end the plan.")
            .arg(kMinFirstLook);
    // A first look later than the last set would never come, leaving the stopping points without
    // effect. With 8 sets and a point, no first look can pass both this test and the one above.
    if (hasStops(plan) && planFirstLook(plan) > plan.sets)
        return PlanText::tr("The first look comes after at most the plan's %1 sets (and at "
                            "least %2).")
            .arg(plan.sets)
            .arg(kMinFirstLook);
    return {};
}

// The range is read even when the colour is counted, so an unreadable range gives 0 there too and
// not 8.
int planChance(const Plan& plan) {
    constexpr int kColours = 8; // the colour is guessed among the eight alike in every test
    const TestKind& kind = kindOf(plan);
    const auto range = kind.rangeFromPlain(plan.range);
    if (!range) return 0;
    return plan.primary == PlanOutcome::Colour ? kColours
                                               : kind.chance(kind.planCategory(), *range);
}

int planPrimaryCategory(const Plan& plan) {
    return plan.primary == PlanOutcome::Colour ? ColourMatch : kindOf(plan).planCategory();
}

// Compares by the log's word for the category. Entries with the same name are added together, and
// a set without the counted category gives 0.
long planHits(const Plan& plan, const std::vector<std::pair<QString, long>>& hitsByName) {
    const QString counted = categoryWord(planPrimaryCategory(plan));
    long hits = 0;
    for (const auto& [name, count] : hitsByName)
        if (name == counted) hits += count;
    return hits;
}

// Each stop clause brings its own leading comma, so that a plan without points leaves nothing
// between the number of sets and the semicolon.
QString planText(const Plan& plan) {
    QString stops;
    if (plan.stopAbove > 0)
        stops += PlanText::tr(", stop when BF10 (above) >= %1").arg(numberText(plan.stopAbove));
    if (plan.stopBelow > 0)
        stops += PlanText::tr(", stop when BF10 (above) <= %1").arg(numberText(plan.stopBelow));
    if (hasStops(plan))
        stops += PlanText::tr(", first looked at after %1 sets, then every %2")
                     .arg(planFirstLook(plan))
                     .arg(plan.every);
    return PlanText::tr("%1 [%2], %3, %4 items a set, at most %5 sets%6; primary outcome: %7 "
                        "hits (chance 1 in %8); prior %9")
        .arg(planTestTitle(plan), plan.range, planModeTitle(plan))
        .arg(plan.items)
        .arg(plan.sets)
        .arg(stops, categoryTitle(planPrimaryCategory(plan)))
        .arg(planChance(plan))
        .arg(priorText(plan.prior));
}

// Only the form of the text is judged here: "-5" comes back as -5 and is left for planProblem to
// refuse. "1/10" gives 0.1, while "1/", "1/0" and "1/2/4" give nullopt.
std::optional<double> factorOfText(const QString& typed, const QLocale& locale) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return 0.0;
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    // The locale is tried first, so a text valid in both readings takes the locale's: in German
    // "1.000" is a thousand. The plain reading with '.' is used when the locale refuses the text.
    auto number = [&](const QString& s, bool* ok) {
        double v = locale.toDouble(s.trimmed(), ok);
        if (!*ok) v = s.trimmed().toDouble(ok);
        return v;
    };
    // ok2 starts true because a text without a slash has no divisor to fail.
    bool ok1 = false, ok2 = true;
    double v = number(slash < 0 ? t : t.left(slash), &ok1);
    if (slash >= 0) {
        const double d = number(t.mid(slash + 1), &ok2);
        // Settled before the division, so that a zero divisor is a refusal and not an infinity.
        ok2 = ok2 && d != 0;
        v = ok2 ? v / d : 0;
    }
    // The number readers accept words such as "inf" and "nan", which the finite test turns away.
    if (!ok1 || !ok2 || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Two things change on the way through a line: the first look is written resolved, so a 0 comes
// back as the real number, and the mode is always written, so it comes back as stated. Factors
// keep ten significant digits: a point of 1/30 is read back as 0.03333333333.
QList<QPair<QString, QString>> planFields(const Plan& plan) {
    // What plans gained after their first form goes ahead of it, so that the
    // line ends as it always has.
    QList<QPair<QString, QString>> f{
        {QStringLiteral("id"), plan.id},
        {QStringLiteral("first_look"), QString::number(planFirstLook(plan))},
        {QStringLiteral("prior"), priorWord(plan.prior.kind)},
        {QStringLiteral("prior_scale"), numberText(plan.prior.scale)},
        {QStringLiteral("primary"), planOutcomeWord(plan.primary)},
        {QStringLiteral("unfinished"), plan.unfinished == UnfinishedSets::AsMisses
                                           ? QStringLiteral("misses")
                                           : QStringLiteral("uncounted")},
        {QStringLiteral("cover"), plan.cover == PlanCover::CoveredOnly ? QStringLiteral("required")
                                                                       : QStringLiteral("any")}};
    // The design's fields are left out when there is none; planFromLine takes the field "runs" as
    // the sign that they are there.
    if (plan.design) f += designFields(*plan.design);
    f += QList<QPair<QString, QString>>{{QStringLiteral("test"), plan.test},
                                        {QStringLiteral("range"), plan.range},
                                        {QStringLiteral("items"), QString::number(plan.items)},
                                        {QStringLiteral("sets"), QString::number(plan.sets)},
                                        {QStringLiteral("stop_above"), numberText(plan.stopAbove)},
                                        {QStringLiteral("stop_below"), numberText(plan.stopBelow)},
                                        {QStringLiteral("every"), QString::number(plan.every)},
                                        {QStringLiteral("mode"), guessModeWord(plan.mode)}};
    return f;
}

// Gives a plan or nothing: a number that does not parse, an unknown word or a failed planProblem
// refuses the whole line, so a caller never gets a half-read plan.
std::optional<Plan> planFromLine(const LogLine& l) {
    Plan p;
    // Places 0 to 4 are for the numbers each line must have; place 5 is for the first look and is
    // tested only when the line names one.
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
    // Both rules are set explicitly because the defaults in Plan are the stricter ones, which a
    // line that states no rule must not be given.
    p.unfinished = unfinished == QLatin1String("misses") ? UnfinishedSets::AsMisses
                                                         : UnfinishedSets::NotCounted;
    p.cover = cover == QLatin1String("required") ? PlanCover::CoveredOnly : PlanCover::AnySet;
    // Any word but "misses" has become NotCounted above, so a misspelt one would pass for the
    // looser rule. A stated rule must therefore be exactly one of the two words; the cover is
    // checked the same way.
    if (l.has(QStringLiteral("unfinished")) && p.unfinished == UnfinishedSets::NotCounted &&
        unfinished != QLatin1String("uncounted"))
        return std::nullopt;
    if (l.has(QStringLiteral("cover")) && p.cover == PlanCover::AnySet &&
        cover != QLatin1String("any"))
        return std::nullopt;
    for (int i = 0; i < 5; ++i)
        if (!ok[i]) return std::nullopt;
    // Lines written before plans had floors name none of what follows.
    const bool newer = l.has(QStringLiteral("first_look"));
    // first_look is the sign of the whole newer group: a line that has it must also have a
    // readable prior, scale and primary outcome.
    if (newer) {
        p.firstLook = l.value(QStringLiteral("first_look")).toInt(&ok[5]);
        const auto prior = priorFromWord(l.value(QStringLiteral("prior")));
        bool scaleOk = false;
        // Uniform only fills the place of an unknown prior, since the test below refuses the line
        // in that case.
        p.prior = {prior.value_or(PriorKind::Uniform),
                   l.value(QStringLiteral("prior_scale")).toDouble(&scaleOk)};
        const QString primary = l.value(QStringLiteral("primary"));
        p.primary = primary == planOutcomeWord(PlanOutcome::Colour) ? PlanOutcome::Colour
                                                                    : PlanOutcome::Image;
        if (!ok[5] || p.firstLook < 1 || !prior || !scaleOk ||
            (p.primary == PlanOutcome::Image && primary != planOutcomeWord(PlanOutcome::Image)))
            return std::nullopt;
        p.design = designFromLine(l);
        // A design that is present but unreadable refuses the line, so that it is not passed off
        // as a plan declared without one.
        if (l.has(QStringLiteral("runs")) && !p.design) return std::nullopt;
    }
    // The floors are for declaring: a line is read whatever its points.
    if (p.id.isEmpty() || !planProblem(p).isEmpty()) return std::nullopt;
    return p;
}

// Only the first reason is given, and nothing is counted. Test and range are compared as text, so
// a range of the same choices written differently does not match.
QString planSetProblem(const PlanProgress& pr, const PlanSetShape& set) {
    if (!pr.open()) return QStringLiteral("a set of a plan that had already stopped");
    if (pr.plan.cover == PlanCover::CoveredOnly && set.cover != Cover::Covered)
        return QStringLiteral("a set played with the cover off, of a plan that takes covered "
                              "sets only");
    if (set.test != pr.plan.test || set.range != pr.plan.range || set.items != pr.plan.items)
        return QStringLiteral("a set of a plan that is not the test, range or size the plan "
                              "declared");
    // A plan that states no mode takes sets of any mode, as Plan::modeStated explains.
    if (pr.plan.modeStated && set.mode != pr.plan.mode)
        return QStringLiteral("a %1 set of a plan declared for %2")
            .arg(guessModeWord(set.mode), guessModeWord(pr.plan.mode));
    if (pr.plan.primary == PlanOutcome::Colour && !set.colourGuessed)
        return QStringLiteral("a set without colours of a plan that counts colour hits");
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

// The caller must have made sure that the plan is open: the stop is overwritten, so counting a set
// after a stop could open the plan again. The rule for unfinished sets is not applied here either;
// for one that counts as misses, items must be the full set size.
void countPlanSet(PlanProgress& pr, long hits, int items) {
    pr.hits += hits;
    pr.items += items;
    pr.setsDone += 1;
    // Worked out afresh from the totals, so these must be added first; planRule in turn needs the
    // new factor and number of sets. With five choices the chance is 1.0 / 5 = 0.2.
    pr.bf10Above = bayesFactorAbove(pr.hits, pr.items, 1.0 / planChance(pr.plan), pr.plan.prior);
    pr.stop = planRule(pr.plan, pr.setsDone, pr.bf10Above);
}

Prior otherPrior(const Plan& plan) {
    return plan.prior.kind == PriorKind::Uniform ? smallEffectPrior() : uniformPrior();
}

// For reports only: planRule never sees this factor, so it cannot stop a plan.
double otherPriorFactor(const PlanProgress& pr) {
    return bayesFactorAbove(pr.hits, pr.items, 1.0 / planChance(pr.plan), otherPrior(pr.plan));
}

QString planLineText(const PlanProgress& pr) {
    // Indexed by the value of PlanStop, so the order must be Continue, Above, Below, AllSets; a
    // new value there needs its text here.
    static const char* stops[] = {"open", "stopped at its upper point",
                                  "stopped at its lower point", "all its sets done"};
    QString line = QStringLiteral("plan %1  %2 %3  %4 items  %5  %6 of %7 sets  %8 hits in %9  "
                                  "bf10_above %10  %11")
                       .arg(pr.plan.id, pr.plan.test, pr.plan.range)
                       .arg(pr.plan.items)
                       .arg(planModeText(pr.plan))
                       .arg(pr.setsDone)
                       .arg(pr.plan.sets)
                       .arg(pr.hits)
                       .arg(pr.items)
                       .arg(QString::number(pr.bf10Above, 'g', 4),
                            QString::fromLatin1(stops[static_cast<int>(pr.stop)]));
    // What a line written before plans named them leaves out, it is not
    // said of (so that an older log's account reads as it did).
    if (pr.plan.firstLook > 0)
        line += QStringLiteral("  first look %1, every %2  primary %3  prior %4 (bf10_above %5 "
                               "under %6)")
                    .arg(pr.plan.firstLook)
                    .arg(pr.plan.every)
                    .arg(categoryName(planPrimaryCategory(pr.plan)), priorWord(pr.plan.prior.kind),
                         QString::number(otherPriorFactor(pr), 'g', 4),
                         priorWord(otherPrior(pr.plan).kind));
    const QString rules = planRulesText(pr.plan);
    if (!rules.isEmpty()) line += QStringLiteral("  (%1)").arg(rules);
    return line;
}

// While a plan is open fewer sets are done than planned, so the number shown never passes the
// total: after 11 of 100 it says 12, and after the last there is no text.
QString planProgressText(const PlanProgress& pr) {
    if (!pr.open()) return {};
    return PlanText::tr("Plan: set %1 of %2").arg(pr.setsDone + 1).arg(pr.plan.sets);
}

QString planStopText(const PlanProgress& pr) {
    const QString bf = QString::number(pr.bf10Above, 'g', 3);
    const QString tally =
        PlanText::tr("%1 hits in %2 items over %3 sets; under the %4 prior "
                     "BF10 is %5")
            .arg(pr.hits)
            .arg(pr.items)
            .arg(pr.setsDone)
            .arg(priorText(otherPrior(pr.plan)), QString::number(otherPriorFactor(pr), 'g', 3));
    // An open plan falls to the default and gets an empty text, so a caller can tell by it whether
    // there is a message to show.
    switch (pr.stop) {
    case PlanStop::Above:
        return PlanText::tr("The plan has reached its upper stopping point: BF10 (above "
                            "chance, its prior) is %1, at least %2 (%3). The plan is complete.")
            .arg(bf, numberText(pr.plan.stopAbove), tally);
    case PlanStop::Below:
        return PlanText::tr("The plan has reached its lower stopping point: BF10 (above "
                            "chance, its prior) is %1, at most %2 (%3). The plan is complete.")
            .arg(bf, numberText(pr.plan.stopBelow), tally);
    case PlanStop::AllSets:
        return PlanText::tr(
                   "The plan's %1 sets are done: BF10 (above chance, its prior) is %2 (%3). "
                   "The plan is complete.")
            .arg(pr.plan.sets)
            .arg(bf, tally);
    default:
        return {};
    }
}

} // namespace esp
