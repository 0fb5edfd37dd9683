// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stagewidget.h"

#include "ui/stageaccessible.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>

#include <cmath>

namespace esp {

// Connects a window model to the screen and to input. Mouse and key events are turned into design
// pixels or text and given to the model's handlers; done() then lets the other windows follow and
// calls followModel(), which queues a repaint of what changed. The painting itself happens later,
// in paintEvent(). For the timing trace, the cause of a change moves from pending_ to painted_
// when it is painted, and is noted once the window's update request has been handled.
StageWidget::StageWidget(StageModel& model, QWidget* parent)
    : QWidget(parent), model_(model), painter_(model) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not clear the background first, so the painter must fill every pixel of the
    // region it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

QTransform StageWidget::designTransform() const {
    // Worked out in device pixels, so that the offsets are whole there, then brought back to
    // widget pixels. At ratio 2, a 960x540 widget with an 800x600 design gets scale 1.8 and offset
    // 240, which become 0.9 and 120.
    const qreal r = devicePixelRatioF();
    const QTransform t = StagePainter::deviceTransform(model_.design, QSizeF(size()) * r);
    return t * QTransform::fromScale(1 / r, 1 / r);
}

qreal StageWidget::deviceScale() const {
    const QSizeF d = model_.design;
    return std::min(width() / d.width(), height() / d.height()) * devicePixelRatioF();
}

QPointF StageWidget::toDesign(QPointF widgetPos) const {
    return designTransform().inverted().map(widgetPos);
}

void StageWidget::followModel() {
    // Comes before the early return, since a change may matter to a screen reader without altering
    // a pixel.
    followAccessibility();
    bool full = false;
    const std::vector<QRectF> parts = painter_.changes(hideTarget && hideTarget(), full);
    if (!full && parts.empty()) return;
    const timing::Pending cause = timing::current();
    // A call without a cause keeps the earlier one, whose repaint may still be waiting.
    if (cause.cause != timing::Cause::None) pending_ = cause;
    if (full) {
        update();
        return;
    }
    const QTransform t = designTransform();
    QRegion region;
    // Rounded outwards and widened by a pixel, so that soft edges at fractional positions are
    // repainted too.
    for (const QRectF& r : parts)
        region += t.mapRect(r).toAlignedRect().adjusted(-1, -1, 1, 1);
    update(region);
}

void StageWidget::paintEvent(QPaintEvent* e) {
    // A paint that no change asked for (an expose) may still find one.
    followModel();
    const qreal r = devicePixelRatioF();
    QPainter p(this);
    // The painter now counts in device pixels, as StagePainter expects; Qt's own scaling by the
    // ratio is undone.
    p.setWorldTransform(QTransform::fromScale(1 / r, 1 / r));
    QRegion device;
    for (const QRect& rect : e->region())
        device +=
            QRectF(rect.x() * r, rect.y() * r, rect.width() * r, rect.height() * r).toAlignedRect();
    painter_.paint(p, (QSizeF(size()) * r).toSize(), device, hideTarget && hideTarget(), true);
    if (pending_.cause != timing::Cause::None) {
        painted_ = pending_;
        pending_ = {};
    }
}

void StageWidget::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The window's update request paints and then hands the pixels to the
    // window system; the trace notes the moment after it.
    if (window() != this) window()->installEventFilter(this);
}

bool StageWidget::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::UpdateRequest || flushing_ || watched != window()) return false;
    // The request is handled inside this call, so that the pixels are out when the time is taken;
    // the flag lets a nested request through. Returning true then keeps the window from handling
    // the same request twice.
    flushing_ = true;
    watched->event(e);
    flushing_ = false;
    if (painted_.cause != timing::Cause::None) {
        timing::notePainted(qPrintable(window()->windowTitle()), painted_, timing::nowNs());
        painted_ = {};
    }
    return true;
}

// Does not call changes(), so a screenshot takes no change away from the widget's next repaint.
QImage StageWidget::render(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    painter_.paint(p, size, QRegion(img.rect()), hideTarget && hideTarget(), false);
    return img;
}

void StageWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const qreal s = deviceScale();
    // The scale can stay the same through a resize: an 800x600 design in 960x540 has 0.9 at ratio
    // 1, and still has at 1000x540. An empty widget gives 0 and is passed over.
    if (s != lastScale_ && s > 0) {
        lastScale_ = s;
        if (onDeviceScale) onDeviceScale(s);
    }
}

bool StageWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPointF d = toDesign(help->pos());
        // Searched from the end, as later controls are drawn over earlier ones; a control without
        // a tip does not hide the tip of one below.
        for (auto it = model_.controls.rbegin(); it != model_.controls.rend(); ++it) {
            const Control* c = *it;
            if (c->visible && c->rect.contains(d) && !c->toolTip.isEmpty()) {
                QToolTip::showText(help->globalPos(), c->toolTip, this);
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void StageWidget::done() {
    if (afterEvent) afterEvent();
    followModel();
}

void StageWidget::keyPressEvent(QKeyEvent* e) {
    // Shift is not among these, so capitals reach the model.
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    timing::noteKey(timing::nowNs());
    QString text = e->text();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) text = QStringLiteral("\r");
    // Keys that give no text, such as the arrows, do not reach the model.
    if (model_.onKey && (!text.isEmpty())) {
        model_.onKey(e->key(), text);
        done();
    }
}

void StageWidget::followAccessibility() {
    if (!accessibleEvents && !QAccessible::isActive()) return;
    if (auto* a = dynamic_cast<StageAccessible*>(QAccessible::queryAccessibleInterface(this)))
        a->follow();
}

void StageWidget::sendAccessibleEvent(QAccessibleEvent* e) {
    if (accessibleEvents)
        accessibleEvents(e);
    else
        QAccessible::updateAccessibility(e);
}

// Leaves pressed_ alone, so a mouse press under way is not disturbed. As with the mouse, onMouseUp
// goes before onClick.
void StageWidget::pressAt(QPointF p) {
    Control* c = model_.controlAt(p);
    if (!c) {
        if (model_.onMouseDown) model_.onMouseDown(p, int(Qt::LeftButton));
    } else if (c->onMouseUp) {
        c->onMouseUp(p, int(Qt::LeftButton));
    } else if (c->onClick) {
        c->onClick(p, int(Qt::LeftButton));
    }
    done();
}

void StageWidget::mousePressEvent(QMouseEvent* e) {
    const QPointF d = toDesign(e->position());
    pressed_ = model_.controlAt(d);
    if (!pressed_ && model_.onMouseDown) model_.onMouseDown(d, int(e->button()));
    done();
}

void StageWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF d = toDesign(e->position());
    Control* c = pressed_;
    // Cleared before the handler runs, so that a handler that lets in further events finds no old
    // press.
    pressed_ = nullptr;
    if (!c || !c->visible) return;
    // The control that took the press gets the release, wherever it is.
    if (c->onMouseUp)
        c->onMouseUp(d, int(e->button()));
    else if (c->onClick && c->rect.contains(d))
        c->onClick(d, int(e->button()));
    done();
}

} // namespace esp
