// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/layouts.h"

#include "domain/colours.h"

#include <QCoreApplication>

namespace esp {

namespace {

// The captions of the three windows, in the user's language; the Set
// Summary's are made afresh for every summary.
struct MainWindowText {
    // Gives this plain struct a static tr() without making it a QObject. The name in brackets is
    // the translation context, so changing it would lose the existing translations.
    Q_DECLARE_TR_FUNCTIONS(esp::MainWindow)
};
struct CoverText {
    Q_DECLARE_TR_FUNCTIONS(esp::CoverWindow)
};
struct SummaryText {
    Q_DECLARE_TR_FUNCTIONS(esp::SummaryWindow)
};

// Base font of all three stages. The size is set in pixels, not points, so text keeps to the 640 x
// 440 design whatever the screen's dpi.
QFont standingFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11); // 13-pixel text lines
    return f;
}

// Fields not passed in keep their Control defaults. Callers assign the result over a whole member,
// so index, accessRole, picture and colours have to be set after the call, not before it.
Control control(const QString& name, ControlKind kind, QRectF r, bool visible = true) {
    Control c;
    c.name = name;
    c.kind = kind;
    c.rect = r;
    c.visible = visible;
    return c;
}

Control label(const QString& name, QRectF r, const QString& caption, bool visible = true) {
    Control c = control(name, ControlKind::Label, r, visible);
    c.caption = caption;
    return c;
}

Control picture(const QString& name, QRectF r, bool visible = true) {
    return control(name, ControlKind::Picture, r, visible);
}

Control shape(const QString& name, QRectF r, QColor fill, QColor border = Qt::transparent) {
    Control c = control(name, ControlKind::Shape, r);
    c.back = fill;
    c.border = border;
    // A border with no alpha means no border: the default transparent gives width 0, while black,
    // with alpha 255, gives 1.
    c.borderWidth = border.alpha() ? 1 : 0;
    return c;
}

// The end points are given in twips, 15 to a pixel; width is passed on unconverted.
Control line(const QString& name, double x1, double y1, double x2, double y2, int width) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Line;
    c.lineGeom = QLineF(twips(x1), twips(y1), twips(x2), twips(y2));
    // normalized() allows end points in either order, and the extra pixel on each side keeps a
    // level or upright line from having an empty rect. Line1, from (48, 16) to (584, 16), gets a
    // box 538 wide and 2 high instead of one with no height.
    c.rect = QRectF(c.lineGeom.p1(), c.lineGeom.p2()).normalized().adjusted(-1, -1, 1, 1);
    c.lineWidth = width;
    return c;
}

// Builds the strip and its twelve covers, all hidden. Both windows call it, so the strip lies in
// the same place in each.
void layoutStrip(Control& symBmp, std::array<Control, 12>& greyed, const Artwork& art) {
    symBmp = picture(QStringLiteral("SymBmp"), twipsRect(1410, 0, 5790, 525), false);
    symBmp.picture = art.symbolStrip;
    symBmp.accessRole = AccessRole::ButtonRow;
    for (int i = 0; i < 12; ++i) {
        Control& g = greyed[i];
        // The rect stays empty here; placeGreyedSymbols fills it in once the loop is done.
        g = picture(QStringLiteral("greyed"), {}, false);
        g.index = i;
        // Told as the strip's cell it covers, which it makes unavailable.
        g.accessRole = AccessRole::None;
        // Cell i of the grey strip.
        g.picture = art.greyStrip.copy(32 * i, 0, 32, 32);
    }
    // Reads symBmp.rect, so the strip must have been laid out by now.
    placeGreyedSymbols(greyed, symBmp);
}

// The aids both windows have.
template <class Window> void hideSharedAids(Window& w) {
    w.SymBmp.visible = false;
    // The covers are controls of their own: hiding the strip does not hide them.
    for (auto& g : w.greyed)
        g.visible = false;
    w.ColourBox.visible = false;
    // Takes in entry 0, which on the cover is the CLEAR ALL key. In the main window that entry is
    // neither laid out nor listed on the stage.
    for (auto& k : w.ColourKey)
        k.visible = false;
}

} // namespace

// Works from the strip's present rect, so it has to be called again whenever the strip moves. With
// the strip at its design left of 94, cover 3 starts at 94 + 96 = 190.
void placeGreyedSymbols(std::array<Control, 12>& greyed, const Control& symBmp) {
    // At 32 x i, 1 pixel down inside the strip.
    for (int i = 0; i < 12; ++i)
        greyed[i].rect = QRectF(symBmp.rect.left() + 32 * i, symBmp.rect.top() + 1, 32, 32);
}

void hideAnswerAids(MainWindow& w) {
    hideSharedAids(w);
}

// Only the cover has letter strips, so they are hidden here and the rest is left to the shared
// helper.
void hideAnswerAids(CoverWindow& c) {
    for (auto& a : c.AlphaBmp)
        a.visible = false;
    hideSharedAids(c);
}

// Replaces the whole control and leaves it hidden. A key is 33 pixels square while callers step by
// 480 twips, or 32 pixels, so neighbours share a one-pixel edge.
void layoutColourKey(Control& c, int index, double leftTwips, double topTwips) {
    c = label(QStringLiteral("ColourKey"), twipsRect(leftTwips, topTwips, 495, 495),
              QStringLiteral("       0%1").arg(index), false);
    c.index = index;
    c.back = IndexColour(index);
    // White figures on keys 1 to 4 and black on 5 to 8, to stand out from the key's own colour.
    c.fore = index <= 4 ? Qt::white : Qt::black;
    c.align = Qt::AlignHCenter | Qt::AlignTop;
    c.wordWrap = false;
    c.accessRole = AccessRole::Button;
}

MainWindow::MainWindow(Scheduler& s)
    : picture1Surface(kPicture1Size), Timer1(s), Timer2(s), Timer3(s), Timer4(s) {
    const Artwork& art = artwork();
    stage.name = QStringLiteral("frmESP");
    stage.caption = QStringLiteral("IMAGE 1");
    stage.design = kStageDesign;
    stage.back = QColor(255, 255, 128);
    stage.font = standingFont();
    stage.surface = Surface(kStageDesign, 1.0, stage.back);
    // Assigning the surface replaced the whole object, so its font and settings can only be given
    // afterwards.
    stage.surface.setFont(stage.font);
    // Screen-sized, and the title banner is all text: kept as calls, it
    // holds no pixels.
    stage.surface.setKeepsText(true);

    // SetUpDisplay gives picture1Surface this same font again; a change here has to be made there
    // too.
    QFont big(QStringLiteral("Arial"));
    big.setBold(true);
    big.setPixelSize(267); // 200 points at 96 dpi
    picture1Surface.setFont(big);

    Picture1 = picture(QStringLiteral("Picture1"), kPicture1Standing, false);
    Picture1.enabled = false;
    // The control only points at the surface, a member of this same window. Drawing on
    // picture1Surface is therefore enough to change what Picture1 shows.
    Picture1.surface = &picture1Surface;
    Picture1.accessRole = AccessRole::Image;
    Picture2 = picture(QStringLiteral("Picture2"), twipsRect(4800, 2280, 480, 480));
    // Set in pixels so that the control matches the 32 x 32 face exactly, with no rounding from
    // twips.
    Picture2.rect.setSize({32, 32});
    Picture2.picture = art.facePlain;
    Picture2.accessRole = AccessRole::None; // the face beside the title banner
    layoutStrip(SymBmp, greyed, art);
    Label1 = label(QStringLiteral("Label1"), twipsRect(1440, 525, 1695, 255),
                   MainWindowText::tr("Your response was"), false);
    Label2 = label(QStringLiteral("Label2"), twipsRect(3240, 525, 615, 255), {}, false);
    Label3 = label(QStringLiteral("Label3"), twipsRect(4080, 525, 2295, 255),
                   MainWindowText::tr("Your colour selection was"), false);
    Label4 = label(QStringLiteral("Label4"), twipsRect(6600, 525, 615, 255), {}, false);
    // Backing for the eight keys: it reaches 60 twips beyond them at left, right and bottom, and
    // 45 at the top.
    ColourBox =
        shape(QStringLiteral("ColourBox"), twipsRect(8580, 675, 615, 3960), QColor(192, 192, 192));
    ColourBox.visible = false;
    // Entry 0 is skipped so that the array index equals the colour number. Key 8 lands at 720 +
    // 480 * 7 = 4080 twips.
    for (int i = 1; i <= 8; ++i)
        layoutColourKey(ColourKey[i], i, 8640, 720 + 480 * (i - 1));
    Label5 =
        label(QStringLiteral("Label5"), twipsRect(8520, 6240, 855, 225), QStringLiteral("99:99"));
    Label5.wordWrap = false;
    // Only Timer1 and Timer3 get an interval here; Timer2 and Timer4 keep their default.
    Timer1.setInterval(1000);
    Timer3.setInterval(60000);

    // The stage holds pointers to this window's own members, so the window must stay where it was
    // built: a copy's list would still point into the original. The strip comes before its covers
    // and the colour box before its keys, so whatever lies on top is listed later.
    stage.controls = {&Picture1, &Picture2, &SymBmp};
    for (auto& g : greyed)
        stage.controls.push_back(&g);
    for (Control* c : {&Label1, &Label2, &Label3, &Label4, &ColourBox})
        stage.controls.push_back(c);
    for (int i = 1; i <= 8; ++i)
        stage.controls.push_back(&ColourKey[i]);
    stage.controls.push_back(&Label5);
}

CoverWindow::CoverWindow(Scheduler& s) : Timer1(s), Timer2(s), Timer3(s) {
    const Artwork& art = artwork();
    stage.name = QStringLiteral("frmCover");
    stage.design = kStageDesign;
    // Black to the edges: on screens of any shape nothing shows beside the
    // cover rectangle.
    stage.back = Qt::black;
    stage.font = standingFont();
    stage.surface = Surface(kStageDesign, 1.0, stage.back);

    // Comes to 609 x 433 pixels at (16, -8), so its top edge lies above the stage.
    Shape1 =
        shape(QStringLiteral("Shape1"), twipsRect(240, -120, 9135, 6495), Qt::black, Qt::black);
    // In pixels the strips start at 94, 193 and 352 and are 100, 160 and 260 wide, the widths of
    // the letter pictures. Each overlaps the next by one pixel: 94 + 100 = 194.
    const double alphaLeft[3] = {1410, 2895, 5280};
    const double alphaWidth[3] = {1500, 2400, 3900};
    for (int i = 0; i < 3; ++i) {
        AlphaBmp[i] = picture(QStringLiteral("AlphaBmp"),
                              twipsRect(alphaLeft[i], 0, alphaWidth[i], 495), false);
        AlphaBmp[i].index = i;
        AlphaBmp[i].picture = art.letterStrips[i];
        AlphaBmp[i].accessRole = AccessRole::ButtonRow;
    }
    // The symbol strip covers the same ground at the top as the letter strips, so the two aids
    // should not be visible together. hideAnswerAids clears both.
    layoutStrip(SymBmp, greyed, art);
    ColourBox =
        shape(QStringLiteral("ColourBox"), twipsRect(8700, 780, 615, 3960), QColor(192, 192, 192));
    ColourBox.visible = false;
    for (int i = 1; i <= 8; ++i)
        layoutColourKey(ColourKey[i], i, 8760, 840 + 480 * (i - 1));
    // Set up by hand because layoutColourKey makes only small numbered keys. It is as wide as the
    // colour box and stands below it, as the box ends at 780 + 3960 = 4740 twips.
    ColourKey[0] = label(QStringLiteral("ColourKey"), twipsRect(8700, 4920, 615, 600),
                         CoverText::tr("CLEAR  ALL  00"), false);
    ColourKey[0].index = 0;
    ColourKey[0].back = Qt::white;
    ColourKey[0].fore = Qt::black;
    ColourKey[0].align = Qt::AlignHCenter | Qt::AlignTop;
    // Unlike the numbered keys this one wraps, so that its words can stack in a box 41 pixels
    // wide.
    ColourKey[0].wordWrap = true;
    ColourKey[0].accessRole = AccessRole::Button;
    Label5 = label(QStringLiteral("Label5"), twipsRect(8520, 6240, 855, 225), {});
    // White because the stage behind it is black.
    Label5.fore = Qt::white;
    Label5.wordWrap = false;
    // In the middle of the black, where the eyes rest; the words are said
    // to a screen reader too, so it is told nothing of its own.
    GuessMark = label(QStringLiteral("GuessMark"), {170, 190, 300, 60}, {}, false);
    GuessMark.font = QFont(QStringLiteral("Arial"));
    GuessMark.font.setPixelSize(28);
    GuessMark.font.setBold(true);
    GuessMark.fore = Qt::white;
    // The box is given in pixels, not twips: 170 + 300 / 2 = 320 and 190 + 60 / 2 = 220, the exact
    // middle of the 640 x 440 stage.
    GuessMark.align = Qt::AlignCenter;
    GuessMark.accessRole = AccessRole::None;

    stage.controls = {&Shape1};
    for (auto& a : AlphaBmp)
        stage.controls.push_back(&a);
    stage.controls.push_back(&SymBmp);
    for (auto& g : greyed)
        stage.controls.push_back(&g);
    stage.controls.push_back(&ColourBox);
    // All nine keys are listed here, entry 0 included, unlike in the main window.
    for (auto& k : ColourKey)
        stage.controls.push_back(&k);
    stage.controls.push_back(&Label5);
    stage.controls.push_back(&GuessMark);
}

// Sets up what outlives a summary: name, size, surface and menu. Everything else is left to
// resetToDesign, which can be called again for each new summary.
ScoreWindow::ScoreWindow() {
    stage.name = QStringLiteral("frmScore");
    stage.design = kStageDesign;
    stage.back = Qt::white;
    stage.font = standingFont();
    // The rows are printed over the table's white body, between its lines.
    stage.surface = Surface(kStageDesign, 1.0, Qt::transparent);
    stage.surfaceOverShapes = true;
    stage.surface.setFont(stage.font);
    for (auto [name, caption] :
         {std::pair{"SmnuNextSet", QT_TRANSLATE_NOOP("esp::Menu", "&Next Set     ")},
          {"SmnuViewSet", QT_TRANSLATE_NOOP("esp::Menu", "&View Set     ")},
          {"SmnuMM", QT_TRANSLATE_NOOP("esp::Menu", "&Main Menu     ")}}) {
        MenuEntry e;
        e.name = QString::fromLatin1(name);
        // QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens here and needs
        // the same context and the same trailing blanks. It runs once per window, so a reset does
        // not renew the menu captions.
        e.caption = QCoreApplication::translate("esp::Menu", caption);
        stage.menu.push_back(e);
    }
    // Comes last because it clears the surface made above.
    resetToDesign();
}

// Assigns every control afresh, which undoes any change of caption, place or visibility and
// fetches the texts in the current language. The members keep their addresses, so pointers to them
// stay valid. The loaded flag is not touched.
void ScoreWindow::resetToDesign() {
    stage.caption = SummaryText::tr("Set Summary");
    stage.surface.clear();
    // The blue head ends at 1095 twips and the white body starts at 1080, a one-pixel overlap that
    // leaves no gap; Line8 runs along it.
    Shape2 = shape(QStringLiteral("Shape2"), twipsRect(720, 240, 8040, 855), QColor(0, 0, 255));
    Shape1 = shape(QStringLiteral("Shape1"), twipsRect(720, 1080, 8055, 4095), Qt::white);
    Line1 = line(QStringLiteral("Line1"), 720, 240, 8760, 240, 2);
    Line3 = line(QStringLiteral("Line3"), 720, 5160, 8760, 5160, 2);
    Line8 = line(QStringLiteral("Line8"), 720, 1080, 8760, 1080, 2);
    Line2 = line(QStringLiteral("Line2"), 720, 240, 720, 5160, 2);
    Line11 = line(QStringLiteral("Line11"), 8760, 240, 8760, 5160, 2);
    const std::pair<Control*, double> columns[] = {{&Line4, 1560}, {&Line5, 3360},  {&Line6, 5160},
                                                   {&Line7, 5880}, {&Line12, 6600}, {&Line13, 7320},
                                                   {&Line9, 8040}};
    // c is a copied pointer, so assigning through it changes the member itself.
    for (auto [c, x] : columns)
        *c = line(QStringLiteral("Line"), x, 240, x, 5160, 1);
    // The loop named all the column lines "Line"; these two get names of their own.
    Line7.name = QStringLiteral("Line7");
    Line13.name = QStringLiteral("Line13");
    // Not in order from the top: index 3 lies at 3540, the twelfth line down. Sorting the list
    // would change which line each index means. Sorted, the lines are 195 twips apart, 13 pixels,
    // the height of one text line.
    const double crossY[19] = {1395, 1590, 1785, 3540, 4320, 4515, 4125, 3930, 3735, 3345,
                               3150, 2955, 2760, 2370, 2565, 2175, 1980, 4905, 4710};
    for (int i = 0; i < 19; ++i) {
        CrossLine[i] = line(QStringLiteral("CrossLine"), 720, crossY[i], 8760, crossY[i], 1);
        CrossLine[i].index = i;
    }
    // Every heading starts at 360 and is 735 high, so it ends at 1095 with the blue head.
    auto heading = [](const QString& name, double l, double w, const QString& caption) {
        Control c = label(name, twipsRect(l, 360, w, 735), caption);
        c.font = QFont(QStringLiteral("Liberation Sans Narrow"));
        c.font.setPixelSize(11);
        c.fore = Qt::white;
        c.align = Qt::AlignHCenter | Qt::AlignTop;
        c.wordWrap = true; // the leading blanks make the words wrap inside the box
        return c;
    };
    // The blanks are part of the text that translations are looked up by, so changing their number
    // here also means changing the translation files.
    Label1 = heading(QStringLiteral("Label1"), 720, 870,
                     SummaryText::tr("                        Item #"));
    Label2 = heading(QStringLiteral("Label2"), 1920, 1095,
                     SummaryText::tr("                   Actual Display"));
    Label3 = heading(QStringLiteral("Label3"), 3720, 1110,
                     SummaryText::tr("                   Your Selection"));
    Label4 = heading(QStringLiteral("Label4"), 5160, 750, SummaryText::tr("10's Digit Match"));
    Label7 =
        heading(QStringLiteral("Label7"), 5880, 750, SummaryText::tr("    1's    Digit Match"));
    Label10 =
        heading(QStringLiteral("Label10"), 6600, 750, SummaryText::tr("             Letter Match"));
    Label11 =
        heading(QStringLiteral("Label11"), 7320, 750, SummaryText::tr("             Symbol Match"));
    Label8 =
        heading(QStringLiteral("Label8"), 8040, 720, SummaryText::tr("            Colour Match"));
    // Lies across the headings Label10 and Label11, so it starts hidden.
    Label9 = label(QStringLiteral("Label9"), twipsRect(6720, 750, 1230, 255),
                   SummaryText::tr("Display Colour"), false);
    // Needs Label8 to be built already, as it takes over its font.
    Label9.font = Label8.font;
    Label9.fore = Qt::white;
    Label9.align = Qt::AlignHCenter | Qt::AlignTop;
    Label6 = label(QStringLiteral("Label6"), twipsRect(3120, 5280, 1935, 255),
                   SummaryText::tr("Your Totals :"));
    Label5 = label(QStringLiteral("Label5"), twipsRect(3120, 5760, 1935, 255),
                   SummaryText::tr("Chance Expectations :"));
    Label12 = label(QStringLiteral("Label12"), twipsRect(2520, 6240, 2535, 255),
                    SummaryText::tr("Odds of this by chance :"));
    // All three captions end at 5055 twips (3120 + 1935 and 2520 + 2535), so right alignment lines
    // them up just before the boxes.
    for (Control* c : {&Label6, &Label5, &Label12}) {
        c->fore = QColor(255, 0, 0);
        c->back = Qt::white;
        c->align = Qt::AlignRight | Qt::AlignTop;
    }
    // Each box starts 120 twips right of a column line (5160, 5880, 6600, 7320, 8040), which puts
    // it under the match column it belongs to.
    const double lefts[5] = {5280, 6000, 6720, 7440, 8160};
    for (int i = 0; i < 5; ++i) {
        auto box = [&](const QString& name, double top) {
            Control c = label(name, twipsRect(lefts[i], top, 495, 255), {});
            c.index = i;
            c.align = Qt::AlignRight | Qt::AlignTop;
            c.border = Qt::black;
            c.borderWidth = 1;
            c.wordWrap = false;
            // Narrow, so a figure and its trailing blanks stay inside the box.
            c.font = QFont(QStringLiteral("Liberation Sans Narrow"));
            c.font.setPixelSize(11);
            return c;
        };
        Totals[i] = box(QStringLiteral("Totals"), 5280);
        Chance[i] = box(QStringLiteral("Chance"), 5760);
        // The odds texts ("1 in 4.5k") are wider than the totals: the boxes
        // take most of the gap to their neighbours.
        Odds[i] = box(QStringLiteral("Odds"), 6240);
        // Widened to 705 twips: the first box runs from 5175 to 5880 and the second starts at
        // 5895, leaving one pixel between them.
        Odds[i].rect = twipsRect(lefts[i] - 105, 6240, 705, 255);
        Odds[i].align = Qt::AlignHCenter | Qt::AlignTop;
        Odds[i].visible = false;
    }
    // The odds row starts hidden as a whole; its caption and its five boxes have to be shown
    // together.
    Label12.visible = false;
    // Left out of the lists below that silence the other texts of the foot, so it keeps its
    // default role for a screen reader.
    SealLabel = label(QStringLiteral("SealLabel"), twipsRect(720, 5280, 2280, 1260), {});
    SealLabel.font = QFont(QStringLiteral("Liberation Sans Narrow"));
    SealLabel.font.setPixelSize(11);
    SealLabel.wordWrap = true;
    SealLabel.visible = false;
    // The headings, the captions of the foot and its boxes are read through
    // the window's table.
    for (Control* c : {&Label1, &Label2, &Label3, &Label4, &Label7, &Label10, &Label11, &Label8,
                       &Label9, &Label6, &Label5, &Label12})
        c->accessRole = AccessRole::None;
    for (auto* arr : {&Totals, &Chance, &Odds})
        for (auto& c : *arr)
            c.accessRole = AccessRole::None;
    // Drops the rows of an earlier summary, which would otherwise still be read out.
    stage.table = {};

    // Assigned, not appended to, so that repeated resets do not list a control twice.
    stage.controls = {&Shape2, &Shape1};
    for (Control* c : {&Line1, &Line3, &Line8, &Line2, &Line11, &Line4, &Line5, &Line6, &Line7,
                       &Line12, &Line13, &Line9})
        stage.controls.push_back(c);
    for (auto& c : CrossLine)
        stage.controls.push_back(&c);
    for (Control* c : {&Label1, &Label2, &Label3, &Label4, &Label7, &Label10, &Label11, &Label8,
                       &Label9, &Label6, &Label5, &Label12, &SealLabel})
        stage.controls.push_back(c);
    for (auto* arr : {&Totals, &Chance, &Odds})
        for (auto& c : *arr)
            stage.controls.push_back(&c);

    // The menu is built only once, so entries hidden since then have to be brought back here.
    for (auto& e : stage.menu)
        e.visible = true;
}

} // namespace esp
