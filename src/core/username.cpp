// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/username.h"

#include "platform/services.h"
#include "settings/settings.h"

#include <QCoreApplication>

namespace esp {

namespace {
// Gives the free function below a tr() with a translation context of its own, without a QObject.
struct UserNameText {
    Q_DECLARE_TR_FUNCTIONS(esp::UserName)
};
} // namespace

void ChangeUserName(Settings& s, const QString& settingsPath, Dialogs& dialogs) {
    const QString prompt =
        UserNameText::tr("Type in a new UserName. \n\nThen press ENTER or click on OK.\n\n\n\n\n"
                         "Maximum 8 characters, with no spaces.");
    const QString title = UserNameText::tr("CHANGE USERNAME");
    for (;;) {
        // Each round offers the name still in force, not the answer just refused.
        const QString name = dialogs.inputBox(prompt, title, s.gUserName);
        // Asks again without a message, since the prompt states the limit: 8 characters pass, 9
        // don't.
        if (name.size() > 8) continue;
        // Must come before the validity check, so that an empty answer leaves the settings as they
        // were and isn't reported as invalid.
        if (name.isEmpty()) return;
        if (!isValidUserName(name)) {
            dialogs.message(
                MessageIcon::Stop, UserNameText::tr("Invalid Input"),
                UserNameText::tr("UserNames may contain only\nletters, numbers, and - or _ .\n"
                                 "Spaces are not allowed.\n"));
            continue;
        }
        // Set before the file is written, so the name holds for this run even if writing fails, as
        // the warning says.
        s.gUserName = name;
        QString error;
        if (!WriteSettingsFile(s, settingsPath, &error))
            dialogs.message(MessageIcon::Warning, UserNameText::tr("Settings not saved"),
                            UserNameText::tr("The settings file %1 could not be written (%2).\n"
                                             "The new name is used until the program ends.")
                                .arg(settingsPath, error));
        return;
    }
}

} // namespace esp
