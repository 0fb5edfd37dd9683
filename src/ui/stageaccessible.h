// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stage windows and the relax prompt in the accessibility tree, as a
// screen reader (Orca, through AT-SPI) reads them. A stage widget is a panel
// named by its window's caption; its children are what its model shows: the
// labels as text, the item as an image, the colour keys and the cells of the
// letter and symbol strips as buttons, the window's own drawing, the Set
// Summary's table, and a notification that says each announcement. The tree
// shows only what the pixels show: what is not painted (hidden, or a target
// behind the cover) is invisible, with no name and no place.
#include <QAccessibleWidget>
#include <QString>
#include <map>
#include <vector>

namespace esp {

class StageWidget;
struct Control;

// Makes the interfaces of the stage widgets and the relax prompt; once per
// application, before the first is asked for.
void installStageAccessibility();

class StageAccessible : public QAccessibleWidget {
public:
    explicit StageAccessible(StageWidget* w);
    ~StageAccessible() override;

    StageWidget* stage() const;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Sends the events a screen reader announces for what changed since the
    // last call: names, things shown and hidden, the caption, a new table,
    // an announcement.
    void follow();

    // What the children are made of.
    enum class Part { Drawing, Control, Table, Notice };
    struct Element {
        Part part;
        Control* control = nullptr; // Part::Control
    };
    // Design pixels to screen pixels.
    QRect toScreen(const QRectF& design) const;
    // False when the pixels of the target must not show.
    bool targetShown() const;

private:
    std::vector<Element> elements() const;
    QAccessibleInterface* interfaceFor(const Element& e) const;
    struct Seen {
        bool shown = false;
        bool disabled = false;
        QString name;
    };
    void followOne(QAccessibleInterface* iface);

    mutable std::map<std::pair<int, const void*>, QAccessible::Id> ids_;
    std::map<QAccessibleInterface*, Seen> seen_;
    QString caption_;
    int announcements_ = 0;
    bool followed_ = false; // the first call only takes note
};

} // namespace esp
