// The History plot's scales: whole-set ticks that never overlap for any
// length of history, value ticks that enclose the data, the points kept of a
// long series, and the labels the drawn plot carries in the user's locale.
#include "domain/state.h"
#include "doubles.h"
#include "results/plotaxes.h"
#include "testmain.h"
#include "ui/historyplot.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace esp;

namespace {

using Values = std::vector<double>;

// Labels 7 pixels a digit, as a fixed font would give.
double digitsWidth(double v) {
    return 7.0 * QString::number(qlonglong(v)).size();
}

bool isNiceStep(double step) {
    const double unit = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / unit;
    return std::abs(m - 1) < 1e-9 || std::abs(m - 2) < 1e-9 || std::abs(m - 5) < 1e-9;
}

// Adjacent labels, centred on their ticks, stand `gap` apart at least.
bool labelsClear(const Values& v, long last, double pixels, double gap,
                 const std::function<double(double)>& width) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        const double apart = (v[i] - v[i - 1]) * pixels / double(last);
        if (apart + 1e-9 < (width(v[i]) + width(v[i - 1])) / 2 + gap) return false;
    }
    return true;
}

// A history of `sets` letter sets of `items` items, every third item a hit.
DeviationSeries letterSeries(int sets, int items) {
    HistoryBuilder b;
    int n = 0;
    for (int s = 0; s < sets; ++s) {
        b.beginSet(QStringLiteral("set %1").arg(s + 1));
        for (int i = 0; i < items; ++i) {
            ScoredItem item;
            item.testType = LETTERS;
            item.range[LetterMatch] = 5;
            item.hit[LetterMatch] = (n++ % 3) == 0;
            b.addItem(item);
        }
    }
    return b.finish().series[LetterMatch];
}

} // namespace

Q_DECLARE_METATYPE(Values)

class TestPlotAxes : public QObject {
    Q_OBJECT
private slots:
    void niceStepIsOneTwoFive_data();
    void niceStepIsOneTwoFive();
    void setTicksAreWholeAndClear_data();
    void setTicksAreWholeAndClear();
    void valueTicksEncloseTheData_data();
    void valueTicksEncloseTheData();
    void pointsFollowTheSetsAndKeepExcursions();
    void plotLabelsAreSetNumbersInTheLocale_data();
    void plotLabelsAreSetNumbersInTheLocale();
    void severalParticipantsGetALineEach_data();
    void severalParticipantsGetALineEach();
    void oneParticipantIsDrawnAsBefore();
    void lineColoursStayApart();
};

void TestPlotAxes::niceStepIsOneTwoFive_data() {
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("step");
    QTest::newRow("tenths") << 0.3 << 0.5;
    QTest::newRow("exactly one") << 1.0 << 1.0;
    QTest::newRow("just over one") << 1.01 << 2.0;
    QTest::newRow("two and a half") << 2.5 << 5.0;
    QTest::newRow("seven") << 7.0 << 10.0;
    QTest::newRow("hundreds") << 120.0 << 200.0;
    QTest::newRow("nothing") << 0.0 << 1.0;
}

void TestPlotAxes::niceStepIsOneTwoFive() {
    QFETCH(double, least);
    QFETCH(double, step);
    QCOMPARE(niceStep(least), step);
}

void TestPlotAxes::setTicksAreWholeAndClear_data() {
    QTest::addColumn<long>("sets");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<Values>("ticks");
    QTest::newRow("1") << 1L << 700.0 << Values{0, 1};
    QTest::newRow("2") << 2L << 700.0 << Values{0, 1, 2};
    QTest::newRow("3") << 3L << 700.0 << Values{0, 1, 2, 3};
    QTest::newRow("7") << 7L << 700.0 << Values{0, 1, 2, 3, 4, 5, 6, 7};
    Values fifty;
    for (int v = 0; v <= 50; v += 2)
        fifty.push_back(v);
    QTest::newRow("50") << 50L << 700.0 << fifty;
    Values many;
    for (int v = 0; v <= 5000; v += 500)
        many.push_back(v);
    QTest::newRow("5000") << 5000L << 700.0 << many;
    QTest::newRow("7, narrow") << 7L << 60.0 << Values{0, 2, 4, 6};
    QTest::newRow("3, no room but the origin") << 3L << 20.0 << Values{0};
    QTest::newRow("4321, odd end")
        << 4321L << 700.0 << Values{0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000};
}

void TestPlotAxes::setTicksAreWholeAndClear() {
    QFETCH(long, sets);
    QFETCH(double, pixels);
    QFETCH(Values, ticks);
    const double gap = 7;
    const Ticks t = wholeTicks(sets, pixels, gap, digitsWidth);
    QCOMPARE(t.values, ticks);
    QCOMPARE(t.decimals, 0);
    QVERIFY(isNiceStep(t.step) && t.step >= 1);
    for (double v : t.values)
        QVERIFY(v == std::floor(v) && v >= 0 && v <= double(sets));
    QVERIFY(labelsClear(t.values, sets, pixels, gap, digitsWidth));
    // The step is the finest that fits.
    if (t.step > 1 && t.values.size() > 1) {
        const double finer = t.step / (isNiceStep(t.step / 2) ? 2.0 : 2.5);
        Values dense;
        for (double v = 0; v <= double(sets); v += finer)
            dense.push_back(v);
        QVERIFY(!labelsClear(dense, sets, pixels, gap, [&](double) {
            double w = 0;
            for (double v : dense)
                w = std::max(w, digitsWidth(v));
            return w;
        }));
    }
}

void TestPlotAxes::valueTicksEncloseTheData_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<Values>("ticks");
    QTest::addColumn<int>("decimals");
    QTest::newRow("a few hits") << -3.2 << 5.1 << Values{-4, -2, 0, 2, 4, 6} << 0;
    QTest::newRow("fractions") << -0.3 << 0.4 << Values{-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3, 0.4}
                               << 1;
    QTest::newRow("flat") << 0.0 << 0.0 << Values{-1, -0.5, 0, 0.5, 1} << 1;
    QTest::newRow("hundreds") << -250.0 << 1200.0 << Values{-500, 0, 500, 1000, 1500} << 0;
}

void TestPlotAxes::valueTicksEncloseTheData() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(Values, ticks);
    QFETCH(int, decimals);
    // 300 pixels, ticks 40 apart at least: seven steps at most.
    const Ticks t = valueTicks(low, high, 300, 40);
    QCOMPARE(t.values.size(), ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i)
        QVERIFY(std::abs(t.values[i] - ticks[i]) < 1e-9);
    QCOMPARE(t.decimals, decimals);
    QVERIFY(t.values.front() <= low && t.values.back() >= high);
    QVERIFY(t.values.size() - 1 <= 7);
    QStringList labels;
    for (double v : t.values)
        labels << QString::number(v, 'f', t.decimals);
    QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
}

void TestPlotAxes::pointsFollowTheSetsAndKeepExcursions() {
    // Three sets of five: items at fifths of a set, each set ending on its number.
    const DeviationSeries s = letterSeries(3, 5);
    QCOMPARE(s.at.size(), std::size_t(15));
    QCOMPARE(s.at[4], 1.0f);
    QCOMPARE(s.at[14], 3.0f);
    QVERIFY(std::abs(s.at[5] - 1.2f) < 1e-6);
    const PlotPoints all = plotPoints(s, 600, 1.96);
    QCOMPARE(all.line.front(), QPointF(0, 0));
    QCOMPARE(all.line.size(), std::size_t(16));
    QCOMPARE(all.last, 3.0);
    QCOMPARE(all.band.back().x(), 3.0);
    QVERIFY(std::abs(all.band.back().y() - 1.96 * std::sqrt(15 * 0.2 * 0.8)) < 1e-4);

    // A long history in few buckets still reaches its highest and lowest point.
    DeviationSeries spike = letterSeries(200, 25);
    spike.deviation[1234] = 5000;
    spike.deviation[3210] = -4000;
    const PlotPoints few = plotPoints(spike, 10, 1.96);
    QVERIFY(few.line.size() <= 21);
    double top = 0, bottom = 0;
    for (const QPointF& p : few.line) {
        top = std::max(top, p.y());
        bottom = std::min(bottom, p.y());
        QVERIFY(p.x() >= 0 && p.x() <= 200);
    }
    QCOMPARE(top, 5000.0);
    QCOMPARE(bottom, -4000.0);
    QCOMPARE(few.high, 5000.0);
    QCOMPARE(few.low, -4000.0);
    QCOMPARE(few.last, 200.0);
}

void TestPlotAxes::plotLabelsAreSetNumbersInTheLocale_data() {
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("items");
    for (int n : {1, 2, 3, 7, 50, 5000})
        QTest::newRow(qPrintable(QString::number(n))) << n << (n > 1000 ? 5 : 20);
}

void TestPlotAxes::plotLabelsAreSetNumbersInTheLocale() {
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
void TestPlotAxes::severalParticipantsGetALineEach_data() {
    QTest::addColumn<QList<int>>("sets");  // per participant
    QTest::addColumn<QList<int>>("items"); // per set
    QTest::addColumn<int>("width");
    QTest::newRow("two") << QList<int>{10, 30} << QList<int>{20, 5} << 700;
    QTest::newRow("three") << QList<int>{12, 40, 4} << QList<int>{20, 5, 60} << 700;
    QTest::newRow("three, narrow") << QList<int>{12, 40, 4} << QList<int>{20, 5, 60} << 330;
}

void TestPlotAxes::severalParticipantsGetALineEach() {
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
void TestPlotAxes::oneParticipantIsDrawnAsBefore() {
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
void TestPlotAxes::lineColoursStayApart() {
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

ESP_TEST_WIDGETS_MAIN(TestPlotAxes)
#include "test_plotaxes.moc"
