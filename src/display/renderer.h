// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the current item into the main window's pictures.
#include "domain/kind.h"

namespace esp {

class Surface;
struct ColourState;
struct CoverWindow;
struct CurrentItem;
struct MainWindow;
struct Settings;

// What Picture1 shows: the item's target, or an Events item's display (the
// text or symbol the options chose, in the events' colour when one is set).
enum class PictureOf { Target, EventDisplay };

// The letter (or the event text) on Picture1, which is narrowed to the text
// and centred.
void DrawLetter(MainWindow& w, const CurrentItem& item, const ColourState& colour,
                const Settings& s, PictureOf shown);
// The number (or the event text) on Picture1, likewise.
void DrawNumber(MainWindow& w, const CurrentItem& item, const ColourState& colour,
                const Settings& s, PictureOf shown);
// The symbol (or the event symbol) on Picture1, hidden until it is shown;
// sets the colours it is drawn in.
void DrawSymbolItem(MainWindow& w, const CurrentItem& item, ColourState& colour, const Settings& s,
                    PictureOf shown);
// A two-point polygon: a line on the stage. Black when colour is off.
void DrawLineShape(Surface& stage, const CurrentItem& item, ColourState& colour, const Settings& s);
// A filled polygon on the stage.
void DrawPolygon(Surface& stage, const CurrentItem& item, const ColourState& colour);
void ResetDrawing(MainWindow& w);

// What an item is drawn on and in.
struct ItemCanvas {
    MainWindow& w;
    const CurrentItem& item;
    ColourState& colour;
    const Settings& s;
};
// Draws the current item as its test kind's drawing (domain/kind.h): the
// picture of a letter, number or symbol shown, a polygon on the stage, an
// Events item's display drawn hidden until its moment.
void DrawItem(ItemDrawing how, const ItemCanvas& c);
// The big font of Picture1 and the places of the greyed symbols of both windows.
void SetUpDisplay(MainWindow& w, CoverWindow& c);

} // namespace esp
