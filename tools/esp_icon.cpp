// Writes the program's pictures drawn by our own code: the artwork the
// program carries (ART_FOLDER) and the desktop icons, the face, at the sizes
// given (ICON_FOLDER). Usage: esp_icon ART_FOLDER ICON_FOLDER SIZE...
#include "settings/layouts.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: esp_icon ART_FOLDER ICON_FOLDER SIZE...\n");
        return 2;
    }
    const QString artFolder = QString::fromLocal8Bit(argv[1]);
    const QString iconFolder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(artFolder);
    QDir().mkpath(iconFolder);
    const esp::Artwork art = esp::drawArtwork();
    if (!esp::saveArtwork(art, artFolder)) {
        std::fprintf(stderr, "esp_icon: cannot write the artwork into %s\n", qPrintable(artFolder));
        return 1;
    }
    const QImage& face = art.faceClosed;
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size < 16) continue;
        // Whole multiples keep the pixel drawing sharp.
        const QImage scaled = face.scaled(size, size, Qt::IgnoreAspectRatio,
                                          size % face.width() == 0 ? Qt::FastTransformation
                                                                   : Qt::SmoothTransformation);
        const QString path = QDir(iconFolder).filePath(QStringLiteral("kobu-esp-%1.png").arg(size));
        if (!scaled.save(path)) {
            std::fprintf(stderr, "esp_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
