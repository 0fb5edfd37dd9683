// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linkframe.h"

#include <QCoreApplication>
#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace esp {

namespace {

// The tag covers exactly the bytes handed in, so encodeFrame() and decodeFrame() must both pass
// header plus payload and nothing more. SHA-256 gives 32 bytes, the size kFrameTag stands for.
QByteArray tagOf(QByteArrayView bytes, QByteArrayView key) {
    return QMessageAuthenticationCode::hash(bytes.toByteArray(), key.toByteArray(),
                                            QCryptographicHash::Sha256);
}

// Compares in time that does not depend on where the first difference is.
bool sameBytes(QByteArrayView a, QByteArrayView b) {
    // Also keeps b[i] in range below. The tags decodeFrame() compares are both 32 bytes long.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // A differing bit stays set in diff (0x41 against 0x43 leaves 0x02), so the loop has no early
    // exit and the result is read only after the last byte.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= uchar(a[i]) ^ uchar(b[i]);
    return diff == 0;
}

// Relies on the kinds being numbered without gaps from Hello to Beat; a kind added after Beat is
// refused until the upper bound moves with it.
bool knownKind(quint8 kind) {
    return kind >= quint8(FrameKind::Hello) && kind <= quint8(FrameKind::Beat);
}

} // namespace

QByteArray encodeFrame(const LinkFrame& frame, QByteArrayView key) {
    // Cut before the length is written, so the header and the tag describe the bytes really sent.
    const QByteArray payload = frame.payload.left(kMaxPayload);
    QByteArray bytes(kFrameHeader, '\0');
    bytes[0] = char(kFrameVersion);
    bytes[1] = char(frame.kind);
    qToBigEndian<quint64>(frame.sequence, bytes.data() + 2);
    qToBigEndian<quint32>(quint32(payload.size()), bytes.data() + 10);
    bytes += payload;
    bytes += tagOf(bytes, key);
    return bytes;
}

// The result starts as Incomplete and keeps that value on each return for want of bytes. The frame
// and `used` are filled in only after every check has passed.
FrameRead decodeFrame(QByteArrayView bytes, QByteArrayView key, quint64 expected) {
    FrameRead r;
    if (bytes.size() >= 1 && quint8(bytes[0]) != kFrameVersion)
        r.fault = FrameFault::Version;
    else if (bytes.size() >= 2 && !knownKind(quint8(bytes[1])))
        r.fault = FrameFault::Kind;
    if (r.fault != FrameFault::Incomplete || bytes.size() < kFrameHeader) return r;
    const quint32 length = qFromBigEndian<quint32>(bytes.data() + 10);
    // Checked before waiting for the rest, so a false length cannot make the reader collect more
    // than 65,582 bytes (14 + 65,536 + 32) for one frame.
    if (length > quint32(kMaxPayload)) {
        r.fault = FrameFault::Length;
        return r;
    }
    // A payload of 5 bytes makes 14 + 5 + 32 = 51: with 50 bytes the frame is Incomplete, and
    // bytes past the 51st belong to the next one.
    const qsizetype whole = kFrameHeader + qsizetype(length) + kFrameTag;
    if (bytes.size() < whole) return r;
    const qsizetype signedPart = kFrameHeader + qsizetype(length);
    if (!sameBytes(tagOf(bytes.first(signedPart), key), bytes.sliced(signedPart, kFrameTag))) {
        r.fault = FrameFault::Tag;
        return r;
    }
    // Judged only once the tag has matched, so an altered number is reported as Tag. With 7
    // expected, 6 is Replayed and 8 is OutOfOrder.
    const quint64 sequence = qFromBigEndian<quint64>(bytes.data() + 2);
    if (sequence != expected) {
        r.fault = sequence < expected ? FrameFault::Replayed : FrameFault::OutOfOrder;
        return r;
    }
    r.fault = FrameFault::None;
    r.frame.kind = FrameKind(quint8(bytes[1]));
    r.frame.sequence = sequence;
    // A copy of its own, because next() removes these bytes from its buffer right after.
    r.frame.payload = bytes.sliced(kFrameHeader, length).toByteArray();
    r.used = whole;
    return r;
}

QString frameFaultText(FrameFault fault) {
    const char* text = nullptr;
    switch (fault) {
    case FrameFault::None:
    case FrameFault::Incomplete:
        return {};
    case FrameFault::Version:
        text = QT_TRANSLATE_NOOP("esp::StationLink",
                                 "the other station speaks another version of the link");
        break;
    case FrameFault::Kind:
        text = QT_TRANSLATE_NOOP("esp::StationLink", "a message of an unknown kind arrived");
        break;
    case FrameFault::Length:
        text =
            QT_TRANSLATE_NOOP("esp::StationLink", "a message longer than the link allows arrived");
        break;
    case FrameFault::Tag:
        text = QT_TRANSLATE_NOOP("esp::StationLink",
                                 "a message that was altered or not sent by the paired station "
                                 "arrived");
        break;
    case FrameFault::Replayed:
        text = QT_TRANSLATE_NOOP("esp::StationLink", "a message arrived a second time");
        break;
    case FrameFault::OutOfOrder:
        text = QT_TRANSLATE_NOOP("esp::StationLink", "a message arrived out of order");
        break;
    }
    return QCoreApplication::translate("esp::StationLink", text);
}

// The counters are left alone: numbering runs on across a change of keys, and bytes already
// buffered are checked with the new receive key.
void FrameChannel::setKeys(QByteArray sendKey, QByteArray receiveKey) {
    sendKey_ = std::move(sendKey);
    receiveKey_ = std::move(receiveKey);
}

QByteArray FrameChannel::seal(FrameKind kind, const QByteArray& payload) {
    return encodeFrame({kind, sent_++, payload}, sendKey_);
}

// A fault is returned once; later calls give Incomplete.
FrameRead FrameChannel::next() {
    if (failed_) return {};
    FrameRead r = decodeFrame(buffer_, receiveKey_, received_);
    if (r.fault == FrameFault::None) {
        buffer_.remove(0, r.used);
        ++received_;
    } else if (r.fault != FrameFault::Incomplete) {
        failed_ = true; // nothing after a refused frame is read
        buffer_.clear();
    }
    return r;
}

} // namespace esp
