// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wave playback through QSoundEffect. Each file is loaded once and kept, so
// a request only starts the loaded effect and returns at once.
#include "platform/services.h"

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

namespace esp {

class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    // Loads the files ahead of the first request (optional).
    void preload(const QStringList& paths);
    void play(const QString& path) override;
    // Effects created so far, one per path.
    int loadedCount() const { return int(effects_.size()); }

private:
    QSoundEffect* effectFor(const QString& path);
    QHash<QString, QSoundEffect*> effects_; // children of this object
    bool noDeviceReported_ = false;
};

} // namespace esp
