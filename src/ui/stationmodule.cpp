// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stationmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace esp {

namespace {

using Start = StationLink* (*)(const LinkRequest*, QString*);

// The module, loaded once; it stays loaded, since the links' code lives there.
struct Loaded {
    QStringList files;
    // Set before the files are looked at, so one failed attempt is final: later calls return the
    // same answer and the same `why` without searching again.
    bool tried = false;
    Start start = nullptr;
    QString why;
};

bool load(Loaded& m) {
    if (m.tried) return m.start != nullptr;
    m.tried = true;
    QStringList faults;
    for (const QString& file : m.files) {
        // An absent file is no fault, which lets the text below tell "not installed" from "cannot
        // be loaded".
        if (!QFileInfo::exists(file)) continue;
        QLibrary lib(file);
        // Resolving loads the library first, so a failed load and a missing symbol both give null
        // here and the next file is tried. The local QLibrary may go out of scope, since its
        // destructor does not unload.
        m.start = reinterpret_cast<Start>(lib.resolve("espStationLinkStart"));
        if (m.start) return true;
        faults << QStringLiteral("%1: %2").arg(file, lib.errorString());
    }
    m.why = faults.isEmpty()
                ? QCoreApplication::translate("esp::StationLink",
                                              "the network module is not installed (looked for %1)")
                      .arg(m.files.join(QStringLiteral(", ")))
                : QCoreApplication::translate("esp::StationLink",
                                              "the network module cannot be loaded (%1)")
                      .arg(faults.join(QStringLiteral("; ")));
    return false;
}

} // namespace

LinkFactory moduleLinkFactory(QStringList moduleFiles) {
    // Shared by every copy of the factory, so all of them use one load attempt.
    auto m = std::make_shared<Loaded>();
    m->files = std::move(moduleFiles);
    return [m](const LinkRequest& request, QString* why) -> std::unique_ptr<StationLink> {
        QString local;
        // The caller may pass no `why`, but the module is given a string to write to in any case.
        QString* reason = why ? why : &local;
        if (!load(*m)) {
            *reason = m->why;
            return nullptr;
        }
        return std::unique_ptr<StationLink>(m->start(&request, reason));
    };
}

QStringList stationModuleFiles(const QString& programFolder) {
    const QDir dir(programFolder);
    const QString name = QStringLiteral(ESP_STATION_MODULE);
    // The order counts, as load() stops at the first file that yields the symbol.
    return {dir.filePath(name),
            QDir::cleanPath(dir.filePath(QStringLiteral(ESP_SOUND_MODULE_DIR "/") + name))};
}

} // namespace esp
