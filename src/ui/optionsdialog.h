// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options window as Qt widgets, bound to its model (settings/options.h).
// The rules live in the model; the widgets forward input and show it.
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace esp {

struct Program;

// The small dialogs are laid out in twips and shown 1.5 times their design
// size, which suits today's screens; fonts grow alike.
inline constexpr double kDialogScale = 1.5;
constexpr int dialogPixels(double twips) {
    return int(twips / 15.0 * kDialogScale + 0.5);
}
// A font of the design's point size, grown by the dialog scale (96 dpi).
QFont dialogFont(const QString& family, double points, bool bold);

// One of the three event value boxes: each typed key goes through the
// model's filter, pasted text too.
class EventBox : public QLineEdit {
public:
    EventBox(Program& p, int index, QWidget* parent);
    int index() const { return index_; }
    // The model's rule for leaving the box, shown in the box.
    void leave();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void insertFiltered(const QString& text);
    Program& p_;
    int index_;
};

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(Program& p, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // Controls by their design names, for the host and the tests.
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Save
    QPushButton* Command3 = nullptr; // Cancel
    QPushButton* Command4 = nullptr; // Help
    QPushButton* Command5 = nullptr; // Select All
    QPushButton* Command6 = nullptr; // Clear All
    QPushButton* Command7 = nullptr; // Defaults
    std::array<QCheckBox*, 6> Check1{};
    QComboBox* guessModeCombo_ = nullptr; // the guess mode, one entry per mode
    std::array<QCheckBox*, 12> SymbolsCheck{};
    std::array<QRadioButton*, 3> EventOption{};
    std::array<EventBox*, 3> EventSel{};
    QComboBox* Combo1 = nullptr;
    std::array<QRadioButton*, 4> TimingOption{}, SetsOption{}, LetterRangeOption{};
    std::array<QRadioButton*, 2> NumberRangeOption{};
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    std::array<QLabel*, 3> Image{}; // Image1..Image3
    QLabel* Image4 = nullptr;       // the face; shows Image4(0) or Image4(1)

    // The focusable controls in their tab order.
    QList<QWidget*> tabOrder() const;
    // The help context number of a control (0: none).
    static int helpContextOf(const QWidget* w);

    void modelToWidgets();
    void widgetsToModel();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void build();
    void buildSymbols();
    void buildEvents();
    void buildFrames();
    void setTabOrderChain();
    void finish(int result);
    void updateFace();
    void helpRequested();
    void roundTrip(const std::function<void()>& rule);

    Program& p_;
    QButtonGroup *eventGroup_ = nullptr, *timingGroup_ = nullptr, *setsGroup_ = nullptr,
                 *numberGroup_ = nullptr, *letterGroup_ = nullptr;
};

} // namespace esp
