#include "results/recordfile.h"

#include "core/program.h"

namespace esp {

void BuildModeTexts(Program&) {}
void BuildSettingTexts(Program&) {}
QString recordHeaderLine() { return {}; }
QStringList recordLines(Program&) { return {}; }
bool WriteRecordFile(Program&, QString*) { return true; }

} // namespace esp
