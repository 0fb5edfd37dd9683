#pragma once
// Makers of the program's modal windows and Qt services, so that the
// application class does not depend on their headers.
#include <QDialog>

namespace esp {
struct Program;
class SoundPlayer;
class HelpViewer;

QDialog* makeRelaxPrompt(QWidget* parent);
QDialog* makeAboutWindow(QWidget* parent);
QDialog* makeOptionsDialog(Program& p, QWidget* parent);
QDialog* makeHistoryWindow(Program& p, QWidget* parent);
SoundPlayer* makeSoundPlayer();
HelpViewer* makeHelpViewer();

} // namespace esp
