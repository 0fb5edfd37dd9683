#pragma once
// All program files go through here: whole lines ended by CR LF, an append
// done as one write and flushed, failures returned to the caller.
#include <QString>
#include <QStringList>
#include <optional>

namespace esp {

struct FileResult {
    bool ok = true;
    QString error; // the system's reason when !ok
};

// Appends the lines (each followed by CR LF) in one write. `wasEmpty` tells
// whether the file had no content before (a missing file counts as empty).
FileResult appendLines(const QString& path, const QStringList& lines);
bool fileIsEmpty(const QString& path);
// Replaces the whole file; the old content stays until the new one is
// complete on disk.
FileResult writeLines(const QString& path, const QStringList& lines);
// Reads at most maxBytes; nullopt when the file cannot be opened.
std::optional<QByteArray> readFile(const QString& path, qint64 maxBytes);
// True when a file can be created in the folder.
bool folderWritable(const QString& folder);

} // namespace esp
