// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plandialog.h"

#include "core/plandeclare.h"
#include "core/program.h"
#include "domain/kind.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace esp {

PlanDialog::PlanDialog(Program& p, QWidget* parent) : QDialog(parent), p_(p) {
    setWindowTitle(QStringLiteral("Declare a Plan"));
    setObjectName(QStringLiteral("planDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // no resizing, as the other dialogs
    auto* intro = new QLabel(this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    test_ = new QComboBox(this);
    test_->setObjectName(QStringLiteral("planTest"));
    for (const TestKind* kind : testKinds()) // a plan is for a test whose guesses are scored
        if (kind->guessed()) test_->addItem(kind->name(), int(kind->type()));
    form->addRow(QStringLiteral("&Test:"), test_);
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("planMode"));
    for (const GuessMode mode : guessModes())
        mode_->addItem(guessModeChoice(mode), int(mode));
    selectMode(p_.settings.gGuessMode); // as the options are now
    form->addRow(QStringLiteral("&Mode:"), mode_);
    settings_ = new QLabel(this);
    form->addRow(QStringLiteral("Range and set size:"), settings_);
    sets_ = new QSpinBox(this);
    sets_->setObjectName(QStringLiteral("planSets"));
    sets_->setRange(1, 10000);
    sets_->setValue(100);
    form->addRow(QStringLiteral("&Sets planned:"), sets_);
    above_ = new QLineEdit(QStringLiteral("10"), this);
    above_->setObjectName(QStringLiteral("planAbove"));
    form->addRow(QStringLiteral("Stop when BF10 (above) &reaches:"), above_);
    below_ = new QLineEdit(QStringLiteral("1/10"), this);
    below_->setObjectName(QStringLiteral("planBelow"));
    form->addRow(QStringLiteral("Stop when BF10 (above) &falls to:"), below_);
    every_ = new QSpinBox(this);
    every_->setObjectName(QStringLiteral("planEvery"));
    every_->setRange(1, 10000);
    every_->setValue(10);
    every_->setSuffix(QStringLiteral(" sets"));
    form->addRow(QStringLiteral("Looked at after &every:"), every_);
    layout->addLayout(form);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("planProblem"));
    problem_->setWordWrap(true);
    layout->addWidget(problem_);

    auto* buttons = new QDialogButtonBox(this);
    declare_ = buttons->addButton(QStringLiteral("&Declare"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(declare_, &QPushButton::clicked, this, &PlanDialog::declare);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(test_, &QComboBox::currentIndexChanged, this, &PlanDialog::showSettings);

    const QString open = openPlanText(p_.sealContext());
    if (!open.isEmpty()) {
        intro->setText(QStringLiteral("The plan declared for %1 is sealed in the log and cannot "
                                      "be changed: %2")
                           .arg(p_.settings.gUserName, open));
        // The sealed plan's own values, none of them to be edited.
        const Plan& plan = p_.plan->plan;
        test_->setCurrentIndex(std::max(0, test_->findText(plan.test, Qt::MatchFixedString)));
        selectMode(plan.mode);
        sets_->setValue(plan.sets);
        above_->setText(plan.stopAbove > 0 ? QString::number(plan.stopAbove) : QString());
        below_->setText(plan.stopBelow > 0 ? QString::number(plan.stopBelow) : QString());
        every_->setValue(plan.every);
        for (QWidget* w :
             std::initializer_list<QWidget*>{test_, mode_, sets_, above_, below_, every_, declare_})
            w->setEnabled(false);
        settings_->setText(QStringLiteral("[%1], %2 items a set").arg(plan.range).arg(plan.items));
        return;
    } else {
        intro->setText(QStringLiteral("Declare before the first set what you will test. The plan "
                                      "is sealed in the log and cannot be changed; only sets of "
                                      "its test, range, size and mode count toward it, and they "
                                      "are reported apart from the others. Leave a stopping "
                                      "point empty for none."));
    }
    showSettings();
}

void PlanDialog::selectMode(GuessMode mode) {
    mode_->setCurrentIndex(std::max(0, mode_->findData(int(mode))));
}

void PlanDialog::showSettings() {
    PlanRequest r;
    r.testType = static_cast<std::int16_t>(test_->currentData().toInt());
    r.sets = 1;
    QString problem;
    const Plan plan = planOfRequest(p_.settings, r, &problem);
    settings_->setText(QStringLiteral("[%1], %2 items a set (change them under Settings)")
                           .arg(plan.range)
                           .arg(plan.items));
}

void PlanDialog::declare() {
    PlanRequest r;
    r.testType = static_cast<std::int16_t>(test_->currentData().toInt());
    r.sets = sets_->value();
    r.stopAbove = above_->text();
    r.stopBelow = below_->text();
    r.every = every_->value();
    r.mode = guessModeFromSetting(mode_->currentData().toInt());
    const QString problem = declarePlan(p_.sealContext(), r);
    problem_->setText(problem);
    if (problem.isEmpty()) accept();
}

} // namespace esp
