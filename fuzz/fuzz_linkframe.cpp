// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes a peer sends read without a crash: the frame reader delivers
// only whole frames under its key, numbered in order, never more than the
// longest payload, keeps no more than a frame and a read, and reads nothing
// after the first frame it refuses. The first byte picks how the rest is
// used: as raw bytes off the wire in pieces of its size, or as messages
// sealed properly with one byte of the stream then changed.
#include "platform/linkframe.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>

namespace {

const QByteArray kKey(32, 'k');

// Feeds `wire` in pieces; returns how many frames were delivered.
int readAll(const QByteArray& wire, qsizetype piece) {
    esp::FrameChannel reader;
    reader.setKeys({}, kKey);
    int delivered = 0;
    bool refused = false;
    for (qsizetype at = 0; at < wire.size(); at += piece) {
        reader.append(QByteArrayView(wire).sliced(at, qMin(piece, wire.size() - at)));
        for (;;) {
            const esp::FrameRead r = reader.next();
            if (r.fault == esp::FrameFault::Incomplete) break;
            if (r.fault != esp::FrameFault::None) {
                refused = true;
                break;
            }
            if (refused || r.frame.sequence != quint64(delivered) ||
                r.frame.payload.size() > esp::kMaxPayload)
                std::abort();
            ++delivered;
        }
        if (reader.buffered() > esp::kMaxFrame + piece) std::abort();
    }
    return delivered;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 2, qsizetype(size) - 2);
    const qsizetype piece = 1 + data[1];
    if (data[0] & 1) {
        readAll(rest, piece);
        return 0;
    }
    // Sealed messages, split at each 0xff byte, then one byte of the stream
    // changed: every frame before the changed one is delivered, none after.
    esp::FrameChannel writer;
    writer.setKeys(kKey, {});
    QByteArray wire;
    QList<qsizetype> ends;
    for (const QByteArray& m : rest.split('\xff')) {
        wire += writer.seal(esp::FrameKind::Message, m);
        ends << wire.size();
    }
    const qsizetype at = (qsizetype(data[0]) * 131) % wire.size();
    wire[at] = char(wire[at] ^ (data[0] | 1));
    int before = 0;
    while (ends[before] <= at)
        ++before;
    if (readAll(wire, piece) != before) std::abort();
    return 0;
}
