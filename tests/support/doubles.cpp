// SPDX-License-Identifier: GPL-3.0-or-later
#include "doubles.h"

#include "core/mainwindow.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace esp::test {

// Noted before the callback runs, so a window opened from inside it is listed after this one. The
// window counts as closed on return, at once when no callback is set.
void FakeHost::showModal(ModalWindow w) {
    modals.push_back(w);
    if (onModal) onModal(w);
}

// Without a folder the program's own paths are left as they are and no marker is made.
TestProgram::TestProgram(const QString& f) : folder(f) {
    program = std::make_unique<Program>(
        Services{clock, random, sound, help, dialogs, scheduler, host, &salt, &git});
    if (!folder.isEmpty()) {
        QString dir = QDir(folder).absolutePath();
        if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
        program->programFolder = dir;
        program->settingsPath = dir + QString::fromLatin1(kSettingsFileName);
        // The tests' program folder is a build folder: results go beside it.
        QFile marker(dir + QString::fromLatin1(kBuildFolderMarker));
        if (!marker.exists() && marker.open(QIODevice::WriteOnly)) marker.close();
    }
}

void TestProgram::start() {
    StartProgram(*program);
}

namespace {
// Depth first, an entry before its children; the first match wins. The pointer leads into the menu
// itself and holds only while the lists are unchanged.
MenuEntry* find(std::vector<MenuEntry>& list, const QString& name) {
    for (auto& e : list) {
        if (e.name == name) return &e;
        if (auto* c = find(e.children, name)) return c;
    }
    return nullptr;
}
} // namespace

void chooseMenu(StageModel& stage, const QString& entryName) {
    MenuEntry* e = find(stage.menu, entryName);
    if (!e) throw std::runtime_error("no menu entry " + entryName.toStdString());
    if (!e->visible || !e->enabled)
        throw std::runtime_error("menu entry not available " + entryName.toStdString());
    if (e->command) e->command();
}

void typeKeys(StageModel& stage, const QString& keys) {
    // Qt's key codes for digits and capital letters equal their character codes, so only Enter
    // needs translating.
    for (QChar c : keys)
        stage.onKey(c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(c.unicode()), QString(c));
}

} // namespace esp::test

namespace esp::test {

StageModel& respondingWindow(Program& p) {
    return p.settings.gCoverOn == 1 && p.run.gNewTargets ? p.frmCover.stage : p.frmESP.stage;
}

void runWholeSet(TestProgram& t, std::int16_t testType, const QString& keys) {
    Program& p = t.p();
    SelectTest(p, testType);
    // The bound ends a set that never finishes; the function then returns with itemRunning still
    // set. The window is asked for anew each round, as the cover can come or go between items.
    for (int guard = 0; guard < 400 && p.itemRunning; ++guard) {
        StageModel& s = respondingWindow(p);
        typeKeys(s, keys);
        s.onMouseDown({300, 200}, 1);
        t.scheduler.advance(31000);
    }
}

} // namespace esp::test
