// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/planlog.h"

#include "results/logcache.h"
#include "results/statistics.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace esp {

namespace {
struct PlanLogText {
    Q_DECLARE_TR_FUNCTIONS(PlanLogText)
};
} // namespace

std::optional<PlanProgress> lastPlanOfFile(const QString& logPath) {
    std::optional<PlanProgress> out;
    withKnownLog(logPath, [&](const KnownLog& k) {
        const auto& v = k.verification;
        if (!k.empty && v && v->holds() && !v->plans.empty()) out = v->plans.back();
    });
    return out;
}

} // namespace esp

namespace esp {

std::map<long, RecordSetInfo> setsOfRecordFile(const QString& recordPath) {
    const QFileInfo info(recordPath);
    const QString logPath =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".log");
    std::map<long, RecordSetInfo> out;
    withKnownLog(logPath, [&](const KnownLog& k) {
        if (k.empty || !k.verification || !k.verification->holds()) return;
        out = *k.sets;
        // What each plan counts, now that the log has told all its plans.
        std::map<QString, const Plan*> plans;
        for (const auto& pr : k.verification->plans)
            plans[pr.plan.id] = &pr.plan;
        for (auto& [line, info] : out)
            if (const auto it = plans.find(info.plan); it != plans.end()) {
                info.planPrimary = planPrimaryCategory(*it->second);
                info.planPrior = priorWord(it->second->prior.kind);
            }
    });
    return out;
}

QString planNoteText(const QString& logPath) {
    const auto pr = lastPlanOfFile(logPath);
    if (!pr) return {};
    static const char* stands[] = {"open", "stopped at its upper stopping point",
                                   "stopped at its lower stopping point", "all its sets done"};
    QString note =
        PlanLogText::tr("Plan %1 (%2 [%3], %4, %5 items a set): %6 of %7 sets, %8 hits in %9 "
                        "items (%10, its primary outcome), BF10 (above chance) %11 under its "
                        "prior, %12, and %13 under "
                        "the %14 one; %15. Its sets are the rows marked \"planned\" under "
                        "Weight of evidence, its primary outcome first.")
            .arg(pr->plan.id, pr->plan.test, pr->plan.range, planModeText(pr->plan))
            .arg(pr->plan.items)
            .arg(pr->setsDone)
            .arg(pr->plan.sets)
            .arg(pr->hits)
            .arg(pr->items)
            .arg(categoryName(planPrimaryCategory(pr->plan)))
            .arg(QString::number(pr->bf10Above, 'g', 3), priorText(pr->plan.prior),
                 QString::number(otherPriorFactor(*pr), 'g', 3), priorText(otherPrior(pr->plan)),
                 QString::fromLatin1(stands[static_cast<int>(pr->stop)]));
    if (pr->plan.design) note += QLatin1Char(' ') + designSummary(pr->plan, *pr->plan.design);
    return note;
}

} // namespace esp
