#pragma once
// A finished set put straight into the set array, for the results tests.
#include "domain/state.h"

#include <QDateTime>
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
    run.gSets.assign(1, SetRecord{});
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

} // namespace esp::test
