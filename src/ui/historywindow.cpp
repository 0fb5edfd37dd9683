#include "ui/historywindow.h"

#include "core/program.h"
#include "results/control.h"
#include "ui/historyplot.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace esp {

namespace {

constexpr int kControlSets = 1000;

struct BusyCursor {
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// "1 set", "1,000 sets".
QString counted(qlonglong n, const char* one, const char* many) {
    return QLocale().toString(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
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
    const QLocale locale;
    t->setRowCount(int(h.rows.size()));
    for (int r = 0; r < int(h.rows.size()); ++r) {
        const ChanceRow& row = h.rows[r];
        const double pValue = row.pValue();
        const QStringList cells{testTypeName(row.testType),
                                capitalised(categoryName(row.category)),
                                QStringLiteral("1 in %1").arg(row.range),
                                locale.toString(row.sets),
                                locale.toString(qlonglong(row.items)),
                                locale.toString(qlonglong(row.hits)),
                                locale.toString(row.expected(), 'f', 1),
                                locale.toString(row.hitRate() * 100.0, 'f', 1) +
                                    QStringLiteral(" %"),
                                locale.toString(row.z(), 'f', 2),
                                probabilityText(pValue)};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, item);
        }
        t->item(r, 9)->setToolTip(
            QStringLiteral("Chance of a result at least this far from chance, "
                           "above or below: %1 (%2)")
                .arg(QString::number(pValue, 'g', 10), oddsText(pValue)));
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
    const QLocale locale;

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
                     locale.toString(history_.events.meanAbsDiff(), 'f', 1));
    layout->addWidget(makeNote(this, QStringLiteral("eventsLabel"), events));

    QLabel* warning = makeNote(this, QStringLiteral("warningLabel"), bestSetWarning(history_));
    // Dark red on a light window, a lighter red on a dark one.
    warning->setStyleSheet(palette().color(QPalette::Window).lightness() < 128
                               ? QStringLiteral("color: #ff7070;")
                               : QStringLiteral("color: #b00000;"));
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
    chart_ = new HistoryPlot(this);
    chart_->setObjectName(QStringLiteral("deviationChart"));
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
            "(1 - chance)). The shaded band holds 95 % of pure guessing (1.96 standard "
            "deviations either side of zero).")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    controlButton_ =
        buttons->addButton(QStringLiteral("Run a chance control"), QDialogButtonBox::ActionRole);
    controlButton_->setObjectName(QStringLiteral("controlButton"));
    connect(controlButton_, &QPushButton::clicked, this, &HistoryWindow::runChanceControl);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(820, 720);
}

void HistoryWindow::showPlot(int category) {
    chart_->setSeries(history_.series[category]);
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
    const QLocale locale;
    QString note =
        QStringLiteral("A guesser who answers at random ran %1 sets of %2 items of each test at "
                       "your current settings, through the same targets and scoring. In a fair "
                       "program its p-values fall anywhere between 0 and 1: one in twenty falls "
                       "below 0.05 by chance alone, but a value below 0.001 would point to a "
                       "fault. Nothing was written to your files.")
            .arg(locale.toString(kControlSets))
            .arg(itemsPerSetFor(p_.settings.gItemsIndex));
    if (result.refusedEntries > 0)
        note += QStringLiteral(" %1 guesses were refused by the entry rules: that is a fault.")
                    .arg(result.refusedEntries);
    controlNote_->setText(note);
    controlNote_->setVisible(true);
    controlBox_->setVisible(true);
}

} // namespace esp
