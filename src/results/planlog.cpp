// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/planlog.h"

#include "platform/fileio.h"
#include "results/logcache.h"
#include "results/statistics.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace esp {

namespace {
// Turns what the sealed log of a record file says into plans, set lists and translated sentences.
// The plan and set lookups go through withKnownLog or knownVerification and use the result only
// when its verification holds, so a log that fails gives an empty answer. sealedSetsOfRecordFile
// instead runs verifyLog itself over both files and reports what failed. planNoteText builds on
// lastPlanOfFile, and setsOfRecordFile finds its log through logBeside.
struct PlanLogText {
    Q_DECLARE_TR_FUNCTIONS(PlanLogText)
};
} // namespace

std::optional<PlanProgress> lastPlanOfFile(const QString& logPath) {
    std::optional<PlanProgress> out;
    withKnownLog(logPath, [&](const KnownLog& k) {
        const auto& v = k.verification;
        // The plan is copied into `out` within the callback, so the result does not refer to the
        // log's data afterwards.
        if (!k.empty && v && v->holds() && !v->plans.empty()) out = v->plans.back();
    });
    return out;
}

std::optional<PlanProgress> lastPlanForNextSet(const QString& logPath) {
    std::optional<PlanProgress> out;
    withKnownLog(logPath, [&](const KnownLog& k) {
        const auto& v = k.verification;
        if (!k.empty && v && v->holds() && !v->plansForNextSet.empty())
            out = v->plansForNextSet.back();
    });
    return out;
}

} // namespace esp

namespace esp {

// Only the last suffix is replaced: "a.b.dat" gives "a.b.log".
QString logBeside(const QString& recordPath) {
    const QFileInfo info(recordPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".log");
}

QString unfinishedSetsText(const QString& logPath) {
    if (fileIsEmpty(logPath)) return {};
    const auto v = knownVerification(logPath);
    // With both counts at zero there is nothing to tell, so `parts` below always has one or two
    // entries.
    if (!v || !v->holds() || (v->exited.count == 0 && v->left.count == 0)) return {};
    QStringList parts;
    if (v->exited.count > 0)
        parts << (v->exited.count == 1
                      ? PlanLogText::tr("1 set was left in its live pass and is in no record file")
                      : PlanLogText::tr(
                            "%1 sets were left in their live pass and are in no record file")
                            .arg(v->exited.count));
    if (v->left.count > 0)
        parts << (v->left.count == 1
                      ? PlanLogText::tr(
                            "1 set had its review pass left without its summary and is counted")
                      : PlanLogText::tr(
                            "%1 sets had their review pass left without their summary and are "
                            "counted")
                            .arg(v->left.count));
    return PlanLogText::tr("The sealed log says: %1 (esp --verify lists them).")
        .arg(parts.join(QStringLiteral("; ")));
}

SealedSets sealedSetsOfRecordFile(const QString& recordPath, const QString& logPath) {
    SealedSets out;
    QFile log, record;
    if (fileIsEmpty(logPath) || !openRegularFile(log, logPath)) return out;
    // Set before the record file is opened: if that fails, the result is a found log with no sets
    // and no problem text.
    out.logFound = true;
    if (!openRegularFile(record, recordPath)) return out;
    // The callback fills out.sets while verification is still running, so the entries stand only
    // once the checks on `v` below are passed.
    const Verification v = verifyLog(log, &record, [&](const VerifiedSet& s) {
        if (!s.sealed || !s.recordAgrees) return;
        for (const int first : s.recordCopies)
            out.sets[first] = s.items;
    });
    if (v.readFailed || !v.readable) {
        out.sets.clear();
        out.problem = QStringLiteral("%1 cannot be read as a sealed log").arg(logPath);
    } else if (!v.holds()) {
        // A failure in the log itself discards every set; one in the record file keeps those
        // already accepted.
        if (!v.failedInRecord) out.sets.clear();
        out.problem = QStringLiteral("%1 line %2: %3")
                          .arg(v.failedInRecord ? recordPath : logPath)
                          .arg(v.failedLine)
                          .arg(v.failure);
    }
    return out;
}

std::map<long, RecordSetInfo> setsOfRecordFile(const QString& recordPath) {
    const QString logPath = logBeside(recordPath);
    std::map<long, RecordSetInfo> out;
    withKnownLog(logPath, [&](const KnownLog& k) {
        if (k.empty || !k.verification || !k.verification->holds()) return;
        out = *k.sets;
        // What each plan counts, now that the log has told all its plans.
        std::map<QString, const Plan*> plans;
        // The map holds pointers into the verification, so it must not outlive this callback. If
        // an id repeats, the later plan wins.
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
    // Indexed by the numeric value of pr->stop, so the order must follow that enum. The macro only
    // marks the texts for translation; tr() looks them up below, under the same "PlanLogText"
    // context.
    static const char* stands[] = {
        QT_TRANSLATE_NOOP("PlanLogText", "open"),
        QT_TRANSLATE_NOOP("PlanLogText", "stopped at its upper stopping point"),
        QT_TRANSLATE_NOOP("PlanLogText", "stopped at its lower stopping point"),
        QT_TRANSLATE_NOOP("PlanLogText", "all its sets done")};
    // Each arg() call fills the lowest numbered markers left, so the calls must stay in marker
    // order: four texts for %1 to %4, six single values for %5 to %10, then five texts for %11 to
    // %15.
    QString note =
        PlanLogText::tr("Plan %1 (%2 [%3], %4, %5 items a set): %6 of %7 sets, %8 hits in %9 "
                        "items (%10, its primary outcome), BF10 (above chance) %11 under its "
                        "prior, %12, and %13 under "
                        "the %14 one; %15. Its sets are the rows marked \"planned\" under "
                        "Weight of evidence, its primary outcome first.")
            .arg(pr->plan.id, planTestTitle(pr->plan), pr->plan.range, planModeTitle(pr->plan))
            .arg(pr->plan.items)
            .arg(pr->setsDone)
            .arg(pr->plan.sets)
            .arg(pr->hits)
            .arg(pr->items)
            .arg(categoryTitle(planPrimaryCategory(pr->plan)))
            .arg(QString::number(pr->bf10Above, 'g', 3), priorText(pr->plan.prior),
                 QString::number(otherPriorFactor(*pr), 'g', 3), priorText(otherPrior(pr->plan)),
                 PlanLogText::tr(stands[static_cast<int>(pr->stop)]));
    if (pr->plan.design) note += QLatin1Char(' ') + designSummary(pr->plan, *pr->plan.design);
    return note;
}

} // namespace esp
