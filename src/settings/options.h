// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options window: its control states as a model, the copying between
// them and the settings, and the rules of its controls, so that the dialog
// widgets only forward input and show the model.
#include "domain/events.h"
#include "domain/guessmode.h"
#include "platform/timers.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace esp {

class Dialogs;
struct Settings;

struct OptionsWindow {
    explicit OptionsWindow(Scheduler& s) : Timer1(s) {}
    // Check1(0..5): Colour, Cover, Scoring, Mousebars, Clock, Sounds.
    std::array<bool, 6> Check1{};
    bool mousebarsEnabled = false;
    GuessMode guessMode = GuessMode::Clairvoyance; // of the Symbols, Letters, Numbers tests
    // The modes offered: those of one machine, or on a participant's
    // station those of a pair too (telepathy).
    ModePlace modesOffered = ModePlace::AnyMachine;
    bool guessMark = false; // each guess taken or refused marked on the cover
    QString witness;        // the witness address as typed; empty for none
    QString witnessProblem; // set on taking: why a typed address was refused
    int comboIndex = 0;     // selected list position, -1 when none
    QString comboText;
    std::array<bool, 12> SymbolsCheck{};
    int EventOption = -1, TimingOption = -1, NumberRangeOption = -1, SetsOption = -1,
        LetterRangeOption = -1; // selected index, -1 when none
    std::array<QString, 3> EventSel;
    int faceShown = 0; // Image4 index in front
    Timer Timer1;      // blink
    // Called when faceShown changes, so that a view can follow the blink.
    std::function<void()> onFaceChanged;
};

// Check1 indexes.
enum OptionsCheck {
    CheckColour = 0,
    CheckCover,
    CheckScoring,
    CheckMousebars,
    CheckClock,
    CheckSounds
};
// EventSel indexes: one box for each kind of event.
enum EventSelIndex {
    EventLetterBox = EventLetter,
    EventNumberBox = EventNumber,
    EventSymbolBox = EventSymbol
};

// How the window was closed (gOptionsResult).
enum OptionsResult : std::int16_t { OptionsCancel = 0, OptionsOK = 1, OptionsSave = 2 };

// Help context numbers: the topics of cs.hlp.
enum OptionsHelpContext : int {
    HelpOptionsWindow = 1,
    HelpColour = 2,
    HelpCover = 3,
    HelpScoring = 4,
    HelpSwitches = 5, // Mousebars, Clock, Sounds
    HelpSymbols = 6,
    HelpEventsDisplay = 7,
    HelpTiming = 8,
    HelpItemsPerSet = 9,
    HelpRanges = 10,
    HelpCancel = 11,
    HelpSave = 12,
    HelpOK = 13,
    HelpPrecognition = 14,
    HelpGuessMark = 15,
    HelpWitness = 16,
    HelpLastTopic = HelpWitness,
};

inline constexpr int kBlinkClosedMs = 10000;
inline constexpr int kBlinkOpenMs = 500;

// The list of Combo1: "Default", then the eight colour names, as shown in
// the user's language.
QStringList optionsColourList();

// The controls from the settings.
void ShowOptionsInDialog(OptionsWindow& w, const Settings& s);
// The settings from the controls; box texts that could not have been typed
// take their defaults. A witness address the check refuses leaves the
// setting as it was and says why in witnessProblem.
void TakeOptionsFromDialog(OptionsWindow& w, Settings& s);

// The closed-eye face in front and the blink timer on.
void OptionsStartBlink(OptionsWindow& w);
void OptionsBlinkTick(OptionsWindow& w);

void SelectAllSymbols(OptionsWindow& w);
void ClearAllSymbols(OptionsWindow& w);
// The symbol boxes from gSymbolMask again, dropping changes made since.
void DefaultSymbols(OptionsWindow& w, const Settings& s);

// A click on Check1(index), after its tick changed.
void Check1Click(OptionsWindow& w, int index);

// A key typed into EventSel(index): returns the character code to insert,
// or 0 when the key is refused (with a beep).
int EventSelKeyPress(Dialogs& dialogs, int index, int keyAscii);
// The focus leaves EventSel(index).
void EventSelLostFocus(OptionsWindow& w, Dialogs& dialogs, int index);

} // namespace esp
