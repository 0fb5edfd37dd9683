#pragma once
// Target generation and the set records.
#include <cstdint>

namespace esp {

struct Program;

void NewSetRecord(Program& p);
void NewItem(Program& p);
void LoadItem(Program& p);
void MapTarget(Program& p);

} // namespace esp
