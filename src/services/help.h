#pragma once
namespace esp {
struct Program;
inline constexpr const char* kProgramHelp = "kobu_esp.hlp";
inline constexpr const char* kOptionsHelp = "cs.hlp";
// The program help's topic on p, Bayes factors, displacement and bias.
inline constexpr int kEvidenceHelpTopic = 31;
void ShowHelpContents(Program& p);
// Opens the current help file at a topic number (0: contents).
void ShowHelpTopic(Program& p, int topic);
} // namespace esp
