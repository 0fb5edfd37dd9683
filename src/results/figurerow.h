// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tallies behind the weight-of-evidence figures of one participant,
// test, range and category: hits, and what was called and shown, item by
// item, so that response bias and displacement can be told from a real hit.
#include "domain/cover.h"
#include "domain/guessmode.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace esp {

// What the sealed log says of a set that starts on a record line: the plan
// it was played under and what that plan's rule counts, and its mode.
struct RecordSetInfo {
    QString plan;                             // empty outside a plan
    GuessMode mode = GuessMode::Clairvoyance; // when the set's targets were drawn
    int planPrimary = -1;                     // the category the plan counts (results/statistics.h)
    QString planPrior;                        // the word of its rule's prior (results/priors.h)
};

struct FigureRow {
    QString participant;
    std::int16_t testType = 0;
    QString rangeText; // as the record file writes it: "[A-E]"
    int category = 0;
    QString plan; // the plan its sets were played under; empty outside one
    GuessMode mode = GuessMode::Clairvoyance;
    Cover cover = Cover::Covered; // uncovered: practice, never pooled with the evidence
    int range = 0;                // number of equally likely choices
    int sets = 0;
    long items = 0;
    long hits = 0;
    // Per choice (0 .. range - 1): how often it was called and shown.
    std::vector<long> calls, targets;
    // Calls equal to the previous item's target (items 2.. of a set) and to
    // the next item's target (items ..n-1), with the number of such pairs.
    long previousHits = 0, nextHits = 0, pairs = 0;
    // Under a plan: the category its rule counts (the row's primary outcome
    // when it is the row's) and its prior's word.
    int planPrimary = -1;
    QString planPrior;
    // Pooled rows: the participants added, the sum of their z (for
    // Stouffer's Z), and that sum with each z weighted by the root of their
    // items (for Stouffer's weighted Z).
    int pooledFrom = 0;
    double zSum = 0;
    double weightedZSum = 0;
};

// Whether the row is the primary outcome of its plan, a secondary one, or
// outside any plan.
enum class OutcomeRole { NoPlan, Primary, Secondary };
inline OutcomeRole outcomeRole(const FigureRow& r) {
    if (r.plan.isEmpty()) return OutcomeRole::NoPlan;
    return r.category == r.planPrimary ? OutcomeRole::Primary : OutcomeRole::Secondary;
}

} // namespace esp
