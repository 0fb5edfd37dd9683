// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plandialog.h"

#include "core/program.h"
#include "domain/kind.h"
#include "domain/recordwords.h"
#include "results/statistics.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace esp {

namespace {

// A moment after the last change the figures are worked out again, so that
// typing a number does not simulate every digit.
constexpr int kRefigureMs = 150;

QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents); // no text cut off, at any font size
    return c;
}

QSpinBox* spin(QWidget* parent, const char* name, int value, const QString& suffix) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // The range comes before the value, because setValue() clamps to it: under QSpinBox's default
    // maximum of 99, the 100 given for planned sets would become 99.
    s->setRange(1, 10000);
    s->setValue(value);
    s->setSuffix(suffix);
    return s;
}

QString outcomeText(const Plan& plan) {
    QString s = categoryTitle(planPrimaryCategory(plan));
    // Indexing an empty string is not allowed, so the capital is made only when there is a title.
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return PlanDialog::tr("%1 hits").arg(s);
}

QLabel* wrapped(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

} // namespace

// The dialog opens in one of two states. With an open plan it shows that plan locked and returns
// before any edit is connected to the preview. Otherwise edits start the timer, whose timeout
// calls showFigures().
PlanDialog::PlanDialog(Program& p, QWidget* parent) : QDialog(parent), p_(p) {
    setWindowTitle(tr("Declare a Plan"));
    setObjectName(QStringLiteral("planDialog"));
    buildForm();
    refigure_ = new QTimer(this);
    // Each start() begins the interval again, so three edits 100 ms apart give one preview, 150 ms
    // after the last.
    refigure_->setSingleShot(true);
    refigure_->setInterval(kRefigureMs);
    connect(refigure_, &QTimer::timeout, this, &PlanDialog::showFigures);

    const QString open = openPlanText(p_.sealContext());
    if (!open.isEmpty()) {
        showSealed(open);
        return;
    }
    intro_->setText(tr("Declare before the first set what you will test. The plan is sealed in "
                       "the log and cannot be changed; only sets of its test, range, size and "
                       "mode count toward it, and they are reported apart from the others. Leave "
                       "a stopping point empty for none."));
    auto later = [this] { refigure_->start(); };
    // A new test changes the settings line and the name of the first outcome at once; only the
    // costlier figures wait for the timer.
    connect(test_, &QComboBox::currentIndexChanged, this, [this, later] {
        showSettings();
        later();
    });
    for (QComboBox* c : {mode_, primary_, prior_})
        connect(c, &QComboBox::currentIndexChanged, this, later);
    for (QSpinBox* s : {sets_, firstLook_, every_})
        connect(s, &QSpinBox::valueChanged, this, later);
    for (QLineEdit* e : {above_, below_})
        connect(e, &QLineEdit::textChanged, this, later);
    connect(effect_, &QDoubleSpinBox::valueChanged, this, later);
    // The form was filled before these signals were connected, so the first display has to be
    // asked for.
    showSettings();
    showFigures();
}

void PlanDialog::buildForm() {
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // no resizing, as the other dialogs
    intro_ = wrapped(this, "planIntro");
    layout->addWidget(intro_);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    test_ = combo(this, "planTest");
    // The entry's data is the test's type, which request() reads back and showSealed() searches
    // for, so neither depends on the translated title.
    for (const TestKind* kind : testKinds()) // a plan is for a test whose guesses are scored
        if (kind->guessed()) test_->addItem(kind->title(), int(kind->type()));
    form->addRow(tr("&Test:"), test_);
    settings_ = new QLabel(this);
    settings_->setObjectName(QStringLiteral("planTakes"));
    form->addRow(tr("It takes:"), settings_);
    mode_ = combo(this, "planMode");
    for (const GuessMode mode : guessModes())
        if (guessModePlace(mode) == ModePlace::AnyMachine)
            mode_->addItem(guessModeChoice(mode), int(mode));
    // The options may hold a mode that is not in this list; selectMode() then takes the first
    // entry.
    selectMode(p_.settings.gGuessMode); // as the options are now
    form->addRow(tr("&Mode:"), mode_);
    primary_ = combo(this, "planPrimary");
    // The text stays empty until showSettings() or showSealed() names it after the test. Image
    // must remain entry 0 and Colour entry 1, as showSealed() selects them by index.
    primary_->addItem(QString(), int(PlanOutcome::Image));
    primary_->addItem(tr("Colour hits"), int(PlanOutcome::Colour));
    form->addRow(tr("Primary o&utcome:"), primary_);
    sets_ = spin(this, "planSets", 100, QString());
    form->addRow(tr("&Sets planned:"), sets_);
    above_ = new QLineEdit(QStringLiteral("10"), this);
    above_->setObjectName(QStringLiteral("planAbove"));
    form->addRow(tr("Stop when BF10 (above) &reaches:"), above_);
    below_ = new QLineEdit(QStringLiteral("1/10"), this);
    below_->setObjectName(QStringLiteral("planBelow"));
    form->addRow(tr("Stop when BF10 (above) &falls to:"), below_);
    firstLook_ = spin(this, "planFirstLook", kMinFirstLook, tr(" sets"));
    form->addRow(tr("First &look after:"), firstLook_);
    every_ = spin(this, "planEvery", 10, tr(" sets"));
    form->addRow(tr("Then looked at &every:"), every_);
    // "1 set", "10 sets".
    for (QSpinBox* s : {firstLook_, every_})
        connect(s, &QSpinBox::valueChanged, this,
                [s](int n) { s->setSuffix(n == 1 ? tr(" set") : tr(" sets")); });
    prior_ = combo(this, "planPrior");
    // The order matters here too: showSealed() takes Uniform as index 0 and SmallEffects as 1.
    prior_->addItem(tr("Uniform on (chance, 1]"), int(PriorKind::Uniform));
    prior_->addItem(tr("Small effects: half-normal above chance, scale %1")
                        .arg(QLocale().toString(kSmallEffectScale)),
                    int(PriorKind::SmallEffects));
    form->addRow(tr("&Prior:"), prior_);
    effect_ = new QDoubleSpinBox(this);
    effect_->setObjectName(QStringLiteral("planEffect"));
    // Set before the range and the value, which are rounded to the decimals in force; the default
    // of two could not hold 0.005.
    effect_->setDecimals(3);
    effect_->setRange(0.005, 0.5);
    effect_->setSingleStep(0.005);
    effect_->setValue(kDefaultEffect);
    effect_->setPrefix(QStringLiteral("+"));
    form->addRow(tr("Effect for the fi&gures:"), effect_);
    layout->addLayout(form);
    figures_ = wrapped(this, "planFigures");
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(figures_);
    problem_ = wrapped(this, "planProblem");
    layout->addWidget(problem_);
    // The texts wrap within the form's width, whatever the font's size.
    for (QLabel* l : {intro_, figures_, problem_})
        l->setMinimumWidth(form->sizeHint().width());

    auto* buttons = new QDialogButtonBox(this);
    declare_ = buttons->addButton(tr("&Declare"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    // Declare has the accept role, but the box's accepted signal is not connected: the dialog
    // closes only when declare() succeeds and calls accept() itself.
    connect(declare_, &QPushButton::clicked, this, &PlanDialog::declare);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The sealed plan's own values, none of them to be edited.
void PlanDialog::showSealed(const QString& openText) {
    // Both arguments go into one arg() call, so a "%2" within the user's name is not taken for the
    // placeholder.
    intro_->setText(tr("The plan declared for %1 is sealed in the log and cannot be changed: %2")
                        .arg(p_.settings.gUserName, openText));
    // Needs a plan in p_.plan; the constructor comes here only when openPlanText() has returned
    // text.
    const Plan& plan = p_.plan->plan;
    // Found by its kind: the names shown are in the user's language.
    test_->setCurrentIndex(std::max(0, test_->findData(int(modeFromWord(plan.test)))));
    selectMode(plan.mode);
    primary_->setCurrentIndex(plan.primary == PlanOutcome::Colour ? 1 : 0);
    sets_->setValue(plan.sets);
    // A bound that is not above zero means no stopping point and shows as an empty field, as the
    // form asks for it when declaring.
    above_->setText(plan.stopAbove > 0 ? QString::number(plan.stopAbove) : QString());
    below_->setText(plan.stopBelow > 0 ? QString::number(plan.stopBelow) : QString());
    firstLook_->setValue(planFirstLook(plan));
    every_->setValue(plan.every);
    prior_->setCurrentIndex(plan.prior.kind == PriorKind::SmallEffects ? 1 : 0);
    // A plan without a design leaves the effect at the default that buildForm() set.
    if (plan.design) effect_->setValue(plan.design->effect);
    for (QWidget* w :
         std::initializer_list<QWidget*>{test_, mode_, primary_, sets_, above_, below_, firstLook_,
                                         every_, prior_, effect_, declare_})
        w->setEnabled(false);
    // outcomeText() names the plan's own primary outcome, so a copy set to Image gives entry 0 its
    // name even when the sealed primary is Colour.
    Plan ofImages = plan;
    ofImages.primary = PlanOutcome::Image;
    primary_->setItemText(0, outcomeText(ofImages));
    // Test, range and items come from the sealed plan here, not from the current settings as in
    // showSettings().
    settings_->setText(
        tr("%1 [%2], %3 items a set")
            .arg(testTypeTitle(std::int16_t(test_->currentData().toInt())), plan.range)
            .arg(plan.items));
}

void PlanDialog::selectMode(GuessMode mode) {
    // findData() gives -1 for a mode the list does not hold, which max() turns into the first
    // entry.
    mode_->setCurrentIndex(std::max(0, mode_->findData(int(mode))));
}

// Gathers the form as it stands. The preview and the declaration both go through here, so they
// read the fields alike. The stopping points are passed on as typed, such as "1/10", and the casts
// rely on the numbers buildForm() stored as item data.
PlanRequest PlanDialog::request() const {
    PlanRequest r;
    r.testType = static_cast<std::int16_t>(test_->currentData().toInt());
    r.sets = sets_->value();
    r.stopAbove = above_->text();
    r.stopBelow = below_->text();
    r.firstLook = firstLook_->value();
    r.every = every_->value();
    r.mode = guessModeFromSetting(mode_->currentData().toInt());
    r.primary = static_cast<PlanOutcome>(primary_->currentData().toInt());
    r.prior = static_cast<PriorKind>(prior_->currentData().toInt());
    r.effect = effect_->value();
    return r;
}

void PlanDialog::showSettings() {
    PlanRequest r = request();
    // Entry 0 is always the image outcome, so the plan is worked out for Image whatever is
    // selected; otherwise choosing Colour would rename it. The problem text is not used here, as
    // showFigures() reports problems.
    r.primary = PlanOutcome::Image;
    QString problem;
    const Plan plan = planOfRequest(p_.settings, r, &problem);
    primary_->setItemText(0, outcomeText(plan));
    settings_->setText(tr("%1 [%2], %3 items a set, from the settings (change them there)")
                           .arg(testTypeTitle(r.testType), plan.range)
                           .arg(plan.items));
}

void PlanDialog::showFigures() {
    // This is the slow step, which is why edits reach it through the timer rather than directly.
    const PlanPreview preview = previewPlan(p_.settings, request());
    figures_->setText(preview.figures);
    problem_->setText(preview.problem);
}

void PlanDialog::declare() {
    // A preview still waiting would otherwise run later and replace the message set below.
    refigure_->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor); // a long plan takes a moment to simulate
    const QString problem = declarePlan(p_.sealContext(), request());
    // Override cursors are stacked, so each one set needs its own restore. It comes before the
    // confirmation, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    problem_->setText(problem);
    // An empty text means the plan was declared. On any other, the dialog stays open with the
    // message and the entries as they were, to be changed and tried again.
    if (!problem.isEmpty()) return;
    confirmDeclaredPlan(p_.sealContext(), p_.svc.dialogs);
    accept();
}

} // namespace esp
