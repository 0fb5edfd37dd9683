// Writes the program's desktop icons (the face) at the sizes given.
// Usage: esp_icon FOLDER SIZE...
#include "settings/layouts.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: esp_icon FOLDER SIZE...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QImage& face = esp::artwork().faceClosed;
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size < 16) continue;
        // Whole multiples keep the pixel drawing sharp.
        const QImage scaled = face.scaled(size, size, Qt::IgnoreAspectRatio,
                                          size % face.width() == 0 ? Qt::FastTransformation
                                                                   : Qt::SmoothTransformation);
        const QString path = QDir(folder).filePath(QStringLiteral("kobu-esp-%1.png").arg(size));
        if (!scaled.save(path)) {
            std::fprintf(stderr, "esp_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
