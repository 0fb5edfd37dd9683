// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/help.h"

#include "platform/services.h"

namespace esp {

// Opens help at a topic, 0 for the contents, in the caller's file or in the program's own.
void ShowHelpContents(HelpViewer& help, const QString& helpFile) {
    help.show(helpFile, 0);
}

void ShowProgramTopic(HelpViewer& help, const QString& appFolder, ProgramTopic topic) {
    // No separator is added, so appFolder must already end with one.
    help.show(appFolder + QString::fromLatin1(kProgramHelp), topic);
}

void ShowHelpTopic(HelpViewer& help, const QString& helpFile, int topic) {
    help.show(helpFile, topic);
}

} // namespace esp
