// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one object that owns the program's state, its window models and its
// services. The handlers and the flows that work the whole state take it and
// hand each procedure, in the core and on the floors below, the pieces it
// uses; tests build a fresh one with doubles.
#include "core/host.h"
#include "display/layouts.h"
#include "domain/state.h"
#include "platform/services.h"
#include "platform/stationlink.h"
#include "platform/timers.h"
#include "results/recordfile.h"
#include "results/scoring.h"
#include "results/sealedlog.h"
#include "results/witnesspublish.h"
#include "settings/options.h"
#include "settings/settings.h"

#include <QString>
#include <memory>
#include <optional>

namespace esp {

struct StationSession;

// Whether the item on screen can take its response: at once, or (on a
// participant's station) once the experimenter's commitment to it is stored.
enum class ItemGate { Open, AwaitingCommit };

struct Services {
    Clock& clock;
    RandomSource& random;
    SoundPlayer& sound;
    HelpViewer& help;
    Dialogs& dialogs;
    Scheduler& scheduler;
    WindowHost& host;
    SaltSource* salt = nullptr; // none: no sealed log is kept
    GitRunner* git = nullptr;   // none: no witness can be published to
};

struct Program {
    explicit Program(Services s);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Services svc;
    Settings settings;
    RunState run;
    ColourState colour;
    ScoreOutputs score;
    RecordTexts texts;
    ChanceTexts summaryTexts;
    SealState seal;
    std::optional<PlanProgress> plan; // the user's last plan, as the log says
    // The witness's publisher, made when a witness is first used.
    std::unique_ptr<WitnessPublisher> witness;
    QString witnessForRun;      // esp --witness URL: this run's, over esp.ini's
    QString witnessReasonShown; // the failure the Set Summary told last

    MainWindow frmESP;
    CoverWindow frmCover;
    ScoreWindow frmScore;
    OptionsWindow frmOptions;
    // The sender window of a telepathy set on the experimenter's station,
    // made when it is first shown, and how many targets it has shown.
    std::unique_ptr<MainWindow> frmSender;
    int senderShown = 0;

    qreal surfaceDpr = 1.0; // device pixels per design pixel of the drawing surfaces
    QString programFolder;  // where the program file is, with a trailing '/'
    QString helpFile;       // current help file
    std::int16_t gOptionsResult = 0;
    bool optionsActive = false;
    // Where the result files go; the program folder unless it cannot be written.
    QString resultFolder;
    bool resultFolderAnnounced = false;
    QString settingsPath = QString::fromLatin1(kSettingsFileName);

    // An item of a pass is on screen (false on the main-menu screen and once
    // a set has finished), so that stray keys and clicks there start nothing.
    bool itemRunning = false;
    ItemGate itemGate = ItemGate::Open;
    bool takesResponses() const { return itemRunning && itemGate == ItemGate::Open; }
    // This copy as one of a station pair: its link and whose turn it is;
    // none for a copy on its own.
    std::unique_ptr<StationSession> station;
    // Where a station's end of the link comes from (the network module in
    // the program, a test's pair), and the experimenter's fresh pairing code.
    LinkFactory stationLinks;
    std::function<QString()> drawPairingCode;
    // A scored set's live pass has ended and its results are not written
    // yet: they are written however its review pass is left.
    bool resultsPending = false;
    // True while a live item is running behind the cover: the main window
    // must then show no target, whatever the window manager does.
    bool targetMustStayHidden() const;

    QString appFile(const QString& name) const { return settings.gAppFolder + name; }
    // The witness in force: this run's, else the settings'; empty for none.
    QString witnessUrl() const {
        return witnessForRun.isEmpty() ? settings.gWitness : witnessForRun;
    }

    // The pieces the result procedures work on: the folder the result files
    // go to now (with a trailing separator), what a set's files are made of,
    // and what the sealed log reads and writes.
    QString folderForResults() const;
    SetResults setResults() { return {settings, run, score, texts}; }
    SealContext sealContext();
};

} // namespace esp
