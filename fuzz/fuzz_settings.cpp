// SPDX-License-Identifier: GPL-3.0-or-later
// Any esp.ini content reads without a crash and leaves settings that the
// rest of the program can use.
#include "settings/settings.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    esp::Settings s;
    esp::readSettingsText(s, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!esp::isValidUserName(s.gUserName)) std::abort();
    if (s.gEventsColour < 0 || s.gEventsColour > 8) std::abort();
    for (const QString* t : {&s.gEventLetter, &s.gEventNumber, &s.gEventSymbol, &s.gEventText})
        if (t->contains(QLatin1Char(',')) || t->contains(QLatin1Char('"')) ||
            t->contains(QLatin1Char('\n')) || t->size() > 2)
            std::abort();
    if (esp::itemsPerSetFor(s.gItemsIndex) < 3) std::abort();
    return 0;
}
