#pragma once
// The History window's plot: the running total of hits above chance over
// the sets in file order, inside the band that holds 95 % of pure guessing.
// Drawn with QPainter in the palette's colours, so that only the data keep
// colours of their own.
#include "results/plotaxes.h"

#include <QStringList>
#include <QWidget>

namespace esp {

class HistoryPlot : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPlot(QWidget* parent = nullptr);
    void setSeries(const DeviationSeries& s);
    // The labels the axes carry at the current size and font.
    QStringList tickLabels(Qt::Orientation axis) const;
    QRectF plotArea() const { return layout().plot; }
    static QString lineName();
    static QString bandName();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Layout {
        QRectF plot;
        Ticks x, y;
        double xLast = 1, yLow = 0, yHigh = 1;
        QString xLabel(double v) const;
        QString yLabel(double v) const;
        QPointF map(QPointF data) const;
    };
    Layout layout() const;
    QFont titleFont() const;

    PlotPoints points_;
};

} // namespace esp
