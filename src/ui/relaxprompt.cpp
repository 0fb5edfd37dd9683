// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/relaxprompt.h"

#include "ui/dialogscale.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace esp {

namespace {
// A twip is a twentieth of a point, 15 to the pixel at 96 dpi, so the design is 491 by 268 pixels
// there. dialogPixels() applies the actual scale.
constexpr int kWidth = 7365, kHeight = 4020; // client area, twips
// Also the margin that clientSize() keeps on the opposite side.
constexpr int kTextLeft = 925, kTextTop = 525;
const QColor kBack(128, 128, 128);
const QColor kText(0, 255, 0);
} // namespace

namespace {

// The text of the prompt, a child of its dialog.
class RelaxText : public QAccessibleInterface {
public:
    // Holds a plain pointer to the dialog's interface, which must outlive it; RelaxAccessible
    // deletes this child in its own destructor.
    explicit RelaxText(QAccessibleInterface* dialog) : dialog_(dialog) {}
    bool isValid() const override { return dialog_->isValid(); }
    // The text is painted, not a widget, so there is no object to find this interface by. It is
    // registered by hand and kept by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return dialog_->window(); }
    QAccessibleInterface* parent() const override { return dialog_; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? RelaxPrompt::spokenText() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return dialog_->rect(); }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QAccessibleInterface* dialog_;
};

class RelaxAccessible : public QAccessibleWidget {
public:
    explicit RelaxAccessible(RelaxPrompt* w) : QAccessibleWidget(w, QAccessible::Dialog) {}
    // The id is 0 if no one ever asked for the child, and then there is nothing to delete.
    ~RelaxAccessible() override {
        if (text_) QAccessible::deleteAccessibleInterface(text_);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QCoreApplication::translate("esp::ScreenReader", "Get ready");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    // The child is made on the first request and its id kept, so that later requests return the
    // same interface. text_ is mutable because this method is const.
    QAccessibleInterface* child(int index) const override {
        if (index != 0) return nullptr;
        if (!text_)
            text_ = QAccessible::registerAccessibleInterface(
                new RelaxText(const_cast<RelaxAccessible*>(this)));
        return QAccessible::accessibleInterface(text_);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        // Compares with child(0), which makes the child if it does not exist yet.
        return c && c == child(0) ? 0 : -1;
    }

private:
    mutable QAccessible::Id text_ = 0;
};

} // namespace

QAccessibleInterface* makeRelaxAccessible(RelaxPrompt* prompt) {
    return new RelaxAccessible(prompt);
}

// Joins the lines into one sentence flow for a screen reader: blank lines go, and simplified()
// strips the indent, so "           and clear your mind." is read as "and clear your mind."
QString RelaxPrompt::spokenText() {
    QStringList said;
    for (const QString& line : lines())
        if (!line.trimmed().isEmpty()) said << line.simplified();
    return said.join(QLatin1Char(' '));
}

// split() keeps the empty strings, so the English text gives 11 lines, blank ones included.
// clientSize() and drawText() both give each of them a full line height.
QStringList RelaxPrompt::lines() {
    // One text, so that it is translated as a whole; its blank lines and the
    // indent of its third sentence are the layout.
    return tr("Ok. You've set your options and selected a Test Type.\n"
              "\n"
              "Take a moment now to get comfortable,\n"
              "\n"
              "           and clear your mind.\n"
              "\n"
              "\n"
              "\n"
              "When you're ready to proceed,\n"
              "\n"
              "press any key, or click any mouse button.")
        .split(QLatin1Char('\n'));
}

namespace {
// The client area: the design's size at the scale, wider or taller where
// the text in the user's language needs it.
QSize clientSize(const QFont& font, double scale) {
    const QFontMetrics fm(font);
    const QStringList text = RelaxPrompt::lines();
    int widest = 0;
    for (const QString& line : text)
        widest = std::max(widest, fm.horizontalAdvance(line));
    // The larger of the design's size and the text with its margins wins. With a design height of
    // 268, a top margin of 35 and 11 lines of 16 pixels, the text needs 70 + 176 = 246 and the
    // design stands; lines of 20 need 290 and the window grows.
    return {std::max(dialogPixels(kWidth, scale), 2 * dialogPixels(kTextLeft, scale) + widest),
            std::max(dialogPixels(kHeight, scale),
                     2 * dialogPixels(kTextTop, scale) + int(text.size()) * fm.height())};
}
} // namespace

RelaxPrompt::RelaxPrompt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      scale_(dialogScaleFor({kWidth, kHeight}, screen(), QSize(2 * kBorder, 2 * kBorder))) {
    // The font comes first: clientSize() measures with it, and drawText() draws with it.
    setFont(dialogFont(QStringLiteral("MS Sans Serif"), 9.75, true, scale_));
    client_ = QImage(clientSize(font(), scale_), QImage::Format_RGB32);
    setFixedSize(client_.width() + 2 * kBorder, client_.height() + 2 * kBorder);
    if (const QScreen* s = screen()) {
        // Centred on the whole screen, panels included. The screen's own x and y matter where it
        // is not the first of several.
        const QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    drawText();
}

// Draws the text once into client_, which paintEvent() then only copies. The steps down the page
// must match the height worked out in clientSize(), or the last lines would be cut off.
void RelaxPrompt::drawText() {
    client_.fill(kBack);
    QPainter g(&client_);
    g.setFont(font());
    g.setPen(kText);
    const QFontMetrics fm(font());
    int top = dialogPixels(kTextTop, scale_);
    for (const QString& line : lines()) {
        // drawText() takes the baseline, so the ascent is added to the top of the line.
        g.drawText(dialogPixels(kTextLeft, scale_), top + fm.ascent(), line);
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

// QDialog's own handler is not called, so Escape does not reject the dialog: it carries a control
// character as its text and accepts like a letter.
void RelaxPrompt::keyPressEvent(QKeyEvent* e) {
    // Only a key that types something; function and modifier keys do nothing.
    if (!e->text().isEmpty()) accept();
}

void RelaxPrompt::mousePressEvent(QMouseEvent*) {
    accept();
}

} // namespace esp
