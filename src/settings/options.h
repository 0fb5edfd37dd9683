#pragma once
// The options window: its control states as a model, and the copying between
// them and the settings.
#include "platform/timers.h"

#include <QString>
#include <array>

namespace esp {

struct Program;

struct OptionsWindow {
    explicit OptionsWindow(Scheduler& s) : Timer1(s) {}
    // Check1(0..5): Colour, Cover, Scoring, Mousebars, Clock, Sounds.
    std::array<bool, 6> Check1{};
    bool mousebarsEnabled = false;
    int comboIndex = 0;        // selected list position, -1 when none
    QString comboText;
    std::array<bool, 12> SymbolsCheck{};
    int EventOption = -1, TimingOption = -1, NumberRangeOption = -1, SetsOption = -1,
        LetterRangeOption = -1; // selected index, -1 when none
    std::array<QString, 3> EventSel;
    int faceShown = 0;         // Image4 index in front
    Timer Timer1;              // blink
};

void ShowOptionsInDialog(Program& p);
void TakeOptionsFromDialog(Program& p);

} // namespace esp
