// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plandeclare.h"

#include "domain/kind.h"
#include "platform/services.h"
#include "results/recordfile.h"
#include "results/sealedlog.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace esp {

namespace {
// Turns a request from the dialog into a plan, checks it, and either previews its figures or seals
// it in the user's log. planOfRequest builds and checks the plan for both routes, so preview and
// declaration object to the same things. The functions that read c.plan call RefreshPlan first and
// judge by what it leaves there.
struct PlanText {
    Q_DECLARE_TR_FUNCTIONS(esp::Plan)
};
} // namespace

namespace {

// A translation context of its own: Qt looks strings up by context, so moving one between this
// struct and PlanText would lose its translation.
struct DeclareText {
    Q_DECLARE_TR_FUNCTIONS(DeclareText)
};

} // namespace

// `problem` must not be null, as every path writes it. The plan is returned even when something is
// wrong, because previewPlan may still want its figures.
Plan planOfRequest(const Settings& s, const PlanRequest& r, QString* problem) {
    Plan plan;
    RecordTexts texts;
    BuildModeTexts(texts, s, r.testType);
    plan.test = texts.gModeText;
    plan.range = testKind(r.testType).plainRange(texts.gRangeText); // as the set lines write it
    plan.items = itemsPerSetFor(s.gItemsIndex);
    plan.sets = r.sets;
    plan.every = r.every;
    plan.mode = r.mode;
    plan.firstLook = r.firstLook;
    plan.prior = r.prior == PriorKind::SmallEffects ? smallEffectPrior() : uniformPrior();
    plan.primary = r.primary;
    const QLocale here;
    const auto above = factorOfText(r.stopAbove, here), below = factorOfText(r.stopBelow, here);
    // Unreadable text also becomes 0 here; the test below catches it by the empty optional, not by
    // the value.
    plan.stopAbove = above.value_or(0);
    plan.stopBelow = below.value_or(0);
    if (!above || !below)
        *problem = DeclareText::tr("A stopping point is a number such as 10, 0.1 or 1/10, or "
                                   "empty for none.");
    else if (r.primary == PlanOutcome::Colour && s.gColourOn == 0)
        *problem = DeclareText::tr("A plan that counts colour hits needs Colour on in the "
                                   "settings.");
    else if (!(r.effect > 0) || 1.0 / std::max(2, planChance(plan)) + r.effect >= 1)
        *problem = DeclareText::tr("The effect is a hit rate above chance, from 0 to what "
                                   "leaves the rate below 1.");
    else if (const QString shape = planProblem(plan); !shape.isEmpty())
        *problem = shape;
    else
        *problem = planFloorProblem(plan);
    return plan;
}

QString declarePlan(const SealContext& c, const PlanRequest& r) {
    if (!c.salt) return PlanText::tr("A plan needs the sealed log, which is not kept.");
    RefreshPlan(c);
    // A plan that is no longer open can still be in c.plan and does not block a new one.
    if (c.plan && c.plan->open())
        return PlanText::tr("A plan is open already; it cannot be changed.");
    QString problem;
    Plan plan = planOfRequest(c.settings, r, &problem);
    if (!problem.isEmpty()) return problem;
    // The figures are worked out before sealing so that they go into the log with the plan.
    plan.design = designPlan(plan, r.effect);
    if (!SealPlan(c, plan))
        return PlanText::tr("The plan could not be written to %1.")
            .arg(sealedLogPath(c.folder, c.settings.gUserName));
    return {};
}

PlanPreview previewPlan(const Settings& s, const PlanRequest& r) {
    PlanPreview out;
    const Plan plan = planOfRequest(s, r, &out.problem);
    // A plan below the floors still gets its figures: they show why.
    const bool figured = out.problem.isEmpty() || out.problem == planFloorProblem(plan);
    // planOfRequest tests the floors last, so a problem equal to the floor problem means that
    // nothing else was found wrong.
    if (figured) out.figures = designSummary(plan, designPlan(plan, r.effect, previewRuns(plan)));
    return out;
}

void confirmDeclaredPlan(const SealContext& c, Dialogs& dialogs) {
    RefreshPlan(c);
    if (!c.plan) return;
    const Plan& plan = c.plan->plan;
    dialogs.message(
        MessageIcon::Information, DeclareText::tr("The plan is declared"),
        DeclareText::tr("The plan is sealed in the log and cannot be changed: %1.%2")
            .arg(planText(plan),
                 plan.design ? QLatin1Char(' ') + designSummary(plan, *plan.design) : QString()));
}

QString openPlanText(const SealContext& c) {
    RefreshPlan(c);
    // A plan that is no longer open counts as none here, while confirmDeclaredPlan describes it
    // all the same.
    if (!c.plan || !c.plan->open()) return {};
    const Plan& pl = c.plan->plan;
    QString text =
        DeclareText::tr("%1. %2 of its sets done.").arg(planText(pl)).arg(c.plan->setsDone);
    if (pl.design) text += QLatin1Char(' ') + designSummary(pl, *pl.design);
    return text;
}

} // namespace esp
