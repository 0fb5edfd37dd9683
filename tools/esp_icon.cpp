// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's pictures drawn by our own code: the artwork the
// program carries (ART_FOLDER) and the desktop icons, the face, at the sizes
// given and as a scalable picture, kobu-esp.svg (ICON_FOLDER).
// Usage: esp_icon ART_FOLDER ICON_FOLDER SIZE...
#include "display/layouts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

// The face as vector drawing on the 32 x 32 grid of the pixel face: the
// disc, the closed eyes and the smile as arcs of the same ellipses, and the
// letters as the very pixels of the small face, so both read alike.
QByteArray faceSvg(const QImage& face) {
    const QString yellow = face.pixelColor(4, 16).name();
    QString svg =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 "
            "32\">\n"
            "  <title>K.O.B.U. ESP</title>\n"
            "  <circle cx=\"15.5\" cy=\"15.5\" r=\"14.5\" fill=\"%1\" stroke=\"#000000\"/>\n"
            "  <g fill=\"none\" stroke=\"#000000\" stroke-width=\"2\">\n"
            "    <path d=\"M7.21 14.36 A3.5 2.5 0 0 0 13.79 14.36\"/>\n"
            "    <path d=\"M18.21 14.36 A3.5 2.5 0 0 0 24.79 14.36\"/>\n"
            "    <path d=\"M9.42 20.71 A7 5 0 0 0 22.58 20.71\"/>\n"
            "  </g>\n")
            .arg(yellow);
    // The letters: the red pixels of the small face.
    QString letters;
    QColor red;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QColor c = face.pixelColor(x, y);
            if (c.alpha() < 255 || c.red() < 200 || c.green() > 60 || c.blue() > 60) continue;
            red = c;
            letters += QStringLiteral("    <rect x=\"%1\" y=\"%2\" width=\"1\" height=\"1\"/>\n")
                           .arg(x)
                           .arg(y);
        }
    if (!letters.isEmpty())
        svg += QStringLiteral("  <g fill=\"%1\">\n%2  </g>\n").arg(red.name(), letters);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

} // namespace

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
    const QString svgPath = QDir(iconFolder).filePath(QStringLiteral("kobu-esp.svg"));
    QFile svg(svgPath);
    if (!svg.open(QIODevice::WriteOnly) || svg.write(faceSvg(face)) < 0 || !svg.flush()) {
        std::fprintf(stderr, "esp_icon: cannot write %s\n", qPrintable(svgPath));
        return 1;
    }
    return 0;
}
