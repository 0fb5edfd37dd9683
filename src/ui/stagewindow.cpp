// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stagewindow.h"

#include "platform/timing.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace esp {

StageWindow::StageWindow(StageModel& model, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(model), stage_(new StageWidget(model, this)) {
    setCentralWidget(stage_);
    stage_->afterEvent = [this] {
        if (afterEvent) afterEvent();
    };
    buildMenus();
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (model_.onHelp) model_.onHelp();
        if (afterEvent) afterEvent();
    });
    // A first size inside the screen: one wider than it (large text leaves
    // little room) would be taken for the maximised size and fixed.
    QSize first(960, 660);
    if (const QScreen* s = screen()) first = first.boundedTo(s->availableGeometry().size() * 3 / 4);
    resize(first);
}

void StageWindow::buildMenus() {
    // The actions belong to the window; the menu bar holds only the visible
    // ones, so that hidden entries never take an access key from shown ones
    // ("&Summary" and "&Symbols").
    for (const MenuEntry& e : model_.menu) {
        if (e.children.empty()) {
            auto* a = new QAction(e.caption, this);
            const QString name = e.name;
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
            actions_[e.name] = a;
            continue;
        }
        auto* sub = new QMenu(e.caption, this);
        actions_[e.name] = sub->menuAction();
        for (const MenuEntry& c : e.children) {
            if (c.separator) {
                actions_[c.name] = sub->addSeparator();
                continue;
            }
            QAction* a = sub->addAction(c.caption);
            const QString name = c.name;
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
            actions_[c.name] = a;
        }
    }
    if (model_.menu.empty()) menuBar()->hide();
}

void StageWindow::runCommand(const QString& name) {
    // After the menu has closed, so that a modal window the command opens
    // does not leave the menu bar highlighted behind it.
    QTimer::singleShot(0, this, [this, name] {
        if (MenuEntry* m = model_.findMenu(name); m && m->visible && m->enabled && m->command)
            m->command();
        if (afterEvent) afterEvent();
    });
}

void StageWindow::syncMenu(const MenuEntry& e) {
    if (auto it = actions_.find(e.name); it != actions_.end()) {
        QAction* a = it->second;
        if (!e.separator && a->text() != e.caption) a->setText(e.caption);
        if (a->isVisible() != e.visible) a->setVisible(e.visible);
        if (a->isEnabled() != e.enabled) a->setEnabled(e.enabled);
    }
    for (const MenuEntry& c : e.children)
        syncMenu(c);
}

void StageWindow::syncFromModel() {
    if (windowTitle() != model_.caption) {
        setWindowTitle(model_.caption);
        qCDebug(lcTiming, "%s: caption handed to the window system %.3f ms",
                qPrintable(model_.caption), timing::ms(timing::nowNs()));
    }
    for (const MenuEntry& e : model_.menu)
        syncMenu(e);
    QList<QAction*> shown;
    for (const MenuEntry& e : model_.menu)
        if (e.visible) shown << actions_[e.name];
    if (menuBar()->actions() != shown) {
        for (QAction* a : menuBar()->actions())
            menuBar()->removeAction(a);
        menuBar()->addActions(shown);
    }
    if (!model_.visible && isVisible()) hide();
    const bool raiseNow = model_.visible && (!isVisible() || raisesSeen_ != model_.raiseRequests);
    raisesSeen_ = model_.raiseRequests;
    if (raiseNow) bringToFront();
    stage_->followModel();
}

void StageWindow::bringToFront() {
    if (!isVisible() || isMinimized()) {
        const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
        if (model_.maximized && main && main->minimumSize() == main->maximumSize()) {
            // Laid exactly over the main window, whose size is already fixed
            // at the screen's: fixed before it is shown, so the window
            // manager never has it maximised.
            setFixedSize(main->size());
            move(main->pos());
            show();
        } else if (model_.maximized) {
            showMaximized();
        } else {
            show();
        }
    }
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    stage_->setFocus();
}

void StageWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The window has a fixed design, shown maximised: once the window manager
    // has maximised it, that size is fixed, so it can be neither resized nor
    // un-maximised, and the manager offers no maximise box.
    if (!model_.maximized || !isMaximized() || minimumSize() == maximumSize() || !screen()) return;
    // With more than one device pixel to the pixel (large text) the size in
    // pixels is rounded: fixed, it could be a device pixel larger than the
    // maximised window, and the manager would take it out of that state.
    if (devicePixelRatioF() != 1.0) return;
    // The state may change before the size does: wait for the full width.
    if (frameGeometry().width() < screen()->availableGeometry().width()) return;
    setFixedSize(size());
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
