#pragma once
// The symbols chosen in the options: bits 0..11 of the mask, symbol 1..12.
#include <cstdint>

namespace esp {

// Selected symbols (bits 0..11 of the mask) counted.
int selectedSymbolCount(std::int32_t mask);
// The n-th (0-based) selected symbol number, 1..12.
int nthSelectedSymbol(std::int32_t mask, int n);

} // namespace esp
