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
// The offscreen platform on a screen of the given size and font resolution
// (192 dpi: large text, two device pixels to the pixel), described in a
// file in `folder`.
inline void useOffscreenScreen(const QString& folder, QSize size, int dpi = 96) {
    const QString path = folder + QStringLiteral("/screen.json");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                               "\"width\": %1, \"height\": %2, \"logicalDpi\": %3, "
                               "\"logicalBaseDpi\": 96}]}")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(dpi)
                    .toUtf8());
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}
// The screen the tests see is the end-to-end test's, 1280 x 1024 at 96 dpi.
inline void prepareTestEnvironment() {
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    useOffscreenScreen(runtime.path(), {1280, 1024});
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
