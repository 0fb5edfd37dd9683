// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program.h"

#include "core/mainwindow.h"
#include "core/spoken.h"
#include "core/station.h"
#include "core/witnessflow.h"

namespace esp {

// Sets up the program's windows and hands out the state that the sealed log works on.
Program::Program(Services s)
    : svc(s), frmESP(s.scheduler), frmCover(s.scheduler), frmOptions(s.scheduler) {
    wireWindows(*this);
    NameWindowParts(*this);
    WireGuessMark(*this);
}

QString Program::folderForResults() const {
    return esp::resultFolder(resultFolder, settings.gAppFolder);
}

// Defined here because destroying the unique_ptr to StationSession needs the complete type, which
// the header only forward-declares.
Program::~Program() = default;

SealContext Program::sealContext() {
    // The callback captures this, so the context must not outlive the Program.
    return {seal, plan, run, settings, folderForResults(), svc.clock, svc.salt, [this] {
                PublishToWitness(*this);
                StationSetSealed(*this);
            }};
}

bool Program::targetMustStayHidden() const {
    return itemRunning && run.gNewTargets && settings.gCoverOn == 1;
}

} // namespace esp
