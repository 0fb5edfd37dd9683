// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtsound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace esp {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

void QtSoundPlayer::preload(const QStringList& paths) {
    for (const QString& p : paths)
        effectFor(p);
}

QSoundEffect* QtSoundPlayer::effectFor(const QString& path) {
    if (auto it = effects_.constFind(path); it != effects_.constEnd()) return *it;
    // A missing file gets no effect at all: it stays silent, and is looked
    // for again next time in case it has been put back.
    if (!QFileInfo::exists(path)) return nullptr;
    auto* effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(path));
    effects_.insert(path, effect);
    return effect;
}

void QtSoundPlayer::play(const QString& path) {
    QSoundEffect* effect = effectFor(path); // loaded once, on first use
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        if (!noDeviceReported_) qWarning("No audio device detected: sounds are off");
        noDeviceReported_ = true;
        return;
    }
    if (!effect || effect->status() == QSoundEffect::Error) return;
    // A sound asked for again while it plays starts over, as a short cue should.
    effect->stop();
    effect->play();
}

} // namespace esp
