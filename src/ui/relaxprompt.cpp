// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/relaxprompt.h"

#include "ui/optionsdialog.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace esp {

namespace {
constexpr int kWidth = 7365, kHeight = 4020; // client area, twips
constexpr int kTextLeft = 925, kTextTop = 525;
const QColor kBack(128, 128, 128);
const QColor kText(0, 255, 0);
} // namespace

const QStringList& RelaxPrompt::lines() {
    static const QStringList l{
        QStringLiteral("Ok. You've set your options and selected a Test Type."),
        QString(),
        QStringLiteral("Take a moment now to get comfortable,"),
        QString(),
        QStringLiteral("           and clear your mind."),
        QString(),
        QString(),
        QString(),
        QStringLiteral("When you're ready to proceed,"),
        QString(),
        QStringLiteral("press any key, or click any mouse button."),
    };
    return l;
}

RelaxPrompt::RelaxPrompt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      client_(dialogPixels(kWidth), dialogPixels(kHeight), QImage::Format_RGB32) {
    setFont(dialogFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    setFixedSize(client_.width() + 2 * kBorder, client_.height() + 2 * kBorder);
    if (const QScreen* s = screen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    drawText();
}

void RelaxPrompt::drawText() {
    client_.fill(kBack);
    QPainter g(&client_);
    g.setFont(font());
    g.setPen(kText);
    const QFontMetrics fm(font());
    int top = dialogPixels(kTextTop);
    for (const QString& line : lines()) {
        g.drawText(dialogPixels(kTextLeft), top + fm.ascent(), line);
        top += fm.height();
    }
    ++drawings_;
}

void RelaxPrompt::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // A double border: two dark lines with a light one between them.
    g.fillRect(rect(), QColor(64, 64, 64));
    g.fillRect(rect().adjusted(1, 1, -1, -1), QColor(224, 224, 224));
    g.fillRect(rect().adjusted(kBorder - 1, kBorder - 1, 1 - kBorder, 1 - kBorder),
               QColor(64, 64, 64));
    g.drawImage(kBorder, kBorder, client_);
}

void RelaxPrompt::keyPressEvent(QKeyEvent* e) {
    // Only a key that types something; function and modifier keys do nothing.
    if (!e->text().isEmpty()) accept();
}

void RelaxPrompt::mousePressEvent(QMouseEvent*) {
    accept();
}

} // namespace esp
