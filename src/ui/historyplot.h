// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The History window's plot: the running total of hits above chance over
// the sets in file order, inside the band that holds 95 % of pure guessing;
// with several participants, a line of its own colour for each. Drawn with
// QPainter in the palette's colours, so that only the data keep colours of
// their own.
#include "results/plotaxes.h"

#include <QStringList>
#include <QWidget>

namespace esp {

class HistoryPlot : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPlot(QWidget* parent = nullptr);
    // One participant: the user's own line.
    void setSeries(const DeviationSeries& s);
    // Several participants, a named line each, the first on top.
    void setSeries(const std::vector<NamedSeries>& series);
    const PlotModel& model() const { return model_; }
    // The legend's entries, the band first, then each line's name.
    QStringList legend() const;
    // The data colours: fixed hues, lifted on a dark base; past the palette's
    // end they come round again dashed.
    static QColor lineColour(int line, const QPalette& pal);
    static Qt::PenStyle lineStyle(int line);
    static int paletteSize();
    // The labels the axes carry at the current size and font.
    QStringList tickLabels(Qt::Orientation axis) const;
    QRectF plotArea() const { return layout().plot; }
    // Where each legend entry is drawn, in the legend's order.
    std::vector<QRectF> legendRects() const { return layout().legend; }
    static QString lineName();
    static QString bandName();
    static QString widestBandName();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Layout {
        QRectF plot;
        Ticks x, y;
        double xLast = 1, yLow = 0, yHigh = 1;
        std::vector<QRectF> legend; // swatch and text of each entry
        QStringList legendText;     // elided to fit
        QString xLabel(double v) const;
        QString yLabel(double v) const;
        QPointF map(QPointF data) const;
    };
    Layout layout() const;
    QFont titleFont() const;
    void drawLegend(QPainter& p, const Layout& l) const;

    PlotModel model_;
};

} // namespace esp
