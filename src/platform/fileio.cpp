#include "platform/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace esp {

namespace {
QByteArray joined(const QStringList& lines) {
    QByteArray out;
    for (const auto& l : lines) {
        out += l.toUtf8();
        out += "\r\n";
    }
    return out;
}
} // namespace

FileResult appendLines(const QString& path, const QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return {false, f.errorString()};
    const QByteArray data = joined(lines);
    if (f.write(data) != data.size()) return {false, f.errorString()};
    if (!f.flush()) return {false, f.errorString()};
    f.close();
    if (f.error() != QFileDevice::NoError) return {false, f.errorString()};
    return {};
}

bool fileIsEmpty(const QString& path) {
    QFileInfo fi(path);
    return !fi.exists() || fi.size() == 0;
}

FileResult writeLines(const QString& path, const QStringList& lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {false, f.errorString()};
    const QByteArray data = joined(lines);
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return {false, f.errorString()};
    }
    if (!f.commit()) return {false, f.errorString()};
    return {};
}

std::optional<QByteArray> readFile(const QString& path, qint64 maxBytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.read(maxBytes);
}

bool folderWritable(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".esp-write-probe-XXXXXX")));
    return probe.open();
}

} // namespace esp
