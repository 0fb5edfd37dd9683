// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The priors a Bayes factor for a hit rate above chance can be taken under:
// the uniform one on (chance, 1], which spreads its weight over rates nobody
// reports, and one concentrated on small effects, a half-normal on the rate's
// distance above chance (cut off at 1). A plan names the one its stopping
// rule uses; reports give the factor under both.
#include <QString>
#include <optional>

namespace esp {

enum class PriorKind { Uniform, SmallEffects };

struct Prior {
    PriorKind kind = PriorKind::Uniform;
    // SmallEffects: the half-normal's scale, in hit-rate points above chance.
    double scale = 0;
};

// The small-effect prior's scale: a rate 2-4 points above chance is what
// the published forced-choice effects are; half its weight lies within
// 0.67 x scale of chance.
inline constexpr double kSmallEffectScale = 0.05;
Prior uniformPrior();
Prior smallEffectPrior();

// The prior's word in the plan line and the CSV: "uniform", "small"; and
// back (nullopt for a word of no prior).
QString priorWord(PriorKind kind);
std::optional<PriorKind> priorFromWord(const QString& word);
// For people, in their language: "uniform on (chance, 1]", "small effects (half-normal above
// chance, scale 0.05)".
QString priorText(const Prior& prior);

// BF10 for a hit rate above chance p0 under the prior, after k hits in n
// items: the average over the prior of the likelihood ratio against p0.
// NaN where it has no value (n < 1, k outside 0..n, p0 outside (0, 1)).
double bayesFactorAbove(long k, long n, double p0, const Prior& prior);

// The same by numerical integration of the likelihood ratio against the
// prior's density, for any prior (the uniform one too, which has a closed
// form; the two are compared in the tests).
double bayesFactorAboveIntegrated(long k, long n, double p0, const Prior& prior);

} // namespace esp
