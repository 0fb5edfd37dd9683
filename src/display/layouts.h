// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three large windows with their controls in their design layout.
#include "platform/controls.h"
#include "platform/timers.h"

#include <array>
#include <memory>

namespace esp {

// Design client size of the maximized main and cover windows on the
// 640 x 480 screen they were laid out for.
inline constexpr QSize kStageDesign{640, 440};
inline constexpr QSize kPicture1Size{500, 353};
inline constexpr QRectF kPicture1Standing{64, 56, 500, 353};

struct MainWindow {
    explicit MainWindow(Scheduler& s);
    StageModel stage;
    Surface picture1Surface;
    Control Picture1, Picture2, SymBmp, Label1, Label2, Label3, Label4, ColourBox, Label5;
    std::array<Control, 12> greyed;
    std::array<Control, 9> ColourKey; // 1..8 used
    Timer Timer1, Timer2, Timer3, Timer4;
};

struct CoverWindow {
    explicit CoverWindow(Scheduler& s);
    StageModel stage;
    Control Shape1, SymBmp, ColourBox, Label5;
    std::array<Control, 3> AlphaBmp;
    std::array<Control, 12> greyed;
    std::array<Control, 9> ColourKey; // 0 is "CLEAR  ALL  00"
    Control GuessMark;                // a guess taken or refused, shown a moment
    Timer Timer1, Timer2, Timer3;     // Timer3 takes GuessMark away
};

struct ScoreWindow {
    ScoreWindow();
    // Back to the design state: captions, visibility, positions.
    void resetToDesign();
    StageModel stage;
    Control Shape2, Shape1, Line1, Line3, Line8, Line2, Line11;
    Control Line4, Line5, Line6, Line7, Line12, Line13, Line9;
    std::array<Control, 19> CrossLine;
    Control Label1, Label2, Label3, Label4, Label7, Label10, Label11, Label8, Label9;
    Control Label6, Label5;
    std::array<Control, 5> Totals, Chance, Odds;
    Control Label12; // caption of the odds row
    // The set's seal to note down, and what the witness did with it; below
    // the table, left of the totals.
    Control SealLabel;
    bool loaded = false;
};

// The pictures the windows carry; drawn by our own code.
struct Artwork {
    QImage symbolStrip;                 // 384 x 33
    QImage greyStrip;                   // 384 x 32
    std::array<QImage, 3> letterStrips; // 100, 160, 260 x 33
    QImage faceClosed;                  // 32 x 32, with "ESP"
    QImage faceOpen;                    // 32 x 32, one eye open
    QImage facePlain;                   // 32 x 32, closed eyes, no letters
    QImage about;                       // 505 x 285
};
const Artwork& artwork();
// Draws every picture (what artwork() falls back to).
Artwork drawArtwork();
// Writes the pictures into a folder, for the build, as the program reads them.
bool saveArtwork(const Artwork& art, const QString& folder);

// The about picture's two lines of text. The picture the program carries has
// them in English; in another language the about window draws its own.
struct AboutLines {
    QString version; // "Version 1.0.0"
    QString makers;  // "Made by the K.O.B.U. ESP team"
    bool operator==(const AboutLines&) const = default;
};
AboutLines aboutLines();          // in the user's language
AboutLines aboutLinesInEnglish(); // as carried
QImage drawAboutPicture(const AboutLines& lines);

// Builds the design-time colour keys, aids and so on; shared by both windows.
void layoutColourKey(Control& c, int index, double leftTwips, double topTwips);
// The twelve greyed symbols over the cells of the symbol strip.
void placeGreyedSymbols(std::array<Control, 12>& greyed, const Control& symBmp);
// Hides the answering aids: the symbol strip with its greyed symbols, the
// colour box and keys, and on the cover the letter strips.
void hideAnswerAids(MainWindow& w);
void hideAnswerAids(CoverWindow& c);

} // namespace esp
