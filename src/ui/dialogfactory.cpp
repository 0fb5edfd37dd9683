// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogfactory.h"

#include "core/program.h"
#include "ui/aboutwindow.h"
#include "ui/helpwindow.h"
#include "ui/historywindow.h"
#include "ui/optionsdialog.h"
#include "ui/plandialog.h"
#include "ui/relaxprompt.h"
#include "ui/soundmodule.h"

#include <QCoreApplication>

#include <memory>

namespace esp {

// Each maker allocates one object with new and returns it as a raw pointer. A dialog given a
// parent is deleted with that parent at the latest; one made without a parent, like the sound
// player and the help viewer, is the caller's to delete.
QDialog* makeRelaxPrompt(QWidget* parent) {
    return new RelaxPrompt(parent);
}
QDialog* makeAboutWindow(QWidget* parent) {
    return new AboutWindow(parent);
}
QDialog* makeOptionsDialog(Program& p, QWidget* parent) {
    return new OptionsDialog(p, parent);
}
HistorySources historySources(Program& p) {
    return {p.settings, p.folderForResults(), p.svc.help, p.svc.random};
}
QDialog* makeHistoryWindow(Program& p, QWidget* parent, const QStringList& files) {
    return new HistoryWindow(historySources(p), files, parent);
}
QDialog* makePlanDialog(Program& p, QWidget* parent) {
    return new PlanDialog(p, parent);
}
// Needs the application object to exist already, since applicationDirPath() depends on it.
SoundPlayer* makeSoundPlayer() {
    return new ModuleSoundPlayer(soundModuleFiles(QCoreApplication::applicationDirPath()));
}
namespace {
// The help window is made when help is first asked for.
class LazyHelp : public HelpViewer {
public:
    void show(const QString& file, int topic) override {
        // Made once and reused by later calls; no parent is passed, so window_ alone owns it.
        if (!window_) window_ = std::make_unique<HelpWindow>();
        window_->show(file, topic);
    }

private:
    std::unique_ptr<HelpWindow> window_;
};
} // namespace

HelpViewer* makeHelpViewer() {
    return new LazyHelp;
}

} // namespace esp
