// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/sounds.h"

#include "platform/services.h"
#include "settings/settings.h"

namespace esp {

// Picks the file by kind; with sounds off or a kind outside 0 to 2 nothing plays. gAppFolder must
// end with a separator.
void PlaySound(SoundPlayer& player, const Settings& s, int kind) {
    if (s.gSoundsOn == 0) return;
    static const char* files[] = {"c.wav", "chord.wav", "tada.wav"};
    if (kind < 0 || kind > 2) return;
    player.play(s.gAppFolder + QString::fromLatin1(files[kind]));
}

} // namespace esp
