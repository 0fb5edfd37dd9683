#include "ui/stagewindow.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

namespace esp {

StageWindow::StageWindow(StageModel& model, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(model), stage_(new StageWidget(model, this)) {
    setCentralWidget(stage_);
    stage_->afterEvent = [this] {
        if (afterEvent) afterEvent();
    };
    buildMenus();
    resize(960, 660);
}

void StageWindow::buildMenus() {
    for (const MenuEntry& e : model_.menu) {
        if (e.children.empty()) {
            QAction* a = menuBar()->addAction(e.caption);
            const QString name = e.name;
            connect(a, &QAction::triggered, this, [this, name] {
                if (MenuEntry* m = model_.findMenu(name); m && m->command) m->command();
                if (afterEvent) afterEvent();
            });
            actions_[e.name] = a;
            continue;
        }
        QMenu* sub = menuBar()->addMenu(e.caption);
        actions_[e.name] = sub->menuAction();
        for (const MenuEntry& c : e.children) {
            if (c.separator) {
                actions_[c.name] = sub->addSeparator();
                continue;
            }
            QAction* a = sub->addAction(c.caption);
            const QString name = c.name;
            connect(a, &QAction::triggered, this, [this, name] {
                if (MenuEntry* m = model_.findMenu(name); m && m->command) m->command();
                if (afterEvent) afterEvent();
            });
            actions_[c.name] = a;
        }
    }
    if (model_.menu.empty()) menuBar()->hide();
}

void StageWindow::syncMenu(const MenuEntry& e) {
    if (auto it = actions_.find(e.name); it != actions_.end()) {
        QAction* a = it->second;
        if (!e.separator && a->text() != e.caption) a->setText(e.caption);
        if (a->isVisible() != e.visible) a->setVisible(e.visible);
        if (a->isEnabled() != e.enabled) a->setEnabled(e.enabled);
    }
    for (const MenuEntry& c : e.children) syncMenu(c);
}

void StageWindow::syncFromModel() {
    if (windowTitle() != model_.caption) setWindowTitle(model_.caption);
    for (const MenuEntry& e : model_.menu) syncMenu(e);
    if (!model_.visible && isVisible()) hide();
    const bool raiseNow = model_.visible && (!isVisible() || raisesSeen_ != model_.raiseRequests);
    raisesSeen_ = model_.raiseRequests;
    if (raiseNow) bringToFront();
    stage_->update();
}

void StageWindow::bringToFront() {
    if (!isVisible() || isMinimized()) {
        if (model_.maximized) showMaximized(); else show();
    }
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    stage_->setFocus();
}

void StageWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (model_.onClose) {
        model_.onClose();
        if (afterEvent) afterEvent();
    }
}

void StageWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    const bool active = isActiveWindow();
    if (active == wasActive_) return;
    wasActive_ = active;
    if (active) {
        stage_->setFocus();
        if (onActivated) onActivated();
        if (model_.onActivate) model_.onActivate();
    } else if (model_.onDeactivate) {
        model_.onDeactivate();
    }
    if (afterEvent) afterEvent();
}

} // namespace esp
