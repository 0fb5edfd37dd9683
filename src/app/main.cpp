#include "core/commandline.h"
#include "platform/timing.h"
#include "ui/app.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // The command line first: what only prints needs no display.
    const esp::CommandLine cl = esp::parseCommandLine(esp::argumentList(argc, argv));
    if (cl.action == esp::CommandLine::Action::Print) {
        std::fputs(cl.out.toLocal8Bit().constData(), stdout);
        std::fputs(cl.err.toLocal8Bit().constData(), stderr);
        return static_cast<int>(cl.exitCode);
    }
    QApplication app(argc, argv);
    qCDebug(lcTiming, "start-up: application made %.3f ms", esp::timing::ms(esp::timing::nowNs()));
    QApplication::setApplicationName(QStringLiteral("kobu-esp"));
    QApplication::setApplicationVersion(QStringLiteral(ESP_VERSION));
    esp::EspApplication esp;
    esp.start();
    return app.exec();
}
