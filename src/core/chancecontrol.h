// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chance control: a guesser without any knowledge answers sets through
// the program's own target generation, entry rules and scoring, and the
// results are tallied like the user's history. A program whose targets and
// scoring are fair shows chance results here. It runs on records of its own
// and reaches nothing outside them: no file is written, nothing is shown.
#include "platform/services.h"
#include "results/history.h"
#include "settings/settings.h"

#include <functional>
#include <random>
#include <vector>

namespace esp {

struct SetResults;

// A reproducible uniform source.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : gen_(seed) {}
    float rnd() override;
    std::uint32_t below(std::uint32_t n) override;

private:
    std::mt19937 gen_;
};

enum class Guesser {
    Random,      // every valid choice equally likely, drawn afresh for each item
    AlwaysFirst, // the first valid image and colour every time: shows uneven targets
};

struct ControlRun {
    Settings settings; // ranges, symbols, colour, items per set
    int setsPerTest = 1000;
    Guesser guesser = Guesser::Random;
    // Letters, numbers and symbols (symbols only when some are selected).
    std::vector<std::int16_t> testTypes;
};

struct ControlResult {
    History history;
    long refusedEntries = 0; // guesses the entry rules refused: none is expected
};

// Test types a control runs by default under the settings.
std::vector<std::int16_t> controlTestTypes(const Settings& s);

// `targets` draws the targets as the program's random source does;
// `guesses` drives the guesser. `afterSet` sees each finished set.
ControlResult RunChanceControl(const ControlRun& run, RandomSource& targets, RandomSource& guesses,
                               const std::function<void(const SetResults&)>& afterSet = {});

} // namespace esp
