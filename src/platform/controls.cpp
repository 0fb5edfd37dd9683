// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls.h"

namespace esp {

namespace {
// Searches depth first, an entry before its children, and the first match wins. The pointer leads
// into the vector itself, so it must not be kept across changes to the menu.
MenuEntry* findIn(std::vector<MenuEntry>& list, const QString& name) {
    for (auto& e : list) {
        if (e.name == name) return &e;
        if (auto* c = findIn(e.children, name)) return c;
    }
    return nullptr;
}
} // namespace

MenuEntry* StageModel::findMenu(const QString& entryName) {
    return findIn(menu, entryName);
}

Control* StageModel::controlAt(QPointF p) const {
    // The list runs from bottom to top, so walking it backwards meets the topmost control first.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control* c = *it;
        if (c->hitTest(p) && (c->onMouseUp || c->onClick)) return c;
    }
    return nullptr;
}

} // namespace esp
