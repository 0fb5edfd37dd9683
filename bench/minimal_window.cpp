// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a Qt Widgets program that shows one maximized
// window with a menu bar and a label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("minimal floor"));
    w.menuBar()->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    w.setCentralWidget(new QLabel(QStringLiteral("floor")));
    w.showMaximized();
    return app.exec();
}
