// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/optionsdialog.h"

#include "core/optionsflow.h"
#include "core/program.h"
#include "display/layouts.h"
#include "settings/options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace esp {

namespace {

// An exclusive QButtonGroup will not let its checked button be unchecked, so exclusivity is lifted
// while the buttons are cleared. An id with no button, such as the -1 that checkedId() gives for
// an empty selection, leaves none checked.
void clearAndSelect(QButtonGroup* g, int id) {
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
    if (QAbstractButton* b = g->button(id)) b->setChecked(true);
}

// Tab enters a group of option buttons on its selected one (the first when
// none is); the arrow keys then move within the group.
void tabToChecked(QButtonGroup* g) {
    QAbstractButton* entry = g->checkedButton();
    if (!entry && !g->buttons().isEmpty()) entry = g->buttons().first();
    // ClickFocus takes the other buttons out of the tab chain but leaves them open to the mouse.
    for (QAbstractButton* b : g->buttons())
        b->setFocusPolicy(b == entry ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

// The callback sits in the program's model, which the dialog only refers to, so one left there
// could be called after the dialog is gone.
OptionsDialog::~OptionsDialog() {
    p_.frmOptions.onFaceChanged = nullptr;
}

void OptionsDialog::modelToWidgets() {
    const OptionsWindow& m = p_.frmOptions;
    for (int i = 0; i < 6; ++i)
        Check1[i]->setChecked(m.Check1[i]);
    Check1[CheckMousebars]->setEnabled(m.mousebarsEnabled);
    QList<GuessMode> offered;
    for (const GuessMode mode : guessModes())
        if (m.modesOffered == ModePlace::StationPair ||
            guessModePlace(mode) == ModePlace::AnyMachine)
            offered << mode;
    // The offered list is either all modes or a subset of them, so the count is enough to tell
    // when it must be rebuilt.
    if (guessModeCombo_->count() != offered.size()) {
        // Clearing and refilling move the current index; unblocked, that would run connected slots
        // on a half-built list.
        const QSignalBlocker quiet(guessModeCombo_);
        guessModeCombo_->clear();
        for (const GuessMode mode : offered)
            guessModeCombo_->addItem(guessModeChoice(mode), int(mode));
    }
    // findData() gives -1 for a mode not offered, which becomes 0, the first entry.
    guessModeCombo_->setCurrentIndex(std::max(0, guessModeCombo_->findData(int(m.guessMode))));
    guessMarkCheck->setChecked(m.guessMark);
    // setText() moves the cursor to the end, so text that already matches is left alone.
    if (witnessEdit_->text() != m.witness) witnessEdit_->setText(m.witness);
    Combo1->setCurrentIndex(m.comboIndex);
    // This must follow setCurrentIndex(), which puts the entry's own text in the edit field.
    Combo1->setEditText(m.comboText);
    for (int i = 0; i < 12; ++i)
        SymbolsCheck[i]->setChecked(m.SymbolsCheck[i]);
    clearAndSelect(eventGroup_, m.EventOption);
    clearAndSelect(timingGroup_, m.TimingOption);
    clearAndSelect(setsGroup_, m.SetsOption);
    clearAndSelect(numberGroup_, m.NumberRangeOption);
    clearAndSelect(letterGroup_, m.LetterRangeOption);
    for (QButtonGroup* g : {eventGroup_, timingGroup_, setsGroup_, numberGroup_, letterGroup_})
        tabToChecked(g);
    for (int i = 0; i < 3; ++i)
        if (EventSel[i]->text() != m.EventSel[i]) EventSel[i]->setText(m.EventSel[i]);
    updateFace();
}

void OptionsDialog::widgetsToModel() {
    OptionsWindow& m = p_.frmOptions;
    for (int i = 0; i < 6; ++i)
        m.Check1[i] = Check1[i]->isChecked();
    m.mousebarsEnabled = Check1[CheckMousebars]->isEnabled();
    m.guessMode = guessModeFromSetting(guessModeCombo_->currentData().toInt());
    m.guessMark = guessMarkCheck->isChecked();
    m.witness = witnessEdit_->text();
    // Typed text selects the entry it names; text naming none selects none.
    m.comboText = Combo1->currentText();
    // MatchFixedString compares whole texts without regard to case: "abc" finds "ABC", while "ab"
    // gives -1.
    m.comboIndex = Combo1->findText(m.comboText, Qt::MatchFixedString);
    for (int i = 0; i < 12; ++i)
        m.SymbolsCheck[i] = SymbolsCheck[i]->isChecked();
    m.EventOption = eventGroup_->checkedId();
    m.TimingOption = timingGroup_->checkedId();
    m.SetsOption = setsGroup_->checkedId();
    m.NumberRangeOption = numberGroup_->checkedId();
    m.LetterRangeOption = letterGroup_->checkedId();
    for (int i = 0; i < 3; ++i)
        m.EventSel[i] = EventSel[i]->text();
}

// The rule sees only the model, so the input is stored first; otherwise modelToWidgets() would
// overwrite edits not yet in it.
void OptionsDialog::roundTrip(const std::function<void()>& rule) {
    widgetsToModel();
    rule();
    modelToWidgets();
}

void OptionsDialog::showEvent(QShowEvent* e) {
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window, and must not activate the options again.
    if (!e->spontaneous()) {
        OptionsActivate(p_);
        modelToWidgets();
        Command1->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(e);
}

void OptionsDialog::finish(int result) {
    // The window is being left: so is the box that has the focus.
    for (EventBox* b : EventSel)
        if (b->hasFocus()) b->leave();
    // OptionsClose() works on the model, so it needs the final input first. The last
    // modelToWidgets() shows what closing and deactivating left there.
    widgetsToModel();
    OptionsClose(p_, OptionsResult(result));
    done(result);
    OptionsDeactivate(p_);
    modelToWidgets();
}

// Escape is Cancel; the window manager's close does nothing.
void OptionsDialog::reject() {
    finish(OptionsCancel);
}

void OptionsDialog::closeEvent(QCloseEvent* e) {
    // QDialog's own handler would call reject() and so cancel; it is deliberately not called.
    e->ignore();
}

void OptionsDialog::updateFace() {
    if (!Image4) return;
    const Artwork& art = artwork();
    Image4->setPixmap(
        QPixmap::fromImage(p_.frmOptions.faceShown == 1 ? art.faceOpen : art.faceClosed));
}

void OptionsDialog::helpRequested() {
    int context = 0;
    // Climbs from the focused control to the nearest parent with a context number; 0 is passed on
    // when there is none.
    for (const QWidget* w = focusWidget(); w && w != this && !context; w = w->parentWidget())
        context = helpContextOf(w);
    OptionsF1(p_, context);
}

void OptionsDialog::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QColor back = palette().color(QPalette::Window);
    g.setPen(QPen(palette().color(QPalette::WindowText), 1));
    g.setBrush(back);
    // A one-pixel outline reaches one pixel past its rectangle on the right and bottom, hence the
    // adjustment.
    g.drawRect(twipsGeometry(240, 1680, 2895, 1815).adjusted(0, 0, -1, -1)); // Shape4
    // Must come before Line2, which runs from 360 to 3000 and would lose its part from 1920 on
    // under this fill.
    g.fillRect(twipsGeometry(1920, 1770, 1095, 1605), back);                 // Shape2
    g.setBrush(Qt::NoBrush);
    g.drawRect(twipsGeometry(3600, 240, 4095, 3255).adjusted(0, 0, -1, -1)); // Shape1
    g.drawLine(px(1560), px(240), px(1560), px(1440));                       // Line1
    g.drawLine(px(360), px(3000), px(3000), px(3000));                       // Line2
}

} // namespace esp
