// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/figurespanel.h"

#include "results/figures.h"
#include "results/priors.h"
#include "ui/historytable.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace esp {

namespace {

// Builds a read-only table of statistics from a loaded history, one line per figure row, with
// short numbers in the cells and fuller ones in the tooltips. The constructor does all the work:
// it computes the figures of each row, formats them for the locale, fills cells and tips side by
// side, and gathers a warning for each score that response bias explains. The column numbers tie
// the headings, cells and tips together, so the three lists must keep this order. After the table
// come the warnings and a button whose click is passed on as a signal.
enum Column {
    Test,
    Guess,
    Items,
    Hits,
    Expected,
    Z,
    P,
    Bf10,
    Bf10Above,
    Bf10AboveSmall,
    Previous,
    PPrevious,
    Next,
    PNext,
    BiasChi2,
    BiasP,
    ExpectedGivenBias,
    kColumns
};

// Both texts are the untranslated literals. They are only marked for translation here, since
// constants are built before a translator can be installed, and tr() looks them up when the panel
// is made.
struct Heading {
    const char* text;
    const char* tip;
};

// Indexed by Column, so a new column needs its entry at the same place here, in the enum and in
// the cells and tips of the constructor. An entry left out at the end still compiles and leaves
// null pointers.
constexpr Heading kHeadings[kColumns] = {
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Test"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "The test type and its choices, as the record file names them.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Guess"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "What was guessed: the letter, number digit, symbol or colour.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Items"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel", "Items guessed at this chance.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Hits"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel", "Items whose guess matched the target.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Expected"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "Hits that guessing alone gives on average: items x chance.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "z"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "Critical ratio: (hits - expected) / sqrt(items x chance x (1 - chance)).")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "p"),
     QT_TRANSLATE_NOOP(
         "esp::FiguresPanel",
         "Exact two-tailed binomial p: the chance of every result no more likely than "
         "yours, far below chance counted as much as far above.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Bayes factor"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "How many times more likely your hits are if your hit rate could be "
                       "anything from 0 to 1 than if it is chance. Above 3 favours a rate "
                       "away from chance, below 1/3 favours chance.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "BF above"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "The same, for a hit rate above chance only (any rate between chance and "
                       "1 equally likely): the test for ESP that scores above chance.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "BF small"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "The same again, with the weight on small effects: a half-normal above "
                       "chance of scale 0.05, as the effects reported for guessing tests are a few "
                       "points. Where it and BF above disagree, the answer depends on how large an "
                       "effect you expected: see the help.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Previous"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "Guesses that matched the previous item's target in the same set "
                       "(displacement backwards), of the pairs of neighbouring items.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "p prev."),
     QT_TRANSLATE_NOOP(
         "esp::FiguresPanel",
         "Exact two-tailed p of the hits on the previous target, at the same chance.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Next"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "Guesses that matched the next item's target in the same set (displacement "
                       "forwards), of the pairs of neighbouring items.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "p next"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "Exact two-tailed p of the hits on the next target, at the same chance.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "Bias χ²"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "Chi-square of how often each choice was called against calling "
                       "all equally often: large when you have favourite calls.")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "p bias"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "Chance of calls this uneven if every choice were called equally often: "
                       "from the chi-square (degrees of freedom: choices - 1) when every choice "
                       "expects at least 5 calls, else from the multinomial itself (exact, or by "
                       "Monte Carlo where the tables of counts are too many).")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "With bias"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel",
                       "Hits to be expected if your calls and the targets were unrelated, with "
                       "the frequencies of each that were seen: the sum over choices of calls x "
                       "targets / items.")},
};

// A Bayes factor in words, after Jeffreys' steps: for a rate away from
// chance, and for chance.
constexpr const char* kBayesWords[5][2] = {
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "anecdotal evidence for a rate away from chance"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel", "anecdotal evidence for chance")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "moderate evidence for a rate away from chance"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel", "moderate evidence for chance")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "strong evidence for a rate away from chance"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel", "strong evidence for chance")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "very strong evidence for a rate away from chance"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel", "very strong evidence for chance")},
    {QT_TRANSLATE_NOOP("esp::FiguresPanel", "extreme evidence for a rate away from chance"),
     QT_TRANSLATE_NOOP("esp::FiguresPanel", "extreme evidence for chance")},
};

// Puts a Bayes factor on a scale that is the same in both directions: a factor below 1 is inverted
// and read as evidence for chance. So 0.05 becomes 1 / 0.05 = 20, which is step 2, "strong
// evidence for chance", while 20 itself gives "strong evidence for a rate away from chance". A
// factor that is not a number gets no words.
QString bayesWords(double bf) {
    if (std::isnan(bf)) return {};
    const bool forChance = bf < 1;
    const double strength = forChance ? 1 / bf : bf;
    // Each limit belongs to the stronger step: 2.9 is anecdotal, exactly 3 is moderate. A factor
    // of 0 or infinity has infinite strength and lands in the last step.
    const int step = strength < 3     ? 0
                     : strength < 10  ? 1
                     : strength < 30  ? 2
                     : strength < 100 ? 3
                                      : 4;
    return FiguresPanel::tr(kBayesWords[step][forChance ? 1 : 0]);
}

} // namespace

// The history is read only while the panel is built and no reference to it is kept. The widgets
// hold finished text, so a changed history needs a new panel.
FiguresPanel::FiguresPanel(const History& h, QWidget* parent) : QWidget(parent) {
    const QLocale locale;
    // Digits here are significant digits, not decimals: 0.04567 with 3 digits shows as 0.0457.
    // Undefined figures show as a dash and infinite ones as the infinity sign, so that no "nan" or
    // "inf" reaches the table through this helper.
    auto value = [&](double x, int digits) {
        if (std::isnan(x)) return QStringLiteral("\u2013");
        if (std::isinf(x)) return QStringLiteral("\u221e");
        return locale.toString(x, 'g', digits);
    };
    // For counts of expected hits, which read best with one decimal whatever their size: 24 shows
    // as 24.0.
    auto fixed = [&](double x) {
        return std::isnan(x) ? QStringLiteral("\u2013") : locale.toString(x, 'f', 1);
    };
    // Ten significant digits for the tooltips, where the cells show three.
    auto exact = [&](double x) { return value(x, 10); };
    // An undefined p takes the dash from value(); probabilityText is called with real numbers
    // only.
    auto pText = [&](double p, int digits) {
        return std::isnan(p) ? value(p, digits) : probabilityText(p, digits);
    };

    auto* layout = new QVBoxLayout(this);

    // The number of lines is fixed here, before any item is set, because setItem ignores positions
    // outside the table.
    table_ = new QTableWidget(int(h.figureRows.size()), kColumns, this);
    table_->setObjectName(QStringLiteral("figuresTable"));
    for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem(tr(kHeadings[c].text));
        item->setToolTip(tr(kHeadings[c].tip));
        table_->setHorizontalHeaderItem(c, item);
    }
    // The table is for reading only: cells can be neither edited nor selected, and the tooltips
    // carry the detail.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    QStringList notes;
    for (int r = 0; r < int(h.figureRows.size()); ++r) {
        const FigureRow& row = h.figureRows[std::size_t(r)];
        // Computed once for each row and used for its cells, its tips and its bias note, so the
        // three agree.
        const Figures f = figuresOf(row);
        // A plan's sets are a row of their own, named after it, its primary
        // outcome first and the others marked secondary.
        const OutcomeRole role = outcomeRole(row);
        // The name is built from optional parts in a fixed order: test and range, role in a plan,
        // guess mode, practice. Clairvoyance is the mode that goes unnamed, so a row without a
        // mode in its name is a clairvoyance row. The same name heads the tooltip and the bias
        // note, which lets the reader match a note to its line.
        const QString name =
            testTypeTitle(row.testType) + QLatin1Char(' ') + row.rangeText +
            (role == OutcomeRole::Primary     ? tr(", planned (primary)")
             : role == OutcomeRole::Secondary ? tr(", planned (secondary)")
                                              : QString()) +
            (row.mode != GuessMode::Clairvoyance ? QStringLiteral(", ") + guessModeTitle(row.mode)
                                                 : QString()) +
            (row.cover == Cover::Uncovered
                 ? QCoreApplication::translate("esp::FiguresPanel", ", practice (cover off)")
                 : QString());
        const QString pairs = locale.toString(qlonglong(row.pairs));
        // Previous and next hits are counted over the same pairs, so both cells share the divisor:
        // 7 hits in 40 pairs show as "7 / 40".
        auto of = [&](long hits) {
            return locale.toString(qlonglong(hits)) + QStringLiteral(" / ") + pairs;
        };
        // Filled by position in the order of Column. Too many entries fail to compile, but too few
        // leave the last cells empty without a word, and a swapped pair puts numbers under the
        // wrong heading.
        const QString cells[kColumns] = {name,
                                         categoryHeading(row.category),
                                         locale.toString(qlonglong(row.items)),
                                         locale.toString(qlonglong(row.hits)),
                                         fixed(f.expected),
                                         locale.toString(f.z, 'f', 2),
                                         pText(f.p, 3),
                                         value(f.bf10, 3),
                                         value(f.bf10Above, 3),
                                         value(f.bf10AboveSmall, 3),
                                         of(row.previousHits),
                                         pText(f.pPrevious, 3),
                                         of(row.nextHits),
                                         pText(f.pNext, 3),
                                         value(f.biasChi2, 3),
                                         pText(f.biasP, 3),
                                         fixed(f.expectedGivenBias)};
        // The tips follow the same order as the cells. The hit rate is 100 x hits / items, so 30
        // hits in 120 items give 25.0 %, and a row without items shows 0.0 instead of dividing by
        // zero. The displacement tips multiply pairs, not items, by the chance: 120 pairs at 0.2
        // expect 24.0 hits. Bias has one degree of freedom less than there are choices, 4 for a
        // range of 5. Where the row's plan names one of the two priors, the matching Bayes factor
        // is marked as the plan's.
        const QString tips[kColumns] = {
            row.plan.isEmpty()
                ? (row.sets == 1 ? tr("%1, %2 set") : tr("%1, %2 sets"))
                      .arg(name, locale.toString(row.sets))
                : (row.sets == 1 ? tr("%1, %2 set under the plan %3, declared in the sealed log "
                                      "before its first set")
                                 : tr("%1, %2 sets under the plan %3, declared in the sealed log "
                                      "before its first set"))
                      .arg(name, locale.toString(row.sets), row.plan),
            tr("%1 guesses, %2 choices: chance of a hit 1 in %2")
                .arg(categoryTitle(row.category))
                .arg(row.range),
            (row.sets == 1 ? tr("%1 items in %2 set") : tr("%1 items in %2 sets"))
                .arg(locale.toString(qlonglong(row.items)), locale.toString(row.sets)),
            tr("Hit rate %1 %")
                .arg(locale.toString(
                    row.items > 0 ? 100.0 * double(row.hits) / double(row.items) : 0.0, 'f', 1)),
            tr("Chance of a hit: %1").arg(exact(f.chance)),
            QStringLiteral("z = %1").arg(exact(f.z)),
            tr("p = %1 (%2), exact binomial").arg(pText(f.p, 10), oddsText(f.p)),
            QStringLiteral("%1: %2").arg(exact(f.bf10), bayesWords(f.bf10)),
            QStringLiteral("%1: %2").arg(exact(f.bf10Above), bayesWords(f.bf10Above)) +
                (row.planPrior == priorWord(PriorKind::Uniform) ? tr(" (the plan's prior)")
                                                                : QString()),
            QStringLiteral("%1: %2").arg(exact(f.bf10AboveSmall), bayesWords(f.bf10AboveSmall)) +
                (row.planPrior == priorWord(PriorKind::SmallEffects) ? tr(" (the plan's prior)")
                                                                     : QString()),
            tr("%1 expected by chance").arg(fixed(double(row.pairs) * f.chance)),
            QStringLiteral("p = %1").arg(pText(f.pPrevious, 10)),
            tr("%1 expected by chance").arg(fixed(double(row.pairs) * f.chance)),
            QStringLiteral("p = %1").arg(pText(f.pNext, 10)),
            tr("%1 on %2 degrees of freedom, from %3 answered items")
                .arg(exact(f.biasChi2), locale.toString(row.range - 1),
                     locale.toString(qlonglong(f.calls))),
            tr("p = %1, %2").arg(pText(f.biasP, 10), biasMethodText(f.bias)),
            tr("%1 against %2 by chance alone").arg(exact(f.expectedGivenBias), fixed(f.expected))};
        // The table takes ownership of each item, so nothing is deleted here.
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setToolTip(tips[c]);
            // Test and Guess hold words and stay left-aligned. The comparison relies on these two
            // coming before Items in the enum, and a further text column would have to go there
            // too.
            if (c >= Items) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
        // The verdict comes with the figures; this only words it. A row adds at most one note, in
        // table order.
        if (f.explainedByBias)
            notes << tr("%1, %2: %3 hits against %4 by chance, but %5 to be expected from how "
                        "often you called each choice and how often each came up. A favourite "
                        "call meeting a favourite target explains this score; it is no sign "
                        "of ESP.")
                         .arg(name, categoryTitle(row.category),
                              locale.toString(qlonglong(row.hits)), fixed(f.expected),
                              fixed(f.expectedGivenBias));
    }
    // Tall enough for every row up to eight; beyond that it scrolls.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // The scroll bar is always shown because its height is part of the fixed height below. One
    // that came and went would leave a gap or cover the last line.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Adds heading, lines, scroll bar and both frame edges, using the line height set just above.
    // With a heading of 24, lines of 22, a scroll bar of 14 and a frame of 1, three lines give 24
    // + 66 + 14 + 2 = 106, and twenty lines count as eight: 24 + 176 + 14 + 2 = 216.
    table_->setFixedHeight(
        table_->horizontalHeader()->sizeHint().height() +
        std::min(table_->rowCount(), 8) * table_->verticalHeader()->defaultSectionSize() +
        table_->horizontalScrollBar()->sizeHint().height() + 2 * table_->frameWidth());
    layout->addWidget(table_);

    // One paragraph for all the notes, a line to each. The label is made even when there are none
    // and is then hidden, so biasNote_ is set either way.
    biasNote_ = new QLabel(notes.join(QLatin1Char('\n')), this);
    biasNote_->setObjectName(QStringLiteral("biasNote"));
    biasNote_->setWordWrap(true);
    biasNote_->setStyleSheet(QStringLiteral("color: #b00000;"));
    biasNote_->setVisible(!notes.isEmpty());
    layout->addWidget(biasNote_);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Hover over a heading or a number to see what it means."), this));
    row->addStretch();
    auto* help = new QPushButton(tr("What do these figures &mean?"), this);
    help->setObjectName(QStringLiteral("figuresHelpButton"));
    // The panel opens no help itself; whoever owns it connects the signal and decides what to
    // show.
    connect(help, &QPushButton::clicked, this, &FiguresPanel::helpRequested);
    row->addWidget(help);
    layout->addLayout(row);
    // Takes up the spare height, so that the table, the note and the button stay together at the
    // top.
    layout->addStretch();
}

} // namespace esp
