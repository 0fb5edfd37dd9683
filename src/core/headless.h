// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modes of the command line that run with no window: no display, no
// lock, no esp.ini. Each returns what to print and the exit code.
#include "core/commandline.h"

#include <functional>

namespace esp {

struct HeadlessResult {
    QString out, err;
    ExitCode exitCode = ExitCode::Ok;
};

// Where standard output goes as it is made (a long log's --verify prints set
// by set); without one it is collected in HeadlessResult::out.
using Print = std::function<void(const QString&)>;

HeadlessResult runHeadless(const CommandLine& cl, const Print& print = {});

} // namespace esp
