/*
 * Counts and picks symbols from the low twelve bits of a mask, ignoring higher bits.
 */
#include "domain/symbolmask.h"

namespace esp {

int selectedSymbolCount(std::int32_t mask) {
    int n = 0;
    for (int i = 0; i < 12; ++i)
        if (mask & (1 << i)) ++n;
    return n;
}

int nthSelectedSymbol(std::int32_t mask, int n) {
    for (int i = 0; i < 12; ++i) {
        if (!(mask & (1 << i))) continue;
        // With mask 5 and n = 1, symbol 1 is passed over and 3 returned.
        if (n-- == 0) return i + 1;
    }
    return 0;
}

} // namespace esp
