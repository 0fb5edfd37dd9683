// SPDX-License-Identifier: GPL-3.0-or-later
// The options window's controls, each where the design puts it (in twips,
// scaled to the screen), with its help context and the tab order; the
// window's behaviour is in optionsdialog.cpp.
#include "ui/optionsdialog.h"

#include "core/optionsflow.h"
#include "core/program.h"
#include "core/spoken.h"
#include "display/layouts.h"
#include "domain/witnessurl.h"
#include "settings/options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

namespace esp {

namespace {

// Builds the options window and connects its controls. The constructor chooses the scale for the
// screen, then build makes the buttons and check boxes and calls buildEvents, buildSymbols and
// buildFrames for the groups; the tab order comes last because it names widgets from all of them.
// Positions are in twips and become pixels in twipsGeometry and place. The symbol buttons and the
// Scoring box run core routines on p_.frmOptions inside roundTrip. Each help context is kept as a
// property on its widget, where helpContextOf finds it.
constexpr int kWidth = 9135, kHeight = 6930; // client area, twips
// setHelp writes under this name and helpContextOf reads it, so both must use the same constant.
const char* kHelpProperty = "helpContext";
// What the window manager's frame and title bar take, with a margin.
constexpr QSize kFrameRoom(24, 56);

void setHelp(QWidget* w, int context) {
    w->setProperty(kHelpProperty, context);
}

// Caption to the left of the box, as the window was designed.
template <typename Box> Box* captionLeft(Box* b) {
    // Right to left puts the indicator on the right and the caption on its left.
    b->setLayoutDirection(Qt::RightToLeft);
    return b;
}

QImage symbolColumn(int column) {
    const QImage& strip = artwork().symbolStrip;
    QImage out(32, 128, QImage::Format_ARGB32);
    // White shows wherever the symbols are transparent.
    out.fill(Qt::white);
    QPainter p(&out);
    // The strip is one row of tiles 32 pixels wide, four to a column. For column 1 and i = 2 the
    // tile is 6, cut at x = 192 and drawn at y = 64.
    for (int i = 0; i < 4; ++i)
        p.drawImage(QPoint(0, 32 * i), strip, QRect(32 * (4 * column + i), 0, 32, 32));
    return out;
}

} // namespace

// Converts both edges and subtracts, so boxes that touch in twips still touch in pixels. If edges
// at 10.4 and 20.8 round to 10 and 21, the width is 11, where rounding 10.4 alone would give 10.
QRect OptionsDialog::twipsGeometry(int l, int t, int w, int h) const {
    const int x = px(l), y = px(t);
    return {x, y, px(l + w) - x, px(t + h) - y};
}

// Gives a control at least the height it asks for, growing it about its middle, and never shrinks
// it. With 17 pixels designed and 24 needed, the top moves up 3 and the bottom down 4. The size
// hint is read now, so a control should have its text before it is placed.
void OptionsDialog::place(QWidget* w, int l, int t, int wd, int h) const {
    QRect r = twipsGeometry(l, t, wd, h);
    const int need = w->sizeHint().height();
    if (need > r.height())
        r.adjust(0, -(need - r.height()) / 2, 0, need - r.height() - (need - r.height()) / 2);
    w->setGeometry(r);
}

OptionsDialog::OptionsDialog(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), p_(p) {
    setWindowTitle(tr("Options Settings"));
    // Chosen before the font, the fixed size and the controls, which all depend on it.
    scale_ = dialogScaleFor({kWidth, kHeight}, screen(), kFrameRoom);
    setFont(dialogFont(QStringLiteral("MS Sans Serif"), 8.25, false, scale_));
    // The window is drawn in the palette's text-field colours: white with
    // black text as designed under a light palette, dark under a dark one.
    QPalette pal = palette();
    // Swaps the colour roles rather than naming colours, so the text keeps its contrast in a light
    // or a dark palette.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Text));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(px(kWidth), px(kHeight));
    setHelp(this, HelpOptionsWindow);
    build();
    // Centred on the whole screen, whose origin need not be zero: a window 609 wide on a screen
    // 1920 wide that starts at x = 1920 goes to 1920 + 655 = 2575.
    if (const QScreen* s = screen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    // The callback captures this dialog, so it may be called only while the dialog lives.
    p_.frmOptions.onFaceChanged = [this] { updateFace(); };
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &OptionsDialog::helpRequested);
}

void OptionsDialog::build() {
    // target is the address of the member that will hold the button, so the loop below can fill
    // the members from the table.
    struct Button {
        QPushButton** target;
        const char* caption;
        int l, t, w, h, help;
    };
    const Button buttons[] = {
        {&Command1, QT_TR_NOOP("&OK"), 7800, 5040, 1095, 495, HelpOK},
        {&Command2, QT_TR_NOOP("&Save"), 7800, 4320, 1095, 495, HelpSave},
        {&Command3, QT_TR_NOOP("&Cancel"), 7800, 960, 1095, 495, HelpCancel},
        {&Command4, QT_TR_NOOP("&Help"), 7800, 240, 1095, 495, 0},
        {&Command5, QT_TR_NOOP("Select All"), 3840, 2880, 1095, 375, HelpSymbols},
        {&Command6, QT_TR_NOOP("Clear All"), 5160, 2880, 1095, 375, HelpSymbols},
        {&Command7, QT_TR_NOOP("Defaults"), 6480, 2880, 1095, 375, HelpSymbols},
    };
    for (const Button& b : buttons) {
        *b.target = new QPushButton(tr(b.caption), this);
        (*b.target)->setAutoDefault(false);
        // Placed after its caption is set, since place asks for the size hint.
        place(*b.target, b.l, b.t, b.w, b.h);
        // Help itself has context 0, which means none, so it gets no property.
        if (b.help) setHelp(*b.target, b.help);
    }
    // With auto-default off for every button in the table, Enter means OK even when the focus is
    // on another of them.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { finish(OptionsOK); });
    connect(Command2, &QPushButton::clicked, this, [this] { finish(OptionsSave); });
    connect(Command3, &QPushButton::clicked, this, [this] { finish(OptionsCancel); });
    connect(Command4, &QPushButton::clicked, this, [this] { OptionsHelpButton(p_); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { roundTrip([this] { SelectAllSymbols(p_.frmOptions); }); });
    connect(Command6, &QPushButton::clicked, this,
            [this] { roundTrip([this] { ClearAllSymbols(p_.frmOptions); }); });
    connect(Command7, &QPushButton::clicked, this,
            [this] { roundTrip([this] { DefaultSymbols(p_.frmOptions, p_.settings); }); });

    struct Check {
        const char* caption;
        int l, t, w, help;
    };
    // A row's position is its index in Check1, so the order must agree with CheckColour,
    // CheckScoring and the other constants used as indexes.
    const Check checks[6] = {{QT_TR_NOOP("Colour"), 240, 240, 975, HelpColour},
                             {QT_TR_NOOP("Cover"), 240, 720, 975, HelpCover},
                             {QT_TR_NOOP("Scoring"), 1920, 240, 1335, HelpScoring},
                             {QT_TR_NOOP("Mousebars"), 1920, 720, 1335, HelpSwitches},
                             {QT_TR_NOOP("Clock"), 240, 1200, 975, HelpSwitches},
                             {QT_TR_NOOP("Sounds"), 1920, 1200, 1335, HelpSwitches}};
    for (int i = 0; i < 6; ++i) {
        Check1[i] = captionLeft(new QCheckBox(tr(checks[i].caption), this));
        place(Check1[i], checks[i].l, checks[i].t, checks[i].w, 255);
        setHelp(Check1[i], checks[i].help);
    }
    Check1[CheckMousebars]->setEnabled(false);
    auto* modeLabel = new QLabel(tr("Guess mode (Symbols, Letters, Numbers) :"), this);
    place(modeLabel, 240, 5760, 3255, 255);
    guessModeCombo_ = new QComboBox(this); // filled with the modes offered as it is shown
    place(guessModeCombo_, 3600, 5715, 5295, 315);
    modeLabel->setBuddy(guessModeCombo_);
    setHelp(guessModeCombo_, HelpPrecognition);
    guessMarkCheck = new QCheckBox(tr("Mark each guess taken or refused on the cover"), this);
    place(guessMarkCheck, 240, 6120, 8400, 255);
    setHelp(guessMarkCheck, HelpGuessMark);
    witnessLabel_ = new QLabel(tr("&Witness (git remote, empty for none):"), this);
    place(witnessLabel_, 240, 6540, 2895, 255);
    witnessEdit_ = new QLineEdit(this);
    witnessEdit_->setObjectName(QStringLiteral("witness"));
    // The field takes no more characters than the limit for a witness, so a longer entry cannot be
    // typed or pasted whole.
    witnessEdit_->setMaxLength(kMaxWitnessChars);
    witnessEdit_->setPlaceholderText(tr("/srv/lab/witness.git or lab@host:witness.git"));
    witnessEdit_->setToolTip(
        tr("A git repository the lab controls (a full path, ssh or https): each set's log lines "
           "are pushed there as soon as they are written."));
    witnessLabel_->setBuddy(witnessEdit_);
    place(witnessEdit_, 3240, 6480, 5400, 315);
    setHelp(witnessEdit_, HelpWitness);
    // clicked comes from the user and not from setChecked, so setting the box from code does not
    // run the core's routine.
    connect(Check1[CheckScoring], &QCheckBox::clicked, this,
            [this] { roundTrip([this] { Check1Click(p_.frmOptions, CheckScoring); }); });

    buildEvents();
    buildSymbols();
    buildFrames();

    Image4 = new QLabel(this);
    Image4->setAccessibleName(tr("A face that blinks now and then"));
    Image4->setScaledContents(true);
    // Set directly instead of through place: the picture is scaled to its box, so its own size
    // must not make the box grow.
    Image4->setGeometry(twipsGeometry(8100, 2520, 480, 480));
    updateFace();
    setTabOrderChain();
}

void OptionsDialog::buildEvents() {
    Label3 = new QLabel(tr(" Events Display "), this);
    // Filled so that whatever is painted behind the caption does not show through.
    Label3->setAutoFillBackground(true);
    place(Label3, 360, 1620, 1695, 255);
    eventGroup_ = new QButtonGroup(this);
    const char* captions[3] = {QT_TR_NOOP("Letter"), QT_TR_NOOP("Number"), QT_TR_NOOP("Symbol")};
    // Rows are 360 twips apart: for i = 2 the radio button is at 1920 + 720 = 2640 and its box at
    // 1860 + 720 = 2580. The box is taller and starts higher, which lines up their middles.
    for (int i = 0; i < 3; ++i) {
        EventOption[i] = captionLeft(new QRadioButton(tr(captions[i]), this));
        place(EventOption[i], 480, 1920 + 360 * i, 975, 195);
        setHelp(EventOption[i], HelpEventsDisplay);
        // The id in the group is the row number, the same index that EventOption and EventSel use.
        eventGroup_->addButton(EventOption[i], i);
        EventSel[i] = new EventBox(p_, i, this);
        EventSel[i]->setGeometry(twipsGeometry(2040, 1860 + 360 * i, 495, 315));
        setHelp(EventSel[i], HelpEventsDisplay);
    }
    Label2 = new QLabel(tr("Colour :"), this);
    place(Label2, 480, 3120, 735, 255);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    // A colour typed by hand stays in the edit field and is not added to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems(optionsColourList());
    Combo1->setMaxVisibleItems(9);
    place(Combo1, 1440, 3075, 1455, 315);
    setHelp(Combo1, HelpEventsDisplay);
}

void OptionsDialog::buildSymbols() {
    Label1 = new QLabel(tr(" Symbols Selection "), this);
    Label1->setAutoFillBackground(true);
    place(Label1, 3720, 180, 1695, 255);
    const int lefts[3] = {3720, 5040, 6360};
    const int imageLefts[3] = {4320, 5640, 6960};
    // Numbers run down each column: i = 6 is column 1, row 2, so box 7 stands at 5040, 720 + 960 =
    // 1680.
    for (int i = 0; i < 12; ++i) {
        const int column = i / 4, row = i % 4;
        // Two spaces in front of a single digit bring its width near that of 10, 11 and 12.
        const QString caption = i < 9 ? QStringLiteral("  %1").arg(i + 1) : QString::number(i + 1);
        SymbolsCheck[i] = captionLeft(new QCheckBox(caption, this));
        place(SymbolsCheck[i], lefts[column], 720 + 480 * row, 495, 255);
        setHelp(SymbolsCheck[i], HelpSymbols);
        // The box shows the number; a screen reader says the symbol too.
        SymbolsCheck[i]->setAccessibleName(symbolSaid(i + 1));
    }
    for (int c = 0; c < 3; ++c) {
        Image[c] = new QLabel(this);
        Image[c]->setScaledContents(true);
        Image[c]->setPixmap(QPixmap::fromImage(symbolColumn(c)));
        // Four tiles in 1950 twips are about 488 each, close to the 480 between check boxes, so
        // each symbol stands beside its number.
        Image[c]->setGeometry(twipsGeometry(imageLefts[c], 600, 510, 1950));
        QStringList shown;
        // Symbols are counted from 1 here: column 1 holds 5 to 8. A screen reader hears all four
        // names for the one picture.
        for (int s = 4 * c + 1; s <= 4 * c + 4; ++s)
            shown << symbolSaid(s);
        Image[c]->setAccessibleName(shown.join(QStringLiteral(", ")));
    }
}

void OptionsDialog::buildFrames() {
    // buttons points at the first element of a member array that is filled by index, so an
    // option's index must stay within that array.
    struct Frame {
        QGroupBox** frame;
        const char* title;
        int l, t;
        QButtonGroup** group;
        QRadioButton** buttons; // the control array
        int help;
    };
    const Frame frames[] = {
        {&Frame2, QT_TR_NOOP(" Timing (in seconds) "), 240, 3600, &timingGroup_,
         TimingOption.data(), HelpTiming},
        {&Frame4, QT_TR_NOOP(" Numbers Range "), 4080, 3600, &numberGroup_,
         NumberRangeOption.data(), HelpRanges},
        {&Frame1, QT_TR_NOOP(" Items per set"), 240, 4680, &setsGroup_, SetsOption.data(),
         HelpItemsPerSet},
        {&Frame3, QT_TR_NOOP(" Letters Range "), 4080, 4680, &letterGroup_,
         LetterRangeOption.data(), HelpRanges},
    };
    // Numbers and ranges read the same in every language; only "None" is
    // translated.
    struct Option {
        // frame is a position in frames above, so moving a row there changes which box an option
        // lands in. index serves both as the id in the button group and as the place in the
        // control array.
        int frame, index;
        const char* caption;
        int l, t, w, h; // twips, inside the frame
    };
    const Option options[] = {
        {0, 0, QT_TR_NOOP("None"), 120, 360, 735, 255},
        {0, 1, " 7", 1200, 360, 495, 255},
        {0, 2, "15", 2040, 360, 495, 255},
        {0, 3, "30", 2880, 360, 495, 255},
        {1, 0, " 0-9", 240, 360, 735, 255},
        {1, 1, "0-99", 1440, 360, 735, 255},
        {2, 0, "     3", 120, 360, 735, 195},
        {2, 1, " 5", 1200, 360, 495, 195},
        {2, 2, "10", 2040, 360, 495, 195},
        {2, 3, "20", 2880, 360, 495, 195},
        {3, 0, "A-E", 240, 360, 615, 255},
        {3, 1, "A-M", 1080, 360, 615, 255},
        {3, 2, "N-Z", 1920, 360, 615, 255},
        {3, 3, "A-Z", 2760, 360, 615, 255},
    };
    // The boxes and groups are made in a loop of their own because each option below needs its box
    // as parent and its group to join.
    for (const Frame& f : frames) {
        *f.frame = new QGroupBox(tr(f.title), this);
        (*f.frame)->setGeometry(twipsGeometry(f.l, f.t, 3615, 855));
        *f.group = new QButtonGroup(this);
    }
    // For example {2, 2, "10"} goes into frames[2], the items per set, as SetsOption[2] with id 2
    // in setsGroup_.
    for (const Option& o : options) {
        const Frame& f = frames[o.frame];
        auto* b = captionLeft(new QRadioButton(tr(o.caption), *f.frame));
        // These positions count from the corner of the group box, the button's parent, not from
        // the window.
        place(b, o.l, o.t, o.w, o.h);
        setHelp(b, f.help);
        (*f.group)->addButton(b, o.index);
        f.buttons[o.index] = b;
    }
}

// The order differs from that of creation: Scoring comes before Cover, and Clock and Sounds wait
// until after the symbol buttons. The members are read as they stand, so every control must exist
// by now.
QList<QWidget*> OptionsDialog::tabOrder() const {
    QList<QWidget*> order{Command1,
                          Command2,
                          Command3,
                          Command4,
                          Check1[CheckColour],
                          Check1[CheckScoring],
                          Check1[CheckCover],
                          Check1[CheckMousebars]};
    for (auto* w : EventOption)
        order << w;
    for (auto* w : EventSel)
        order << w;
    order << Combo1;
    for (auto* w : SymbolsCheck)
        order << w;
    for (auto* w : TimingOption)
        order << w;
    for (auto* w : SetsOption)
        order << w;
    for (auto* w : NumberRangeOption)
        order << w;
    for (auto* w : LetterRangeOption)
        order << w;
    order << Command5 << Command6 << Command7 << Check1[CheckClock] << Check1[CheckSounds]
          << guessModeCombo_ << guessMarkCheck << witnessEdit_;
    return order;
}

void OptionsDialog::setTabOrderChain() {
    const QList<QWidget*> order = tabOrder();
    // Each call puts one widget after the one before it, so the pairs must be set from first to
    // last for the chain to hold.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Returns 0 both for a null widget and for one without a context of its own; it does not look at
// the parent.
int OptionsDialog::helpContextOf(const QWidget* w) {
    const QVariant v = w ? w->property(kHelpProperty) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

} // namespace esp
