// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/targets.h"

#include "domain/state.h"
#include "domain/testkinds.h"
#include "platform/services.h"
#include "settings/settings.h"

#include <QDateTime>

#include <cmath>

namespace esp {

void NewSetRecord(RunState& r, const QDateTime& start) {
    r.gSetStart = start;
    if (r.gSetNo < 1) {
        r.gSetHeld = 0;
        return;
    }
    // A set opened again after Exit Set keeps its record; a new one starts blank.
    if (r.gSetHeld != r.gSetNo) r.gSet = SetRecord{};
    r.gSetHeld = r.gSetNo;
    for (auto& item : r.gSet.Items)
        item.Response = 0;
}

void NewItem(RunState& r, RandomSource& rng) {
    CurrentItem& c = r.item;
    // Draw order matters for the record: width, line ends, colour, vertices,
    // start angle, radii, target. Integer draws are exact uniform draws.
    c.gLineWidth = static_cast<std::int16_t>(rng.below(20) + 1);
    auto lineEnd = [&] {
        return static_cast<float>(rng.rnd() * (2 * kPolySpan) - kPolySpan + 0.1);
    };
    c.gLineX1 = lineEnd();
    c.gLineY1 = lineEnd();
    c.gLineX2 = lineEnd();
    c.gLineY2 = lineEnd();
    c.gTargetColour = static_cast<std::int16_t>(rng.below(8) + 1);
    c.gPolyPoints = static_cast<std::int16_t>(rng.below(16) + 2);
    c.gPolyStart = kTwoPi * rng.rnd() + kPiBy30;
    c.gPolyRadius.fill(0);
    for (int i = 1; i <= c.gPolyPoints - 1; ++i)
        c.gPolyRadius[i] = static_cast<std::int16_t>(std::lround((rng.rnd() + 0.4) * 10000));
    c.gTarget = static_cast<std::int32_t>(rng.below(kRawTargetRange));
    // A target drawn after its guess finds the response stored: it stays.
    const bool keepResponse = drawsTargetAfterGuess(r.gGuessMode) && r.gNewTargets;
    if (!keepResponse) r.gResponse = 0;

    ItemRecord& rec = r.record(r.gSetNo, r.gItemNo);
    rec.LineWidth = c.gLineWidth;
    rec.LineX1 = c.gLineX1;
    rec.LineY1 = c.gLineY1;
    rec.LineX2 = c.gLineX2;
    rec.LineY2 = c.gLineY2;
    rec.TargetColour = c.gTargetColour;
    rec.PolyPoints = c.gPolyPoints;
    rec.PolyStart = c.gPolyStart;
    rec.PolyRadius = c.gPolyRadius;
    rec.Target = c.gTarget;
    if (!keepResponse) rec.Response = 0;
    rec.mapped = false;
}

void LoadItem(RunState& r) {
    const ItemRecord& rec = r.record(r.gSetNo, r.gItemNo);
    CurrentItem& c = r.item;
    c.gLineWidth = rec.LineWidth;
    c.gLineX1 = rec.LineX1;
    c.gLineY1 = rec.LineY1;
    c.gLineX2 = rec.LineX2;
    c.gLineY2 = rec.LineY2;
    c.gTargetColour = rec.TargetColour;
    c.gPolyPoints = rec.PolyPoints;
    c.gPolyStart = rec.PolyStart;
    c.gPolyRadius = rec.PolyRadius;
    c.gTarget = rec.Target;
    r.gResponse = rec.Response;
}

void MapTarget(RunState& r, const Settings& s, RandomSource& random) {
    ItemRecord& rec = r.record(r.gSetNo, r.gItemNo);
    if (rec.mapped) return;
    // A kind that shows its raw draw, or a range with no choice, leaves it.
    const auto target = testKind(r.gTestType).target(r.item.gTarget, kindRange(s), random);
    if (!target) return;
    r.item.gTarget = *target;
    rec.Target = *target;
    rec.mapped = true;
}

} // namespace esp
