// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class QString;
namespace esp {
class HelpViewer;
inline constexpr const char* kProgramHelp = "kobu_esp.hlp";
inline constexpr const char* kOptionsHelp = "cs.hlp";
// The program help's topic on p, Bayes factors, displacement and bias.
inline constexpr int kEvidenceHelpTopic = 31;
// Topics of the program help that a window's F1 opens.
enum ProgramTopic {
    TopicMainWindow = 1,
    TopicAnswering = 2,
    TopicSummary = 3,
    TopicHistory = 4,
    TopicStations = 5
};
void ShowHelpContents(HelpViewer& help, const QString& helpFile);
// Opens the program help in the program folder (whatever the current help
// file) at the topic.
void ShowProgramTopic(HelpViewer& help, const QString& appFolder, ProgramTopic topic);
// Opens the current help file at a topic number (0: contents).
void ShowHelpTopic(HelpViewer& help, const QString& helpFile, int topic);
} // namespace esp
