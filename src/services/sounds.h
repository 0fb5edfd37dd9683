#pragma once
namespace esp {
struct Program;
enum SoundKind { SoundClick = 0, SoundError = 1, SoundTada = 2 };
// Plays c.wav, chord.wav or tada.wav without waiting, unless sounds are off.
void PlaySound(Program& p, int kind);
} // namespace esp
