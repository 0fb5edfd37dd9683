// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stageaccessible.h"

#include "ui/relaxprompt.h"
#include "ui/stagewidget.h"
#include "ui/tableaccessible.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace esp {

namespace {

using Part = StageAccessible::Part;

// An explicit access role wins over the control's kind. NoRole keeps the control out of
// elements(), and ToolBar makes its part a row whose cells are children.
QAccessible::Role roleOf(const Control& c) {
    switch (c.accessRole) {
    case AccessRole::ByKind:
        return c.kind == ControlKind::Label     ? QAccessible::StaticText
               : c.kind == ControlKind::Picture ? QAccessible::Graphic
                                                : QAccessible::NoRole;
    case AccessRole::None:
        return QAccessible::NoRole;
    case AccessRole::Text:
        return QAccessible::StaticText;
    case AccessRole::Image:
        return QAccessible::Graphic;
    case AccessRole::Button:
        return QAccessible::Button;
    case AccessRole::ButtonRow:
        return QAccessible::ToolBar;
    }
    return QAccessible::NoRole;
}

// The topmost shown control at p, whatever it takes: what the eye sees there.
const Control* topmostAt(const StageModel& m, QPointF p) {
    // Controls later in the list lie on top, so the first hit of a backward walk is the topmost
    // one.
    for (auto it = m.controls.rbegin(); it != m.controls.rend(); ++it)
        if ((*it)->visible && (*it)->rect.contains(p)) return *it;
    return nullptr;
}

// One thing the stage shows: its drawing, a control, a cell of a strip of
// buttons, or the notification of its announcements.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A cell is given its row, the row's control and its own index; cell -1 marks a part that is
    // not a cell.
    PartAccessible(StageAccessible* stage, Part part, Control* c = nullptr,
                   PartAccessible* row = nullptr, int cell = -1)
        : stage_(stage), widget_(stage->stage()), part_(part), control_(c), row_(row), cell_(cell) {
    }
    // The row registered its cells in child(), so it also has to remove them from Qt's registry.
    ~PartAccessible() override {
        for (const auto& [cell, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // The QPointer turns null when the stage widget is destroyed, and a part that a screen reader
    // still holds then reports itself invalid.
    bool isValid() const override { return !widget_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return widget_ ? widget_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return row_ ? static_cast<QAccessibleInterface*>(row_) : stage_;
    }
    int childCount() const override { return isRow() ? int(control_->accessCells.size()) : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // A cell is made at the first request and its id kept, so later calls give the same
        // interface. indexOfChild() and the stage's seen_ map depend on that, since they compare
        // pointers.
        auto& id = cells_[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new PartAccessible(
                stage_, Part::Control, control_, const_cast<PartAccessible*>(this), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == c) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QAccessible::Role role() const override {
        switch (part_) {
        case Part::Drawing:
            return QAccessible::Graphic;
        case Part::Notice:
            return QAccessible::Notification;
        case Part::Control:
            return cell_ >= 0 ? QAccessible::Button : roleOf(*control_);
        case Part::Table:
            break;
        }
        return QAccessible::NoRole;
    }
    QString text(QAccessible::Text t) const override {
        // A hidden part has an empty name, which followOne() must allow for when it compares
        // names.
        if (t != QAccessible::Name || !shown()) return {};
        const StageModel& m = widget_->model();
        switch (part_) {
        case Part::Drawing:
            return m.surface.description();
        case Part::Notice:
            return m.announcement;
        case Part::Control:
            if (cell_ >= 0) return control_->accessCells.value(cell_);
            // Without an access name the caption serves, its line breaks and runs of spaces folded
            // into single spaces.
            return control_->accessName.isEmpty() ? control_->caption.simplified()
                                                  : control_->accessName;
        case Part::Table:
            break;
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return shown() ? stage_->toScreen(designRect()) : QRect(); }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !shown();
        // Returns before pressable() is asked: its geometry divides by the number of cells, which
        // may be zero for a cell that is no longer shown.
        if (s.invisible) return s;
        if (isButton()) s.disabled = !pressable();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Buttons alone get the action interface; its methods read control_, which is null for the
        // drawing and the notice.
        if (t == QAccessible::ActionInterface && isButton()) return actionInterface();
        return nullptr;
    }
    QAccessibleActionInterface* actionInterface() { return this; }

    QStringList actionNames() const override {
        return shown() && pressable() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        // Tested again here, because the button may have been hidden, disabled or covered since
        // the screen reader read its actions.
        if (name != pressAction() || !shown() || !pressable()) return;
        // After the screen reader's call has been answered: the click may
        // open a modal window.
        const QPointF at = designRect().center();
        // The timer runs later, when the stage may be gone: the widget is both the timer's context
        // and guarded by a QPointer. This part is not captured, so it may be deleted meanwhile.
        QPointer<StageWidget> w = widget_;
        QTimer::singleShot(0, widget_, [w, at] {
            if (w) w->pressAt(at);
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isRow() const {
        // A cell shares its row's control and thus its ToolBar role; without the test on cell_ it
        // would claim to have cells of its own.
        return part_ == Part::Control && cell_ < 0 && roleOf(*control_) == QAccessible::ToolBar;
    }
    bool isButton() const { return role() == QAccessible::Button; }
    QRectF designRect() const {
        switch (part_) {
        case Part::Control:
            if (cell_ >= 0) {
                // The strip is split evenly: with left 30, width 120 and 4 cells, each is 30 wide
                // and cell 2 starts at 30 + 2 * 30 = 90. Callers check shown() first, so the count
                // is not zero here.
                const double w = control_->rect.width() / control_->accessCells.size();
                return {control_->rect.left() + w * cell_, control_->rect.top(), w,
                        control_->rect.height()};
            }
            return control_->rect;
        default:
            return QRectF(QPointF(0, 0), widget_->model().design);
        }
    }
    bool shown() const {
        if (!widget_ || !widget_->isVisible()) return false;
        const StageModel& m = widget_->model();
        switch (part_) {
        case Part::Drawing:
            return stage_->targetShown() && !m.surface.description().isEmpty();
        case Part::Notice:
            // Shown from the first announcement on; before that there is nothing to say.
            return m.announcements > 0;
        case Part::Control:
            // A control drawn on is not painted while the target is hidden.
            if (!control_->visible || (control_->surface && !stage_->targetShown())) return false;
            // For a whole control cell_ is -1, so this holds even with no cells. A cell interface
            // outlives a shrinking list: with 3 names left, cell 3 counts as hidden.
            return cell_ < int(control_->accessCells.size());
        case Part::Table:
            break;
        }
        return false;
    }
    // A button takes a click where the eye sees it, not covered (the grey
    // over a symbol not in play).
    bool pressable() const {
        if (!control_->enabled) return false;
        // The cover test applies to cells; a whole control needs just to be enabled. The centre
        // tested is the same point that doAction() presses.
        return cell_ < 0 || topmostAt(widget_->model(), designRect().center()) == control_;
    }

    StageAccessible* stage_;
    QPointer<StageWidget> widget_;
    Part part_;
    // Null for the drawing and the notice, so part_ has to be checked before it is read.
    Control* control_;
    PartAccessible* row_;
    int cell_;
    // Cell index to registered id; mutable because child() is const and fills it on demand.
    mutable std::map<int, QAccessible::Id> cells_;
};

// Null for other objects leaves them to Qt's other factories and its own defaults.
QAccessibleInterface* makeInterface(const QString&, QObject* o) {
    if (auto* stage = dynamic_cast<StageWidget*>(o)) return new StageAccessible(stage);
    if (auto* relax = qobject_cast<RelaxPrompt*>(o)) return makeRelaxAccessible(relax);
    return nullptr;
}

} // namespace

void installStageAccessibility() {
    QAccessible::installFactory(&makeInterface);
}

StageAccessible::StageAccessible(StageWidget* w) : QAccessibleWidget(w, QAccessible::Pane) {}

// Deletes the parts made by interfaceFor(); a row in turn deletes its cells.
StageAccessible::~StageAccessible() {
    for (const auto& [key, id] : ids_)
        QAccessible::deleteAccessibleInterface(id);
}

// The cast holds because the constructor accepts nothing but a StageWidget.
StageWidget* StageAccessible::stage() const {
    return static_cast<StageWidget*>(widget());
}

bool StageAccessible::targetShown() const {
    // hideTarget is optional: with no callback set, the target counts as shown.
    return !(stage()->hideTarget && stage()->hideTarget());
}

QRect StageAccessible::toScreen(const QRectF& design) const {
    // Rounds outwards so that no edge is lost: a span from 10.3 to 20.6 becomes 10 to 21, 11
    // pixels wide.
    const QRect local = stage()->designTransform().mapRect(design).toAlignedRect();
    return QRect(stage()->mapToGlobal(local.topLeft()), local.size());
}

QString StageAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return stage()->model().caption;
    return QAccessibleWidget::text(t);
}

// This order defines the child indexes. Hidden controls stay in the list and are marked invisible
// by state(), so showing or hiding one does not shift the others.
std::vector<StageAccessible::Element> StageAccessible::elements() const {
    std::vector<Element> out{{Part::Drawing}};
    for (Control* c : stage()->model().controls)
        if (roleOf(*c) != QAccessible::NoRole) out.push_back({Part::Control, c});
    out.push_back({Part::Table});
    out.push_back({Part::Notice});
    return out;
}

QAccessibleInterface* StageAccessible::interfaceFor(const Element& e) const {
    // Keyed by part and control, the control being null for the drawing, table and notice. One
    // element thus keeps one interface, though elements() builds a new list at each call.
    auto& id = ids_[{int(e.part), e.control}];
    if (!id) {
        auto* self = const_cast<StageAccessible*>(this);
        id = QAccessible::registerAccessibleInterface(
            e.part == Part::Table ? static_cast<QAccessibleInterface*>(new TableAccessible(self))
                                  : new PartAccessible(self, e.part, e.control));
    }
    return QAccessible::accessibleInterface(id);
}

int StageAccessible::childCount() const {
    return int(elements().size());
}

QAccessibleInterface* StageAccessible::child(int index) const {
    const std::vector<Element> all = elements();
    if (index < 0 || index >= int(all.size())) return nullptr;
    return interfaceFor(all[index]);
}

int StageAccessible::indexOfChild(const QAccessibleInterface* c) const {
    const std::vector<Element> all = elements();
    for (size_t i = 0; i < all.size(); ++i)
        if (interfaceFor(all[i]) == c) return int(i);
    return -1;
}

QAccessibleInterface* StageAccessible::childAt(int x, int y) const {
    QAccessibleInterface* found = nullptr;
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* c = child(i); !c->state().invisible && c->rect().contains(x, y))
            found = c->childAt(x, y) ? c->childAt(x, y) : c;
    return found;
}

// Compares a part with its last snapshot and sends an event for each difference in visibility,
// name or disabled state.
void StageAccessible::followOne(QAccessibleInterface* iface) {
    const Seen now{!iface->state().invisible, bool(iface->state().disabled),
                   iface->text(QAccessible::Name)};
    auto it = seen_.find(iface);
    // A part seen for the first time, or during the first follow(), is noted without events: there
    // is no earlier state to differ from.
    if (it == seen_.end() || !followed_) {
        seen_[iface] = now;
        return;
    }
    // The new snapshot is stored before any event goes out, so a nested call would not report the
    // same change again.
    const Seen was = std::exchange(it->second, now);
    if (was.shown != now.shown) {
        QAccessibleEvent e(iface, now.shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        stage()->sendAccessibleEvent(&e);
    }
    // Hiding empties the name, which is no renaming. A button "Start" that hides sends ObjectHide
    // alone; when it returns, its name goes from empty to "Start", so ObjectShow is followed by
    // NameChanged.
    if (now.shown && was.name != now.name) {
        QAccessibleEvent e(iface, QAccessible::NameChanged);
        stage()->sendAccessibleEvent(&e);
    }
    if (now.shown && was.disabled != now.disabled) {
        // The event carries which flags changed, not their new values, so disabled is set here for
        // enabling as well.
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent e(iface, changed);
        stage()->sendAccessibleEvent(&e);
    }
}

// Brings assistive tools up to date with the model by comparing it with what the last call noted.
// The first call just takes notes, since followed_ is still false.
void StageAccessible::follow() {
    const StageModel& m = stage()->model();
    if (followed_ && caption_ != m.caption) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        stage()->sendAccessibleEvent(&e);
    }
    caption_ = m.caption;
    for (const Element& el : elements()) {
        QAccessibleInterface* iface = interfaceFor(el);
        if (el.part == Part::Table) {
            // The table keeps its own record of what it showed; it is told whether this is the
            // first pass. The cast matches what interfaceFor() builds for this part.
            static_cast<TableAccessible*>(iface)->follow(followed_);
            continue;
        }
        followOne(iface);
        // Cells are no elements of the stage, so a row's cells have to be followed through the
        // row.
        for (int i = 0; i < iface->childCount(); ++i)
            followOne(iface->child(i));
        // The counter is compared, not the text: the same words announced twice leave the name
        // unchanged, but a count going from 3 to 4 still gets them spoken again.
        if (el.part == Part::Notice && followed_ && announcements_ != m.announcements) {
            // A notification that shows again is what a screen reader says.
            for (QAccessible::Event type :
                 {QAccessible::ObjectHide, QAccessible::ObjectShow, QAccessible::NameChanged}) {
                QAccessibleEvent e(iface, type);
                stage()->sendAccessibleEvent(&e);
            }
        }
    }
    // Updated after the loop, which needs the old count and the old followed_ to tell what is new.
    announcements_ = m.announcements;
    followed_ = true;
}

} // namespace esp
