#include "core/plandeclare.h"

#include "core/program.h"
#include "results/recordfile.h"
#include "results/sealedlog.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace esp {

namespace {

struct DeclareText {
    Q_DECLARE_TR_FUNCTIONS(DeclareText)
};

} // namespace

Plan planOfRequest(Program& p, const PlanRequest& r, QString* problem) {
    Plan plan;
    RecordTexts texts;
    BuildModeTexts(texts, p.settings, r.testType);
    plan.test = texts.gModeText;
    plan.range = texts.gRangeText;
    plan.range.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char(' '));
    plan.items = itemsPerSetFor(p.settings.gItemsIndex);
    plan.sets = r.sets;
    plan.every = r.every;
    plan.precognition = r.precognition;
    plan.firstLook = r.firstLook;
    plan.prior = r.prior == PriorKind::SmallEffects ? smallEffectPrior() : uniformPrior();
    plan.primary = r.primary;
    const QLocale here;
    const auto above = factorOfText(r.stopAbove, here), below = factorOfText(r.stopBelow, here);
    plan.stopAbove = above.value_or(0);
    plan.stopBelow = below.value_or(0);
    if (!above || !below)
        *problem = QStringLiteral("A stopping point is a number such as 10, 0.1 or 1/10, or "
                                  "empty for none.");
    else if (r.primary == PlanOutcome::Colour && p.settings.gColourOn == 0)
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

QString declarePlan(Program& p, const PlanRequest& r) {
    if (!p.svc.salt) return QStringLiteral("A plan needs the sealed log, which is not kept.");
    RefreshPlan(p.sealContext());
    if (p.plan && p.plan->open())
        return QStringLiteral("A plan is open already; it cannot be changed.");
    QString problem;
    Plan plan = planOfRequest(p, r, &problem);
    if (!problem.isEmpty()) return problem;
    plan.design = designPlan(plan, r.effect);
    if (!SealPlan(p.sealContext(), plan))
        return QStringLiteral("The plan could not be written to %1.")
            .arg(sealedLogPath(p.folderForResults(), p.settings.gUserName));
    p.svc.dialogs.message(MessageIcon::Information, DeclareText::tr("The plan is declared"),
                          DeclareText::tr("The plan is sealed in the log and cannot be "
                                          "changed: %1. %2")
                              .arg(planText(plan), designSummary(plan, *plan.design)));
    return {};
}

QString openPlanText(Program& p) {
    RefreshPlan(p.sealContext());
    if (!p.plan || !p.plan->open()) return {};
    const Plan& pl = p.plan->plan;
    QString text =
        DeclareText::tr("%1. %2 of its sets done.").arg(planText(pl)).arg(p.plan->setsDone);
    if (pl.design) text += QLatin1Char(' ') + designSummary(pl, *pl.design);
    return text;
}

} // namespace esp
