#include "platform/surface.h"

#include <vector>

namespace esp {

// Scanline fill: find the run left and right of a seed, fill it, and queue
// the runs of the rows above and below. No recursion, rows read through
// scanLine().
QRect floodFillImage(QImage& image, QPoint seed, QRgb border, QRgb fill) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    if (!image.rect().contains(seed)) return {};
    border |= 0xff000000u;
    fill |= 0xff000000u;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    auto open = [&](QRgb px) {
        px |= 0xff000000u;
        return px != border && px != fill;
    };
    if (!open(row(seed.y())[seed.x()])) return {};

    int minX = seed.x(), maxX = seed.x(), minY = seed.y(), maxY = seed.y();
    std::vector<QPoint> stack;
    stack.reserve(256);
    stack.push_back(seed);
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        QRgb* r = row(p.y());
        if (!open(r[p.x()])) continue;
        int x0 = p.x();
        while (x0 > 0 && open(r[x0 - 1])) --x0;
        int x1 = p.x();
        while (x1 + 1 < w && open(r[x1 + 1])) ++x1;
        for (int x = x0; x <= x1; ++x) r[x] = fill;
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= h) continue;
            const QRgb* nr = row(ny);
            bool inRun = false;
            for (int x = x0; x <= x1; ++x) {
                const bool o = open(nr[x]);
                if (o && !inRun) stack.push_back(QPoint(x, ny));
                inRun = o;
            }
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

} // namespace esp
