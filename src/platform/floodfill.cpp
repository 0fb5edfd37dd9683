// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/surface.h"

#include <algorithm>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace esp {

namespace {

constexpr QRgb kOpaque = 0xff000000u;

// A run of row `y` to be explored, found next to a filled run of row y - dy.
struct Segment {
    int y, xl, xr, dy;
};

// Scanning a run and writing it are kept apart: a loop that only loads finds
// where the run ends, then a loop that only stores fills it, so neither waits
// on the other. Where the processor has AVX2 (checked once at run time) both
// go eight pixels at a time, else four with SSE2, else one.
#if defined(__x86_64__) || defined(__i386__)
#define ESP_FILL_AVX2 1
const bool kHasAvx2 = __builtin_cpu_supports("avx2");

// Lanes of the eight pixels from `at` that are `border`.
__attribute__((target("avx2"))) inline __m256i eq(const QRgb* row, int at, __m256i border) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + at));
    return _mm256_cmpeq_epi32(_mm256_or_si256(v, _mm256_set1_epi32(int(kOpaque))), border);
}

// The first pixel at or right of x that is `border`, or w.
__attribute__((target("avx2"))) int closedFromAvx2(const QRgb* row, int x, int w, QRgb border) {
    const __m256i b = _mm256_set1_epi32(int(border));
    for (; x + 32 <= w; x += 32) {
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(eq(row, x, b), eq(row, x + 8, b)),
                            _mm256_or_si256(eq(row, x + 16, b), eq(row, x + 24, b)));
        if (!_mm256_testz_si256(any, any)) break;
    }
    for (; x + 8 <= w; x += 8)
        if (const unsigned m = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(eq(row, x, b)))))
            return x + std::countr_zero(m);
    for (; x < w; ++x)
        if ((row[x] | kOpaque) == border) return x;
    return w;
}

// One past the last pixel left of x that is `border`, or 0.
__attribute__((target("avx2"))) int closedBeforeAvx2(const QRgb* row, int x, QRgb border) {
    const __m256i b = _mm256_set1_epi32(int(border));
    for (; x >= 8; x -= 8)
        if (const unsigned m = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(eq(row, x - 8, b)))))
            return x - 8 + std::bit_width(m);
    for (; x > 0; --x)
        if ((row[x - 1] | kOpaque) == border) return x;
    return 0;
}

__attribute__((target("avx2"))) void fillRunAvx2(QRgb* row, int x, int end, QRgb fill) {
    const __m256i f = _mm256_set1_epi32(int(fill));
    for (; x + 8 <= end; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), f);
    for (; x < end; ++x)
        row[x] = fill;
}
#endif

// When the fill colour is the border colour, a filled pixel closes itself and
// nothing else needs remembering: the fast case, and the one the drawings use.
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

    int closedFrom(const QRgb* row, int x, int w) const {
#if defined(ESP_FILL_AVX2)
        if (kHasAvx2) return closedFromAvx2(row, x, w, border);
#endif
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4)
            if (const unsigned m = closedMask(row, x)) return x + std::countr_zero(m);
#endif
        for (; x < w; ++x)
            if (!open(row, 0, x)) return x;
        return w;
    }

    int closedBefore(const QRgb* row, int x) const {
#if defined(ESP_FILL_AVX2)
        if (kHasAvx2) return closedBeforeAvx2(row, x, border);
#endif
#if defined(__SSE2__)
        for (; x >= 4; x -= 4)
            if (const unsigned m = closedMask(row, x - 4)) return x - 4 + std::bit_width(m);
#endif
        for (; x > 0; --x)
            if (!open(row, 0, x - 1)) return x;
        return 0;
    }

    static void fillRun(QRgb* row, int x, int end, QRgb fill) {
#if defined(ESP_FILL_AVX2)
        if (kHasAvx2) return fillRunAvx2(row, x, end, fill);
#endif
        std::fill(row + x, row + end, fill);
    }

    // Fills from x (open) to the right while open; returns the last filled x.
    int fillRight(QRgb* row, int, int x, int w, QRgb fill) const {
        const int end = closedFrom(row, x, w);
        fillRun(row, x, end, fill);
        return end - 1;
    }

    // Fills left of x while open; returns the leftmost filled x (x itself when
    // its left neighbour is closed).
    int fillLeft(QRgb* row, int, int x, QRgb fill) const {
        const int l = closedBefore(row, x);
        fillRun(row, l, x, fill);
        return l;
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
