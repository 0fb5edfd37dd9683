// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frames two stations exchange inside their TLS connection: whole
// messages, each numbered per direction and tagged with HMAC-SHA256 under
// the direction's key, so that a frame altered, replayed, reordered, cut
// short, too long or made under another session's key is refused before its
// payload is looked at. Plain functions and a small reader, no sockets: the
// network module and the tests use the same code.
//
// A frame, all numbers big-endian:
//   version  u8   (kFrameVersion)
//   kind     u8   (FrameKind)
//   sequence u64  (0, 1, 2, ... in each direction, over the whole connection)
//   length   u32  (of the payload, at most kMaxPayload)
//   payload  length bytes
//   tag      32 bytes, HMAC-SHA256(key, every byte before it)
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace esp {

inline constexpr quint8 kFrameVersion = 1;
inline constexpr qsizetype kFrameHeader = 14;
inline constexpr qsizetype kFrameTag = 32;
inline constexpr qsizetype kMaxPayload = 64 * 1024;
inline constexpr qsizetype kMaxFrame = kFrameHeader + kMaxPayload + kFrameTag;

enum class FrameKind : quint8 {
    Hello = 1,   // pairing: each end's nonce and pairing share
    Confirm = 2, // pairing: proof of the code over the whole exchange
    Message = 3, // one whole message of the link's owner
    Bye = 4,     // the sender closes the link; the payload says why
    Beat = 5,    // nothing to say, but still here
};

enum class FrameFault {
    None,
    Incomplete, // not a fault: more bytes are needed
    Version,
    Kind,
    Length,
    Tag,
    Replayed,   // a sequence number already seen
    OutOfOrder, // a sequence number past the next one
};

struct LinkFrame {
    FrameKind kind = FrameKind::Message;
    quint64 sequence = 0;
    QByteArray payload;
};

struct FrameRead {
    FrameFault fault = FrameFault::Incomplete;
    LinkFrame frame;
    qsizetype used = 0; // bytes the frame took, when fault is None
};

// One frame; the payload must be at most kMaxPayload (longer is cut to it,
// which the caller avoids: send() refuses such a message).
QByteArray encodeFrame(const LinkFrame& frame, QByteArrayView key);
// The first frame in `bytes`, checked against `key` and the sequence number
// expected next. A fault in the header is found as soon as the header is in,
// without waiting for a payload that is never coming.
FrameRead decodeFrame(QByteArrayView bytes, QByteArrayView key, quint64 expected);
// Why a frame was refused, for the person at the station.
QString frameFaultText(FrameFault fault);

// One direction's numbering and key on each side of a connection, and the
// bytes received but not yet read (never more than one frame and one read).
class FrameChannel {
public:
    void setKeys(QByteArray sendKey, QByteArray receiveKey);
    QByteArray seal(FrameKind kind, const QByteArray& payload);
    void append(QByteArrayView bytes) { buffer_.append(bytes); }
    // The next whole frame, or the fault that ends the connection. Keys
    // changed between two calls apply to the frames after.
    FrameRead next();
    qsizetype buffered() const { return buffer_.size(); }

private:
    QByteArray sendKey_, receiveKey_, buffer_;
    quint64 sent_ = 0, received_ = 0;
    bool failed_ = false;
};

} // namespace esp
