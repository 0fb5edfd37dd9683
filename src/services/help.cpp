#include "services/help.h"

#include "core/program.h"

namespace esp {

void ShowHelpContents(Program& p) { p.svc.help.show(p.helpFile, 0); }

void ShowHelpTopic(Program& p, int topic) { p.svc.help.show(p.helpFile, topic); }

} // namespace esp
