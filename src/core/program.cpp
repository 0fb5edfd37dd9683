#include "core/program.h"

#include "core/mainwindow.h"

namespace esp {

Program::Program(Services s)
    : svc(s), frmESP(s.scheduler), frmCover(s.scheduler), frmOptions(s.scheduler) {
    wireWindows(*this);
}

bool Program::targetMustStayHidden() const {
    return itemRunning && run.gNewTargets && settings.gCoverOn == 1;
}

} // namespace esp
