// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test entry points: offscreen platform, pinned locale, quiet platform noise,
// a private runtime folder. Each test starts the least application it needs:
// ESP_TEST_GUILESS_MAIN for logic (no font, no screen), ESP_TEST_GUI_MAIN where
// a font, an image or a surface needs a QGuiApplication, ESP_TEST_WIDGETS_MAIN
// for tests of windows (only there is Qt Widgets linked).
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

namespace esp::test {
inline void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (msg.contains(QLatin1String("This plugin does not support")) ||
        msg.contains(QLatin1String("No audio device")) ||
        msg.contains(QLatin1String("propagateSizeHints")))
        return;
    if (type == QtFatalMsg) abort();
    fprintf(stderr, "%s\n", qPrintable(msg));
}
inline void prepareTestEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "1");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qInstallMessageHandler(quietHandler);
}
} // namespace esp::test

#define ESP_TEST_MAIN_WITH(Application, TestClass)                                                 \
    int main(int argc, char** argv) {                                                              \
        esp::test::prepareTestEnvironment();                                                       \
        Application app(argc, argv);                                                               \
        TestClass tc;                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#define ESP_TEST_GUILESS_MAIN(TestClass) ESP_TEST_MAIN_WITH(QCoreApplication, TestClass)
#define ESP_TEST_GUI_MAIN(TestClass) ESP_TEST_MAIN_WITH(QGuiApplication, TestClass)

// Only a test program that links Qt Widgets (tests/CMakeLists.txt) gets the
// widget entry point.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#define ESP_TEST_WIDGETS_MAIN(TestClass) ESP_TEST_MAIN_WITH(QApplication, TestClass)
#endif
