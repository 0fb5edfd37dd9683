// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace esp {
class Dialogs;
struct Settings;
// Asks for a new user name until a valid one or an empty answer is given;
// a new name is written to the settings file at `settingsPath`.
void ChangeUserName(Settings& s, const QString& settingsPath, Dialogs& dialogs);
} // namespace esp
