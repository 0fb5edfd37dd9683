// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The symbols chosen for the Symbols test: symbol numbers 1..12 as bits 0..11
// of one value, the form esp.ini stores. Bits above the twelve are ignored.
#include <algorithm>
#include <bit>
#include <cstdint>

namespace esp {

class SymbolSet {
public:
    static constexpr int kSymbols = 12;
    static constexpr std::int32_t kAllMask = (1 << kSymbols) - 1;

    constexpr SymbolSet() = default; // no symbol
    static constexpr SymbolSet fromMask(std::int32_t stored) {
        return SymbolSet(stored & kAllMask);
    }
    static constexpr SymbolSet all() { return SymbolSet(kAllMask); }
    static constexpr SymbolSet none() { return SymbolSet(); }

    // The value as esp.ini stores it: bits 0..11.
    constexpr std::int32_t mask() const { return mask_; }
    constexpr bool contains(int symbol) const {
        return symbol >= 1 && symbol <= kSymbols && (mask_ & (1 << (symbol - 1))) != 0;
    }
    constexpr bool empty() const { return mask_ == 0; }
    constexpr int count() const { return std::popcount(std::uint32_t(mask_ & kAllMask)); }
    // The n-th (from 0) selected symbol, 1..12; 0 when there are not that many.
    constexpr int nth(int n) const {
        for (int s = 1; s <= kSymbols; ++s)
            if (contains(s) && n-- == 0) return s;
        return 0;
    }
    // Place of a symbol among the selected ones below it, from 0.
    constexpr int placeOf(int symbol) const {
        const int below = std::clamp(symbol, 1, kSymbols + 1) - 1; // symbols 1..below
        return std::popcount(std::uint32_t(mask_ & ((1 << below) - 1)));
    }
    // This set with one more symbol; a number outside 1..12 adds nothing.
    constexpr SymbolSet with(int symbol) const {
        return (symbol >= 1 && symbol <= kSymbols) ? SymbolSet(mask_ | (1 << (symbol - 1))) : *this;
    }

    constexpr bool operator==(const SymbolSet&) const = default;

private:
    constexpr explicit SymbolSet(std::int32_t mask) : mask_(mask) {}
    std::int32_t mask_ = 0;
};

} // namespace esp
