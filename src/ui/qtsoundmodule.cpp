// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points of the sound module (esp_sound.so), which carries the Qt
// sound player and Qt Multimedia with it, so that the program loads them at
// its first sound rather than at start.
#include "ui/qtsound.h"

#include <QStringList>

extern "C" {

Q_DECL_EXPORT esp::SoundPlayer* espSoundPlayerCreate() {
    return new esp::QtSoundPlayer;
}

Q_DECL_EXPORT void espSoundPlayerPreload(esp::SoundPlayer* player, const QStringList* files) {
    static_cast<esp::QtSoundPlayer*>(player)->preload(*files);
}

} // extern "C"
