#include "services/help.h"

#include "core/program.h"

namespace esp {

void ShowHelpContents(Program& p) {
    p.svc.help.show(p.helpFile, 0);
}

void ShowProgramTopic(Program& p, ProgramTopic topic) {
    p.svc.help.show(p.appFile(QString::fromLatin1(kProgramHelp)), topic);
}

void ShowHelpTopic(Program& p, int topic) {
    p.svc.help.show(p.helpFile, topic);
}

} // namespace esp
