#include "results/report.h"

#include "core/program.h"

namespace esp {

QStringList reportLines(Program&) { return {}; }
bool WriteReport(Program&, QString*) { return true; }

} // namespace esp
