#include "results/planlog.h"

#include "platform/fileio.h"
#include "results/verifier.h"

#include <QFileInfo>

namespace esp {

namespace {
constexpr qint64 kMaxRead = 256LL * 1024 * 1024;
} // namespace

std::optional<PlanProgress> lastPlanOfFile(const QString& logPath) {
    if (fileIsEmpty(logPath)) return std::nullopt;
    const auto content = readFile(logPath, kMaxRead);
    if (!content) return std::nullopt;
    const Verification v = verifyLog(*content, std::nullopt);
    if (!v.holds() || v.plans.empty()) return std::nullopt;
    return v.plans.back();
}

} // namespace esp

namespace esp {

std::map<long, QString> plansOfRecordFile(const QString& recordPath) {
    const QFileInfo info(recordPath);
    const QString logPath =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".log");
    std::map<long, QString> out;
    if (fileIsEmpty(logPath)) return out;
    const auto content = readFile(logPath, kMaxRead);
    if (!content) return out;
    const Verification v = verifyLog(*content, std::nullopt);
    if (!v.holds()) return out;
    for (const auto& s : v.sets)
        if (!s.plan.isEmpty() && s.recordFirst > 0) out[s.recordFirst] = s.plan;
    return out;
}

} // namespace esp
