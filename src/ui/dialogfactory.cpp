#include "ui/dialogfactory.h"

#include "core/program.h"
#include "ui/aboutwindow.h"
#include "ui/helpwindow.h"
#include "ui/optionsdialog.h"
#include "ui/qtsound.h"
#include "ui/relaxprompt.h"

#include <QLabel>
#include <QVBoxLayout>

namespace esp {

QDialog* makeRelaxPrompt(QWidget* parent) { return new RelaxPrompt(parent); }
QDialog* makeAboutWindow(QWidget* parent) { return new AboutWindow(parent); }
QDialog* makeOptionsDialog(Program& p, QWidget* parent) { return new OptionsDialog(p, parent); }
QDialog* makeHistoryWindow(Program&, QWidget* parent) {
    auto* d = new QDialog(parent);
    auto* l = new QVBoxLayout(d);
    l->addWidget(new QLabel(QStringLiteral("History"), d));
    return d;
}
SoundPlayer* makeSoundPlayer() { return new QtSoundPlayer; }
HelpViewer* makeHelpViewer() { return new HelpWindow; }

} // namespace esp
