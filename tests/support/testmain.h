#pragma once
// Test entry point: offscreen platform, pinned locale, quiet platform noise.
#include <QApplication>
#include <QDir>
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

#define ESP_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char** argv) {                                                              \
        esp::test::prepareTestEnvironment();                                                       \
        QApplication app(argc, argv);                                                              \
        TestClass tc;                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
