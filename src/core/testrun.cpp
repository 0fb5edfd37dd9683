// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/testrun.h"

#include "core/mainwindow.h"
#include "core/participant.h"
#include "core/program.h"
#include "core/showitem.h"
#include "core/spoken.h"
#include "core/station.h"
#include "core/summary.h"
#include "core/targets.h"
#include "display/renderer.h"
#include "domain/events.h"
#include "domain/response.h"
#include "domain/testkinds.h"
#include "results/sealedlog.h"
#include "services/banner.h"
#include "services/sounds.h"

#include <QCoreApplication>
#include <cmath>

namespace esp {

namespace {

struct CaptionText {
    Q_DECLARE_TR_FUNCTIONS(esp::Caption)
};

struct StationText {
    Q_DECLARE_TR_FUNCTIONS(esp::Station)
};

const TestKind& kindOf(const RunState& r) {
    return testKind(r.gTestType);
}

bool livePass(const Program& p) {
    return p.run.gNewTargets;
}

// A target drawn after its guess (precognition): the guess is stored and on
// disk, or the set is marked unsealed; only now does the target exist. The
// draws are those of an item drawn before its guess, in the same order.
void drawTargetAfterGuess(Program& p) {
    NewItem(p.run, p.svc.random);
    MapTarget(p.run, p.settings, p.svc.random);
    SealTargetItem(p.sealContext());
}

} // namespace

void StartItem(Program& p) {
    RunState& r = p.run;
    if (r.gNewTargets && r.gItemNo == 1) {
        p.svc.host.showModal(ModalWindow::Relax);
        const TestKind& kind = kindOf(r);
        // Only guesses are scored; a timed set has its own summary.
        r.gScoringOn = p.settings.gScoringOption == 1 && kind.guessed() ? 1 : 0;
        r.gSetNo = static_cast<std::int16_t>(r.gSetNo + 1);
        r.gStation =
            isStation(p, StationRole::Participant) ? StationSide::Participant : StationSide::Alone;
        const GuessMode mode = r.gStation == StationSide::Alone
                                   ? guessModeAlone(p.settings.gGuessMode)
                                   : p.settings.gGuessMode;
        r.gGuessMode = kind.guessed() ? mode : GuessMode::Clairvoyance;
        NewSetRecord(r, p.svc.clock.now());
        PrepareSetWindows(p);
        ApplySetOptions(r, p.settings);
        SealSetStart(p.sealContext());
        if (r.gStation == StationSide::Participant) ParticipantSetOpened(p);
    } else if (!r.gNewTargets && r.gItemNo == 1) {
        PrepareSetWindows(p);
        SealReview(p.sealContext());
    }
    r.gImageNo = 0;
    r.gImageChosen = false;
    r.gColourChosen = p.settings.gColourOn != 1; // no colour is asked for
    r.gAnswered = false;
    r.gTyped.clear();
    p.itemGate = ItemGate::Open;

    // The numbers carry their leading blank: " [ Item 1 of  5 ] ".
    QString caption =
        r.gTestTitle +
        CaptionText::tr(" [ Item%1 of %2 ] ").arg(strForm(r.gItemNo), strForm(r.gItemsPerSet));
    // A set of the declared plan says where the plan stands.
    if (!p.seal.planId.isEmpty() && p.plan && p.plan->plan.id == p.seal.planId)
        caption += QStringLiteral("  ") + planProgressText(*p.plan) + QLatin1Char(' ');
    else if (p.seal.active && p.plan && p.plan->open())
        caption += QStringLiteral("  ") + CaptionText::tr("Outside the plan") + QLatin1Char(' ');
    p.frmESP.stage.caption = caption;
    p.frmCover.stage.caption = caption;
    p.itemRunning = true;

    ShowItem(p);
    DescribeItem(p);
    // The commitment is on disk before the item can take a response; on a
    // participant's station it comes from the experimenter's.
    if (livePass(p) && r.gStation == StationSide::Participant)
        ParticipantItemStart(p);
    else if (livePass(p))
        SealCommitItem(p.sealContext());
    if (!kindOf(r).timed() && livePass(p)) PlaySound(p.svc.sound, p.settings, SoundClick);
    ArmResponseTimer(p.frmESP.Timer1, r);
}

void BuildTestTitle(RunState& r, const Settings& s) {
    const TestKind& kind = kindOf(r);
    r.gTitleRange = kind.rangeTitle(kindRange(s));
    r.gTestTitle = kind.titleWord() + r.gTitleRange + QStringLiteral("   ");
}

void PrepareSetWindows(Program& p) {
    BuildTestTitle(p.run, p.settings);
    ResetDrawing(p.frmESP);
    const bool aids = p.settings.gMousebarsOn == 1 && p.run.gScoringOn == 1;
    if (p.settings.gCoverOn == 1 && livePass(p)) {
        // Behind the cover the main window offers Exit Set alone, whatever
        // the window manager does with the cover.
        SetMenuState(p.frmESP, MenuState::LivePass, p.run);
        hideAnswerAids(p.frmCover);
        if (aids) ShowMousebars(p, AidsWindow::Cover);
        p.frmCover.stage.raise();
    } else {
        SetMenuState(p.frmESP, livePass(p) ? MenuState::LivePass : MenuState::Review, p.run);
        if (aids) ShowMousebars(p, AidsWindow::Main);
        p.frmESP.stage.raise();
    }
}

void ShowMousebars(Program& p, AidsWindow which) {
    const Settings& s = p.settings;
    const bool cover = which == AidsWindow::Cover;
    Control& symBmp = cover ? p.frmCover.SymBmp : p.frmESP.SymBmp;
    auto& greyed = cover ? p.frmCover.greyed : p.frmESP.greyed;
    Control& colourBox = cover ? p.frmCover.ColourBox : p.frmESP.ColourBox;
    auto& keys = cover ? p.frmCover.ColourKey : p.frmESP.ColourKey;

    const ImageBars bars = kindOf(p.run).bars();
    if (bars == ImageBars::Symbols) {
        symBmp.visible = true;
        for (int i = 0; i < SymbolSet::kSymbols; ++i)
            greyed[i].visible = !SymbolSet::fromMask(s.gSymbolMask).contains(i + 1);
    }
    if (s.gColourOn == 1) {
        colourBox.visible = true;
        if (cover && s.gCoverOn == 1 && livePass(p)) keys[0].visible = true;
        for (int i = 1; i <= 8; ++i)
            keys[i].visible = true;
    }
    if (!livePass(p)) return;
    if (bars == ImageBars::LetterStrips && cover) {
        auto& a = p.frmCover.AlphaBmp;
        for (int strip = 0; strip < kLetterStrips; ++strip)
            if (stripShownFor(letterRange(s.gLetterRange), strip)) a[strip].visible = true;
    }
}

void ApplySetOptions(RunState& r, const Settings& s) {
    r.gItemsPerSet = itemsPerSetFor(s.gItemsIndex);
    r.gTimingSecs = timingSecsFor(s.gTimingIndex);
}

void ArmResponseTimer(Timer& t, const RunState& r) {
    if (kindOf(r).timed()) return; // a timed item ends by its own timer
    if (r.gTimingSecs <= 0) {
        t.setEnabled(false);
        return;
    }
    t.setInterval(r.gTimingSecs * 1000);
    t.setEnabled(true);
}

void StartEventTiming(Program& p) {
    const int delay = eventDelaySecs(p.run.item.gTarget);
    const bool cover = p.settings.gCoverOn == 1;
    Timer& t1 = cover ? p.frmCover.Timer1 : p.frmESP.Timer1;
    Timer& t2 = cover ? p.frmCover.Timer2 : p.frmESP.Timer2;
    // Timer1 ends the item after a fixed time, while Timer2 brings on the event after the delay
    // taken from the raw target, which MapTarget leaves unchanged for Events.
    t1.setInterval(kEventItemMs);
    t2.setInterval(delay * 1000);
    // -1 marks that no click has come yet; eventResponseSeconds turns it into 0.
    p.run.gClickTime = -1;
    p.run.gResponse = 0;
    PlaySound(p.svc.sound, p.settings, SoundClick);
    // Read after the sound call, so the time that call takes does not count towards the response.
    p.run.gEventStart = p.svc.clock.monotonicMs();
    t1.setEnabled(true);
    t2.setEnabled(true);
    p.frmESP.stage.surface.clear();
}

int eventResponseSeconds(const RunState& r) {
    if (r.gClickTime < 0) return 0;
    const std::int64_t ms = r.gClickTime - r.gEventStart;
    if (ms <= 0) return 0;
    return static_cast<int>((ms + 500) / 1000);
}

void MainTimer1(Program& p) {
    p.frmESP.Timer1.setEnabled(false);
    p.seal.timeLimitFired = !kindOf(p.run).timed();
    AdvanceItem(p);
}

void MainTimer2(MainWindow& w) {
    w.Picture1.visible = true;
    w.Timer2.setEnabled(false);
}

void CoverTimer2(Program& p) {
    if (p.settings.gEventShow == EventSymbol)
        ShowSymbolItem(p);
    else
        p.frmESP.Picture1.visible = true;
    p.frmCover.Timer2.setEnabled(false);
}

void CoverTimer1(Program& p) {
    p.frmCover.Timer1.setEnabled(false);
    if (kindOf(p.run).timed()) AdvanceItem(p);
}

void StartPass(Program& p, Pass pass) {
    p.run.gNewTargets = pass == Pass::Live;
    p.run.gItemNo = 1;
    StartItem(p);
}

void AdvanceItem(Program& p) {
    RunState& r = p.run;
    if (!p.itemRunning) return; // a late tick or click after the set has ended
    if (p.itemGate == ItemGate::AwaitingCommit) {
        // Only the time limit ends an item that takes no response yet.
        InterruptStationSet(p, StationText::tr("The experimenter's station did not send the "
                                               "item in time."));
        return;
    }
    const TestKind& kind = kindOf(r);
    if (kind.timed()) r.gResponse = eventResponseSeconds(r);
    MainWindow& w = p.frmESP;
    w.picture1Surface.clear();
    w.Picture1.visible = false;
    w.Timer1.setEnabled(false);
    w.Timer2.setEnabled(false);
    w.stage.surface.clear();
    if (r.gNewTargets) {
        r.record(r.gSetNo, r.gItemNo).Response = r.gResponse;
        // Returns once the guess is on disk, or once the set is unsealed:
        // only then may a precognition target be drawn.
        SealItemEnd(p.sealContext());
        if (r.gStation == StationSide::Participant)
            ParticipantItemEnd(p);
        else if (drawsTargetAfterGuess(r.gGuessMode))
            drawTargetAfterGuess(p);
    }

    r.gItemNo = static_cast<std::int16_t>(r.gItemNo + 1);
    if (r.gItemNo <= r.gItemsPerSet) {
        StartItem(p);
        return;
    }
    p.itemRunning = false;
    // A participant's station ends the live pass once every target is in.
    if (r.gNewTargets && r.gStation == StationSide::Participant && ParticipantAwaitsReveals(p))
        return;
    EndPass(p);
}

void EndPass(Program& p) {
    RunState& r = p.run;
    const TestKind& kind = kindOf(r);
    if (r.gNewTargets) SealLiveEnd(p.sealContext());
    PlaySound(p.svc.sound, p.settings, SoundTada);
    if (kind.timed()) { // no review pass: the summary at once
        p.frmCover.Timer1.setEnabled(false);
        p.frmCover.Timer2.setEnabled(false);
        ShowSummaryWindow(p);
        r.gScoringOn = p.settings.gScoringOption == 1 ? 1 : 0;
        return;
    }
    if (r.gNewTargets) {
        p.resultsPending = r.gScoringOn == 1;
        StartPass(p, Pass::Review);
        return;
    }
    if (r.gScoringOn == 1) {
        ShowSummaryWindow(p);
        return;
    }
    // Scoring was off for the set only because its kind is not scored.
    if (!kind.guessed()) r.gScoringOn = p.settings.gScoringOption == 1 ? 1 : 0;
    ResetDisplay(p);
    DrawTitleBanner(p.frmESP.stage, p.frmESP.Picture2);
}

void ShowStoredResponse(MainWindow& w, RunState& r, const Settings& s) {
    r.gResponse = r.record(r.gSetNo, r.gItemNo).Response;
    const Response stored = Response::unpack(r.gResponse);
    r.gColourNo = static_cast<std::int16_t>(stored.colour);
    r.gImageNo = static_cast<std::int16_t>(stored.image);
    const TestKind& kind = kindOf(r);
    w.Label1.visible = w.Label2.visible = kind.guessed();
    const bool colourShown = s.gColourOn == 1;
    w.Label3.visible = w.Label4.visible = colourShown;
    w.SymBmp.visible = kind.bars() == ImageBars::Symbols;
    w.Label2.caption = kind.answerCaption(r.gImageNo);
    w.Label4.caption = QStringLiteral("0") + QString::number(r.gColourNo % 10);
}

} // namespace esp
