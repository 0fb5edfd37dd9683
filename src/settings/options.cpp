// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/options.h"

#include "domain/colours.h"
#include "domain/testkinds.h"
#include "domain/witnessurl.h"
#include "platform/services.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QStringList>

namespace esp {

namespace {

// Copies the settings into the options window's model and back, and applies the rules of its
// controls in between. ShowOptionsInDialog fills the model, the click, key and focus functions
// work on it, and TakeOptionsFromDialog writes it to the settings, replacing unusable box texts on
// the way. Nothing here changes the settings before that last call. The blink runs apart from
// this, on the window's own timer.
constexpr int kColourEntries = 9; // "Default" and the eight colours

// The index of a group's button for a setting, -1 (none selected) when the
// setting is outside the group.
int selectedFor(int setting, int buttons) {
    return setting >= 0 && setting < buttons ? setting : -1;
}

// The index of the selected button, 0 when none is.
std::int16_t indexOrZero(int selected, int buttons) {
    return static_cast<std::int16_t>(selected >= 0 && selected < buttons ? selected : 0);
}

// One or two ASCII digits. The length limit also means that toInt in boxTextValid cannot overflow.
bool isDigits(const QString& t) {
    if (t.isEmpty() || t.size() > 2) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool boxTextValid(int box, const QString& t) {
    switch (box) {
    case EventLetterBox:
        return t.size() == 1 && t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('Z');
    case EventNumberBox:
        return isDigits(t);
    default:
        return isDigits(t) && SymbolSet::all().contains(t.toInt());
    }
}

// An empty box takes its default text. So does one whose text could not
// have been typed (the focus never left it, or it was pasted): such a text
// would reach the event display and the unquoted record file.
QString appliedBoxText(int box, const QString& t) {
    // Indexed by box, so the order must follow EventSelIndex: letter, number, symbol.
    static const char* defaults[] = {"A", "99", "1"};
    return boxTextValid(box, t) ? t : QString::fromLatin1(defaults[box]);
}

// Does nothing when the face is already in front. faceShown is set before the callback, so a view
// that reads it there gets the new face.
void setFace(OptionsWindow& w, int face) {
    if (w.faceShown == face) return;
    w.faceShown = face;
    if (w.onFaceChanged) w.onFaceChanged();
}

} // namespace

QStringList optionsColourList() {
    QStringList list{QCoreApplication::translate("esp::OptionsDialog", "Default")};
    for (int i = 1; i < kColourEntries; ++i)
        list << ColourTitle(i);
    return list;
}

void ShowOptionsInDialog(OptionsWindow& w, const Settings& s) {
    w.Check1[CheckColour] = s.gColourOn != 0;
    w.Check1[CheckCover] = s.gCoverOn != 0;
    w.Check1[CheckScoring] = s.gScoringOption != 0;
    if (s.gScoringOption == 0) {
        w.mousebarsEnabled = false; // the tick stays as it is
    } else {
        w.mousebarsEnabled = true;
        w.Check1[CheckMousebars] = s.gMousebarsOn != 0;
    }
    w.Check1[CheckClock] = s.gClockOn != 0;
    w.Check1[CheckSounds] = s.gSoundsOn != 0;
    w.guessMode = s.gGuessMode;
    w.guessMark = s.gGuessMark == 1;
    w.witness = s.gWitness;
    // A refusal from an earlier take no longer applies, as the box shows the stored address again.
    w.witnessProblem.clear();

    w.comboIndex = selectedFor(s.gEventsColour, kColourEntries);
    // at() needs an index inside the list, so a selection of -1 gets an empty text instead.
    w.comboText = w.comboIndex >= 0 ? optionsColourList().at(w.comboIndex) : QString();

    for (int i = 0; i < 12; ++i)
        w.SymbolsCheck[i] = SymbolSet::fromMask(s.gSymbolMask).contains(i + 1);

    w.NumberRangeOption = selectedFor(s.gNumberRange, kNumberRanges);
    w.LetterRangeOption = selectedFor(s.gLetterRange, kLetterRanges);
    w.SetsOption = selectedFor(s.gItemsIndex, 4);
    w.TimingOption = selectedFor(s.gTimingIndex, 4);
    w.EventOption = selectedFor(s.gEventShow, kEventKinds);

    w.EventSel = {s.gEventLetter, s.gEventNumber, s.gEventSymbol};
}

void TakeOptionsFromDialog(OptionsWindow& w, Settings& s) {
    // With no colour selected this stores -1, where the groups below fall back to 0;
    // readSettingsText turns a stored -1 into 0.
    s.gEventsColour = static_cast<std::int16_t>(selectedFor(w.comboIndex, kColourEntries));
    s.gEventsPalette = static_cast<std::int16_t>(PaletteNumber(s.gEventsColour));

    // Starts from an empty set, so an unticked symbol is dropped from the mask. Box i stands for
    // symbol i + 1: boxes 0 to 11 are symbols 1 to 12.
    SymbolSet symbols;
    for (int i = 0; i < 12; ++i)
        if (w.SymbolsCheck[i]) symbols = symbols.with(i + 1);
    s.gSymbolMask = symbols.mask();

    s.gLetterRange = indexOrZero(w.LetterRangeOption, kLetterRanges);
    s.gItemsIndex = indexOrZero(w.SetsOption, 4);
    s.gTimingIndex = indexOrZero(w.TimingOption, 4);
    s.gEventShow = indexOrZero(w.EventOption, kEventKinds);
    s.gNumberRange = indexOrZero(w.NumberRangeOption, kNumberRanges);

    s.gColourOn = w.Check1[CheckColour] ? 1 : 0;
    s.gCoverOn = w.Check1[CheckCover] ? 1 : 0;
    s.gScoringOption = w.Check1[CheckScoring] ? 1 : 0;
    s.gMousebarsOn = w.Check1[CheckMousebars] ? 1 : 0; // read even when greyed
    s.gClockOn = w.Check1[CheckClock] ? 1 : 0;
    s.gSoundsOn = w.Check1[CheckSounds] ? 1 : 0;
    s.gGuessMode = w.guessMode;
    s.gGuessMark = w.guessMark ? 1 : 0;
    // Trimmed in the model too, so the window holds the same text that is checked and stored.
    w.witness = w.witness.trimmed();
    const WitnessUrl witness = checkWitnessUrl(w.witness);
    // An empty address is not a problem; it is stored below and so removes the witness.
    w.witnessProblem = w.witness.isEmpty() || witness.ok() ? QString() : witness.problem;
    if (w.witnessProblem.isEmpty()) s.gWitness = w.witness;

    // The replaced texts go back into the window as well, and this has to come before the settings
    // copy them.
    for (int box = 0; box < 3; ++box)
        w.EventSel[box] = appliedBoxText(box, w.EventSel[box]);
    s.gEventLetter = w.EventSel[EventLetterBox];
    s.gEventNumber = w.EventSel[EventNumberBox];
    s.gEventSymbol = w.EventSel[EventSymbolBox];
    // Relies on gEventShow and the box texts having been settled above: it takes the text of the
    // chosen kind.
    s.gEventText = w.EventSel[s.gEventShow];
}

// The handler keeps a reference to w, so the window must stay alive and in place while the timer
// can fire.
void OptionsStartBlink(OptionsWindow& w) {
    w.Timer1.setHandler([&w] { OptionsBlinkTick(w); });
    setFace(w, 0);
    w.Timer1.setInterval(kBlinkClosedMs);
    w.Timer1.setEnabled(true);
}

// The interval that has just run out serves as the state: after 10000 ms face 1 comes up for 500
// ms, then face 0 returns. The two lengths must therefore differ.
void OptionsBlinkTick(OptionsWindow& w) {
    if (w.Timer1.interval() == kBlinkClosedMs) {
        w.Timer1.setInterval(kBlinkOpenMs);
        setFace(w, 1);
    } else {
        w.Timer1.setInterval(kBlinkClosedMs);
        setFace(w, 0);
    }
}

void SelectAllSymbols(OptionsWindow& w) {
    w.SymbolsCheck.fill(true);
}

void ClearAllSymbols(OptionsWindow& w) {
    w.SymbolsCheck.fill(false);
}

void DefaultSymbols(OptionsWindow& w, const Settings& s) {
    for (int i = 0; i < 12; ++i)
        w.SymbolsCheck[i] = SymbolSet::fromMask(s.gSymbolMask).contains(i + 1);
}

// Only the scoring box has a side effect: it enables or greys Mousebars and leaves that box's own
// tick alone.
void Check1Click(OptionsWindow& w, int index) {
    if (index == CheckScoring) w.mousebarsEnabled = w.Check1[CheckScoring];
}

int EventSelKeyPress(Dialogs& dialogs, int index, int keyAscii) {
    if (keyAscii < 32 || keyAscii == 127) return keyAscii; // Backspace and other control keys
    int k = keyAscii;
    bool ok;
    if (index == EventLetterBox) {
        // Lower case becomes upper case: 'a' (97) gives 65, 'A'. Other codes above 90 miss the
        // range below, as '{' (123) gives 91.
        if (k > 90) k -= 32;
        ok = k >= 65 && k <= 90;
    } else {
        // Judges the single key only; whether the whole text is a symbol number is checked when
        // the focus leaves and again on taking.
        ok = k >= 48 && k <= 57;
    }
    if (ok) return k;
    dialogs.beep();
    return 0;
}

void EventSelLostFocus(OptionsWindow& w, Dialogs& dialogs, int index) {
    if (index != EventSymbolBox) return;
    QString& t = w.EventSel[EventSymbolBox];
    const int v = t.trimmed().toInt(); // empty or not a number: 0
    if (!SymbolSet::all().contains(v)) {
        // Left empty rather than set to a default; appliedBoxText puts "1" in an empty symbol box
        // when the options are taken.
        t.clear();
        dialogs.beep();
    }
}

} // namespace esp
