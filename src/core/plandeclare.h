// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Declare a Plan dialog works on: the plan a user asks for, with
// the range and set size of the current settings, checked and then sealed.
#include "results/plan.h"

#include <cstdint>

namespace esp {

struct SealContext;
struct Settings;

struct PlanRequest {
    std::int16_t testType = 0; // a test kind whose guesses are scored
    int sets = 0;
    QString stopAbove, stopBelow; // Bayes factors as typed; empty: no such point
    int every = 1;
    GuessMode mode = GuessMode::Clairvoyance; // the mode the plan's sets are played in
};

// The plan the request makes with the current settings' range and set size.
// `problem` gets what is wrong with it, empty when nothing is.
Plan planOfRequest(const Settings& s, const PlanRequest& r, QString* problem);
// Declares the plan in the user's log; the reason when it cannot be.
QString declarePlan(const SealContext& c, const PlanRequest& r);
// The open plan in words, for the dialog; empty when there is none.
QString openPlanText(const SealContext& c);

} // namespace esp
