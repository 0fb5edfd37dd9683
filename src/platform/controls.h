// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window models: plain objects that hold what a window shows. The procedures
// change them; the ui draws them and forwards input to their handlers.
#include "platform/surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace esp {

// Twips to design pixels (15 twips to the pixel).
constexpr double twips(double t) {
    return t / 15.0;
}
inline QRectF twipsRect(double l, double t, double w, double h) {
    return {twips(l), twips(t), twips(w), twips(h)};
}

enum class ControlKind { Label, Picture, Shape, Line };

// How a control meets a screen reader (the accessibility tree of the ui).
enum class AccessRole {
    ByKind,    // labels as text, pictures as images, shapes and lines not at all
    None,      // decoration, or told through something else (the window's table)
    Text,      // a label of its own
    Image,     // a picture
    Button,    // a control that takes a click
    ButtonRow, // a picture cut into equal cells across, each a button (accessCells)
};

struct Control {
    QString name;
    ControlKind kind = ControlKind::Label;
    QRectF rect; // design pixels, relative to the window
    bool visible = true;
    bool enabled = true;
    QColor back = Qt::transparent; // transparent: no background drawn
    QColor fore = Qt::black;
    QColor border = Qt::transparent; // border colour of shapes and labels
    int borderWidth = 0;
    QString caption;
    QString toolTip; // shown on hover; empty: none
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false; // captions wider than the label go on past it
    QFont font;            // never set: the window's font
    // The font the control is drawn in. (A default QFont names the
    // desktop's family, so only a font with no property set means "none".)
    const QFont& fontIn(const QFont& windowFont) const {
        return font.resolveMask() == 0 ? windowFont : font;
    }
    QImage picture;             // pictures: drawn at rect's top-left, design size
    Surface* surface = nullptr; // pictures that are drawn on
    QLineF lineGeom;            // lines: in design pixels
    int lineWidth = 1;
    AccessRole accessRole = AccessRole::ByKind;
    QString accessName;                        // what a screen reader calls it; empty: its caption
    QStringList accessCells;                   // ButtonRow: the cells' names, left to right
    int index = -1;                            // position in a control array
    std::function<void(QPointF, int)> onClick; // design pixels inside the control, button
    std::function<void(QPointF, int)> onMouseUp; // mouse released inside the control
    bool hitTest(QPointF p) const { return visible && enabled && rect.contains(p); }
};

struct MenuEntry {
    QString name;
    QString caption;
    bool visible = true;
    bool enabled = true;
    bool separator = false;
    std::vector<MenuEntry> children;
    std::function<void()> command;
};

// A table a window draws itself (the Set Summary's), as a screen reader
// reads it: its column headers, then its rows, each row's first cell
// naming it.
struct AccessTable {
    QString name;
    QRectF rect; // design pixels
    QStringList columns;
    std::vector<QStringList> rows;
    bool empty() const { return columns.isEmpty(); }
};

// A large window kept in its design layout and scaled to the screen.
struct StageModel {
    QString name;
    QString caption;
    QSize design{640, 440};
    QColor back = Qt::white;
    QFont font;
    bool visible = false;
    bool maximized = true;
    int raiseRequests = 0; // bumped to bring the window to the front
    Surface surface;       // what is drawn on the window itself
    // Draw the window's drawing above its shapes and lines (and below its
    // labels and pictures), for a see-through surface laid over a table.
    bool surfaceOverShapes = false;
    std::vector<Control*> controls; // bottom to top
    AccessTable table;              // none: empty
    // What was last said to a screen reader from this window (a guess taken
    // or refused), and how many times something was said.
    QString announcement;
    int announcements = 0;
    std::vector<MenuEntry> menu;
    std::function<void(int key, const QString& text)> onKey; // Qt key, its text
    std::function<void(QPointF, int)> onMouseDown;           // on the window surface
    std::function<void()> onDeactivate;
    std::function<void()> onActivate;
    std::function<void()> onClose;
    std::function<void()> onHelp; // F1

    void raise() {
        ++raiseRequests;
        visible = true;
    }
    void announce(const QString& text) {
        announcement = text;
        ++announcements;
    }
    MenuEntry* findMenu(const QString& entryName);
    // Topmost visible, enabled control at p with a click or mouse-up
    // handler; controls without one let the click through.
    Control* controlAt(QPointF p) const;
};

} // namespace esp
