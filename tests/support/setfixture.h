#pragma once
// A finished set put straight into the set array, for the results tests.
#include "core/program.h"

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

// Puts the items into the set array as set 1, begun now.
inline void loadSet(Program& p, std::int16_t type, const std::vector<Item>& items) {
    p.run.gTestType = type;
    p.run.gSetNo = 1;
    p.run.gSets.assign(1, SetRecord{});
    p.run.gItemsPerSet = static_cast<std::int16_t>(items.size());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        ItemRecord& r = p.run.record(1, i + 1);
        r.Target = items[i].target;
        r.TargetColour = items[i].colour;
        r.Response = items[i].response;
    }
    p.run.gSetStart = p.svc.clock.now();
}

} // namespace esp::test
