// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound player the program uses: the Qt player lives in a module of its
// own, loaded at the first sound or preload, so that start-up neither loads
// Qt Multimedia nor waits for it. Without the module the program is silent.
#include "platform/services.h"

#include <QStringList>
#include <memory>

namespace esp {

class ModuleSoundPlayer : public SoundPlayer {
public:
    // The module files tried in turn, the first one that loads is used.
    explicit ModuleSoundPlayer(QStringList moduleFiles);
    ~ModuleSoundPlayer() override;
    void preload(const QStringList& paths);
    void play(const QString& path) override;
    // Whether a module has been loaded (tried at the first request).
    bool loaded() const { return player_ != nullptr; }

private:
    bool load();
    QStringList moduleFiles_;
    bool tried_ = false;
    std::unique_ptr<SoundPlayer> player_;
    void (*preload_)(SoundPlayer*, const QStringList*) = nullptr;
};

// Where the module is looked for: beside the program (a build folder), then
// in the installed module folder relative to the program's folder.
QStringList soundModuleFiles(const QString& programFolder);

} // namespace esp
