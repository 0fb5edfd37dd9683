// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit codes a script can test, for every mode that runs without a window.
namespace esp {

enum class ExitCode : int {
    Ok = 0,
    Failed = 1, // a check a mode made did not hold
    Usage = 2,  // bad arguments, or a file that cannot be read
};

} // namespace esp
