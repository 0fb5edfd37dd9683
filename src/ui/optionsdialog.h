// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options window as Qt widgets, bound to its model (settings/options.h).
// The rules live in the model; the widgets forward input and show it.
#include "ui/dialogscale.h"
#include "ui/eventbox.h"

#include <QDialog>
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
    QCheckBox* guessMarkCheck = nullptr;
    QLabel* witnessLabel_ = nullptr;
    QLineEdit* witnessEdit_ = nullptr; // the witness address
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
    // Design twips to pixels at the scale the window is shown at.
    int px(double twips) const { return dialogPixels(twips, scale_); }
    QRect twipsGeometry(int l, int t, int w, int h) const;
    // Places a control; one too low for its text grows about its middle.
    void place(QWidget* w, int l, int t, int wd, int h) const;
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
    double scale_ = kDialogScale;
    QButtonGroup *eventGroup_ = nullptr, *timingGroup_ = nullptr, *setsGroup_ = nullptr,
                 *numberGroup_ = nullptr, *letterGroup_ = nullptr;
};

} // namespace esp
