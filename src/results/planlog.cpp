// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/planlog.h"

#include "platform/fileio.h"
#include "results/verifier.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace esp {

std::optional<PlanProgress> lastPlanOfFile(const QString& logPath) {
    if (fileIsEmpty(logPath)) return std::nullopt;
    const auto v = verifyLogFile(logPath);
    if (!v || !v->holds() || v->plans.empty()) return std::nullopt;
    return v->plans.back();
}

} // namespace esp

namespace esp {

std::map<long, RecordSetInfo> setsOfRecordFile(const QString& recordPath) {
    const QFileInfo info(recordPath);
    const QString logPath =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".log");
    std::map<long, RecordSetInfo> out;
    if (fileIsEmpty(logPath)) return out;
    const auto v = verifyLogFile(logPath, [&](const VerifiedSet& s) {
        if ((!s.plan.isEmpty() || s.mode != GuessMode::Clairvoyance) && s.recordFirst > 0)
            out[s.recordFirst] = {s.plan, s.mode};
    });
    if (!v || !v->holds()) return {};
    return out;
}

QString planNoteText(const QString& logPath) {
    const auto pr = lastPlanOfFile(logPath);
    if (!pr) return {};
    static const char* stands[] = {
        QT_TRANSLATE_NOOP("esp::Plan", "open"),
        QT_TRANSLATE_NOOP("esp::Plan", "stopped at its upper stopping point"),
        QT_TRANSLATE_NOOP("esp::Plan", "stopped at its lower stopping point"),
        QT_TRANSLATE_NOOP("esp::Plan", "all its sets done")};
    return QCoreApplication::translate("esp::Plan",
                                       "Plan %1 (%2 [%3], %4, %5 items a set): %6 of %7 sets, %8 "
                                       "hits in %9 items, BF10 (above chance) %10; %11. Its sets "
                                       "are the rows marked \"planned\" under Weight of evidence.")
        .arg(pr->plan.id, planTestTitle(pr->plan), pr->plan.range, planModeTitle(pr->plan))
        .arg(pr->plan.items)
        .arg(pr->setsDone)
        .arg(pr->plan.sets)
        .arg(pr->hits)
        .arg(pr->items)
        .arg(QString::number(pr->bf10Above, 'g', 3),
             QCoreApplication::translate("esp::Plan", stands[static_cast<int>(pr->stop)]));
}

} // namespace esp
