// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running program: Qt services, the window models' windows, the modal
// windows, and the host interface the core calls.
#include "core/program.h"
#include "domain/exitcode.h"
#include "platform/gitcommand.h"
#include "ui/qtservices.h"
#include "ui/singlecopy.h"
#include "ui/stagewindow.h"

#include <QDialog>
#include <QFuture>
#include <QObject>
#include <memory>
#include <optional>

namespace esp {

class StationWindow;

class EspApplication : public WindowHost {
public:
    EspApplication();
    ~EspApplication() override;
    // Start sequence; returns false when another copy took over (this copy
    // then ends by itself about 2 s later). With `history` (esp --history),
    // the other copy is asked to open History over those record files, and
    // handOver() says what it answered.
    bool start(const std::optional<QStringList>& history = std::nullopt);
    struct HandOverNote {
        QString text; // what to tell the user; empty: nothing was handed over
        ExitCode code = ExitCode::Ok;
    };
    const HandOverNote& handOver() const { return handOver_; }

    void showModal(ModalWindow w) override;
    void setBusyCursor(bool busy) override;
    void endProgram() override;
    void showAboutModeless(bool visible) override;

    // Starts this copy as one of a station pair (esp --station), once started.
    void startStation(const LinkRequest& request);

    // Opens the History window with these record files pooled, once started.
    void showHistoryOf(const QStringList& recordFiles);

    Program& program() { return *program_; }
    // Makes every window follow its model.
    void sync();

private:
    QStringList historyFiles_; // for the next History window
    HandOverNote handOver_;
    // Another copy's esp --history: why this copy cannot open it now, or
    // empty when it opens the History window over the files.
    QString takeHistoryRequest(const QStringList& files);
    void createWindows();
    // The station window and the sender window follow their models.
    void syncStations();
    void restoreMainWindow();
    qreal surfaceResolution() const;
    // The window that should have the focus: the summary, the cover or the main window.
    StageWindow* frontWindow() const;

    QtScheduler scheduler_;
    QtClock clock_;
    SystemRandom random_;
    SystemSalt salt_;
    ProcessGitRunner git_; // runs no git until a witness is used
    QtDialogs dialogs_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<SingleCopyGuard> guard_;
    std::unique_ptr<StageWindow> main_;
    StageWindow* cover_ = nullptr; // owned by main_
    StageWindow* score_ = nullptr; // owned by main_
    std::unique_ptr<QDialog> about_;
    QDialog* relax_ = nullptr;         // owned by main_
    QDialog* options_ = nullptr;       // owned by main_
    StationWindow* station_ = nullptr; // owned by main_, made when a station starts
    // The sender window of a telepathy set, full screen on the sender's screen.
    std::unique_ptr<StageWindow> sender_;
    QFuture<void> fontsRead_; // the font list, read by a worker at start
    bool syncing_ = false;
    bool ending_ = false;
};

} // namespace esp
