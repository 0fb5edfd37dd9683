// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station link the program uses: its network end lives in a module of
// its own (esp_station.so, with Qt Network and OpenSSL), loaded when the
// first station starts, so that a plain start loads no networking.
#include "platform/stationlink.h"

#include <QStringList>

namespace esp {

// A factory that loads the module at its first call, from the first of
// `moduleFiles` that loads, and then starts links through it. Without a
// module each call returns null, `why` naming the files tried.
LinkFactory moduleLinkFactory(QStringList moduleFiles);

// Where the module is looked for: beside the program (a build folder), then
// in the installed module folder relative to the program's folder.
QStringList stationModuleFiles(const QString& programFolder);

} // namespace esp
