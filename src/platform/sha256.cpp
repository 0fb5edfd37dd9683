// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sha256.h"

#include <QtGlobal>
#include <openssl/evp.h>

namespace esp {

namespace {

// The digest and a context kept for each thread: fetching them anew for
// each line would cost more than hashing it.
struct Hasher {
    EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Hasher() {
        EVP_MD_CTX_free(ctx);
        EVP_MD_free(md);
    }
};

} // namespace

void sha256HexInto(QByteArrayView data, char* hex) {
    thread_local Hasher h;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const bool ok = h.md && h.ctx && EVP_DigestInit_ex2(h.ctx, h.md, nullptr) == 1 &&
                    EVP_DigestUpdate(h.ctx, data.data(), std::size_t(data.size())) == 1 &&
                    EVP_DigestFinal_ex(h.ctx, digest, &size) == 1 && size == 32;
    // libcrypto without its SHA-256 is a broken installation, not bad input.
    if (!ok) qFatal("SHA-256 is not available from libcrypto");
    static constexpr char digits[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) {
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 15];
    }
}

QByteArray sha256Hex(QByteArrayView data) {
    QByteArray hex(64, Qt::Uninitialized);
    sha256HexInto(data, hex.data());
    return hex;
}

} // namespace esp
