// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/linkpairing.h"

#include "platform/stationlink.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QtEndian>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/obj_mac.h>
#include <openssl/rand.h>

namespace esp {

namespace {

// Does the arithmetic of the code pairing and derives the keys of the link. The PairingShare
// constructor turns the code into a scalar and blinds a fresh secret with it to make the share;
// secretWith takes the other end's blinding off again and hashes the result. pairingKeys then
// mixes that secret with the transcript and splits it into two proofs and two frame keys. A
// failure shows as an empty byte array, which callers must test for. The deleter here lets
// unique_ptr free OpenSSL's objects, and clears those that hold secrets.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Bn = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_clear_free>>;
using Point = std::unique_ptr<EC_POINT, Deleter<EC_POINT, EC_POINT_clear_free>>;
using Group = std::unique_ptr<EC_GROUP, Deleter<EC_GROUP, EC_GROUP_free>>;
using Ctx = std::unique_ptr<BN_CTX, Deleter<BN_CTX, BN_CTX_free>>;

QByteArray sha256(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// A point nobody knows the discrete logarithm of: the first x, counting up
// from the hash of a label, that lies on the curve (even y).
Point pointFromLabel(const EC_GROUP* group, const char* label, BN_CTX* ctx) {
    Point p(EC_POINT_new(group));
    // About half of all x values lie on the curve, so a few tries are enough. A failed allocation
    // skips the loop and returns null.
    for (quint32 i = 0; p; ++i) {
        char counter[4];
        qToBigEndian<quint32>(i, counter);
        const QByteArray x = sha256(QByteArray(label) + QByteArray(counter, 4));
        Bn bx(BN_bin2bn(reinterpret_cast<const uchar*>(x.constData()), int(x.size()), nullptr));
        if (bx && EC_POINT_set_compressed_coordinates(group, p.get(), bx.get(), 0, ctx) == 1)
            return p;
        // A miss is expected here, so its entry is taken off OpenSSL's error queue before a later
        // call could be blamed for it.
        ERR_clear_error();
    }
    return p;
}

QByteArray encodePoint(const EC_GROUP* group, const EC_POINT* p, BN_CTX* ctx) {
    QByteArray out(kPairingShare, '\0');
    const size_t n = EC_POINT_point2oct(group, p, POINT_CONVERSION_COMPRESSED,
                                        reinterpret_cast<uchar*>(out.data()), out.size(), ctx);
    return n == size_t(kPairingShare) ? out : QByteArray();
}

// The length in front keeps the borders between fields: "ab" then "c" gives other bytes than "a"
// then "bc".
void addField(QByteArray& to, QByteArrayView field) {
    char length[4];
    qToBigEndian<quint32>(quint32(field.size()), length);
    to.append(length, 4);
    to.append(field);
}

QByteArray hmac(QByteArrayView key, const char* label) {
    return QMessageAuthenticationCode::hash(QByteArray(label), key.toByteArray(),
                                            QCryptographicHash::Sha256);
}

} // namespace

// The scalars and points are null until the constructor fills them; a non-empty share_ is the sign
// that they are all set. ctx is scratch space that even the const secretWith writes to, so one
// object must not be used from two threads at once.
struct PairingShare::Maths {
    Group group{EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1)};
    Ctx ctx{BN_CTX_new()};
    Bn w, secret;
    Point mine, theirs; // the blinding points: M for the participant, N for the experimenter
};

// Each early return leaves share_ empty, which share() and secretWith pass on as failure.
PairingShare::PairingShare(PairingSide side, const QString& code) : m_(std::make_unique<Maths>()) {
    Maths& m = *m_;
    if (!m.group || !m.ctx) return;
    Point pm = pointFromLabel(m.group.get(), "kobu-esp station pairing M", m.ctx.get());
    Point pn = pointFromLabel(m.group.get(), "kobu-esp station pairing N", m.ctx.get());
    // The two ends must pick opposite points: what one adds as mine, the other takes off as
    // theirs.
    m.mine = std::move(side == PairingSide::Participant ? pm : pn);
    m.theirs = std::move(side == PairingSide::Participant ? pn : pm);
    // The code as a scalar: its hash reduced modulo the group's order.
    const QByteArray h = sha256("kobu-esp pairing code\n" + plainPairingCode(code).toUtf8());
    m.w.reset(BN_bin2bn(reinterpret_cast<const uchar*>(h.constData()), int(h.size()), nullptr));
    m.secret.reset(BN_new());
    const BIGNUM* order = EC_GROUP_get0_order(m.group.get());
    if (!m.mine || !m.theirs || !m.w || !m.secret ||
        BN_nnmod(m.w.get(), m.w.get(), order, m.ctx.get()) != 1)
        return;
    // A secret scalar in [1, order): drawn until it is not zero.
    do {
        // The draw covers 0 to order - 1, and zero would leave the share with no secret part.
        if (BN_priv_rand_range(m.secret.get(), order) != 1) return;
    } while (BN_is_zero(m.secret.get()));
    // share = secret * G + w * (M or N)
    Point share(EC_POINT_new(m.group.get()));
    if (!share || EC_POINT_mul(m.group.get(), share.get(), m.secret.get(), m.mine.get(), m.w.get(),
                               m.ctx.get()) != 1)
        return;
    share_ = encodePoint(m.group.get(), share.get(), m.ctx.get());
}

PairingShare::~PairingShare() = default;

QByteArray PairingShare::secretWith(QByteArrayView otherShare) const {
    const Maths& m = *m_;
    // This test comes first because the lines below use the scalars and points without checking
    // them.
    if (share_.isEmpty() || otherShare.size() != kPairingShare) return {};
    EC_GROUP* g = m.group.get();
    BN_CTX* ctx = m.ctx.get();
    Point other(EC_POINT_new(g)), blind(EC_POINT_new(g)), shared(EC_POINT_new(g));
    if (!other || !blind || !shared) return {};
    // oct2point refuses anything that is not a point of the curve.
    if (EC_POINT_oct2point(g, other.get(), reinterpret_cast<const uchar*>(otherShare.data()),
                           size_t(otherShare.size()), ctx) != 1 ||
        EC_POINT_is_at_infinity(g, other.get())) {
        ERR_clear_error();
        return {};
    }
    // shared = secret * (other - w * theirs)
    if (EC_POINT_mul(g, blind.get(), nullptr, m.theirs.get(), m.w.get(), ctx) != 1 ||
        EC_POINT_invert(g, blind.get(), ctx) != 1 ||
        EC_POINT_add(g, other.get(), other.get(), blind.get(), ctx) != 1 ||
        EC_POINT_mul(g, shared.get(), nullptr, other.get(), m.secret.get(), ctx) != 1 ||
        EC_POINT_is_at_infinity(g, shared.get()))
        return {};
    // Padded to 32 bytes so that a scalar with leading zero bytes has the same length, and the
    // same hash, on both ends.
    QByteArray w(32, '\0');
    BN_bn2binpad(m.w.get(), reinterpret_cast<uchar*>(w.data()), int(w.size()));
    QByteArray material;
    addField(material, encodePoint(g, shared.get(), ctx));
    addField(material, w);
    return sha256(material);
}

// The order of the fields is part of the protocol: both ends must add them alike, or their proofs
// will not match.
PairingKeys pairingKeys(QByteArrayView secret, const PairingTranscript& t) {
    QByteArray transcript;
    addField(transcript, "kobu-esp station link 1");
    addField(transcript, t.fingerprint);
    addField(transcript, t.participantNonce);
    addField(transcript, t.participantShare);
    addField(transcript, t.experimenterNonce);
    addField(transcript, t.experimenterShare);
    const QByteArray master = QMessageAuthenticationCode::hash(transcript, secret.toByteArray(),
                                                               QCryptographicHash::Sha256);
    // Filled by position, so the order must follow the fields of PairingKeys. A different label
    // for each use gives four independent keys from one master.
    return {hmac(master, "experimenter confirms"), hmac(master, "participant confirms"),
            hmac(master, "frames from the experimenter"),
            hmac(master, "frames from the participant")};
}

QByteArray handshakeKey(QByteArrayView fingerprint) {
    return hmac(fingerprint, "kobu-esp station handshake");
}

QByteArray pairingNonce() {
    QByteArray nonce(kPairingNonce, '\0');
    // On failure the result is empty rather than zeros, so a caller cannot mistake it for a nonce.
    if (RAND_bytes(reinterpret_cast<uchar*>(nonce.data()), int(nonce.size())) != 1) return {};
    return nonce;
}

} // namespace esp
