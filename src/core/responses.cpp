// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/responses.h"

#include "core/mainwindow.h"
#include "core/program.h"
#include "core/spoken.h"
#include "core/station.h"
#include "core/testrun.h"
#include "domain/events.h"
#include "domain/response.h"
#include "domain/testkinds.h"
#include "services/banner.h"
#include "services/sounds.h"

#include <cmath>

namespace esp {

namespace {

// Turns keys, clicks and presses on the answer bars into the response held in p.run, and advances
// once the item is answered. Typed characters gather in gTyped until Enter, when ColourEntry or
// ImageEntry checks them; mouse choices are folded in directly. Both routes share gResponse and
// the two chosen flags, so a colour can be typed and its image clicked. Key and mouse handlers ask
// takesResponses() before they touch the response. The first input's time is kept, a negative
// gClickTime meaning none yet.
void markClickTime(Program& p) {
    if (p.run.gClickTime < 0) p.run.gClickTime = p.svc.clock.monotonicMs();
}

// The whole response cleared: nothing chosen, nothing typed.
void clearResponse(RunState& r) {
    // Flags and value are reset together: a flag left true would have the next choice refused as a
    // second one.
    r.gColourChosen = false;
    r.gImageChosen = false;
    r.gTyped.clear();
    r.gResponse = 0;
}

// A clear clicks, a refused entry sounds the error; a taken one is silent.
// Each is said to a screen reader (with what was taken), and marked on the
// cover when the user asked for that.
void entrySound(Program& p, Entry e, const QString& taken = {}) {
    if (e == Entry::Cleared) PlaySound(p.svc.sound, p.settings, SoundClick);
    if (e == Entry::Refused) PlaySound(p.svc.sound, p.settings, SoundError);
    NoteGuess(p, e, taken);
}

void refuse(Program& p) {
    entrySound(p, Entry::Refused);
}

// A key on either window: it marks the first response time; during an
// Events item that is all it does. An unscored or review item ends with any
// key; a live scored item collects the typed entry until Enter.
void keyPress(Program& p, const QString& text) {
    RunState& r = p.run;
    markClickTime(p);
    if (testKind(r.gTestType).timed()) return;
    if (r.gScoringOn == 0 || !r.gNewTargets)
        r.gAnswered = true;
    else if (text.size() == 1) {
        const ushort code = text[0].unicode();
        // Enter arrives as a carriage return, code 13. Falling through after it could advance the
        // item twice.
        if (code == 13) {
            EnterPressed(p);
            return; // EnterPressed advances itself
        }
        // Letters are stored in upper case: 'a' is 97, and 97 - 32 gives 65, 'A'. Other characters
        // are dropped without a sound.
        if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
            r.gTyped += text[0];
        else if (code >= 'a' && code <= 'z')
            r.gTyped += QChar(code - 32);
    }
    if (r.gAnswered) AdvanceItem(p);
}

// An image chosen with the mouse; the item ends when the colour is given too.
void takeImage(Program& p, int bar) {
    p.run.gResponse = withImage(p.run.gResponse, bar);
    p.run.gImageChosen = true;
    entrySound(p, Entry::Taken, imageSaid(p, bar));
    // With the colour still missing the item stays; CoverColourKeyClick or ColourEntry then
    // completes it.
    if (p.run.gColourChosen) AdvanceItem(p);
}

} // namespace

void MainKeyPress(Program& p, const QString& text) {
    if (p.run.gTestType == IDLE || p.run.gTestType == CLOSED) return;
    if (!p.takesResponses()) return; // the main-menu screen takes no responses
    keyPress(p, text);
}

void CoverKeyPress(Program& p, const QString& text) {
    if (!p.takesResponses()) return;
    keyPress(p, text);
}

void EnterPressed(Program& p) {
    // A leading zero marks a colour: "03" is colour 3, while "3" goes to ImageEntry.
    const bool colour = p.run.gTyped.startsWith(QLatin1Char('0'));
    const Entry e = colour ? ColourEntry(p.run) : ImageEntry(p.run, p.settings);
    // The entry has to be processed first, because the spoken text is made from the gResponse and
    // gImageNo it has just updated.
    entrySound(p, e,
               colour ? colourSaid(Response::unpack(p.run.gResponse).colour)
                      : imageSaid(p, p.run.gImageNo));
    if (p.run.gAnswered) AdvanceItem(p);
}

Entry ColourEntry(RunState& r) {
    const int n = leadingNumber(r.gTyped);
    auto error = [&] {
        r.gTyped.clear();
        return Entry::Refused;
    };
    // Tested before the clear, so "000" is refused while "00" clears.
    if (r.gTyped.size() > 2) return error();
    if (n == 0) {
        clearResponse(r);
        return Entry::Cleared;
    }
    // A second colour does not replace the first; the response must be cleared before another is
    // taken. The clear is handled above so that it still works at this point.
    if (r.gColourChosen) return error();
    // Zero has been dealt with, so this refuses numbers such as the 9 of "09".
    if (n < 1 || n > 8) return error();
    r.gResponse = withColour(r.gResponse, n);
    r.gColourChosen = true;
    r.gTyped.clear();
    // Either half may come first; whichever completes the pair marks the item answered.
    if (r.gImageChosen) r.gAnswered = true;
    return Entry::Taken;
}

Entry ImageEntry(RunState& r, const Settings& s) {
    auto error = [&] {
        // Only the number and the typed text are reset; gResponse keeps any choice already made.
        r.gImageNo = 0;
        r.gTyped.clear();
        return Entry::Refused;
    };
    if (r.gImageChosen) return error();
    if (r.gTyped.size() > 2) return error();
    // The test kind decides what the text means and whether it lies in the range set; no value
    // means refusal.
    const auto image = testKind(r.gTestType).typedImage(r.gTyped, kindRange(s));
    if (!image) return error();
    const int n = *image;
    r.gImageNo = static_cast<std::int16_t>(n);
    r.gResponse = withImage(r.gResponse, n);
    r.gImageChosen = true;
    r.gTyped.clear();
    if (r.gColourChosen) r.gAnswered = true;
    return Entry::Taken;
}

void MainClick(Program& p) {
    // Marked ahead of the tests below, since on a timed item the time is all that a click records.
    markClickTime(p);
    const auto t = p.run.gTestType;
    // IDLE and CLOSED are ruled out before testKind is asked about t.
    if (t == IDLE || t == CLOSED || testKind(t).timed()) return;
    if (!p.takesResponses()) return;
    // A live scored item does not end by a click on the window; it needs a full response.
    if (!p.run.gNewTargets || p.run.gScoringOn == 0) AdvanceItem(p);
}

void MainAidClick(Program& p) {
    if (!p.takesResponses()) return;
    AdvanceItem(p);
}

void CoverMouseDown(Program& p) {
    if (!p.takesResponses()) return;
    markClickTime(p);
    if (testKind(p.run.gTestType).timed()) return;
    if (p.run.gScoringOn == 0) AdvanceItem(p);
}

void CoverColourKeyClick(Program& p, int index) {
    if (!p.takesResponses()) return;
    RunState& r = p.run;
    // Index 0 clears, like a typed "0", and is tested first so that it works after a colour has
    // been chosen.
    if (index == 0) {
        clearResponse(r);
        return entrySound(p, Entry::Cleared);
    }
    if (r.gColourChosen) return refuse(p);
    r.gResponse = withColour(r.gResponse, index);
    r.gColourChosen = true;
    entrySound(p, Entry::Taken, colourSaid(index));
    if (r.gImageChosen) AdvanceItem(p);
}

void CoverAlphaBmpMouseUp(Program& p, int strip, QPointF pos) {
    if (!p.takesResponses()) return;
    // Floor takes -0.5 to -1, which is refused below; a bare cast would make it 0 and choose the
    // first bar.
    const int x = static_cast<int>(std::floor(pos.x()));
    const double y = pos.y();
    if (y > 33 || hasImage(p.run.gResponse) || x < 0) return refuse(p);
    // Bars are 20 units wide and counted from 1: x from 0 to 19 is bar 1, and x = 45 gives 45 / 20
    // + 1 = 3.
    const int bar = x / 20 + 1;
    // The strip's bounds are tested before letterStrip(strip) is called for its count.
    if (strip < 0 || strip >= kLetterStrips || bar > letterStrip(strip).count()) return refuse(p);
    // Converts a bar within the strip to a letter number: if the strip's first letter has number
    // 14, bar 3 is 14 - 1 + 3 = 16.
    takeImage(p, letterNumber(letterStrip(strip).first) - 1 + bar);
}

void CoverSymBmpMouseUp(Program& p, QPointF pos) {
    if (!p.takesResponses()) return;
    const int x = static_cast<int>(std::floor(pos.x()));
    if (pos.y() > 35 || hasImage(p.run.gResponse) || x < 0) return refuse(p);
    // Symbols are 32 units wide, so x = 70 gives 70 / 32 + 1 = 3.
    const int bar = x / 32 + 1;
    if (bar > SymbolSet::kSymbols) return refuse(p);
    takeImage(p, bar);
}

void CoverGreyedClick(Program& p, int) {
    if (!p.takesResponses()) return;
    refuse(p);
}

void CoverDeactivate(CoverWindow& c) {
    hideAnswerAids(c);
    // The time left is not saved; CoverActivate works it out again from gEventStart.
    c.Timer1.setEnabled(false);
    c.Timer2.setEnabled(false);
}

void CoverActivate(Program& p) {
    if (!p.itemRunning || !p.run.gNewTargets || p.settings.gCoverOn != 1) return;
    CoverWindow& c = p.frmCover;
    if (p.settings.gMousebarsOn == 1 && p.run.gScoringOn == 1) ShowMousebars(p, AidsWindow::Cover);
    // A Timer1 that is still enabled was never stopped, so it keeps its own schedule.
    if (!testKind(p.run.gTestType).timed() || c.Timer1.enabled()) return;
    // The deactivation stopped the item's timers: continue them where they were.
    const std::int64_t elapsed = p.svc.clock.monotonicMs() - p.run.gEventStart;
    const int delayMs = eventDelaySecs(p.run.item.gTarget) * 1000;
    // Time spent away counts as elapsed. The floor of 1 ms lets an overdue item end almost at once
    // instead of getting a zero or negative interval.
    c.Timer1.setInterval(static_cast<int>(std::max<std::int64_t>(1, kEventItemMs - elapsed)));
    c.Timer1.setEnabled(true);
    // Timer2 returns only if its moment is still ahead: with a 4 s delay and 2500 ms elapsed it
    // gets 1500 ms.
    if (elapsed < delayMs) {
        c.Timer2.setInterval(static_cast<int>(std::max<std::int64_t>(1, delayMs - elapsed)));
        c.Timer2.setEnabled(true);
    }
}

void CoverExitSet(Program& p) {
    mnuExitSet(p);
}

void CoverClose(Program& p) {
    // The log and the other station are told before gTestType becomes CLOSED, while the run still
    // names the test being left.
    SealExit(p.sealContext(), SetLeft::Quit);
    TellStationSetLeft(p);
    p.run.gTestType = CLOSED;
    p.frmESP.stage.raise();
    p.svc.host.endProgram();
}

} // namespace esp
