#include "display/symbols.h"

namespace esp {

int symbolBaseColour(int symbol) {
    static constexpr int base[13] = {-1, 12, 0, 12, 0, 2, 12, 9, 13, 2, 13, 9, 12};
    return (symbol >= 1 && symbol <= 12) ? base[symbol] : -1;
}

bool DrawSymbol(Surface& pic, int symbol, QColor colour) {
    (void)pic;
    (void)colour;
    return symbol >= 1 && symbol <= 12;
}

} // namespace esp
