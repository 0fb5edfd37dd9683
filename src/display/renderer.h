#pragma once
// Turns the current item into what the user sees.
namespace esp {

struct Program;

void ShowItem(Program& p);
void DrawLetter(Program& p);
void DrawNumber(Program& p);
void DrawSymbolItem(Program& p);
void DrawLineShape(Program& p);
void DrawPolygon(Program& p);
void ResetDrawing(Program& p);
void SetUpDisplay(Program& p);

} // namespace esp
