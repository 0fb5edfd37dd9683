#include "platform/surface.h"

#include <algorithm>
#include <vector>

namespace esp {

namespace {

constexpr QRgb kOpaque = 0xff000000u;

// A run of row `y` to be explored, found next to a filled run of row y - dy.
struct Segment {
    int y, xl, xr, dy;
};

// When the fill colour is the border colour, a filled pixel closes itself and
// nothing else needs remembering: the fast case, and the one the drawings use.
struct SameColour {
    QRgb border;
    bool open(const QRgb* row, int, int x) const { return (row[x] | kOpaque) != border; }
    void mark(QRgb* row, int, int l, int r, QRgb fill) { std::fill(row + l, row + r + 1, fill); }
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
    void mark(QRgb* row, int y, int l, int r, QRgb fill) {
        std::fill(row + l, row + r + 1, fill);
        auto d = done.begin() + qsizetype(y) * width;
        std::fill(d + l, d + r + 1, 1);
    }
};

// Scanline fill after Heckbert's seed fill: each popped segment fills the runs
// of its row that touch it, queues them for the row beyond, and queues back
// towards the row it came from only where a run sticks out past the segment.
template <class Rule>
QRect fillSpans(QImage& image, QPoint seed, QRgb fill, Rule& rule) {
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
            int l = x;
            while (l > 0 && rule.open(r, s.y, l - 1)) --l;
            int e = x;
            while (e + 1 < w && rule.open(r, s.y, e + 1)) ++e;
            rule.mark(r, s.y, l, e, fill);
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
