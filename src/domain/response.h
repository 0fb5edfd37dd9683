// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A response as the set record keeps it: the image chosen and the colour
// chosen packed in one value, image * 65536 + colour. Zero is no response.
// (An Events item keeps a count of seconds instead; see domain/events.h.)
#include <cstdint>

namespace esp {

struct Response {
    static constexpr std::int32_t kImageUnit = 65536;
    static constexpr std::int32_t kColourBits = 15;

    std::int32_t image = 0;  // letter 1..26, number 0..99, symbol 1..12; 0 when none
    std::int32_t colour = 0; // colour index 1..8; 0 when none

    static constexpr Response unpack(std::int32_t packed) {
        const std::int32_t colour = packed & kColourBits;
        return {static_cast<std::int32_t>((static_cast<long>(packed) - colour) / kImageUnit),
                colour};
    }
    constexpr std::int32_t pack() const { return image * kImageUnit + colour; }
    constexpr bool operator==(const Response&) const = default;
};

// The packed value with an image or a colour added to what it holds; each
// is given once per item (a second one is refused before it gets here).
constexpr std::int32_t withImage(std::int32_t packed, int image) {
    return packed | image * Response::kImageUnit;
}
constexpr std::int32_t withColour(std::int32_t packed, int colour) {
    return packed + colour;
}
// True once an image (other than number 0) has been chosen.
constexpr bool hasImage(std::int32_t packed) {
    return packed >= Response::kImageUnit;
}

} // namespace esp
