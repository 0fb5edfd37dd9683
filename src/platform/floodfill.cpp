// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/surface.h"

#include <algorithm>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace esp {

namespace {

constexpr QRgb kOpaque = 0xff000000u;

// A run of row `y` to be explored, found next to a filled run of row y - dy.
struct Segment {
    int y, xl, xr, dy;
};

// When the fill colour is the border colour, a filled pixel closes itself and
// nothing else needs remembering: the fast case, and the one the drawings use.
// Where SSE2 is there, runs are searched and filled four pixels at a time.
struct SameColour {
    QRgb border;

    bool open(const QRgb* row, int, int x) const { return (row[x] | kOpaque) != border; }

#if defined(__SSE2__)
    // Bit i set when pixel at + i is closed.
    unsigned closedMask(const QRgb* row, int at) const {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        const __m128i c = _mm_cmpeq_epi32(_mm_or_si128(v, _mm_set1_epi32(int(kOpaque))),
                                          _mm_set1_epi32(int(border)));
        return unsigned(_mm_movemask_ps(_mm_castsi128_ps(c)));
    }
#endif

    // Fills from x (open) to the right while open; returns the last filled x.
    int fillRight(QRgb* row, int y, int x, int w, QRgb fill) const {
#if defined(__SSE2__)
        const __m128i f = _mm_set1_epi32(int(fill));
        for (; x + 16 <= w; x += 16) {
            if (closedMask(row, x) | closedMask(row, x + 4) | closedMask(row, x + 8) |
                closedMask(row, x + 12))
                break;
            for (int k = 0; k < 16; k += 4)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + k), f);
        }
        for (; x + 4 <= w; x += 4) {
            if (const unsigned m = closedMask(row, x)) {
                const int n = std::countr_zero(m);
                std::fill(row + x, row + x + n, fill);
                return x + n - 1;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), f);
        }
#endif
        for (; x < w && open(row, y, x); ++x)
            row[x] = fill;
        return x - 1;
    }

    // Fills left of x while open; returns the leftmost filled x (x itself when
    // its left neighbour is closed).
    int fillLeft(QRgb* row, int y, int x, QRgb fill) const {
#if defined(__SSE2__)
        const __m128i f = _mm_set1_epi32(int(fill));
        for (; x >= 16; x -= 16) {
            if (closedMask(row, x - 16) | closedMask(row, x - 12) | closedMask(row, x - 8) |
                closedMask(row, x - 4))
                break;
            for (int k = 4; k <= 16; k += 4)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x - k), f);
        }
        for (; x >= 4; x -= 4) {
            if (const unsigned m = closedMask(row, x - 4)) {
                const int last = x - 4 + std::bit_width(m) - 1;
                std::fill(row + last + 1, row + x, fill);
                return last + 1;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x - 4), f);
        }
#endif
        for (; x > 0 && open(row, y, x - 1); --x)
            row[x - 1] = fill;
        return x;
    }
};

// Otherwise a mask of the pixels already done keeps the fill from coming back,
// while it still runs over pixels that had the fill colour beforehand.
struct Visited {
    QRgb border;
    int width;
    std::vector<unsigned char> done;

    bool open(const QRgb* row, int y, int x) const {
        return (row[x] | kOpaque) != border && !done[size_t(y) * size_t(width) + size_t(x)];
    }
    void set(QRgb* row, int y, int x, QRgb fill) {
        row[x] = fill;
        done[size_t(y) * size_t(width) + size_t(x)] = 1;
    }
    int fillRight(QRgb* row, int y, int x, int w, QRgb fill) {
        for (; x < w && open(row, y, x); ++x)
            set(row, y, x, fill);
        return x - 1;
    }
    int fillLeft(QRgb* row, int y, int x, QRgb fill) {
        for (; x > 0 && open(row, y, x - 1); --x)
            set(row, y, x - 1, fill);
        return x;
    }
};

// Scanline fill after Heckbert's seed fill: each popped segment fills the runs
// of its row that touch it, queues them for the row beyond, and queues back
// towards the row it came from only where a run sticks out past the segment.
template <class Rule> QRect fillSpans(QImage& image, QPoint seed, QRgb fill, Rule& rule) {
    const int w = image.width();
    const int h = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    if (!rule.open(row(seed.y()), seed.y(), seed.x())) return {};

    int minX = seed.x(), maxX = seed.x(), minY = seed.y(), maxY = seed.y();
    std::vector<Segment> stack;
    stack.reserve(512);
    auto push = [&](int y, int xl, int xr, int dy) {
        if (y >= 0 && y < h) stack.push_back({y, xl, xr, dy});
    };
    push(seed.y() + 1, seed.x(), seed.x(), 1);
    push(seed.y(), seed.x(), seed.x(), -1);
    while (!stack.empty()) {
        const Segment s = stack.back();
        stack.pop_back();
        QRgb* r = row(s.y);
        int x = s.xl;
        while (x <= s.xr) {
            if (!rule.open(r, s.y, x)) {
                ++x;
                continue;
            }
            const int l = rule.fillLeft(r, s.y, x, fill);
            const int e = rule.fillRight(r, s.y, x, w, fill);
            minX = std::min(minX, l);
            maxX = std::max(maxX, e);
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
            push(s.y + s.dy, l, e, s.dy);
            if (l < s.xl) push(s.y - s.dy, l, s.xl - 1, -s.dy);
            if (e > s.xr) push(s.y - s.dy, s.xr + 1, e, -s.dy);
            x = e + 2;
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

} // namespace

QRect floodFillImage(QImage& image, QPoint seed, QRgb border, QRgb fill) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!image.rect().contains(seed)) return {};
    border |= kOpaque;
    fill |= kOpaque;
    if (border == fill) {
        SameColour rule{border};
        return fillSpans(image, seed, fill, rule);
    }
    Visited rule{border, image.width(),
                 std::vector<unsigned char>(size_t(image.width()) * size_t(image.height()), 0)};
    return fillSpans(image, seed, fill, rule);
}

} // namespace esp
