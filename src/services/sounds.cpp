#include "services/sounds.h"

#include "core/program.h"

namespace esp {

void PlaySound(Program& p, int kind) {
    if (p.settings.gSoundsOn == 0) return;
    static const char* files[] = {"c.wav", "chord.wav", "tada.wav"};
    if (kind < 0 || kind > 2) return;
    p.svc.sound.play(p.appFile(QString::fromLatin1(files[kind])));
}

} // namespace esp
