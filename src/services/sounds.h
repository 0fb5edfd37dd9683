// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
namespace esp {
class SoundPlayer;
struct Settings;
enum SoundKind { SoundClick = 0, SoundError = 1, SoundTada = 2 };
// Plays c.wav, chord.wav or tada.wav from the program folder without
// waiting, unless sounds are off.
void PlaySound(SoundPlayer& player, const Settings& s, int kind);
} // namespace esp
