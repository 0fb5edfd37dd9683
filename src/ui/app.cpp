// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app.h"

#include "core/mainwindow.h"
#include "core/stationflow.h"
#include "platform/timing.h"
#include "ui/dialogfactory.h"
#include "ui/soundmodule.h"
#include "ui/stageaccessible.h"
#include "ui/stationmodule.h"
#include "ui/stationwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace esp {

EspApplication::EspApplication() : sound_(makeSoundPlayer()), help_(makeHelpViewer()) {
    installStageAccessibility();
    program_ = std::make_unique<Program>(
        Services{clock_, random_, *sound_, *help_, dialogs_, scheduler_, *this, &salt_, &git_});
    scheduler_.afterEvent = [this] { sync(); };
    dialogs_.parent = [this]() -> QWidget* {
        if (QWidget* w = QApplication::activeWindow()) return w;
        return main_.get();
    };
    // The window manager gives the focus back to the box's owner; the window
    // the user works in next is the top one of ours, so it is raised after.
    dialogs_.answered = [this] {
        QTimer::singleShot(0, qApp, [this] {
            if (StageWindow* w = frontWindow()) w->bringToFront();
        });
    };
}

StageWindow* EspApplication::frontWindow() const {
    if (!main_ || ending_) return nullptr;
    for (StageWindow* w : {score_, cover_, main_.get()})
        if (w && w->isVisible()) return w;
    return nullptr;
}

EspApplication::~EspApplication() {
    fontsRead_.waitForFinished();
}

qreal EspApplication::surfaceResolution() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1.0;
    const QSize s = screen->availableGeometry().size();
    const qreal fit = std::min(s.width() / qreal(kStageDesign.width()),
                               s.height() / qreal(kStageDesign.height()));
    return std::clamp(fit * screen->devicePixelRatio(), 1.0, 6.0);
}

void EspApplication::createWindows() {
    Program& p = *program_;
    main_ = std::make_unique<StageWindow>(p.frmESP.stage);
    main_->setWindowIcon(QIcon(QPixmap::fromImage(artwork().faceClosed)));
    main_->stage()->hideTarget = [this] { return program_->targetMustStayHidden(); };
    cover_ = new StageWindow(p.frmCover.stage, main_.get());
    score_ = new StageWindow(p.frmScore.stage, main_.get());
    for (StageWindow* w : {main_.get(), cover_, score_}) {
        w->afterEvent = [this] { sync(); };
        // The window's drawing follows the screen's resolution, so painting
        // it is a plain copy.
        StageModel& m = w->stage()->model();
        w->stage()->onDeviceScale = [&m](qreal s) { m.surface.setNextDpr(s); };
    }
    main_->stage()->onDeviceScale = [this](qreal s) {
        Program& p = *program_;
        MainWindow& w = p.frmESP;
        p.surfaceDpr = s; // the item picture takes it at the next item
        w.stage.surface.setNextDpr(s);
    };
    main_->onActivated = [this] {
        if (about_ && !about_->isModal()) about_->hide();
    };
}

bool EspApplication::start(const std::optional<QStringList>& history) {
    Program& p = *program_;
    // Reading the system's font list is the longest step of start-up; a
    // worker does it while the start-up picture is made and shown, which
    // needs no font, so the title banner finds it done.
    fontsRead_ = QtConcurrent::run([] { QFontDatabase::families(); });
    about_.reset(makeAboutWindow(nullptr));
    showAboutModeless(true);
    QCoreApplication::processEvents();
    qCDebug(lcTiming, "start-up: start-up picture shown %.3f ms", timing::ms(timing::nowNs()));

    guard_ = std::make_unique<SingleCopyGuard>(QStringLiteral("kobu-esp"));
    if (!guard_->isFirstCopy()) {
        if (history) {
            QStringList files;
            for (const QString& f : *history)
                files << QFileInfo(f).absoluteFilePath();
            const SingleCopyGuard::HandOver h = guard_->askRunningCopyForHistory(files);
            handOver_ = h.taken ? HandOverNote{QCoreApplication::translate(
                                      "esp::EspApplication",
                                      "esp: the running copy opens History over the files")}
                                : HandOverNote{QCoreApplication::translate(
                                                   "esp::EspApplication",
                                                   "esp: the running copy cannot open History: %1")
                                                   .arg(h.why),
                                               ExitCode::Failed};
        } else {
            guard_->askRunningCopyToShow();
        }
        // This copy ends when the hand-over timer fires.
        p.frmESP.Timer4.setInterval(2000);
        p.frmESP.Timer4.setEnabled(true);
        return false;
    }
    guard_->onShowRequest = [this] { restoreMainWindow(); };
    guard_->onHistoryRequest = [this](const QStringList& files) {
        return takeHistoryRequest(files);
    };

    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    p.programFolder = folder;
    createWindows();
    // The network end is loaded only when a station starts.
    p.stationLinks = moduleLinkFactory(stationModuleFiles(folder));
    p.drawPairingCode = [] { return freshPairingCode(); };
    qCDebug(lcTiming, "start-up: windows made %.3f ms", timing::ms(timing::nowNs()));
    const qreal dpr = surfaceResolution();
    p.surfaceDpr = dpr;
    p.frmESP.stage.surface.resize(kStageDesign, dpr);
    StartProgram(p);
    qCDebug(lcTiming, "start-up: program started %.3f ms", timing::ms(timing::nowNs()));
    sync();
    qCDebug(lcTiming, "start-up: main window shown %.3f ms", timing::ms(timing::nowNs()));
    // The sound module and the sounds are loaded once, right after the main
    // window is up, so the first click of a set is not delayed and start-up
    // is not either.
    QTimer::singleShot(200, main_.get(), [this] {
        if (auto* player = dynamic_cast<ModuleSoundPlayer*>(sound_.get())) {
            QStringList files;
            for (const char* f : {"c.wav", "chord.wav", "tada.wav"})
                files << program_->appFile(QString::fromLatin1(f));
            player->preload(files);
        }
    });
    return true;
}

QString EspApplication::takeHistoryRequest(const QStringList& files) {
    if (!main_ || ending_)
        return QCoreApplication::translate("esp::EspApplication", "it is ending");
    const QString busy = historyRefusal(*program_);
    if (!busy.isEmpty()) return busy;
    if (QWidget* open = QApplication::activeModalWidget())
        return QCoreApplication::translate("esp::EspApplication",
                                           "its window '%1' is open; close it first")
            .arg(open->windowTitle());
    restoreMainWindow();
    showHistoryOf(files);
    return {};
}

void EspApplication::restoreMainWindow() {
    // The window the user works in: during a covered set the cover, never
    // the main window over it.
    if (StageWindow* w = frontWindow()) w->bringToFront();
}

void EspApplication::sync() {
    if (syncing_ || ending_ || !main_) return;
    syncing_ = true;
    main_->syncFromModel();
    cover_->syncFromModel();
    score_->syncFromModel();
    syncStations();
    syncing_ = false;
    // The repaints asked for have taken the key or due time they answer.
    timing::clear();
}

void EspApplication::syncStations() {
    Program& p = *program_;
    if (p.station && !station_) station_ = new StationWindow(main_.get());
    if (station_) station_->syncFrom(p);
    if (p.frmSender && !sender_) {
        sender_ = std::make_unique<StageWindow>(p.frmSender->stage);
        sender_->setObjectName(QStringLiteral("sender"));
        sender_->afterEvent = [this] { sync(); };
    }
    if (!sender_) return;
    // Full screen on the sender's screen, before the model's first showing.
    if (p.frmSender->stage.visible && !sender_->isVisible()) {
        if (QScreen* screen = senderScreen()) {
            sender_->setScreen(screen);
            sender_->setGeometry(screen->geometry());
        }
        sender_->showFullScreen();
    }
    sender_->syncFromModel();
}

void EspApplication::startStation(const LinkRequest& request) {
    QTimer::singleShot(0, main_.get(), [this, request] {
        StartStationAs(*program_, request);
        sync();
    });
}

void EspApplication::showModal(ModalWindow w) {
    sync();
    switch (w) {
    case ModalWindow::Relax:
        // Made at its first showing; later sets show the same drawing.
        if (!relax_) relax_ = makeRelaxPrompt(main_.get());
        relax_->exec();
        break;
    case ModalWindow::Options:
        // Its widgets are made at the first opening and then kept, so they
        // keep their states between openings as the model does.
        if (!options_) options_ = makeOptionsDialog(*program_, main_.get());
        options_->exec();
        break;
    case ModalWindow::About:
        about_->setModal(true);
        about_->exec();
        about_->setModal(false);
        break;
    case ModalWindow::History: {
        std::unique_ptr<QDialog> h(
            makeHistoryWindow(*program_, main_.get(), std::exchange(historyFiles_, {})));
        h->exec();
        break;
    }
    case ModalWindow::Plan: {
        std::unique_ptr<QDialog> d(makePlanDialog(*program_, main_.get()));
        d->exec();
        break;
    }
    case ModalWindow::Station: {
        std::unique_ptr<QDialog> d(makeStationDialog(*program_, main_.get()));
        d->exec();
        break;
    }
    }
}

void EspApplication::showHistoryOf(const QStringList& recordFiles) {
    historyFiles_ = recordFiles;
    QTimer::singleShot(0, main_.get(), [this] { showModal(ModalWindow::History); });
}

void EspApplication::setBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void EspApplication::showAboutModeless(bool visible) {
    if (!about_) return;
    if (visible) {
        about_->show();
        about_->raise();
    } else {
        about_->hide();
    }
}

void EspApplication::endProgram() {
    if (ending_) return;
    ending_ = true;
    if (sender_) sender_->hide();
    if (station_) station_->hide();
    // Options, summary, main, cover, about and relax prompt, in this order.
    for (QWidget* w : {static_cast<QWidget*>(options_), static_cast<QWidget*>(score_),
                       static_cast<QWidget*>(main_.get()), static_cast<QWidget*>(cover_),
                       static_cast<QWidget*>(about_.get()), static_cast<QWidget*>(relax_)})
        if (w) w->hide();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace esp
