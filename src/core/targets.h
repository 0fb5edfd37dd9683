#pragma once
// Target generation and the set records.
#include <cstdint>

namespace esp {

struct Program;

void NewSetRecord(Program& p);
void NewItem(Program& p);
void LoadItem(Program& p);
void MapTarget(Program& p);

// Selected symbols (bits 0..11 of the mask) counted.
int selectedSymbolCount(std::int32_t mask);
// The n-th (0-based) selected symbol number, 1..12.
int nthSelectedSymbol(std::int32_t mask, int n);

} // namespace esp
