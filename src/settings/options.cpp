#include "settings/options.h"

#include "core/program.h"

namespace esp {

void ShowOptionsInDialog(Program&) {}
void TakeOptionsFromDialog(Program&) {}

} // namespace esp
