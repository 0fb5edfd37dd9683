#include "results/scoring.h"

#include "core/program.h"

namespace esp {

void ScoreItem(Program& p, std::int32_t itemNo) { (void)p; (void)itemNo; }
QString SymbolName(int) { return {}; }
QString strForm(long v) { return v < 0 ? QString::number(v) : QStringLiteral(" %1").arg(v); }
QString formatTenths(double v) { return QString::number(v, 'f', 1) + QLatin1Char(' '); }
QString formatAverage(double v) { return QString::number(v, 'f', 1); }

} // namespace esp
