// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mainwindow.h"

#include "core/program.h"
#include "core/responses.h"
#include "core/station.h"
#include "core/stationflow.h"
#include "core/summary.h"
#include "core/testrun.h"
#include "core/username.h"
#include "core/witnessflow.h"
#include "display/renderer.h"
#include "domain/kind.h"
#include "services/banner.h"
#include "services/help.h"

#include "platform/fileio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTime>

namespace esp {

namespace {

// The menus' captions, in the user's language.
struct MenuText {
    Q_DECLARE_TR_FUNCTIONS(esp::Menu)
};
struct MainWindowText {
    Q_DECLARE_TR_FUNCTIONS(esp::MainWindow)
};

// The caption is translated here at run time, so callers mark their literals with
// QT_TRANSLATE_NOOP under the same context for the translation tools to find. Without a command
// the entry only holds children or stands as it is.
MenuEntry entry(const char* name, const char* caption, std::function<void()> cmd = {}) {
    MenuEntry e;
    e.name = QString::fromLatin1(name);
    e.caption = MenuText::tr(caption);
    e.command = std::move(cmd);
    return e;
}

MenuEntry separator(const char* name) {
    MenuEntry e;
    e.name = QString::fromLatin1(name);
    e.separator = true;
    return e;
}

// Rebuilds the menu from nothing. The names are the keys by which the code below finds entries
// again, so a renamed entry must be renamed there too. The commands hold a reference to the
// Program, which must outlive the menu and stay where it is.
void buildMainMenu(Program& p) {
    auto& m = p.frmESP.stage.menu;
    m.clear();
    m.push_back(entry("mnuExitSet", QT_TRANSLATE_NOOP("esp::Menu", "&Exit Set     "),
                      [&p] { mnuExitSet(p); }));
    m.push_back(entry("mnuNextSet", QT_TRANSLATE_NOOP("esp::Menu", "&Next Set     "),
                      [&p] { mnuNextSet(p); }));
    m.push_back(entry("mnuScoring", QT_TRANSLATE_NOOP("esp::Menu", "&Summary     "),
                      [&p] { mnuScoring(p); }));
    m.push_back(
        entry("mnuMM", QT_TRANSLATE_NOOP("esp::Menu", "&Main Menu     "), [&p] { mnuMM(p); }));
    m.push_back(entry("mnuQuit", QT_TRANSLATE_NOOP("esp::Menu", "&Quit  "), [&p] { mnuQuit(p); }));
    MenuEntry options = entry("mnuOptions", QT_TRANSLATE_NOOP("esp::Menu", "&Options  "));
    options.children = {
        entry("mnuSettings", QT_TRANSLATE_NOOP("esp::Menu", "&Settings..."),
              [&p] { mnuSettings(p); }),
        entry("mnuChgUserName", QT_TRANSLATE_NOOP("esp::Menu", "&Change Username"),
              [&p] { mnuChgUserName(p); }),
        entry("mnuHistory", QT_TRANSLATE_NOOP("esp::Menu", "&History..."), [&p] { mnuHistory(p); }),
        entry("mnuPlan", QT_TRANSLATE_NOOP("esp::Menu", "&Declare a Plan..."),
              [&p] { mnuPlan(p); }),
        entry("mnuStation", QT_TRANSLATE_NOOP("esp::Menu", "S&tation..."),
              [&p] { mnuStation(p); })};
    m.push_back(options);
    MenuEntry help = entry("mnuHelp", QT_TRANSLATE_NOOP("esp::Menu", "&Help  "));
    help.children = {
        entry("mnuContents", QT_TRANSLATE_NOOP("esp::Menu", "&Contents"), [&p] { mnuContents(p); }),
        separator("divider2"),
        entry("mnuAbout", QT_TRANSLATE_NOOP("esp::Menu", "&About..."), [&p] { mnuAbout(p); })};
    m.push_back(help);
    // Disabled, so the gap between the commands and the tests cannot be picked.
    MenuEntry space = entry("mnuSpace", " ");
    space.enabled = false;
    m.push_back(space);
    // The test's type is copied into each command, so a later click does not depend on the loop's
    // variable.
    for (const TestKind* kind : testKinds())
        m.push_back(entry(kind->menuName(), kind->menuCaption(),
                          [&p, type = kind->type()] { SelectTest(p, type); }));
    m.push_back(entry("mnuTime", ""));
    // The menu starts in its main-menu state. The result of findMenu is used untested, so each of
    // these names must have been added above.
    for (const char* hidden : {"mnuExitSet", "mnuNextSet", "mnuScoring", "mnuMM"})
        p.frmESP.stage.findMenu(QString::fromLatin1(hidden))->visible = false;
}

// A name that is not in the menu is passed over, so callers may list entries without checking for
// them.
void setMenuVisible(MainWindow& w, std::initializer_list<const char*> names, bool visible) {
    for (const char* n : names)
        if (auto* e = w.stage.findMenu(QString::fromLatin1(n))) e->visible = visible;
}

// The main-menu screen's entries: its commands and the test kinds'.
void setMainMenuVisible(MainWindow& w, bool visible) {
    setMenuVisible(w, {"mnuQuit", "mnuOptions", "mnuHelp", "mnuSpace"}, visible);
    for (const TestKind* kind : testKinds())
        if (auto* e = w.stage.findMenu(QString::fromLatin1(kind->menuName()))) e->visible = visible;
}

QString clockText(const QDateTime& now) {
    //: The clock's format (QTime::toString): a 24-hour clock is "HH:mm".
    return now.time().toString(MainWindowText::tr("hh:mm AP"));
}

} // namespace

// Must run before StartProgram and before any SetMenuState, which looks up the entries made here.
// The handlers all refer to p, so the Program must not move or end while the windows live. The
// timers only get their handlers here; they are started elsewhere.
void wireWindows(Program& p) {
    MainWindow& w = p.frmESP;
    buildMainMenu(p);
    w.stage.onKey = [&p](int, const QString& text) { MainKeyPress(p, text); };
    w.stage.onMouseDown = [&p](QPointF, int) { MainClick(p); };
    w.stage.onClose = [&p] { mnuQuit(p); };
    w.stage.onHelp = [&p] { ShowProgramTopic(p.svc.help, p.settings.gAppFolder, TopicMainWindow); };
    auto aid = [&p](QPointF, int) { MainAidClick(p); };
    for (Control* c : {&w.Label1, &w.Label2, &w.Label3, &w.Label4, &w.SymBmp})
        c->onClick = aid;
    // The answer aids here start at key 1; the cover window below also wires key 0.
    for (int i = 1; i <= 8; ++i)
        w.ColourKey[i].onClick = aid;
    w.Timer1.setHandler([&p] { MainTimer1(p); });
    w.Timer2.setHandler([&p] { MainTimer2(p.frmESP); });
    w.Timer3.setHandler([&p] { ClockTick(p); });
    w.Timer4.setHandler([&p] { p.svc.host.endProgram(); });

    CoverWindow& c = p.frmCover;
    c.stage.menu = {entry("CmnuExitSet", QT_TRANSLATE_NOOP("esp::Menu", "&Exit Set"),
                          [&p] { CoverExitSet(p); })};
    c.stage.onKey = [&p](int, const QString& text) { CoverKeyPress(p, text); };
    c.stage.onMouseDown = [&p](QPointF, int) { CoverMouseDown(p); };
    c.stage.onDeactivate = [&p] { CoverDeactivate(p.frmCover); };
    c.stage.onActivate = [&p] { CoverActivate(p); };
    c.stage.onClose = [&p] { CoverClose(p); };
    c.stage.onHelp = [&p] { ShowProgramTopic(p.svc.help, p.settings.gAppFolder, TopicAnswering); };
    for (int i = 0; i <= 8; ++i)
        c.ColourKey[i].onClick = [&p, i](QPointF, int) { CoverColourKeyClick(p, i); };
    // The handler gets a position within the picture: with its corner at (100, 50), a release at
    // (130, 60) becomes (30, 10). The corner is read at each release, so a picture that has been
    // moved still gives the right place.
    for (int s = 0; s < 3; ++s)
        c.AlphaBmp[s].onMouseUp = [&p, s](QPointF pos, int) {
            CoverAlphaBmpMouseUp(p, s, pos - p.frmCover.AlphaBmp[s].rect.topLeft());
        };
    c.SymBmp.onMouseUp = [&p](QPointF pos, int) {
        CoverSymBmpMouseUp(p, pos - p.frmCover.SymBmp.rect.topLeft());
    };
    for (int i = 0; i < 12; ++i)
        c.greyed[i].onClick = [&p, i](QPointF, int) { CoverGreyedClick(p, i); };
    c.Timer1.setHandler([&p] { CoverTimer1(p); });
    c.Timer2.setHandler([&p] { CoverTimer2(p); });
}

// programFolder must end with a slash, as names are joined straight to it: /usr/bin/ leads to
// /usr/share/kobu-esp/. cleanPath drops the last slash, so it is put back.
QString resourceFolderFor(const QString& programFolder) {
    // Beside the program (a build folder), or where an install put them.
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("../share/kobu-esp")) + QLatin1Char('/');
    // The installed folder is taken only when the help file is missing beside the program and
    // present there. With neither in place the program's folder is returned, so the result is not
    // proof that the files exist.
    if (!QFile::exists(programFolder + QString::fromLatin1(kProgramHelp)) &&
        QFile::exists(installed + QString::fromLatin1(kProgramHelp)))
        return installed;
    return programFolder;
}

bool isBuildFolder(const QString& programFolder) {
    return QFile::exists(programFolder + QString::fromLatin1(kBuildFolderMarker));
}

QString chooseResultFolder(const QString& programFolder) {
    // A copy run from its build folder keeps its results beside itself; an
    // installed copy keeps them in the user's data folder, even when its
    // prefix could be written (root, ~/.local), never beside the program.
    if (isBuildFolder(programFolder) && folderWritable(programFolder)) return programFolder;
    // Reached also from a build folder that cannot be written. The slash is added below because
    // the result folder, like the program folder, is joined straight to file names.
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    makeFolders(data);
    if (!data.endsWith(QLatin1Char('/'))) data += QLatin1Char('/');
    return data;
}

// Runs before ReadSettingsFile in StartProgram; after it, the defaults would overwrite what the
// file gave. Both windows' pass timers are stopped and the test type is IDLE, so no pass is under
// way at the start.
void InitSettings(Program& p) {
    p.settings.gAppFolder = resourceFolderFor(p.programFolder);
    setDefaultSettings(p.settings);
    p.frmESP.Timer1.setEnabled(false);
    p.frmESP.Timer2.setEnabled(false);
    p.frmCover.Timer1.setEnabled(false);
    p.frmCover.Timer2.setEnabled(false);
    p.run.gColourChosen = false;
    p.run.gImageChosen = false;
    p.run.gTestType = IDLE;
    p.run.gScoringOn = 1;
    SetUpDisplay(p.frmESP, p.frmCover);
}

// The order matters: the settings are read before MainLoad, which starts or hides the clock by
// them, and the banner is drawn once the main window has been raised.
void StartProgram(Program& p) {
    InitSettings(p);
    p.resultFolder = chooseResultFolder(p.programFolder);
    p.helpFile = p.appFile(QString::fromLatin1(kProgramHelp));
    ReadSettingsFile(p.settings, p.settingsPath);
    MainLoad(p);
    p.frmESP.stage.raise();
    DrawTitleBanner(p.frmESP.stage, p.frmESP.Picture2);
    WitnessAtStart(p);
}

void MainLoad(Program& p) {
    p.frmESP.stage.caption = QString::fromLatin1(kAppTitle);
    ApplyClockSetting(p);
}

// Called at the start and again after the Options window, so it must work both ways, from on to
// off and back. The time is written at once, so the labels never appear with an old text. The
// short first interval of 100 ms is lengthened by ClockTick.
void ApplyClockSetting(Program& p) {
    MainWindow& w = p.frmESP;
    if (p.settings.gClockOn == 1) {
        w.Timer3.setInterval(100);
        w.Timer3.setEnabled(true);
        const QString t = clockText(p.svc.clock.now());
        w.Label5.caption = t;
        p.frmCover.Label5.caption = t;
        w.Label5.visible = true;
        p.frmCover.Label5.visible = true;
    } else {
        w.Timer3.setEnabled(false);
        w.Label5.visible = false;
        p.frmCover.Label5.visible = false;
    }
}

// One timer serves both windows. The first tick sets the interval to 3 seconds, so the shown time
// lags by about that much at most, and turning the clock on again restores the short first
// interval.
void ClockTick(Program& p) {
    MainWindow& w = p.frmESP;
    if (w.Timer3.interval() < 3000) w.Timer3.setInterval(3000);
    const QString t = clockText(p.svc.clock.now());
    w.Label5.caption = t;
    p.frmCover.Label5.caption = t;
}

// Each state sets all the entries it governs, so it can follow any other state. Only the main menu
// resets the window's caption; the other two leave it as it is.
void SetMenuState(MainWindow& w, MenuState state, const RunState& r) {
    if (state == MenuState::MainMenu) {
        setMenuVisible(w, {"mnuExitSet", "mnuNextSet", "mnuScoring", "mnuMM"}, false);
        setMainMenuVisible(w, true);
        w.stage.caption = QString::fromLatin1(kAppTitle);
        return;
    }
    setMainMenuVisible(w, false);
    if (state == MenuState::LivePass) {
        setMenuVisible(w, {"mnuExitSet"}, true);
        setMenuVisible(w, {"mnuNextSet", "mnuScoring", "mnuMM"}, false);
    } else {
        setMenuVisible(w, {"mnuExitSet"}, false);
        setMenuVisible(w, {"mnuNextSet", "mnuScoring", "mnuMM"}, true);
        // In the review pass the Summary entry stays visible when the run is not scored, but
        // cannot be picked.
        w.stage.findMenu(QStringLiteral("mnuScoring"))->enabled = r.gScoringOn != 0;
    }
}

// Clears the main window only; the cover and its timers are left to the caller. It also sets
// itemRunning to false, so whatever depends on a running set, such as the test in LeaveLivePass,
// must be done before this call.
void ResetDisplay(Program& p) {
    MainWindow& w = p.frmESP;
    w.picture1Surface.clear();
    w.Picture1.visible = false;
    w.stage.surface.clear();
    for (Control* c : {&w.Label1, &w.Label2, &w.Label3, &w.Label4})
        c->visible = false;
    w.Timer1.setEnabled(false);
    w.Timer2.setEnabled(false);
    hideAnswerAids(w);
    ResetDrawing(p.frmESP);
    w.Picture1.rect = kPicture1Standing;
    p.itemRunning = false;
    SetMenuState(w, MenuState::MainMenu, p.run);
}

// The banner comes second because the reset clears the surface of the stage.
void ShowMainMenu(Program& p) {
    ResetDisplay(p);
    DrawTitleBanner(p.frmESP.stage, p.frmESP.Picture2);
}

void SelectTest(Program& p, std::int16_t testType) {
    MainWindow& w = p.frmESP;
    w.Picture2.visible = false;
    w.stage.back = Qt::white;
    w.stage.surface.setBackColour(Qt::white);
    w.stage.surface.clear();
    // The experimenter's station plays the participant's sets, none of its own.
    if (isStation(p, StationRole::Experimenter)) return;
    const TestKind& kind = testKind(testType);
    // Only kinds that are guessed are tested. A range that leaves no choices is refused before the
    // test type is set, so the run keeps the type it had.
    if (kind.guessed() && kind.answerChoices(kindRange(p.settings)) == 0) {
        p.svc.dialogs.message(MessageIcon::Stop, MainWindowText::tr("We have a problem here."),
                              kind.noChoicesText());
        return;
    }
    p.run.gTestType = testType;
    StartPass(p, Pass::Live);
}

// Leaves the live pass, from the main window or the cover: the log says so
// and the set's record is used again by the next set.
void mnuExitSet(Program& p) {
    LeaveLivePass(p, SetLeft::ExitSet);
}

// Does nothing without a running pass on new targets, so a review pass cannot be left this way.
// The exit is sealed first, while the run's state still describes the set being left.
void LeaveLivePass(Program& p, SetLeft how) {
    if (!p.itemRunning || !p.run.gNewTargets) return; // no live pass to leave
    SealExit(p.sealContext(), how);
    // An interrupted pair's set is not announced to the other station; any other way of leaving
    // is.
    if (how != SetLeft::Interrupted) TellStationSetLeft(p);
    p.itemGate = ItemGate::Open;
    // The number steps back so that the next set takes it again: 5 becomes 4, and 0 stays 0 rather
    // than going to -1.
    p.run.gSetNo = std::max<std::int16_t>(0, p.run.gSetNo - 1);
    // ResetDisplay stops only the main window's timers, so the cover's are stopped here; a late
    // tick would otherwise act on a set already left.
    p.frmCover.Timer1.setEnabled(false);
    p.frmCover.Timer2.setEnabled(false);
    ResetDisplay(p);
    p.frmCover.stage.visible = false;
    p.frmESP.stage.raise();
    DrawTitleBanner(p.frmESP.stage, p.frmESP.Picture2);
}

// The set just reviewed is recorded before the display is reset and a new pass begins. The test
// type is not touched, so no new choice of test is asked for.
void mnuNextSet(Program& p) {
    RecordLeftSet(p, SummaryBy::NextSet);
    ResetDisplay(p);
    StartPass(p, Pass::Live);
}

void mnuScoring(Program& p) {
    ShowSummaryWindow(p);
}

void mnuMM(Program& p) {
    RecordLeftSet(p, SummaryBy::MainMenu);
    ShowMainMenu(p);
}

// Reached from the menu and from closing the main window, in whatever state the program is. The
// log entry, the word to the station and the left set's record come first, since endProgram
// unloads every window.
void mnuQuit(Program& p) {
    SealExit(p.sealContext(), SetLeft::Quit);
    TellStationSetLeft(p);
    RecordLeftSet(p, SummaryBy::Quit);
    p.svc.host.endProgram();
}

// showModal returns only when the window has hidden itself, so the busy cursor stays on for as
// long as Options is open and must be turned off right after.
void mnuSettings(Program& p) {
    p.svc.host.setBusyCursor(true);
    p.svc.host.showModal(ModalWindow::Options);
    p.svc.host.setBusyCursor(false);
    ShowMainMenu(p);
}

void mnuChgUserName(Program& p) {
    ChangeUserName(p.settings, p.settingsPath, p.svc.dialogs);
    ShowMainMenu(p);
}

// Opens whichever help file is current; the Options window swaps in its own and puts this one back
// when it is left.
void mnuContents(Program& p) {
    p.frmESP.Picture2.visible = false;
    ShowHelpContents(p.svc.help, p.helpFile);
}

void mnuAbout(Program& p) {
    p.svc.host.showModal(ModalWindow::About);
    ShowMainMenu(p);
}

// Unlike the other windows opened from the menu, this one does not redraw the main menu
// afterwards.
void mnuHistory(Program& p) {
    p.svc.host.showModal(ModalWindow::History);
}

// Either flag alone refuses: results may still be pending when itemRunning is already false.
QString historyRefusal(const Program& p) {
    if (p.itemRunning || p.resultsPending)
        return QCoreApplication::translate("esp::HistoryHandOver",
                                           "a set is running; ask again once it is over");
    return {};
}

void mnuPlan(Program& p) {
    p.svc.host.showModal(ModalWindow::Plan);
    ShowMainMenu(p);
}

} // namespace esp
