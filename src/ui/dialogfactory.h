// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makers of the program's modal windows and Qt services, so that the
// application class does not depend on their headers.
#include <QDialog>
#include <QStringList>

namespace esp {
struct HistorySources;
struct Program;
class SoundPlayer;
class HelpViewer;

QDialog* makeRelaxPrompt(QWidget* parent);
QDialog* makeAboutWindow(QWidget* parent);
QDialog* makeOptionsDialog(Program& p, QWidget* parent);
// `files`: the record files to show (esp --history), and no other; none:
// the user's own.
QDialog* makeHistoryWindow(Program& p, QWidget* parent, const QStringList& files = {});
// What of the program the History window reads and uses, as it is now.
HistorySources historySources(Program& p);
QDialog* makePlanDialog(Program& p, QWidget* parent);
SoundPlayer* makeSoundPlayer();
HelpViewer* makeHelpViewer();

} // namespace esp
