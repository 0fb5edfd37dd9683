// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modes of the command line that run with no window: no display, no
// lock, no esp.ini. Each returns what to print and the exit code.
#include "core/commandline.h"

namespace esp {

struct HeadlessResult {
    QString out, err;
    ExitCode exitCode = ExitCode::Ok;
};

HeadlessResult runHeadless(const CommandLine& cl);

} // namespace esp
