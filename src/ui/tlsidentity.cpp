// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tlsidentity.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <memory>

namespace esp {

namespace {

// The free function is part of the type, so the deleter holds no data and the owners below stay as
// small as a plain pointer.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bn = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;

// The DER bytes an i2d_* function writes.
template <typename T, typename Write> QByteArray der(T* object, Write write) {
    // With a null target the function only tells the length; zero or less means failure.
    const int n = write(object, nullptr);
    if (n <= 0) return {};
    QByteArray out(n, '\0');
    // The write moves this pointer past the bytes written, so it must be a separate variable from
    // the buffer's start.
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    return write(object, &p) == n ? out : QByteArray();
}

// Fills the fields and signs last, as the signature covers everything set before it; the chain
// stops at the first step that fails. Version 2 is how X.509 writes version 3.
bool fillCertificate(X509* cert, EVP_PKEY* key) {
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return false;
    // Byte 0 is the most significant, so clearing its top bit also keeps the encoded number within
    // 16 bytes.
    serial[0] &= 0x7f; // a positive serial number
    Bn bn(BN_bin2bn(serial, sizeof serial, nullptr));
    // Belongs to the certificate: adding to it changes the certificate, and it must not be freed.
    X509_NAME* name = X509_get_subject_name(cert);
    const auto* cn = reinterpret_cast<const unsigned char*>("K.O.B.U. ESP experimenter's station");
    // Valid from an hour ago (clocks differ between machines) for two days.
    return bn && X509_set_version(cert, 2) == 1 &&
           BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert)) &&
           X509_gmtime_adj(X509_getm_notBefore(cert), -3600) &&
           X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 24 * 3600) &&
           X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, cn, -1, -1, 0) == 1 &&
           X509_set_issuer_name(cert, name) == 1 && X509_set_pubkey(cert, key) == 1 &&
           X509_sign(cert, key, EVP_sha256()) > 0;
}

} // namespace

TlsIdentity freshTlsIdentity() {
    PKey key(EVP_EC_gen("P-256"));
    Cert cert(X509_new());
    TlsIdentity identity;
    if (!key || !cert || !fillCertificate(cert.get(), key.get())) return identity;
    // Key and certificate pass to Qt as DER bytes. If writing them fails the bytes are empty, Qt's
    // object is null and isNull() reports it.
    const QByteArray keyDer =
        der(key.get(), [](EVP_PKEY* k, unsigned char** out) { return i2d_PrivateKey(k, out); });
    const QByteArray certDer =
        der(cert.get(), [](X509* c, unsigned char** out) { return i2d_X509(c, out); });
    identity.key = QSslKey(keyDer, QSsl::Ec, QSsl::Der);
    identity.certificate = QSslCertificate(certDer, QSsl::Der);
    return identity;
}

} // namespace esp
