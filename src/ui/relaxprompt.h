// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The prompt shown before every new set: grey, green text, no title bar.
// The text is drawn once, when the prompt is created; any key that types a
// character or any mouse click hides it.
#include <QDialog>
#include <QImage>

class QAccessibleInterface;

namespace esp {

class RelaxPrompt;
// The prompt for a screen reader: a dialog that holds its text.
QAccessibleInterface* makeRelaxAccessible(RelaxPrompt* prompt);

class RelaxPrompt : public QDialog {
    Q_OBJECT
public:
    explicit RelaxPrompt(QWidget* parent = nullptr);

    // The text, line by line, in the user's language.
    static QStringList lines();
    // The lines as one text, as a screen reader says it.
    static QString spokenText();
    // Width of the double border around the client area, in pixels.
    static constexpr int kBorder = 4;
    // The client area as drawn (without the border).
    const QImage& clientImage() const { return client_; }
    // How often the text has been drawn: once per prompt, not per showing.
    int textDrawings() const { return drawings_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void drawText();
    double scale_; // the dialog scale that fits the screen
    QImage client_;
    int drawings_ = 0;
};

} // namespace esp
