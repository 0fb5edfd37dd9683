// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/historywindow.h"

#include "core/chancecontrol.h"
#include "platform/fileio.h"
#include "platform/onscreen.h"
#include "results/planlog.h"
#include "results/plotaxes.h"
#include "results/recordfile.h"
#include "results/sealedlog.h"
#include "services/help.h"
#include "ui/figurespanel.h"
#include "ui/historyloader.h"
#include "ui/historyplot.h"
#include "ui/historytable.h"
#include "ui/participantsbox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace esp {

namespace {

// Both the run and the note about it use this number, so the text states what was really run.
constexpr int kControlSets = 1000;
// What the window manager's frame and title bar take, with a margin.
constexpr QSize kFrameRoom(24, 56);

// Override cursors stack, so each one set must be restored exactly once. The destructor does so on
// every way out of the scope, and copying is barred because a copy would restore a second time.
struct BusyCursor {
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// "1 set", "1,000 sets": the text for one or for more, with the number.
QString counted(qlonglong n, const QString& one, const QString& many) {
    // Only exactly 1 takes the singular; none reads "0 sets".
    return (n == 1 ? one : many).arg(onscreen::count(n));
}
QString setsText(qlonglong n) {
    return counted(n, HistoryWindow::tr("%1 set"), HistoryWindow::tr("%1 sets"));
}
QString itemsText(qlonglong n) {
    return counted(n, HistoryWindow::tr("%1 item"), HistoryWindow::tr("%1 items"));
}

// A note without text is hidden and takes no room, so callers can add every note without testing
// it first. One that gets its text later has to be shown by hand, as runChanceControl does.
QLabel* makeNote(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setVisible(!text.isEmpty());
    return l;
}

} // namespace

HistoryWindow::HistoryWindow(HistorySources sources, QWidget* parent, int progressDelayMs)
    : HistoryWindow(std::move(sources), QStringList{}, parent, progressDelayMs) {}

// Sets up only the loading panel and an empty, hidden scroll area, then starts the read. When the
// panel reports the file loaded, showHistory builds the figures. Participants added later go
// through addParticipants to the same panel, come back in participantsRead, and reach the chart by
// way of fillPlotChoice and showPlot.
HistoryWindow::HistoryWindow(HistorySources sources, const QStringList& files, QWidget* parent,
                             int progressDelayMs)
    : QDialog(parent), sources_(std::move(sources)) {
    setWindowTitle(tr("History"));
    setModal(true);
    for (const QString& f : files) {
        // Names are compared in the form sameFileName gives them. The first mention goes into
        // given_; a repeat is kept in twice_ as it was typed, once per spelling, for the note in
        // showHistory. A name given three times the same way is read once and noted once.
        const QString full = sameFileName(f);
        if (given_.contains(full)) {
            if (!twice_.contains(f)) twice_ << f;
        } else {
            given_ << full;
        }
    }
    // The user's own file, by the user's name; a given file, any name in it.
    QString user = sources_.settings.gUserName;
    mainName_ = user;
    mainPath_ = historyFilePath(sources_.resultFolder, user);
    QString logPath = sealedLogPath(sources_.resultFolder, user);
    // The first given file takes over as the main one: its base name stands in for the user's in
    // the heading, and the log is looked for beside it.
    if (!given_.isEmpty()) {
        mainPath_ = given_.first();
        mainName_ = QFileInfo(mainPath_).completeBaseName();
        user.clear();
        logPath = logBeside(mainPath_);
    }
    // The file is read on a worker; the window is filled when it is done.
    auto* layout = new QVBoxLayout(this);
    loading_ = new HistoryLoadPanel(this);
    loading_->setProgressDelay(progressDelayMs);
    layout->addWidget(loading_);
    // The figures scroll, so that the window fits the screen however large
    // the text; the buttons stay in sight below them.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("historyScroll"));
    // The content follows the viewport's width, so long notes wrap; with the horizontal bar off,
    // there is no sideways scrolling to fall back on.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll_);
    content_ = new QVBoxLayout(content);
    content_->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(content);
    scroll_->hide();
    layout->addWidget(scroll_, 1);
    // All three connections are made before start(), so no result can arrive unheard.
    connect(loading_, &HistoryLoadPanel::closeRequested, this, &QDialog::reject);
    connect(loading_, &HistoryLoadPanel::loaded, this,
            [this](HistoryRead read) { showHistory(mainPath_, std::move(read)); });
    connect(loading_, &HistoryLoadPanel::participantsLoaded, this,
            &HistoryWindow::participantsRead);
    loading_->start(mainPath_, user, logPath);
    QSize size(820, 720);
    // An available area of 800 x 600 leaves 776 x 544 once the frame's room is taken off.
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size() - kFrameRoom);
    resize(size);
}

// Adds new widgets and does not refill old ones, so it is meant to run once per window.
void HistoryWindow::showHistory(const QString& path, HistoryRead read) {
    // Only the history is moved out; the notes in read are still whole and are used further down.
    history_ = std::move(read.history);
    // The panel stays, hidden: deleting a child of a live dialog while one of
    // its buttons holds the focus is not safe.
    loading_->hide();
    const QString& user = mainName_;

    // The figures go into the scrolling content. The dialog's own layout is used again only for
    // the buttons at the end.
    QVBoxLayout* layout = content_;
    scroll_->show();
    // A missing file means two things: for the user's own it only says that nothing has been
    // recorded yet, for a file named by the caller it is a failure to read.
    QString heading;
    if (!history_.fileFound && given_.isEmpty())
        heading = tr("No sets have been recorded for %1 yet.").arg(user);
    else if (!history_.fileFound)
        heading = tr("The record file %1 cannot be read.").arg(path);
    else
        heading = tr("History of %1: %2, %3, read from %4")
                      .arg(user, setsText(history_.sets), itemsText(history_.itemLines), path);
    layout->addWidget(makeNote(this, QStringLiteral("headingLabel"), heading));
    QString twice;
    if (!twice_.isEmpty())
        twice = tr("Given more than once, and counted once: %1.")
                    .arg(twice_.join(QStringLiteral(", ")));
    layout->addWidget(makeNote(this, QStringLiteral("givenTwiceLabel"), twice));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("historyTabs"));
    table_ = makeHistoryTable(tabs, QStringLiteral("historyTable"));
    fillHistoryTable(table_, history_);
    tabs->addTab(table_, tr("&Totals"));
    auto* figures = new FiguresPanel(history_, tabs);
    connect(figures, &FiguresPanel::helpRequested, this, [this] {
        sources_.help.show(sources_.settings.gAppFolder + QString::fromLatin1(kProgramHelp),
                           kEvidenceHelpTopic);
    });
    tabs->addTab(figures, tr("&Weight of evidence"));
    // Without rows neither tab has anything to show, so both go.
    tabs->setVisible(!history_.rows.empty());
    layout->addWidget(tabs);

    QString events;
    // The test also keeps the mean from being asked for when there are no event sets.
    if (history_.events.sets > 0)
        events = tr("Events: %1, %2, mean time difference %3 seconds. Events have no chance "
                    "rate of hits, so they cannot be tested against chance this way.")
                     .arg(setsText(history_.events.sets), itemsText(history_.events.items),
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
    layout->addWidget(makeNote(this, QStringLiteral("practiceLabel"), practiceSetsText(history_)));
    layout->addWidget(makeNote(this, QStringLiteral("unfinishedLabel"), read.unfinishedNote));
    layout->addWidget(makeNote(this, QStringLiteral("sealLabel"), read.sealNote));
    layout->addWidget(makeNote(this, QStringLiteral("planLabel"), read.planNote));

    auto* plotRow = new QHBoxLayout;
    plotLabel_ = new QLabel(tr("Running total of hits above chance:"), this);
    plotRow->addWidget(plotLabel_);
    plotChoice_ = new QComboBox(this);
    plotChoice_->setObjectName(QStringLiteral("plotChoice"));
    plotRow->addWidget(plotChoice_);
    plotRow->addStretch();
    layout->addLayout(plotRow);
    chart_ = new HistoryPlot(this);
    chart_->setObjectName(QStringLiteral("deviationChart"));
    chart_->setMinimumHeight(260);
    layout->addWidget(chart_, 1);
    // Draws the first plot itself, before the combo box is connected. participants_ is assigned
    // only below, which is why plotted() and showPlot() test the pointer.
    fillPlotChoice();
    connect(plotChoice_, &QComboBox::currentIndexChanged, this,
            [this](int i) { showPlot(plotChoice_->itemData(i).toInt()); });

    participants_ = new ParticipantsBox(this);
    layout->addWidget(participants_);
    setAcceptDrops(true);

    controlBox_ = new QGroupBox(tr("Chance control"), this);
    controlBox_->setObjectName(QStringLiteral("controlBox"));
    auto* controlLayout = new QVBoxLayout(controlBox_);
    controlNote_ = makeNote(controlBox_, QStringLiteral("controlNote"), {});
    controlTable_ = makeHistoryTable(controlBox_, QStringLiteral("controlTable"));
    controlLayout->addWidget(controlNote_);
    controlLayout->addWidget(controlTable_);
    // Stays hidden until the first run of the control has something to put in it.
    controlBox_->setVisible(false);
    layout->addWidget(controlBox_);

    layout->addWidget(
        makeNote(this, QStringLiteral("footnote"),
                 tr("p is the exact two-tailed binomial probability: the total chance of every "
                    "outcome no more likely than yours, so scoring far below chance counts as much "
                    "as scoring far above it. z = (hits - expected) / sqrt(items x chance x "
                    "(1 - chance)). The shaded band holds %1 of pure guessing (%2 standard "
                    "deviations either side of zero). F1 explains every figure.")
                     .arg(onscreen::percent(95, 0), onscreen::decimal(kBandZ, 2))));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    controlButton_ = buttons->addButton(tr("Run a chance control"), QDialogButtonBox::ActionRole);
    controlButton_->setObjectName(QStringLiteral("controlButton"));
    connect(controlButton_, &QPushButton::clicked, this, &HistoryWindow::runChanceControl);
    auto* addButton = buttons->addButton(tr("Add participants..."), QDialogButtonBox::ActionRole);
    addButton->setObjectName(QStringLiteral("addButton"));
    // A cancelled file dialog returns an empty list, which addParticipants ignores.
    connect(addButton, &QPushButton::clicked, this, [this] {
        addParticipants(QFileDialog::getOpenFileNames(
            this, tr("Add participants"), sources_.resultFolder, tr("Record files (*.dat)")));
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        ShowProgramTopic(sources_.help, sources_.settings.gAppFolder, TopicHistory);
    });
    // The local layout is the scrolling content's, so the dialog's own is fetched here. The cast
    // holds because the constructor installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons);
    // Once the figures are shown, which a layout does after this returns.
    QTimer::singleShot(0, this, &HistoryWindow::growToFigures);
    // Has to be set before addParticipants is called, which would otherwise put the paths straight
    // back in the queue.
    loaded_ = true;
    // The files given sit side by side once there are two of them.
    if (given_.size() > 1) pendingParticipants_ = given_ + pendingParticipants_;
    // The exchange empties the queue first and hands over a separate list, so addParticipants can
    // append to the queue without changing the list it is reading.
    addParticipants(std::exchange(pendingParticipants_, {}));
    emit loaded();
}

// The way in for files chosen, dropped or given at the start. Paths go to the worker or wait in
// pendingParticipants_ until the read under way is over.
void HistoryWindow::addParticipants(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // Until the worker's read is done there is no table to add them to; the
    // worker reads one list at a time.
    if (!loaded_ || readingParticipants_) {
        pendingParticipants_ += paths;
        return;
    }
    QStringList toRead;
    // The file shown comes first once others join it.
    if (participants_->participants().empty() && history_.fileFound) toRead << mainPath_;
    toRead += paths;
    QStringList fresh;
    for (const QString& path : toRead) {
        const QString full = sameFileName(path);
        // Drops files already in the box and repeats within this call. With a.dat on show, adding
        // b.dat twice reads a.dat and b.dat once each.
        if (!participants_->holds(full) && !fresh.contains(full)) fresh << full;
    }
    if (fresh.isEmpty()) return;
    // Set before the read starts and cleared only in participantsRead, so the panel has to report
    // back even when cancelled, or later files would wait for good.
    readingParticipants_ = true;
    loading_->startParticipants(fresh);
}

// Only ever makes the window taller, never smaller, and leaves its width alone.
void HistoryWindow::growToFigures() {
    // As tall as the figures need at this width, as far as the screen has
    // room; beyond that they scroll.
    QWidget* content = scroll_->widget();
    const int width = scroll_->viewport()->width();
    // Wrapped notes grow taller as the window narrows, so the height is asked for at the
    // viewport's actual width.
    const int figures = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                     : content->sizeHint().height();
    // The difference between window and viewport is what the buttons and margins take. Figures of
    // 900 in a window of 720 with a viewport of 660 need 960; on a screen with 1000 available the
    // window gets 944.
    const int need = figures + height() - scroll_->viewport()->height();
    const QScreen* s = screen();
    if (need <= height() || !s) return;
    const QRect room = s->availableGeometry();
    resize(this->width(), std::min(need, room.height() - kFrameRoom.height()));
    // Grown downwards: back onto the screen if it went past its foot.
    const int over = frameGeometry().bottom() - room.bottom();
    // The screen's top wins over its foot, so that the title bar stays within reach.
    if (over > 0) move(x(), std::max(room.top(), y() - over));
}

void HistoryWindow::participantsRead(std::vector<Participant> people) {
    // Cleared first, since the addParticipants call at the end would otherwise queue the waiting
    // files again.
    readingParticipants_ = false;
    if (people.empty()) { // cancelled: what was waiting goes too
        pendingParticipants_.clear();
        return;
    }
    participants_->add(std::move(people));
    // The newcomers may have items in categories nobody had before, so the choice is rebuilt and
    // the plot redrawn with it.
    fillPlotChoice();
    // Whatever was added during the read now starts the next one.
    addParticipants(std::exchange(pendingParticipants_, {}));
}

// The pointers lead into the participants box or history_, so they are for use at once and not to
// be kept while participants are added. With participants in the box history_ itself is left out,
// since the file on show, if it was found, was read as the first of them.
std::vector<const History*> HistoryWindow::plotted() const {
    std::vector<const History*> shown;
    if (participants_ && !participants_->participants().empty())
        for (const Participant& person : participants_->participants())
            shown.push_back(&person.history);
    else
        shown.push_back(&history_);
    return shown;
}

void HistoryWindow::fillPlotChoice() {
    // Every category that any plotted participant has items of.
    const QVariant current = plotChoice_->currentData();
    // Clearing and refilling change the current index; without the blocker each change would call
    // showPlot on a half-filled list.
    const QSignalBlocker quiet(plotChoice_);
    plotChoice_->clear();
    const std::vector<const History*> shown = plotted();
    // The category travels as the item's data because empty ones are skipped: if only categories 0
    // and 3 have items, index 1 stands for category 3.
    for (int c = 0; c < kCategories; ++c)
        if (std::any_of(shown.begin(), shown.end(),
                        [c](const History* h) { return !h->series[c].deviation.empty(); }))
            plotChoice_->addItem(categoryHeading(c), c);
    const bool plots = plotChoice_->count() > 0;
    plotLabel_->setVisible(plots);
    plotChoice_->setVisible(plots);
    chart_->setVisible(plots);
    if (!plots) return;
    // Keeps the category that was on show. findData gives -1 on the first fill or when that
    // category has gone, and the first entry is taken instead.
    plotChoice_->setCurrentIndex(std::max(0, plotChoice_->findData(current)));
    // Signals are still blocked here, so the plot has to be drawn by a direct call.
    showPlot(plotChoice_->currentData().toInt());
}

namespace {
// Web addresses and other kinds of file are passed over, so an empty list means the drop holds
// nothing to read.
QStringList droppedRecordFiles(const QMimeData* data) {
    QStringList paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(QLatin1String(".dat")))
            paths << url.toLocalFile();
    return paths;
}
} // namespace

void HistoryWindow::dragEnterEvent(QDragEnterEvent* e) {
    // Left unaccepted, the drag is refused and no drop follows.
    if (!droppedRecordFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void HistoryWindow::dropEvent(QDropEvent* e) {
    addParticipants(droppedRecordFiles(e->mimeData()));
    e->acceptProposedAction();
}

// Before anyone is in the box the single series is drawn under the plot's own line name; after
// that each line bears its participant's name.
void HistoryWindow::showPlot(int category) {
    if (!participants_ || participants_->participants().empty()) {
        chart_->setSeries(history_.series[category]);
        return;
    }
    // A line for each participant with items of the category.
    std::vector<NamedSeries> lines;
    // Hues go by place among the lines drawn, not by person: if the second of three has no items
    // here, the third takes the second hue.
    for (const Participant& person : participants_->participants())
        if (!person.history.series[category].deviation.empty())
            lines.push_back({person.name, &person.history.series[category]});
    chart_->setSeries(lines);
}

// Runs in the window's own thread and returns when all sets are done, hence the busy cursor. Each
// run replaces the history, table and note of the one before.
void HistoryWindow::runChanceControl() {
    ControlRun run;
    run.settings = sources_.settings;
    run.setsPerTest = kControlSets;
    // The guesser has a generator of its own, freshly seeded for each run, so its guesses are not
    // drawn from the source that supplies the targets.
    SeededRandom guesses(QRandomGenerator::global()->generate());
    // The program's own random source draws the targets, as in a real set.
    ControlResult result;
    {
        // The inner block ends the wait cursor as soon as the run is over, before the table is
        // filled.
        const BusyCursor busy;
        result = RunChanceControl(run, sources_.random, guesses);
    }
    control_ = std::move(result.history);
    fillHistoryTable(controlTable_, control_);
    // Each arg call fills the lowest number still open, so the calls have to follow the numbering
    // in the text.
    QString note =
        tr("A guesser who answers at random ran %1 sets of %2 items of each test at your "
           "current settings, through the same targets and scoring. In a fair program its "
           "p-values fall anywhere between 0 and 1: one in twenty falls below %3 by chance "
           "alone, but a value below %4 would point to a fault. Nothing was written to your "
           "files.")
            .arg(onscreen::count(kControlSets))
            .arg(itemsPerSetFor(sources_.settings.gItemsIndex))
            .arg(onscreen::decimal(0.05, 2), onscreen::decimal(0.001, 3));
    if (result.refusedEntries > 0)
        note +=
            QLatin1Char(' ') + tr("%1 guesses were refused by the entry rules: that is a fault.")
                                   .arg(onscreen::count(result.refusedEntries));
    controlNote_->setText(note);
    // makeNote hid the label because it was created without text, and setting text does not show
    // it.
    controlNote_->setVisible(true);
    controlBox_->setVisible(true);
}

} // namespace esp
