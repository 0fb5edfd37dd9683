// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SHA-256, the one hash of the sealed log (its chain and its commitments),
// from OpenSSL's libcrypto, which uses the processor's SHA instructions
// where it has them.
#include <QByteArray>
#include <QByteArrayView>

namespace esp {

// The digest of `data` as 64 lower-case hex digits.
QByteArray sha256Hex(QByteArrayView data);
// The same into `hex`, which must have room for 64 bytes (no terminating
// zero is written): for readers that hash every line they read.
void sha256HexInto(QByteArrayView data, char* hex);

} // namespace esp
