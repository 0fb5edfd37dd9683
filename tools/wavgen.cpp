// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's three sounds as 16-bit PCM mono WAV files at
// 22050 Hz: c.wav (a short click), chord.wav (a soft three-note chord, the
// error sound) and tada.wav (a bright rising fanfare).
//
//   wavgen <output folder>
//
// The sounds are computed, so the output is the same on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

using Samples = std::vector<double>; // -1.0 .. 1.0

int sampleCount(double seconds) {
    return static_cast<int>(seconds * kRate + 0.5);
}

// Attack-decay envelope: a linear rise over `attack` seconds, then an
// exponential fall with time constant `decay`, and a short linear fade at
// the very end so that no sound stops with a crack.
double envelope(double t, double length, double attack, double decay) {
    double e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    const double fade = 0.008;
    if (t > length - fade) e *= std::max(0.0, (length - t) / fade);
    return e;
}

// A tone with a few harmonics; `bright` weighs the upper ones.
double tone(double freq, double t, double bright) {
    return std::sin(kTwoPi * freq * t) + bright * 0.5 * std::sin(kTwoPi * 2 * freq * t) +
           bright * bright * 0.25 * std::sin(kTwoPi * 3 * freq * t);
}

// Mixes a note into `out` starting at `start` seconds.
void addNote(Samples& out, double start, double length, double freq, double gain, double attack,
             double decay, double bright) {
    const int first = sampleCount(start);
    const int n = sampleCount(length);
    if (out.size() < static_cast<size_t>(first + n)) out.resize(first + n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        out[first + i] += gain * envelope(t, length, attack, decay) * tone(freq, t, bright);
    }
}

Samples click() {
    Samples s;
    // A high, very short tick over a lower body; gone within 40 ms.
    addNote(s, 0.0, 0.040, 2400.0, 0.45, 0.0005, 0.004, 0.2);
    addNote(s, 0.0, 0.040, 900.0, 0.35, 0.001, 0.008, 0.0);
    return s;
}

Samples chord() {
    Samples s;
    // A minor triad (A3, C4, E4), soft attack, slow fade: a gentle "no".
    for (double f : {220.0, 261.63, 329.63})
        addNote(s, 0.0, 0.60, f, 0.22, 0.025, 0.22, 0.3);
    return s;
}

Samples tada() {
    Samples s;
    // A rising arpeggio C5 E5 G5, then a held bright C major chord.
    const double step = 0.11;
    const double notes[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i)
        addNote(s, i * step, 0.18, notes[i], 0.28, 0.004, 0.08, 0.8);
    const double hold = 3 * step;
    for (double f : {523.25, 659.25, 783.99, 1046.50})
        addNote(s, hold, 1.0 - hold, f, 0.17, 0.006, 0.30, 0.9);
    return s;
}

void putLE(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string wavBytes(const Samples& in) {
    // Normalise to a peak of 0.8 of full scale.
    double peak = 0.0;
    for (double v : in)
        peak = std::max(peak, std::fabs(v));
    const double scale = peak > 0.0 ? 0.8 / peak : 0.0;

    const std::uint32_t dataBytes = static_cast<std::uint32_t>(in.size() * 2);
    std::string b;
    b += "RIFF";
    putLE(b, 36 + dataBytes, 4);
    b += "WAVE";
    b += "fmt ";
    putLE(b, 16, 4);        // chunk size
    putLE(b, 1, 2);         // PCM
    putLE(b, 1, 2);         // mono
    putLE(b, kRate, 4);     // sample rate
    putLE(b, kRate * 2, 4); // byte rate
    putLE(b, 2, 2);         // block align
    putLE(b, 16, 2);        // bits per sample
    b += "data";
    putLE(b, dataBytes, 4);
    for (double v : in) {
        const long q = std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767.0);
        putLE(b, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
    }
    return b;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavgen <output folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const struct {
        const char* name;
        Samples (*make)();
    } sounds[] = {{"c.wav", click}, {"chord.wav", chord}, {"tada.wav", tada}};
    for (const auto& s : sounds) {
        if (!writeFile(folder + s.name, wavBytes(s.make()))) {
            std::fprintf(stderr, "wavgen: cannot write %s%s\n", folder.c_str(), s.name);
            return 1;
        }
    }
    return 0;
}
