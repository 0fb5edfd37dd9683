#include "ui/app.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kobu-esp"));
    QApplication::setApplicationVersion(QStringLiteral(ESP_VERSION));
    esp::EspApplication esp;
    esp.start();
    return app.exec();
}
