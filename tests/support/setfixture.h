// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A finished set put straight into the set array, for the results tests,
// and the records a set leaves with no program around them.
#include "domain/state.h"
#include "results/recordfile.h"
#include "results/scoring.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QDir>
#include <vector>

namespace esp::test {

struct Item {
    std::int32_t target;
    std::int16_t colour;
    std::int32_t response;
};

inline std::int32_t answer(int image, int colour) {
    return image * 65536 + colour;
}

// Puts the items into the set array as set 1, begun at `begun`.
inline void loadSet(RunState& run, std::int16_t type, const std::vector<Item>& items,
                    const QDateTime& begun = {}) {
    run.gTestType = type;
    run.gSetNo = 1;
    run.gSet = SetRecord{};
    run.gSetHeld = 1;
    run.gItemsPerSet = static_cast<std::int16_t>(items.size());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        ItemRecord& r = run.record(1, i + 1);
        r.Target = items[i].target;
        r.TargetColour = items[i].colour;
        r.Response = items[i].response;
    }
    run.gSetStart = begun;
}

// The same into a whole program's set array (doubles.h), begun now.
template <class WholeProgram>
void loadSet(WholeProgram& p, std::int16_t type, const std::vector<Item>& items) {
    loadSet(p.run, type, items, p.svc.clock.now());
}

// When the doubles' clock starts (servicedoubles.h): Tuesday, 12 March 1996.
inline const QDateTime kSetBegun(QDate(1996, 3, 12), QTime(14, 5, 33));

// What a new user's finished set leaves for the result files: the default
// settings with the result files in `folder`, the set array, the scoring
// outputs and the record texts.
struct SetRecords {
    explicit SetRecords(const QString& folder = {}) {
        if (!folder.isEmpty()) settings.gAppFolder = QDir(folder).absolutePath() + QLatin1Char('/');
        run.gScoringOn = 1;
    }
    Settings settings;
    RunState run;
    ScoreOutputs score;
    RecordTexts texts;

    SetResults results() { return {settings, run, score, texts}; }
    // The folder the result files go to while no other is chosen.
    QString folder() const { return resultFolder({}, settings.gAppFolder); }
    // Set 1 of these items, begun when the doubles' clock starts.
    void load(std::int16_t type, const std::vector<Item>& items,
              const QDateTime& begun = kSetBegun) {
        loadSet(run, type, items, begun);
    }
    // The totals and chance texts as the summary makes them: every item
    // scored in turn, then the foot of the set.
    ChanceTexts foot() {
        for (int i = 1; i <= run.gItemsPerSet; ++i)
            ScoreItem(score, run, i);
        return footTexts(score, settings, run);
    }
};

} // namespace esp::test
