#include "ui/stagewidget.h"

#include "platform/captionfit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QHelpEvent>

#include <cmath>

namespace esp {

StageWidget::StageWidget(StageModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

QTransform StageWidget::designTransform() const {
    const QSizeF d = model_.design;
    const double s = std::min(width() / d.width(), height() / d.height());
    const double ox = (width() - d.width() * s) / 2;
    const double oy = (height() - d.height() * s) / 2;
    return QTransform(s, 0, 0, s, ox, oy);
}

QPointF StageWidget::toDesign(QPointF widgetPos) const {
    return designTransform().inverted().map(widgetPos);
}

void StageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintModel(p, size());
}

QImage StageWidget::render(QSize size) const {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    paintModel(p, size);
    return img;
}

namespace {

// Draws part of a surface into a design rectangle; when the surface already
// has the painter's resolution the pixels are copied without scaling.
void drawSurface(QPainter& p, const QRectF& target, const QImage& image, const QRectF& source) {
    const QTransform t = p.transform();
    const QRectF device = t.mapRect(target);
    if (t.type() <= QTransform::TxScale && std::abs(device.width() - source.width()) < 1.0 &&
        std::abs(device.height() - source.height()) < 1.0) {
        p.save();
        p.resetTransform();
        p.drawImage(device.topLeft().toPoint(), image, source.toRect());
        p.restore();
        return;
    }
    p.drawImage(target, image, source);
}

void drawControl(QPainter& p, const Control& c, const QFont& windowFont) {
    switch (c.kind) {
    case ControlKind::Shape:
        p.setPen(c.borderWidth > 0 ? QPen(c.border, c.borderWidth) : QPen(Qt::NoPen));
        p.setBrush(c.back.alpha() ? QBrush(c.back) : QBrush(Qt::NoBrush));
        p.drawRect(c.rect);
        break;
    case ControlKind::Line:
        p.setPen(QPen(c.fore, c.lineWidth));
        p.drawLine(c.lineGeom);
        break;
    case ControlKind::Label: {
        if (c.back.alpha()) p.fillRect(c.rect, c.back);
        if (c.borderWidth > 0) {
            p.setPen(QPen(c.border, c.borderWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(c.rect.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        p.setFont(c.fontIn(windowFont));
        p.setPen(c.fore);
        const FittedCaption f = fitCaption(c, QFontMetricsF(p.font()));
        p.drawText(f.textRect, f.flags, f.text);
        break;
    }
    case ControlKind::Picture:
        if (c.surface) {
            const qreal dpr = c.surface->dpr();
            const QRectF src(0, 0, c.rect.width() * dpr, c.rect.height() * dpr);
            drawSurface(p, c.rect, c.surface->image(), src);
        } else if (!c.picture.isNull()) {
            p.drawImage(QRectF(c.rect.topLeft(), QSizeF(c.picture.size())), c.picture);
        }
        break;
    }
}

} // namespace

void StageWidget::paintModel(QPainter& p, QSize size) const {
    p.fillRect(QRect(QPoint(0, 0), size), model_.back);
    const QSizeF d = model_.design;
    const double s = std::min(size.width() / d.width(), size.height() / d.height());
    p.translate((size.width() - d.width() * s) / 2, (size.height() - d.height() * s) / 2);
    p.scale(s, s);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const bool hidden = hideTarget && hideTarget();
    const QRectF designRect(QPointF(0, 0), d);
    if (hidden) p.fillRect(designRect, Qt::white);
    auto drawWindowSurface = [&] {
        if (hidden) return;
        const qreal dpr = model_.surface.dpr();
        drawSurface(p, designRect, model_.surface.image(), QRectF(0, 0, d.width() * dpr, d.height() * dpr));
    };
    auto isGraphic = [](const Control* c) {
        return c->kind == ControlKind::Shape || c->kind == ControlKind::Line;
    };
    if (!model_.surfaceOverShapes) drawWindowSurface();
    for (int pass = 0; pass < 2; ++pass) {
        for (const Control* c : model_.controls) {
            if (!c->visible || (hidden && c->surface)) continue;
            // Without the layering all controls go in the second pass.
            const bool first = model_.surfaceOverShapes && isGraphic(c);
            if (first == (pass == 0)) drawControl(p, *c, model_.font);
        }
        if (pass == 0 && model_.surfaceOverShapes) drawWindowSurface();
    }
}

bool StageWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPointF d = toDesign(help->pos());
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
    update();
    if (afterEvent) afterEvent();
}

void StageWidget::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    QString text = e->text();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) text = QStringLiteral("\r");
    if (model_.onKey && (!text.isEmpty())) {
        model_.onKey(e->key(), text);
        done();
    }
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
