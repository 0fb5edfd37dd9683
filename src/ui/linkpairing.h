// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pairing of two stations by a short code: SPAKE2 on the P-256 curve
// (OpenSSL's libcrypto), so that a listener, a station in between or a
// third party learns nothing that lets it test codes away from the link:
// each connection can test one code, and the experimenter's station stops
// after a few failed pairings. The keys that follow are bound to the TLS
// certificate's fingerprint and both ends' nonces, so a pairing relayed
// between two TLS connections fails its confirmation.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace esp {

enum class PairingSide { Participant, Experimenter };

inline constexpr qsizetype kPairingShare = 33; // a compressed P-256 point
inline constexpr qsizetype kPairingNonce = 32;
inline constexpr qsizetype kPairingConfirm = 32;

// One end's half of the exchange: a fresh secret scalar and the share sent
// to the other end.
class PairingShare {
public:
    PairingShare(PairingSide side, const QString& code);
    ~PairingShare();
    PairingShare(const PairingShare&) = delete;
    PairingShare& operator=(const PairingShare&) = delete;

    // Empty when the share could not be made (libcrypto failed).
    QByteArray share() const { return share_; }
    // The secret both ends share after seeing each other's share (the same
    // on both ends only when both used the same code); empty when the other
    // share is not a point of the curve.
    QByteArray secretWith(QByteArrayView otherShare) const;

private:
    struct Maths;
    std::unique_ptr<Maths> m_;
    QByteArray share_;
};

// What the shared secret gives once both shares are known: each end's proof
// of the code, and each direction's key for the frames.
struct PairingKeys {
    QByteArray experimenterConfirm, participantConfirm;
    QByteArray fromExperimenter, fromParticipant;
};

struct PairingTranscript {
    QByteArray fingerprint; // SHA-256 of the experimenter's certificate
    QByteArray participantNonce, participantShare;
    QByteArray experimenterNonce, experimenterShare;
};

PairingKeys pairingKeys(QByteArrayView secret, const PairingTranscript& transcript);

// The key the pairing's own frames are tagged with: known to anyone who saw
// the certificate, so it only marks a frame of this link; the pairing's
// confirmation is what proves the code.
QByteArray handshakeKey(QByteArrayView fingerprint);

// A fresh nonce from OpenSSL's random source.
QByteArray pairingNonce();

} // namespace esp
