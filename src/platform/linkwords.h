// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words two paired stations show for the people at them to compare: a
// few everyday words drawn from the TLS certificate's fingerprint and both
// ends' nonces, so that the same pairing gives the same words on both
// screens and any other pairing (another listener in between) gives others.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace esp {

inline constexpr int kFingerprintWords = 4;

// The 256 words, one for each value of a byte.
const QStringList& linkWordList();
// kFingerprintWords words, separated by blanks.
QString fingerprintWordsOf(QByteArrayView certificateFingerprint, QByteArrayView participantNonce,
                           QByteArrayView experimenterNonce);

} // namespace esp
