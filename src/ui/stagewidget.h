// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a window model scaled uniformly to fill the widget (letterboxed in
// its back colour) and hands keys and clicks, in design pixels, to the
// model's handlers.
#include "platform/controls.h"
#include "platform/timing.h"
#include "ui/stagepainter.h"

#include <QWidget>
#include <functional>

class QAccessibleEvent;

namespace esp {

class StageWidget : public QWidget {
public:
    StageWidget(StageModel& model, QWidget* parent = nullptr);

    // Called after every handler, so that all windows can follow the models.
    std::function<void()> afterEvent;
    // When it returns true, the window's drawing and the item picture are not
    // shown (a live item behind the cover).
    std::function<bool()> hideTarget;

    // Called when the device pixels per design pixel change (a resize, a
    // screen with another ratio), so that the surfaces can follow.
    std::function<void(qreal)> onDeviceScale;

    // Widget position to design pixels and back.
    QPointF toDesign(QPointF widgetPos) const;
    QTransform designTransform() const;
    // Device pixels per design pixel at the present size.
    qreal deviceScale() const;
    StageModel& model() { return model_; }

    // Asks for a repaint of the parts of the widget that the model's changes
    // since the last paint touch, and of nothing else.
    void followModel();

    // Paints the model into an image of the given size (tests, screenshots).
    QImage render(QSize size);

    // A click at p (design pixels), pressed and released there, as the mouse
    // gives it; what a screen reader's "press" on a button does.
    void pressAt(QPointF p);
    // An event for a screen reader: to the accessibility layer, or to
    // accessibleEvents when set (tests, where no screen reader listens).
    std::function<void(QAccessibleEvent*)> accessibleEvents;
    void sendAccessibleEvent(QAccessibleEvent* e);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void done();
    // The accessibility tree follows the model, when anyone reads it.
    void followAccessibility();
    StageModel& model_;
    StagePainter painter_;
    Control* pressed_ = nullptr;
    qreal lastScale_ = 0;
    // The timing trace: the cause of the repaint asked for, and of the one
    // painted and waiting to be handed to the window system.
    timing::Pending pending_;
    timing::Pending painted_;
    bool flushing_ = false;
};

} // namespace esp
