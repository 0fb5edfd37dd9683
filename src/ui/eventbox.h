// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options window's event value boxes.
#include <QLineEdit>

namespace esp {

struct Program;

// One of the three event value boxes: each typed key goes through the
// model's filter, pasted text too.
class EventBox : public QLineEdit {
public:
    EventBox(Program& p, int index, QWidget* parent);
    int index() const { return index_; }
    // The model's rule for leaving the box, shown in the box.
    void leave();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void insertFiltered(const QString& text);
    Program& p_;
    int index_;
};

} // namespace esp
