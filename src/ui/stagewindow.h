// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A top-level window for a large window model: its stage and a menu bar
// that mirrors the model's menu entries.
#include "platform/controls.h"
#include "ui/stagewidget.h"

#include <QMainWindow>
#include <map>

class QAction;

namespace esp {

class StageWindow : public QMainWindow {
public:
    StageWindow(StageModel& model, QWidget* parent = nullptr);
    StageWidget* stage() const { return stage_; }
    // Follows the model: caption, visibility, raise requests, menus, and a
    // repaint of what changed.
    void syncFromModel();
    std::function<void()> afterEvent;
    std::function<void()> onActivated;
    // Closing the window by the frame or Alt+F4 runs the model's close handler;
    // without one the window cannot be closed.
    void bringToFront();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenus();
    void runCommand(const QString& name);
    void syncMenu(const MenuEntry& e);
    StageModel& model_;
    StageWidget* stage_;
    std::map<QString, QAction*> actions_;
    int raisesSeen_ = 0;
    bool wasActive_ = false;
};

} // namespace esp
