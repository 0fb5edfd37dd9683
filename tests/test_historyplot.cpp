// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn History plot: the labels it carries in the user's locale, a line
// for each participant with the band and the legend, and line colours that
// stay apart.
#include "plotseries.h"
#include "results/plotaxes.h"
#include "testmain.h"
#include "ui/historyplot.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace esp;
using namespace esp::test;

class TestHistoryPlot : public QObject {
    Q_OBJECT
private slots:
    void plotLabelsAreSetNumbersInTheLocale_data();
    void plotLabelsAreSetNumbersInTheLocale();
    void severalParticipantsGetALineEach_data();
    void severalParticipantsGetALineEach();
    void oneParticipantIsDrawnAsBefore();
    void lineColoursStayApart();
};

void TestHistoryPlot::plotLabelsAreSetNumbersInTheLocale_data() {
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("items");
    for (int n : {1, 2, 3, 7, 50, 5000})
        QTest::newRow(qPrintable(QString::number(n))) << n << (n > 1000 ? 5 : 20);
}

void TestHistoryPlot::plotLabelsAreSetNumbersInTheLocale() {
    QFETCH(int, sets);
    QFETCH(int, items);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    HistoryPlot plot;
    plot.resize(700, 300);
    plot.setSeries(letterSeries(sets, items));
    const QLocale locale;
    const QStringList x = plot.tickLabels(Qt::Horizontal);
    const QStringList y = plot.tickLabels(Qt::Vertical);
    const double width = plot.plotArea().width();
    QLocale::setDefault(before);

    // Whole set numbers from 0, rising, the last no later than the last set,
    // and the labels clear of each other at the plot's own font.
    QVERIFY(x.size() >= 2);
    QCOMPARE(x.front(), QStringLiteral("0"));
    const QFontMetricsF fm(plot.font());
    Values values;
    for (const QString& s : x) {
        bool ok = false;
        const qlonglong v = locale.toLongLong(s, &ok);
        QVERIFY2(ok, qPrintable(s));
        QCOMPARE(locale.toString(v), s);
        values.push_back(double(v));
    }
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(values.back() <= sets);
    if (sets <= 7) QCOMPARE(values.back(), double(sets));
    if (sets == 5000) QVERIFY(x.contains(locale.toString(5000))); // "5.000"
    QVERIFY(labelsClear(values, sets, width, 0, [&](double v) {
        return fm.horizontalAdvance(locale.toString(qlonglong(v)));
    }));

    // The value axis: at least two ticks, in the locale, each distinct.
    QVERIFY(y.size() >= 2);
    for (const QString& s : y) {
        bool ok = false;
        locale.toDouble(s, &ok);
        QVERIFY2(ok, qPrintable(s));
    }
    QCOMPARE(QSet<QString>(y.begin(), y.end()).size(), y.size());
}

namespace {

// The band's upper edge at x, straight between its points.
double edgeAt(const std::vector<QPointF>& band, double x) {
    for (std::size_t i = 1; i < band.size(); ++i)
        if (band[i].x() >= x) {
            const QPointF a = band[i - 1], b = band[i];
            return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        }
    return -1;
}

QPalette darkBase() {
    QPalette p;
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    return p;
}

} // namespace

// Participants of different lengths and set sizes (so different bands): a
// line each in the given order, the axis to the longest, the band at least
// each line's own wherever that line runs and nowhere wider than the widest,
// and a legend whose entries stay apart and above the plot at any width.
void TestHistoryPlot::severalParticipantsGetALineEach_data() {
    QTest::addColumn<QList<int>>("sets");  // per participant
    QTest::addColumn<QList<int>>("items"); // per set
    QTest::addColumn<int>("width");
    QTest::newRow("two") << QList<int>{10, 30} << QList<int>{20, 5} << 700;
    QTest::newRow("three") << QList<int>{12, 40, 4} << QList<int>{20, 5, 60} << 700;
    QTest::newRow("three, narrow") << QList<int>{12, 40, 4} << QList<int>{20, 5, 60} << 330;
}

void TestHistoryPlot::severalParticipantsGetALineEach() {
    QFETCH(QList<int>, sets);
    QFETCH(QList<int>, items);
    QFETCH(int, width);
    std::vector<DeviationSeries> data;
    for (int i = 0; i < int(sets.size()); ++i)
        data.push_back(letterSeries(sets[i], items[i]));
    std::vector<NamedSeries> named;
    QStringList names;
    for (std::size_t i = 0; i < data.size(); ++i) {
        names << QStringLiteral("PARTICIPANT_WITH_A_LONG_NAME_%1").arg(i + 1);
        named.push_back({names.back(), &data[i]});
    }
    HistoryPlot plot;
    plot.resize(width, 300);
    plot.setSeries(named);
    const PlotModel& m = plot.model();

    QCOMPARE(int(m.lines.size()), int(sets.size()));
    for (int i = 0; i < int(m.lines.size()); ++i) {
        QCOMPARE(m.lines[i].name, names[i]);
        QCOMPARE(m.lines[i].points.last, double(sets[i]));
    }
    QCOMPARE(m.last, double(*std::max_element(sets.begin(), sets.end())));
    QCOMPARE(plot.tickLabels(Qt::Horizontal).front(), QStringLiteral("0"));
    QCOMPARE(plot.legend(), QStringList{HistoryPlot::widestBandName()} + names);
    QVERIFY(!plot.toolTip().isEmpty());

    for (const PlotLine& line : m.lines) {
        for (const QPointF& own : line.points.band)
            QVERIFY2(edgeAt(m.band, own.x()) >= own.y() - 1e-6 || own.x() == 0,
                     qPrintable(QString::number(own.x())));
        QVERIFY(m.low <= line.points.low && m.high >= line.points.high);
    }
    for (const QPointF& b : m.band) {
        double widest = 0;
        for (const PlotLine& line : m.lines)
            if (b.x() <= line.points.last)
                widest = std::max(widest, edgeAt(line.points.band, b.x()));
        QVERIFY(std::abs(b.y() - widest) < 1e-6 || b.x() == 0);
    }
    QCOMPARE(m.band.back().x(), m.last);

    const std::vector<QRectF> legend = plot.legendRects();
    QCOMPARE(int(legend.size()), int(sets.size()) + 1);
    for (std::size_t i = 0; i < legend.size(); ++i) {
        QVERIFY(legend[i].left() >= 0 && legend[i].right() <= width);
        QVERIFY(legend[i].bottom() <= plot.plotArea().top());
        for (std::size_t j = i + 1; j < legend.size(); ++j)
            QVERIFY(!legend[i].intersects(legend[j]));
    }
    if (width < 400) QVERIFY(legend.back().top() > legend.front().top()); // it wrapped
    // The band's name, which tells how it was drawn, is never cut short.
    if (width > 400)
        QVERIFY(legend.front().width() >
                QFontMetricsF(plot.font()).horizontalAdvance(HistoryPlot::widestBandName()));
}

// One participant: the line and band of plotPoints, the legend of old, one
// row of it, the first colour, no tooltip.
void TestHistoryPlot::oneParticipantIsDrawnAsBefore() {
    const DeviationSeries s = letterSeries(30, 20);
    HistoryPlot plot;
    plot.resize(700, 300);
    plot.setSeries(s);
    const PlotPoints points = plotPoints(s, 600, kBandZ);
    const PlotModel& m = plot.model();
    QCOMPARE(int(m.lines.size()), 1);
    QCOMPARE(m.lines[0].points.line, points.line);
    QCOMPARE(m.band, points.band);
    QCOMPARE(m.low, points.low);
    QCOMPARE(m.high, points.high);
    QCOMPARE(m.last, points.last);
    QCOMPARE(plot.legend(), (QStringList{HistoryPlot::bandName(), HistoryPlot::lineName()}));
    QVERIFY(plot.toolTip().isEmpty());
    QCOMPARE(HistoryPlot::lineColour(0, QPalette(Qt::white)), QColor(0x5f, 0x9e, 0x2a));
    QCOMPARE(HistoryPlot::lineColour(0, darkBase()), QColor(0x5f, 0x9e, 0x2a).lighter(150));

    const QFontMetricsF fm(plot.font());
    const double line = fm.height(), margin = std::round(line * 0.75);
    const std::vector<QRectF> legend = plot.legendRects();
    QCOMPARE(int(legend.size()), 2);
    QCOMPARE(legend[0].top(), margin);
    QCOMPARE(legend[1].top(), margin);
    QCOMPARE(plot.plotArea().top(), margin + line + margin);
    // Centred above the plot, the two entries 2 lines apart.
    const double total = legend[1].right() - legend[0].left();
    QVERIFY(std::abs(legend[0].left() + total / 2 - plot.plotArea().center().x()) < 1e-6);
    QVERIFY(std::abs(legend[1].left() - legend[0].right() - 2 * line) < 1e-6);
}

// The data colours differ plainly from each other on a light and a dark base
// and from the base itself; past the palette they come round dashed.
void TestHistoryPlot::lineColoursStayApart() {
    const int n = HistoryPlot::paletteSize();
    QVERIFY(n >= 5);
    for (const QPalette& pal : {QPalette(Qt::white), darkBase()}) {
        const QColor base = pal.color(QPalette::Base);
        for (int i = 0; i < n; ++i) {
            const QColor a = HistoryPlot::lineColour(i, pal);
            QVERIFY(std::abs(a.lightness() - base.lightness()) > 70);
            for (int j = i + 1; j < n; ++j) {
                const QColor b = HistoryPlot::lineColour(j, pal);
                const double d =
                    std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
                QVERIFY2(d > 80, qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        QCOMPARE(HistoryPlot::lineStyle(i), Qt::SolidLine);
        QCOMPARE(HistoryPlot::lineStyle(i + n), Qt::DashLine);
        QCOMPARE(HistoryPlot::lineColour(i + n, QPalette(Qt::white)),
                 HistoryPlot::lineColour(i, QPalette(Qt::white)));
    }
}

ESP_TEST_WIDGETS_MAIN(TestHistoryPlot)
#include "test_historyplot.moc"
