// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station pair on screen: the station window (where the pairing and,
// on the experimenter's station, the participant's set stand), the station
// dialog the Options menu opens (role, address, code), and the screen the
// sender window goes to.
#include <QDialog>
#include <QWidget>

class QLabel;
class QScreen;

namespace esp {

struct Program;

class StationWindow : public QWidget {
public:
    explicit StationWindow(QWidget* parent = nullptr);
    // Follows the program: shown or hidden, its title and text.
    void syncFrom(const Program& p);

private:
    QLabel* text_;
};

QDialog* makeStationDialog(Program& p, QWidget* parent);

// The sender's screen: the second one when there is one, else the first.
QScreen* senderScreen();

} // namespace esp
