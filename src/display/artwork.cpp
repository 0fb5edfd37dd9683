#include "settings/layouts.h"

namespace esp {

const Artwork& artwork() {
    static const Artwork art = [] {
        Artwork a;
        a.symbolStrip = QImage(384, 33, QImage::Format_RGB32);
        a.symbolStrip.fill(Qt::white);
        a.greyStrip = QImage(384, 32, QImage::Format_RGB32);
        a.greyStrip.fill(Qt::lightGray);
        const int widths[3] = {100, 160, 260};
        for (int i = 0; i < 3; ++i) {
            a.letterStrips[i] = QImage(widths[i], 33, QImage::Format_RGB32);
            a.letterStrips[i].fill(Qt::white);
        }
        for (QImage* f : {&a.faceClosed, &a.faceOpen, &a.facePlain}) {
            *f = QImage(32, 32, QImage::Format_ARGB32);
            f->fill(Qt::yellow);
        }
        a.about = QImage(505, 285, QImage::Format_RGB32);
        a.about.fill(Qt::white);
        return a;
    }();
    return art;
}

} // namespace esp
