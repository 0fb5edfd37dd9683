// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/summary.h"

#include "core/mainwindow.h"
#include "core/program.h"
#include "core/summarytable.h"
#include "core/testrun.h"
#include "core/witnessflow.h"
#include "domain/colours.h"
#include "domain/kind.h"
#include "platform/fileio.h"
#include "platform/onscreen.h"
#include "results/columns.h"
#include "results/recordfile.h"
#include "results/report.h"
#include "results/scoring.h"
#include "results/sealedlog.h"
#include "results/statistics.h"
#include "results/trials.h"
#include "services/help.h"

#include <QCoreApplication>
#include <QDir>

namespace esp {

namespace {

struct SummaryText {
    Q_DECLARE_TR_FUNCTIONS(esp::SummaryWindow)
};

constexpr double kFirstRowY = 80;
constexpr double kRowHeight = 13;
constexpr double kNumberEnd = 80;

// Prints the rows of the summary one after the other on the window.
// Each text goes into the table a screen reader reads too.
class RowPrinter {
public:
    RowPrinter(Surface& s, SummaryTable& table) : surface_(s), table_(table) {}
    void at(double x, const QString& text) {
        surface_.printAt({x, y_}, text, Qt::black);
        table_.add(x, text);
    }
    void endingAt(double x, const QString& text) { at(x - surface_.textWidth(text), text); }
    // The item number's last digit ends at x = 80; a blank follows it.
    void itemNumber(int i) {
        const QString n = strForm(i);
        at(kNumberEnd - surface_.textWidth(n), n + QLatin1Char(' '));
    }
    // The last text of a row; the next row starts 13 pixels lower.
    void last(double x, const QString& text) {
        at(x, text);
        table_.endRow();
        y_ += kRowHeight;
    }

private:
    Surface& surface_;
    SummaryTable& table_;
    double y_ = kFirstRowY;
};

std::int16_t targetColour(const Program& p, int itemNo) {
    const RunState& r = p.run;
    if (!r.holdsSet(r.gSetNo)) return 0;
    if (itemNo < 1 || itemNo > kMaxItems) return 0;
    return r.set(r.gSetNo).Items[itemNo].TargetColour;
}

// Call it after the last item is scored, since the foot is made from p.score. FillOddsRow later
// reads the captions set here.
void showFoot(Program& p) {
    p.summaryTexts = footTexts(p.score, p.settings, p.run);
    for (int i = 0; i < 5; ++i) {
        // On screen in the user's number format; the report keeps the texts.
        p.frmScore.Totals[i].caption = onscreen::fromFixed(p.summaryTexts.totals[i]);
        p.frmScore.Chance[i].caption = onscreen::fromFixed(p.summaryTexts.chance[i]);
    }
}

// The menus close the window by unloading it.
void closeScoreWindow(Program& p) {
    p.frmScore.stage.visible = false;
    p.frmScore.loaded = false;
}

// The handlers capture p by reference, so p must outlive the window's stage. Running this again
// for a later summary just replaces the handlers with equal ones.
void wireScoreMenus(Program& p) {
    p.frmScore.stage.onHelp = [&p] {
        ShowProgramTopic(p.svc.help, p.settings.gAppFolder, TopicSummary);
    };
    // Escape closes the summary as "Main Menu" does.
    p.frmScore.stage.onKey = [&p](int key, const QString&) {
        if (key == Qt::Key_Escape) SmnuMM(p);
    };
    const std::pair<const char*, void (*)(Program&)> commands[] = {
        {"SmnuNextSet", SmnuNextSet}, {"SmnuViewSet", SmnuViewSet}, {"SmnuMM", SmnuMM}};
    // A name that findMenu does not find is passed over.
    for (const auto& entry : commands)
        if (MenuEntry* e = p.frmScore.stage.findMenu(QString::fromLatin1(entry.first))) {
            // The table is gone once this function returns, so the lambda keeps its own copy of
            // the function pointer.
            void (*command)(Program&) = entry.second;
            e->command = [&p, command] { command(p); };
        }
}

// An installed copy keeps the results in the user's data folder; the summary
// that starts the user's record file there says where it is, once.
void announceResultFolder(Program& p, bool written, bool newRecordFile) {
    const QString folder = p.folderForResults();
    if (!written || !newRecordFile || p.resultFolderAnnounced || folder == p.programFolder) return;
    p.resultFolderAnnounced = true;
    p.svc.dialogs.message(MessageIcon::Information, SummaryText::tr("Where your results are kept"),
                          SummaryText::tr("Your record file and report are kept in:\n\n%1\n\n"
                                          "Options > History... reads them from there.")
                              .arg(QDir::toNativeSeparators(folder)));
}

// The summary window comes back on top after a message, when it is shown.
void raiseSummary(Program& p) {
    if (p.frmScore.loaded) p.frmScore.stage.raise();
}

// One message for both files; each named with its reason.
void reportUnwritten(Program& p, const QStringList& files) {
    if (files.isEmpty()) return;
    p.svc.dialogs.message(
        MessageIcon::Warning, SummaryText::tr("Results not saved"),
        SummaryText::tr("The results of this set could not be written to:\n\n%1\n\nNothing of "
                        "this set was added there; its figures stay on screen. Check that the "
                        "folder exists and may be written to, and that the disk is not full.")
                .arg(files.join(QLatin1Char('\n'))) +
            (p.seal.broken ? QStringLiteral("\n\n") +
                                 SummaryText::tr("This set is not sealed: its log is incomplete, "
                                                 "so it cannot show that the targets were fixed "
                                                 "before the guesses.")
                           : QString()));
    // The message's owner comes to the front as it closes; the figures go
    // back on top.
    raiseSummary(p);
}

// Once the set that reaches a stopping point is sealed, the program says so.
void announcePlanStop(Program& p) {
    RefreshPlan(p.sealContext());
    if (!p.plan || p.plan->plan.id != p.seal.planId || p.plan->open()) return;
    p.svc.dialogs.message(MessageIcon::Information, SummaryText::tr("The plan is complete"),
                          planStopText(*p.plan));
    raiseSummary(p);
}

// Appends the scored set to the record file, the report, the log's summary
// and (once) the trials file, and says what could not be written.
void writeSetResults(Program& p, SummaryBy by) {
    p.resultsPending = false;
    QStringList unwritten;
    QString failed, reason;
    auto note = [&] { unwritten << QStringLiteral("%1 (%2)").arg(failed, reason); };
    const QString folder = p.folderForResults();
    const SetResults set = p.setResults();
    const QString recordPath = recordFilePath(folder, p.settings.gUserName);
    const bool newRecordFile = fileIsEmpty(recordPath);
    const int recordLine = nextRecordItemLine(recordPath);
    const bool recordWritten = WriteRecordFile(set, folder, &failed, &reason);
    if (!recordWritten) note();
    const bool planWasOpen = !p.seal.planId.isEmpty() && p.plan && p.plan->open();
    SealSummary(p.sealContext(), p.score, recordLine, recordWritten, by);
    if (planWasOpen) announcePlanStop(p);
    if (!WriteReport(set, p.summaryTexts, folder, &failed, &reason)) note();
    // The live pass's guesses go to the trials file once, at its first summary.
    if (p.seal.active && !p.seal.trialsWritten) {
        p.seal.trialsWritten = true;
        const QString trials = trialsFilePath(folder, set.settings.gUserName);
        // Its sidecar describes its columns, written with the file's first rows.
        if (!WriteTrialsFile(set, p.seal, folder, &failed, &reason))
            note();
        else if (!WriteTrialsSidecar(trials, &reason))
            unwritten << QStringLiteral("%1 (%2)").arg(trialsSidecarPath(trials), reason);
    }
    for (const QString& entry : p.seal.unwritten)
        if (!unwritten.contains(entry)) unwritten << entry;
    p.seal.unwritten.clear();
    reportUnwritten(p, unwritten);
    announceResultFolder(p, unwritten.isEmpty(), newRecordFile);
}

} // namespace

void ShowSummaryWindow(Program& p) {
    ScoreWindow& w = p.frmScore;
    // Before the first set there is nothing to show or to write.
    if (!p.run.holdsSet(p.run.gSetNo)) return;
    wireScoreMenus(p);
    // The drawing surface gets the screen's resolution at its first use.
    if (w.stage.surface.dpr() != p.surfaceDpr) w.stage.surface.resize(kStageDesign, p.surfaceDpr);
    // Open or not, every summary starts from the design layout.
    w.resetToDesign();
    // A station pair's set names its mode: remote clairvoyance, telepathy
    // or precognition.
    if (p.run.gStation != StationSide::Alone)
        w.stage.caption +=
            QStringLiteral(" - ") + guessModeTitle(p.run.gGuessMode, ModePlace::StationPair);
    w.loaded = true;
    w.stage.raise();
    if (testKind(p.run.gTestType).timed())
        ShowEventsSummary(p);
    else
        ShowSetSummary(p);

    writeSetResults(p, SummaryBy::Window);
    ShowSealOnSummary(p);
}

void RecordLeftSet(Program& p, SummaryBy by) {
    if (!p.resultsPending) return;
    // Scored as the summary would score it, with nothing shown.
    for (int i = 1; i <= p.run.gItemsPerSet; ++i)
        ScoreItem(p.score, p.run, i);
    p.summaryTexts = footTexts(p.score, p.settings, p.run);
    writeSetResults(p, by);
}

void FillOddsRow(ScoreWindow& w, const RunState& r, const Settings& s) {
    const long items = r.gItemsPerSet;
    bool any = false;
    for (int i = 0; i < kCategories; ++i) {
        Control& box = w.Odds[i];
        box.caption.clear();
        box.toolTip.clear();
        box.visible = false;
        const int range = chanceRange(r.gTestType, i, s);
        const Control& total = w.Totals[i];
        bool isCount = false;
        const double value = onscreen::toNumber(total.caption, &isCount);
        const long hits = std::lround(value);
        if (range < 2 || !total.visible || !isCount || value != double(hits) || hits < 0 ||
            hits > items)
            continue;
        const double tail = binomialUpperTail(hits, items, 1.0 / range);
        box.caption = oddsText(tail);
        box.toolTip = SummaryText::tr("Chance of %1 or more %2 hits in %3 items by guessing alone "
                                      "(1 in %4 each): %5, exact binomial")
                          .arg(hits)
                          .arg(categoryTitle(i))
                          .arg(items)
                          .arg(range)
                          .arg(probabilityText(tail));
        box.visible = true;
        any = true;
    }
    w.Label12.visible = any;
}

void ShowSetSummary(Program& p) {
    const ScoreOutputs& s = p.score;
    const TestKind& kind = testKind(p.run.gTestType);
    ScoreWindow& w = p.frmScore;
    // Where each image category's mark stands on a row (TensDigit .. SymbolMatch).
    static constexpr double kMarkX[] = {364, 412, 460, 508};
    p.frmScore.stage.surface.clear();
    // The columns end at the table's lines.
    SummaryTable table({headingText(w.Label1), headingText(w.Label2), headingText(w.Label3),
                        headingText(w.Label4), headingText(w.Label7), headingText(w.Label10),
                        headingText(w.Label11), headingText(w.Label8)},
                       {104, 224, 344, 392, 440, 488, 536});
    RowPrinter row(p.frmScore.stage.surface, table);
    for (int i = 1; i <= p.run.gItemsPerSet; ++i) {
        ScoreItem(p.score, p.run, i);
        row.itemNumber(i);
        // The record file's words, shown in the user's language (an image
        // text that names a symbol, a colour).
        row.at(114, ColourTitle(s.gEspColourName));
        row.at(174, SymbolTitle(s.gEspImageText));
        row.at(234, ColourTitle(s.gUsrColourName));
        row.at(294, SymbolTitle(s.gUsrImageText));
        for (const Category c : kind.markColumns())
            row.at(kMarkX[c], categoryMark(s, c));
        row.last(558, s.gColourMark);
    }
    showFoot(p);
    FillOddsRow(p.frmScore, p.run, p.settings);
    w.stage.table = table.finish(w);
    w.stage.announce(table.footSaid(w.stage.table));
}

void SetEventsLayout(ScoreWindow& w) {
    w.Label2.caption += SummaryText::tr(" At:");
    // One word split over two columns.
    w.Label4.caption = SummaryText::tr("                  Diffe");
    w.Label4.align = Qt::AlignRight | Qt::AlignTop;
    w.Label7.caption = SummaryText::tr("                  rence");
    w.Label7.align = Qt::AlignLeft | Qt::AlignTop;
    w.Label6.caption = SummaryText::tr("Average Difference");
    for (Control* c : {&w.Label5, &w.Label10, &w.Label11})
        c->visible = false;
    w.Label9.visible = true;
    w.Line13.visible = false;
    w.Label8.fore = PaletteColour(8);
    for (int i = 0; i < 5; ++i)
        w.Totals[i].visible = w.Chance[i].visible = false;
    w.Totals[1].visible = true;
    w.Line7.visible = false;
}

void ShowEventsSummary(Program& p) {
    ScoreWindow& w = p.frmScore;
    const ScoreOutputs& s = p.score;
    SetEventsLayout(w);
    if (MenuEntry* e = w.stage.findMenu(QStringLiteral("SmnuViewSet"))) e->visible = false;
    w.stage.surface.clear();
    p.score.gTimeDiffTotal = 0;
    // The difference stands in two headings, split at a line not drawn.
    SummaryTable table({headingText(w.Label1), headingText(w.Label2), headingText(w.Label3),
                        headingText(w.Label4) + headingText(w.Label7), headingText(w.Label9)},
                       {104, 224, 344, 440});
    RowPrinter row(w.stage.surface, table);
    const QString seconds = SummaryText::tr("seconds");
    for (int i = 1; i <= p.run.gItemsPerSet; ++i) {
        ScoreItem(p.score, p.run, i);
        row.itemNumber(i);
        row.endingAt(140, onscreen::fromFixed(s.gEspTimeText));
        row.at(154, seconds);
        row.endingAt(260, onscreen::fromFixed(s.gUsrTimeText));
        row.at(274, seconds);
        row.at(370, onscreen::fromFixed(s.gTimeDiffText));
        const int colour =
            p.settings.gEventsColour != 0 ? p.settings.gEventsColour : targetColour(p, i);
        row.last(460, ColourTitle(colour));
    }
    showFoot(p);
    w.Totals[1].rect.translate(-50, 30);
    w.stage.table = table.finish(w);
    w.stage.announce(table.footSaid(w.stage.table));
}

// The summary's Next Set is the main window's, once the summary is closed.
void SmnuNextSet(Program& p) {
    closeScoreWindow(p);
    mnuNextSet(p);
}

void SmnuViewSet(Program& p) {
    closeScoreWindow(p);
    StartPass(p, Pass::Review);
}

void SmnuMM(Program& p) {
    closeScoreWindow(p);
    ShowMainMenu(p);
    p.frmCover.stage.visible = false;
    // Raised last, after the cover is hidden, so the main window ends up in front.
    p.frmESP.stage.raise();
}

} // namespace esp
