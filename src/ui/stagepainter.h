// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints a window model in device pixels and remembers what it painted, so
// that after a change only the parts that look different are repainted.
// Surfaces whose resolution matches the screen are copied, not scaled;
// design-size pictures are scaled once, without smoothing, to rectangles
// whose edges fall on device pixels, and then copied too.
#include "platform/controls.h"

#include <QImage>
#include <QRegion>
#include <QTransform>
#include <map>
#include <vector>

class QPainter;

namespace esp {

class StagePainter {
public:
    explicit StagePainter(StageModel& model) : model_(model) {}

    // Design pixels to device pixels for a target of the given device size:
    // uniform scale, centred, the offsets on whole device pixels.
    static QTransform deviceTransform(QSizeF design, QSizeF deviceSize);

    // Compares the model with what was painted last and returns the design
    // rectangles that now look different; `full` when everything does.
    // Takes the surfaces' changed parts.
    std::vector<QRectF> changes(bool hidden, bool& full);

    // Paints the parts of `region` (device pixels) of a target of the given
    // device size. When `cull` is set, controls outside it are skipped.
    void paint(QPainter& p, QSize deviceSize, const QRegion& region, bool hidden, bool cull);

private:
    // What a control looked like when it was painted.
    struct Drawn {
        const Control* control = nullptr;
        bool visible = false;
        QRectF rect;
        QColor back, fore, border;
        int borderWidth = 0;
        QString caption;
        Qt::Alignment align;
        bool wordWrap = false;
        QFont font;
        qint64 pictureKey = 0;
        QSize pictureSize;
        const Surface* surface = nullptr;
        QLineF line;
        int lineWidth = 0;
        QRectF bounds; // design pixels the control can ink
    };
    Drawn record(const Control& c) const;
    static bool same(const Drawn& d, const Control& c);
    QRectF bounds(const Control& c) const;
    void drawControl(QPainter& p, const Control& c, const QTransform& t);
    void copySurface(QPainter& p, const Surface& s, const QRectF& designRect, const QTransform& t,
                     const QRegion& region);
    const QImage& devicePicture(const Control& c, QSize size);

    StageModel& model_;
    std::vector<Drawn> drawn_;
    bool known_ = false;
    bool hidden_ = false;
    QColor back_;
    QFont font_;
    bool surfaceOverShapes_ = false;
    struct Scaled {
        qint64 key = 0;
        QImage image;
    };
    std::map<const Control*, Scaled> pictures_;
};

} // namespace esp
