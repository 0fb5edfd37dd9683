// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the network module (esp_station.so), which carries the
// station link, Qt Network and OpenSSL with it, so that the program loads
// them when a station starts rather than at every start.
#include "ui/qtstationlink.h"

extern "C" {

// Starts one end of the link; null with `why` set when it cannot.
Q_DECL_EXPORT esp::StationLink* espStationLinkStart(const esp::LinkRequest* request, QString* why) {
    return esp::startStationLink(*request, why).release();
}

} // extern "C"
