// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The experimenter's station's TLS identity: a fresh P-256 key and a
// self-signed certificate for it, made by OpenSSL's libcrypto (Qt makes no
// keys) each time the station starts, and never written to disk. Nobody
// trusts the certificate as such: the participant's station accepts it
// through the pairing, which binds its fingerprint.
#include <QSslCertificate>
#include <QSslKey>

namespace esp {

struct TlsIdentity {
    QSslKey key;
    QSslCertificate certificate;
    bool isNull() const { return key.isNull() || certificate.isNull(); }
};

// A null identity when libcrypto fails.
TlsIdentity freshTlsIdentity();

} // namespace esp
