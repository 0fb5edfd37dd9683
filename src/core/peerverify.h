// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// esp --verify A.log --peer B.log: the two logs of a station pair, each
// verified on its own and then held against each other (results/peercheck.h).
#include "core/headless.h"

namespace esp {

HeadlessResult verifyPair(const CommandLine& cl, const Print& print);

} // namespace esp
