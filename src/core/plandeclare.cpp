// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plandeclare.h"

#include "domain/kind.h"
#include "results/recordfile.h"
#include "results/sealedlog.h"
#include "settings/settings.h"

#include <QLocale>

namespace esp {

namespace {

// A Bayes factor as typed: "10", "0.1", "1/10"; 0 for an empty text.
std::optional<double> factorOf(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return 0.0;
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    bool ok1 = false, ok2 = true;
    const QLocale here;
    auto number = [&](const QString& s, bool* ok) {
        double v = here.toDouble(s.trimmed(), ok);
        if (!*ok) v = s.trimmed().toDouble(ok);
        return v;
    };
    double v = number(slash < 0 ? t : t.left(slash), &ok1);
    if (slash >= 0) {
        const double d = number(t.mid(slash + 1), &ok2);
        v = ok2 && d != 0 ? v / d : 0;
        ok2 = ok2 && d != 0;
    }
    if (!ok1 || !ok2) return std::nullopt;
    return v;
}

} // namespace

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
    const auto above = factorOf(r.stopAbove), below = factorOf(r.stopBelow);
    plan.stopAbove = above.value_or(0);
    plan.stopBelow = below.value_or(0);
    *problem = !above || !below ? QStringLiteral("A stopping point is a number such as 10, "
                                                 "0.1 or 1/10, or empty for none.")
                                : planProblem(plan);
    return plan;
}

QString declarePlan(const SealContext& c, const PlanRequest& r) {
    if (!c.salt) return QStringLiteral("A plan needs the sealed log, which is not kept.");
    RefreshPlan(c);
    if (c.plan && c.plan->open())
        return QStringLiteral("A plan is open already; it cannot be changed.");
    QString problem;
    Plan plan = planOfRequest(c.settings, r, &problem);
    if (!problem.isEmpty()) return problem;
    if (!SealPlan(c, plan))
        return QStringLiteral("The plan could not be written to %1.")
            .arg(sealedLogPath(c.folder, c.settings.gUserName));
    return {};
}

QString openPlanText(const SealContext& c) {
    RefreshPlan(c);
    if (!c.plan || !c.plan->open()) return {};
    const Plan& pl = c.plan->plan;
    QString stops;
    if (pl.stopAbove > 0)
        stops += QStringLiteral(", stop when BF10 (above) >= %1").arg(pl.stopAbove);
    if (pl.stopBelow > 0)
        stops += QStringLiteral(", stop when BF10 (above) <= %1").arg(pl.stopBelow);
    if (!stops.isEmpty()) stops += QStringLiteral(", looked at after every %1 sets").arg(pl.every);
    return QStringLiteral("%1 [%2], %3, %4 items a set, at most %5 sets%6. %7 of its sets done.")
        .arg(pl.test, pl.range, planModeText(pl))
        .arg(pl.items)
        .arg(pl.sets)
        .arg(stops)
        .arg(c.plan->setsDone);
}

} // namespace esp
