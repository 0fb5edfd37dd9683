// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the on-screen benchmark (bench/paint.py): a bare Qt Widgets
// window, maximized, that shows a 600-pixel letter and changes it on each key.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {
class Letter : public QLabel {
public:
    Letter() {
        QFont f = font();
        f.setPixelSize(600);
        setFont(f);
        setAlignment(Qt::AlignCenter);
        setText(QStringLiteral("A"));
        setWindowTitle(QStringLiteral("bare floor"));
    }

protected:
    void keyPressEvent(QKeyEvent*) override {
        next_ = (next_ + 7) % 26;
        setText(QString(QChar('A' + next_)));
    }

private:
    int next_ = 0;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Letter w;
    w.showMaximized();
    return app.exec();
}
