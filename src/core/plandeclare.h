// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Declare a Plan dialog works on: the plan a user asks for, with
// the range and set size of the current settings, checked and then sealed.
#include "results/plan.h"

#include <cstdint>

namespace esp {

class Dialogs;
struct SealContext;
struct Settings;

struct PlanRequest {
    std::int16_t testType = 0; // a test kind whose guesses are scored
    int sets = 0;
    QString stopAbove, stopBelow; // Bayes factors as typed; empty: no such point
    int every = 1;
    int firstLook = kMinFirstLook;            // sets before the first look
    GuessMode mode = GuessMode::Clairvoyance; // the mode the plan's sets are played in
    PriorKind prior = PriorKind::Uniform;
    PlanOutcome primary = PlanOutcome::Image;
    double effect = kDefaultEffect; // the effect whose figures are sealed with the plan
};

// The plan the request makes with the current settings' range and set size.
// `problem` gets what is wrong with it (the floors included), empty when
// nothing is.
Plan planOfRequest(const Settings& s, const PlanRequest& r, QString* problem);
// Declares the plan in the user's log with its operating figures; the
// reason when it cannot be.
QString declarePlan(const SealContext& c, const PlanRequest& r);
// Tells the user, once a plan is declared, what was sealed.
void confirmDeclaredPlan(const SealContext& c, Dialogs& dialogs);
// What the dialog shows of a request as it stands: its operating figures
// (empty when it is no plan at all) and what stops it being declared.
struct PlanPreview {
    QString figures;
    QString problem;
};
// Long plans are simulated in fewer runs here, so that the dialog keeps up
// (the figures say how many); declaring works them out in full.
PlanPreview previewPlan(const Settings& s, const PlanRequest& r);
// The open plan in words, for the dialog; empty when there is none.
QString openPlanText(const SealContext& c);

} // namespace esp
