#pragma once
// Draws a window model scaled uniformly to fill the widget (letterboxed in
// its back colour) and hands keys and clicks, in design pixels, to the
// model's handlers.
#include "platform/controls.h"

#include <QWidget>
#include <functional>

namespace esp {

class StageWidget : public QWidget {
public:
    StageWidget(StageModel& model, QWidget* parent = nullptr);

    // Called after every handler, so that all windows can follow the models.
    std::function<void()> afterEvent;
    // When it returns true, the window's drawing and the item picture are not
    // shown (a live item behind the cover).
    std::function<bool()> hideTarget;

    // Widget position to design pixels and back.
    QPointF toDesign(QPointF widgetPos) const;
    QTransform designTransform() const;
    StageModel& model() { return model_; }

    // Paints the model into an image of the given size (tests, screenshots).
    QImage render(QSize size) const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void paintModel(QPainter& p, QSize size) const;
    void done();
    StageModel& model_;
    Control* pressed_ = nullptr;
};

} // namespace esp
