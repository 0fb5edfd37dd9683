// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eventbox.h"

#include "core/optionsflow.h"
#include "core/program.h"
#include "settings/options.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace esp {

// Edits one event value, passing typed and pasted characters through the model's filter one at a
// time, and hands the text to the options form on leaving. Keys go through keyPressEvent, a paste
// through insertFiltered, and a loss of focus to another control runs leave(), where the model may
// correct the text. Dropping and the context menu are off because they would put in text past the
// filter.
EventBox::EventBox(Program& p, int index, QWidget* parent)
    : QLineEdit(parent), p_(p), index_(index) {
    setAlignment(Qt::AlignCenter);
    setMaxLength(index == EventLetterBox ? 1 : 2);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
}

void EventBox::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        insertFiltered(QGuiApplication::clipboard()->text());
        return;
    }
    const QString text = e->text();
    if (text.size() != 1 || !text[0].isPrint()) {
        QLineEdit::keyPressEvent(e); // editing and control keys
        return;
    }
    const int code = EventSelKeyPress(p_.svc.dialogs, index_, text[0].unicode());
    if (code == 0) return; // refused, beeped
    // The filter may answer with another character than the one typed, so a new event carries its
    // answer to the line edit.
    QKeyEvent filtered(e->type(), e->key(), e->modifiers(), QString(QChar(code)),
                       e->isAutoRepeat());
    QLineEdit::keyPressEvent(&filtered);
}

void EventBox::insertFiltered(const QString& text) {
    QString accepted;
    for (QChar c : text)
        if (const int code = EventSelKeyPress(p_.svc.dialogs, index_, c.unicode());
            code >= 32 && code != 127)
            accepted += QChar(code);
    // Inserting an empty string would still delete the selected text, so a wholly refused paste
    // stops here.
    if (!accepted.isEmpty()) insert(accepted);
}

void EventBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) return; // no selection paste past the filter
    QLineEdit::mouseReleaseEvent(e);
}

void EventBox::leave() {
    p_.frmOptions.EventSel[index_] = text();
    EventSelLostFocus(p_.frmOptions, p_.svc.dialogs, index_);
    // Setting the text clears the undo history and moves the cursor, so it is done only when the
    // model changed something.
    if (text() != p_.frmOptions.EventSel[index_]) setText(p_.frmOptions.EventSel[index_]);
}

void EventBox::focusOutEvent(QFocusEvent* e) {
    // Only a move to another control of the window counts as leaving.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) leave();
    QLineEdit::focusOutEvent(e);
}

} // namespace esp
