// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stationwindow.h"

#include "core/program.h"
#include "core/stationflow.h"
#include "services/help.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace esp {

// A window of its own kept in front of the main window (a dialog's kind,
// not modal): the stations are worked at their main windows behind it.
StationWindow::StationWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("station"));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("stationText"));
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = text_->font();
    f.setPointSizeF(f.pointSizeF() * 1.4); // read across a desk
    text_->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    setMinimumWidth(560);
}

// Works out title, text and visibility anew at each call and touches only what differs, so it can
// be called after any change of the program.
void StationWindow::syncFrom(const Program& p) {
    const StationScreen screen = StationScreenOf(p);
    if (windowTitle() != screen.title) setWindowTitle(screen.title);
    // An unchanged text is left alone, so a selection made in it with the mouse survives the call.
    if (text_->text() != screen.text) {
        text_->setText(screen.text);
        text_->setAccessibleName(screen.text);
        if (isVisible()) adjustSize(); // the words or the set's line are longer
    }
    // Only a change of visibility acts below. A window the user has moved therefore stays where it
    // is until it is hidden and shown again.
    const bool wanted = stationWindowShown(p) == StationWindowShown::Shown;
    if (wanted && !isVisible()) {
        // Sized before it is moved, since the centring uses its own rectangle. With the main
        // window's centre at 500,400 and a size of 560 by 200, rect().center() is 279,99 and the
        // window goes to 221,301.
        adjustSize();
        if (const QWidget* main = parentWidget()) move(main->geometry().center() - rect().center());
        show();
        raise();
    } else if (!wanted && isVisible()) {
        hide();
    }
}

namespace {

// Gathers role, address and code into a LinkRequest and starts the station with it. roleChanged()
// fits the fields to the chosen role, and start() alone decides whether the input is good enough
// to close the dialog.
class StationDialog : public QDialog {
    // Gives the class tr() without Q_OBJECT; the connections below use member pointers, so no
    // slots need declaring.
    Q_DECLARE_TR_FUNCTIONS(esp::StationDialog)

public:
    StationDialog(Program& p, QWidget* parent) : QDialog(parent), p_(p) {
        setWindowTitle(tr("Station"));
        role_ = new QComboBox(this);
        role_->setObjectName(QStringLiteral("stationRole"));
        // The role travels as the item's data, so role() depends neither on the order of the items
        // nor on their translated words. The first item added becomes the current one, so the
        // dialog opens for the experimenter.
        role_->addItem(tr("Experimenter's station: draws and keeps the targets"),
                       int(StationRole::Experimenter));
        role_->addItem(tr("Participant's station: takes the guesses"),
                       int(StationRole::Participant));
        address_ = new QLineEdit(this);
        address_->setObjectName(QStringLiteral("stationAddress"));
        code_ = new QLineEdit(this);
        code_->setObjectName(QStringLiteral("stationCode"));
        // The limit counts what is typed or pasted before start() trims it, so surrounding spaces
        // use up some of the 16 characters.
        code_->setMaxLength(16);
        note_ = new QLabel(this);
        note_->setWordWrap(true);
        auto* form = new QFormLayout;
        form->addRow(tr("&Role:"), role_);
        form->addRow(tr("&Address (ADDRESS:PORT):"), address_);
        form->addRow(tr("Pairing &code:"), code_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(tr("&Start"));
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(note_);
        layout->addWidget(buttons);
        // Goes to start() and not to accept(), so that a refused input leaves the dialog open with
        // its note.
        connect(buttons, &QDialogButtonBox::accepted, this, &StationDialog::start);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(role_, &QComboBox::currentIndexChanged, this, &StationDialog::roleChanged);
        // The items were added before the signal was connected, so the first role has to be
        // applied by hand.
        roleChanged();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_F1) {
            // Taken before QDialog sees the key; other keys go on to it, which keeps Enter and
            // Escape working.
            ShowProgramTopic(p_.svc.help, p_.settings.gAppFolder, TopicStations);
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    StationRole role() const { return StationRole(role_->currentData().toInt()); }
    void roleChanged() {
        const bool experimenter = role() == StationRole::Experimenter;
        address_->setPlaceholderText(experimenter ? tr("empty: an address of this machine")
                                                  : tr("as the experimenter's screen shows it"));
        // Disabling keeps what was typed, so the code is still there when the user switches the
        // role back and forth.
        code_->setEnabled(!experimenter);
        note_->setText(experimenter
                           ? tr("This station shows its address and a fresh pairing code; the "
                                "participant's station connects with them.")
                           : tr("Type the address and the code the experimenter's station "
                                "shows."));
    }
    void start() {
        LinkRequest r;
        r.role = role();
        r.address = address_->text().trimmed();
        // A code left over from the participant's role is dropped when the experimenter's is
        // chosen.
        r.code = r.role == StationRole::Participant ? code_->text().trimmed() : QString();
        // Only the participant must give an address; an empty one from the experimenter is passed
        // on as it is, as the placeholder promises.
        if (r.role == StationRole::Participant && r.address.isEmpty()) {
            note_->setText(tr("The participant's station needs the experimenter's address."));
            return;
        }
        // The dialog is hidden before the station starts; `r` already holds its own copies of the
        // fields.
        accept();
        StartStationAs(p_, r);
    }
    Program& p_;
    QComboBox* role_;
    QLineEdit* address_;
    QLineEdit* code_;
    QLabel* note_;
};

} // namespace

// The dialog belongs to `parent` when there is one, and is returned unshown. It keeps a reference
// to `p`, which must outlive it.
QDialog* makeStationDialog(Program& p, QWidget* parent) {
    return new StationDialog(p, parent);
}

// Goes by the place in the list, so with three screens it is still the one at index 1. The pointer
// is borrowed from the application and is null when there is no screen at all.
QScreen* senderScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() > 1) return screens[1];
    return QGuiApplication::primaryScreen();
}

} // namespace esp
