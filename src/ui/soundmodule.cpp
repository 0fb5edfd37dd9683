// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/soundmodule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace esp {

// Stores the candidate paths and touches no file; load() does the work at the first preload() or
// play().
ModuleSoundPlayer::ModuleSoundPlayer(QStringList moduleFiles)
    : moduleFiles_(std::move(moduleFiles)) {}

// The module stays loaded: the player's code lives there until the end.
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

bool ModuleSoundPlayer::load() {
    if (tried_) return player_ != nullptr;
    // Set before the search, so a failed search is not repeated and later requests return at once.
    tried_ = true;
    for (const QString& file : moduleFiles_) {
        if (!QFileInfo::exists(file)) continue;
        // QLibrary's destructor does not unload the library, so the resolved pointers outlive this
        // local object.
        QLibrary lib(file);
        using Create = SoundPlayer* (*)();
        auto create = reinterpret_cast<Create>(lib.resolve("espSoundPlayerCreate"));
        auto preload = reinterpret_cast<decltype(preload_)>(lib.resolve("espSoundPlayerPreload"));
        // A file lacking either entry point is passed over; a player therefore never exists
        // without preload_, which preload() calls unchecked.
        if (!create || !preload) continue;
        player_.reset(create());
        preload_ = preload;
        return player_ != nullptr;
    }
    return false;
}

void ModuleSoundPlayer::preload(const QStringList& paths) {
    if (load()) preload_(player_.get(), &paths);
}

void ModuleSoundPlayer::play(const QString& path) {
    if (load()) player_->play(path);
}

QStringList soundModuleFiles(const QString& programFolder) {
    const QDir dir(programFolder);
    const QString name = QStringLiteral(ESP_SOUND_MODULE);
    return {dir.filePath(name),
            QDir::cleanPath(dir.filePath(QStringLiteral(ESP_SOUND_MODULE_DIR "/") + name))};
}

} // namespace esp
