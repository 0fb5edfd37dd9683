// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/optionsflow.h"

#include "core/mainwindow.h"
#include "core/program.h"
#include "core/station.h"
#include "services/help.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace esp {

namespace {

// Moves settings between the Options window and the running program, and on to the settings file.
// OptionsActivate fills the window and switches to its help; OptionsClose merely notes how it was
// left, so it must come before OptionsDeactivate, which acts on that result. optionsActive ties
// the first and last together.
struct OptionsText {
    Q_DECLARE_TR_FUNCTIONS(esp::OptionsDialog)
};

// A failed write changes nothing in memory: the settings are already in force, and the user is
// told so.
void saveSettings(Program& p) {
    QString error;
    if (WriteSettingsFile(p.settings, p.settingsPath, &error)) return;
    const QString file = QFileInfo(p.settingsPath).absoluteFilePath();
    QString text = OptionsText::tr("The settings could not be saved to the file\n%1").arg(file);
    if (!error.isEmpty()) text += QStringLiteral("\n(%1)").arg(error);
    text += QStringLiteral("\n\n") +
            OptionsText::tr("The new settings stay in force until the program ends.");
    p.svc.dialogs.message(MessageIcon::Warning, OptionsText::tr("Options Settings"), text);
}

// The settings from the window, and what follows them at once.
void applyOptions(Program& p) {
    TakeOptionsFromDialog(p.frmOptions, p.settings);
    if (!p.frmOptions.witnessProblem.isEmpty())
        p.svc.dialogs.message(MessageIcon::Warning, QStringLiteral("Options Settings"),
                              QCoreApplication::translate("esp::Options",
                                                          "The witness address \"%1\" is not "
                                                          "taken: %2.\n\nThe witness stays as it "
                                                          "was.")
                                  .arg(p.frmOptions.witness, p.frmOptions.witnessProblem));
    // The items per set follow from an index in the settings, so they are worked out again after
    // the settings are taken.
    p.run.gItemsPerSet = itemsPerSetFor(p.settings.gItemsIndex);
    ApplyClockSetting(p);
}

} // namespace

void OptionsActivate(Program& p) {
    p.helpFile = p.appFile(QString::fromLatin1(kOptionsHelp));
    p.optionsActive = true;
    ShowOptionsInDialog(p.frmOptions, p.settings);
    p.frmOptions.modesOffered =
        isStation(p, StationRole::Participant) ? ModePlace::StationPair : ModePlace::AnyMachine;
    OptionsStartBlink(p.frmOptions);
}

void OptionsDeactivate(Program& p) {
    // Leaving the window a second time without a new activation does nothing, so one result is not
    // applied twice.
    if (!p.optionsActive) return;
    p.optionsActive = false;
    p.helpFile = p.appFile(QString::fromLatin1(kProgramHelp));
    // Any result above 0 takes the settings; only OptionsSave also writes them, and it must come
    // second because it writes what was just taken.
    if (p.gOptionsResult > 0) applyOptions(p);
    if (p.gOptionsResult == OptionsSave) saveSettings(p);
    p.frmOptions.Timer1.setEnabled(false);
}

void OptionsClose(Program& p, OptionsResult how) {
    p.gOptionsResult = how;
}

void OptionsHelpButton(Program& p) {
    ShowHelpContents(p.svc.help, p.helpFile);
}

// A context of 0 or less opens the window's general topic.
void OptionsF1(Program& p, int helpContext) {
    ShowHelpTopic(p.svc.help, p.helpFile, helpContext > 0 ? helpContext : HelpOptionsWindow);
}

} // namespace esp
