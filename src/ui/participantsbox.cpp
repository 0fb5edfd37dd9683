// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/participantsbox.h"

#include "platform/fileio.h"
#include "results/figures.h"
#include "results/figurescsv.h"
#include "results/history.h"
#include "ui/historytable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace esp {

namespace {

// The row's test with its range, and what sets it apart: its plan, its
// mode, practice with the cover off.
QString testCell(const FigureRow& r) {
    QString text = testTypeTitle(r.testType) + QLatin1Char(' ') + r.rangeText;
    // A free function has no tr() of its own, so the translation context is spelled out.
    if (!r.plan.isEmpty()) text += QCoreApplication::translate("esp::HistoryWindow", ", planned");
    // Clairvoyance is left unnamed: a row without a mode was done in that one.
    if (r.mode != GuessMode::Clairvoyance) text += QStringLiteral(", ") + guessModeTitle(r.mode);
    if (r.cover == Cover::Uncovered)
        text += QCoreApplication::translate("esp::HistoryWindow", ", practice (cover off)");
    return text;
}

} // namespace

ParticipantsBox::ParticipantsBox(QWidget* parent) : QGroupBox(tr("Participants"), parent) {
    setObjectName(QStringLiteral("participantsBox"));
    // The order of the headings is the order in which refill() builds its cells; change both
    // together.
    const QStringList headings{tr("Participant"), tr("Test"),           tr("Guess"),
                               tr("Chance"),      tr("Items"),          tr("Hits"),
                               tr("z"),           tr("p (two-tailed)"), tr("Weighted Z")};
    table_ = new QTableWidget(0, int(headings.size()), this);
    table_->setObjectName(QStringLiteral("participantsTable"));
    table_->setHorizontalHeaderLabels(headings);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setToolTip(
        tr("Pooled rows add the participants' hits and items at the same chance: p is the exact "
           "binomial probability of the sum, every item counting alike. Their z is Stouffer's Z, "
           "the participants' z added and divided by the square root of their number: every "
           "participant counting alike, however few their items. Weighted Z gives each "
           "participant's z the weight of the root of their items, so that it asks what the "
           "binomial asks (is the hit rate of all the items above chance?); where it and the "
           "unweighted Z differ in sign, a short record is pulling against a long one."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    setVisible(false);
}

bool ParticipantsBox::holds(const QString& path) const {
    // Only the path asked for is normalised here, so the stored paths must already be in the form
    // sameFileName() gives.
    const QString full = sameFileName(path);
    return std::any_of(people_.begin(), people_.end(),
                       [&](const Participant& p) { return p.path == full; });
}

void ParticipantsBox::add(std::vector<Participant> people) {
    // Each person is checked against the growing list, so a file that comes twice in one batch is
    // also added once.
    for (Participant& person : people)
        if (!holds(person.path)) people_.push_back(std::move(person));
    // The pointers lead into people_ and are taken only after the last push_back(), since growth
    // could move the elements. Unread files stay listed but are kept out of the report.
    std::vector<const History*> read;
    for (const Participant& person : people_)
        if (person.history.fileFound) read.push_back(&person.history);
    rows_ = reportRows(read);
    refill();
    setVisible(!people_.empty());
}

// Builds all rows as text first, then rewrites the whole table. Participants whose file was not
// read come first, with two cells each.
void ParticipantsBox::refill() {
    const QLocale locale;
    std::vector<QStringList> rows;
    for (const Participant& person : people_)
        if (!person.history.fileFound) rows.push_back({person.name, tr("(file not read)")});
    for (const FigureRow& r : rows_) {
        const Figures f = figuresOf(r);
        // These fill columns 2 to 5; a range of 5 reads "1 in 5".
        const QStringList figures{categoryHeading(r.category), tr("1 in %1").arg(r.range),
                                  locale.toString(qlonglong(r.items)),
                                  locale.toString(qlonglong(r.hits))};
        // Zero marks a single participant's row. It has eight cells (two, four figures, z and p),
        // so the Weighted Z column stays blank.
        if (r.pooledFrom == 0) {
            rows.push_back(QStringList{r.participant, testCell(r)} + figures +
                           QStringList{locale.toString(f.z, 'f', 2), probabilityText(f.p)});
            continue;
        }
        // Pooled: Stouffer's Z over the participants beside the p of the sum.
        rows.push_back(QStringList{tr("Pooled (%1)").arg(r.pooledFrom), testCell(r)} + figures +
                       QStringList{tr("Z %1").arg(locale.toString(f.unweightedZ, 'f', 2)),
                                   probabilityText(f.p), locale.toString(f.stoufferZ, 'f', 2)});
    }
    table_->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i)
        for (int c = 0; c < table_->columnCount(); ++c) {
            // Short rows are padded with empty cells, so nothing from an earlier fill remains. The
            // table owns its items and deletes the one that setItem() replaces.
            auto* item = new QTableWidgetItem(c < rows[i].size() ? rows[i][c] : QString());
            // From column 4, Items, onward the cells hold numbers.
            if (c >= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(i, c, item);
        }
    // Tall enough for every row up to a dozen; beyond that it scrolls.
    const int shown = std::min(table_->rowCount(), 12);
    // The sum is the header, the rows shown and the frame at top and bottom. With 15 rows of 22
    // pixels, a header of 25 and a frame of 1, it is 25 + 12 * 22 + 2 = 291.
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                           shown * table_->verticalHeader()->defaultSectionSize() +
                           2 * table_->frameWidth());
}

} // namespace esp
