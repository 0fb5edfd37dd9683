#include "ui/historywindow.h"

#include "core/program.h"
#include "platform/onscreen.h"
#include "results/control.h"
#include "services/help.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

namespace esp {

namespace {

constexpr int kControlSets = 1000;
constexpr int kPlotBuckets = 600;
constexpr double kBandZ = 1.96; // 95 % of a normal spread

struct BusyCursor {
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// "1 set", "1,000 sets".
QString counted(qlonglong n, const char* one, const char* many) {
    return onscreen::count(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

QString capitalised(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

QTableWidget* makeTable(QWidget* parent, const QString& name) {
    const QStringList headings{QStringLiteral("Test"),     QStringLiteral("Guess"),
                               QStringLiteral("Chance"),   QStringLiteral("Sets"),
                               QStringLiteral("Items"),    QStringLiteral("Hits"),
                               QStringLiteral("Expected"), QStringLiteral("Hit rate"),
                               QStringLiteral("z"),        QStringLiteral("p (two-tailed)")};
    auto* t = new QTableWidget(0, int(headings.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headings);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    return t;
}

void fillTable(QTableWidget* t, const History& h) {
    t->setRowCount(int(h.rows.size()));
    for (int r = 0; r < int(h.rows.size()); ++r) {
        const ChanceRow& row = h.rows[r];
        const double pValue = row.pValue();
        const QStringList cells{testTypeName(row.testType),
                                capitalised(categoryName(row.category)),
                                QStringLiteral("1 in %1").arg(onscreen::count(row.range)),
                                onscreen::count(row.sets),
                                onscreen::count(qlonglong(row.items)),
                                onscreen::count(qlonglong(row.hits)),
                                onscreen::decimal(row.expected(), 1),
                                onscreen::percent(row.hitRate() * 100.0, 1),
                                onscreen::decimal(row.z(), 2),
                                probabilityText(pValue)};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, item);
        }
        t->item(r, 9)->setToolTip(
            QStringLiteral("Chance of a result at least this far from chance, "
                           "above or below: %1 (%2)")
                .arg(onscreen::probability(pValue, 10), oddsText(pValue)));
    }
    // Tall enough for every row up to a dozen; beyond that it scrolls.
    const int shown = std::min(t->rowCount(), 12);
    t->setFixedHeight(t->horizontalHeader()->sizeHint().height() +
                      shown * t->verticalHeader()->defaultSectionSize() + 2 * t->frameWidth());
}

QLabel* makeNote(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setVisible(!text.isEmpty());
    return l;
}

} // namespace

HistoryWindow::HistoryWindow(Program& p, QWidget* parent) : QDialog(parent), p_(p) {
    setWindowTitle(QStringLiteral("History"));
    setModal(true);
    const QString path = historyFilePath(p);
    history_ = readRecordFile(path, p.settings.gUserName);

    auto* layout = new QVBoxLayout(this);
    QString heading;
    if (!history_.fileFound)
        heading =
            QStringLiteral("No sets have been recorded for %1 yet.").arg(p.settings.gUserName);
    else
        heading = QStringLiteral("History of %1: %2, %3, read from %4")
                      .arg(p.settings.gUserName, counted(history_.sets, "set", "sets"),
                           counted(history_.itemLines, "item", "items"), path);
    layout->addWidget(makeNote(this, QStringLiteral("headingLabel"), heading));

    table_ = makeTable(this, QStringLiteral("historyTable"));
    fillTable(table_, history_);
    table_->setVisible(!history_.rows.empty());
    layout->addWidget(table_);

    QString events;
    if (history_.events.sets > 0)
        events =
            QStringLiteral("Events: %1, %2, mean time difference %3 seconds. Events have no "
                           "chance rate of hits, so they cannot be tested against chance this way.")
                .arg(counted(history_.events.sets, "set", "sets"),
                     counted(history_.events.items, "item", "items"),
                     onscreen::decimal(history_.events.meanAbsDiff(), 1));
    layout->addWidget(makeNote(this, QStringLiteral("eventsLabel"), events));

    QLabel* warning = makeNote(this, QStringLiteral("warningLabel"), bestSetWarning(history_));
    // A red that reads on the palette's window colour, light or dark.
    QPalette warningPalette = warning->palette();
    const bool darkWindow = warningPalette.color(QPalette::Window).lightness() < 128;
    warningPalette.setColor(QPalette::WindowText,
                            darkWindow ? QColor(255, 140, 140) : QColor(176, 0, 0));
    warning->setPalette(warningPalette);
    layout->addWidget(warning);
    layout->addWidget(makeNote(this, QStringLiteral("badLinesLabel"), badLinesText(history_)));
    layout->addWidget(
        makeNote(this, QStringLiteral("repeatedSetsLabel"), repeatedSetsText(history_)));

    auto* plotRow = new QHBoxLayout;
    auto* plotLabel = new QLabel(QStringLiteral("Running total of hits above chance:"), this);
    plotRow->addWidget(plotLabel);
    plotChoice_ = new QComboBox(this);
    plotChoice_->setObjectName(QStringLiteral("plotChoice"));
    for (int c = 0; c < kCategories; ++c)
        if (!history_.series[c].deviation.empty())
            plotChoice_->addItem(capitalised(categoryName(c)), c);
    plotRow->addWidget(plotChoice_);
    plotRow->addStretch();
    layout->addLayout(plotRow);
    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("deviationChart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(260);
    layout->addWidget(chart_, 1);
    const bool plots = plotChoice_->count() > 0;
    plotLabel->setVisible(plots);
    plotChoice_->setVisible(plots);
    chart_->setVisible(plots);
    connect(plotChoice_, &QComboBox::currentIndexChanged, this,
            [this](int i) { showPlot(plotChoice_->itemData(i).toInt()); });
    if (plots) showPlot(plotChoice_->itemData(0).toInt());

    controlBox_ = new QGroupBox(QStringLiteral("Chance control"), this);
    controlBox_->setObjectName(QStringLiteral("controlBox"));
    auto* controlLayout = new QVBoxLayout(controlBox_);
    controlNote_ = makeNote(controlBox_, QStringLiteral("controlNote"), {});
    controlTable_ = makeTable(controlBox_, QStringLiteral("controlTable"));
    controlLayout->addWidget(controlNote_);
    controlLayout->addWidget(controlTable_);
    controlBox_->setVisible(false);
    layout->addWidget(controlBox_);

    layout->addWidget(makeNote(
        this, QStringLiteral("footnote"),
        QStringLiteral(
            "p is the exact two-tailed binomial probability: the total chance of every "
            "outcome no more likely than yours, so scoring far below chance counts as much "
            "as scoring far above it. z = (hits - expected) / sqrt(items x chance x "
            "(1 - chance)). The shaded band holds %1 of pure guessing (%2 standard "
            "deviations either side of zero). F1 explains every figure.")
            .arg(onscreen::percent(95, 0), onscreen::decimal(kBandZ, 2))));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    controlButton_ =
        buttons->addButton(QStringLiteral("Run a chance control"), QDialogButtonBox::ActionRole);
    controlButton_->setObjectName(QStringLiteral("controlButton"));
    connect(controlButton_, &QPushButton::clicked, this, &HistoryWindow::runChanceControl);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowProgramTopic(p_, TopicHistory); });
    layout->addWidget(buttons);
    resize(820, 720);
}

void HistoryWindow::showPlot(int category) {
    const DeviationSeries& s = history_.series[category];
    const std::size_t n = s.deviation.size();
    if (n == 0) return;
    auto* chart = new QChart;
    // Axis labels in the user's number format, as the rest of the window.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    auto* dev = new QLineSeries(chart);
    dev->setName(QStringLiteral("Your hits minus chance"));
    auto* upper = new QLineSeries(chart);
    auto* lower = new QLineSeries(chart);
    // Per bucket of items its lowest and highest point in the order they
    // came, so that no excursion is lost however long the history.
    const std::size_t bucket = std::max<std::size_t>(1, (n + kPlotBuckets - 1) / kPlotBuckets);
    double low = 0, high = 0;
    dev->append(0, 0);
    upper->append(0, 0);
    lower->append(0, 0);
    for (std::size_t start = 0; start < n; start += bucket) {
        const std::size_t end = std::min(n, start + bucket);
        const auto [lo, hi] =
            std::minmax_element(s.deviation.begin() + start, s.deviation.begin() + end);
        auto add = [&](auto it) { dev->append(double(it - s.deviation.begin() + 1), *it); };
        add(std::min(lo, hi));
        if (lo != hi) add(std::max(lo, hi));
        const double band = kBandZ * std::sqrt(double(s.variance[end - 1]));
        upper->append(double(end), band);
        lower->append(double(end), -band);
        low = std::min({low, double(*lo), -band});
        high = std::max({high, double(*hi), band});
    }
    auto* area = new QAreaSeries(upper, lower);
    area->setName(QStringLiteral("95 % of chance results"));
    area->setColor(QColor(180, 200, 230, 140));
    area->setBorderColor(QColor(180, 200, 230));
    chart->addSeries(area);
    chart->addSeries(dev);
    auto* x = new QValueAxis(chart);
    x->setTitleText(QStringLiteral("Items, in the order of the record file"));
    x->setRange(0, double(n));
    x->setLabelFormat(QStringLiteral("%.0f")); // whole items; "%d" shows nothing when localized
    auto* y = new QValueAxis(chart);
    y->setTitleText(QStringLiteral("Hits above chance"));
    const double pad = std::max(1.0, (high - low) * 0.05);
    y->setRange(low - pad, high + pad);
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(area), static_cast<QAbstractSeries*>(dev)}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    std::unique_ptr<QChart> previous(chart_->chart());
    chart_->setChart(chart); // the view owns the new chart and gives up the old one
}

void HistoryWindow::runChanceControl() {
    ControlRun run;
    run.settings = p_.settings;
    run.setsPerTest = kControlSets;
    SeededRandom guesses(QRandomGenerator::global()->generate());
    // The program's own random source draws the targets, as in a real set.
    ControlResult result;
    {
        const BusyCursor busy;
        result = RunChanceControl(run, p_.svc.random, guesses);
    }
    control_ = std::move(result.history);
    fillTable(controlTable_, control_);
    QString note =
        QStringLiteral("A guesser who answers at random ran %1 sets of %2 items of each test at "
                       "your current settings, through the same targets and scoring. In a fair "
                       "program its p-values fall anywhere between 0 and 1: one in twenty falls "
                       "below %3 by chance alone, but a value below %4 would point to a "
                       "fault. Nothing was written to your files.")
            .arg(onscreen::count(kControlSets))
            .arg(itemsPerSetFor(p_.settings.gItemsIndex))
            .arg(onscreen::decimal(0.05, 2), onscreen::decimal(0.001, 3));
    if (result.refusedEntries > 0)
        note += QStringLiteral(" %1 guesses were refused by the entry rules: that is a fault.")
                    .arg(onscreen::count(result.refusedEntries));
    controlNote_->setText(note);
    controlNote_->setVisible(true);
    controlBox_->setVisible(true);
}

} // namespace esp
