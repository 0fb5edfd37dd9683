// SPDX-License-Identifier: GPL-3.0-or-later
// The station link's frames, fed as raw bytes: whole frames come through in
// order, and a malformed, replayed, reordered, cut, oversized or foreign one
// is refused with its reason and never delivered. The words both stations
// show, and the pairing code.
#include "platform/linkframe.h"
#include "platform/linkwords.h"
#include "platform/stationlink.h"
#include "testmain.h"

#include <QSet>
#include <QtEndian>

using namespace esp;

namespace {

// Builds frames with encodeFrame or a sealing FrameChannel and hands their bytes to a receiving
// channel, whose next() is called until it reports Incomplete or a fault. The receiver counts
// sequences from 0, so a good frame must carry the number due and be sealed with the key the
// receiver holds when it is read. decodeFrame takes the key and the expected sequence as arguments
// instead, and serves as a cross-check on the channel. The last two tests use no frames: they
// check words derived from three byte strings, and the form and spread of pairing codes.
const QByteArray kKey = QByteArray(32, 'k');

// Sequence and key are free arguments, so a test can build a frame that is sealed correctly yet
// out of turn or under a foreign key.
QByteArray frame(quint64 sequence, const QByteArray& payload, const QByteArray& key = kKey,
                 FrameKind kind = FrameKind::Message) {
    return encodeFrame({kind, sequence, payload}, key);
}

} // namespace

class TestLinkFrame : public QObject {
    Q_OBJECT
private slots:
    void wholeFramesComeThroughInOrder_data();
    void wholeFramesComeThroughInOrder();
    void badFramesAreRefused_data();
    void badFramesAreRefused();
    void everyCutFrameWaitsAndIsNeverDelivered();
    void nothingIsReadAfterARefusedFrame();
    void keysChangedBetweenFramesApplyToTheNext();
    void wordsAgreeForOnePairingOnly();
    void pairingCodesAreSixFreshDigits();
};

void TestLinkFrame::wholeFramesComeThroughInOrder_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunk"); // bytes handed over at a time
    QTest::newRow("empty, whole") << 0 << 1000000;
    QTest::newRow("short, byte by byte") << 5 << 1;
    QTest::newRow("longest, in odd pieces") << int(kMaxPayload) << 1000;
}

void TestLinkFrame::wholeFramesComeThroughInOrder() {
    QFETCH(int, size);
    QFETCH(int, chunk);
    FrameChannel sender, receiver;
    // The first argument of setKeys is the key for sealing, the second the key for reading; each
    // side gets just the direction it uses.
    sender.setKeys(kKey, {});
    receiver.setKeys({}, kKey);
    QByteArray wire;
    QList<QByteArray> sent;
    for (int i = 0; i < 3; ++i) {
        sent << QByteArray(size, char('a' + i));
        wire += sender.seal(FrameKind::Message, sent.last());
    }
    QList<QByteArray> got;
    for (qsizetype at = 0; at < wire.size(); at += chunk) {
        receiver.append(QByteArrayView(wire).sliced(at, qMin<qsizetype>(chunk, wire.size() - at)));
        // One append can complete several frames, as with the three empty ones handed over whole,
        // so next() is called until no whole frame is left. A refusal enters the loop too and
        // fails the first comparison, which leaves the test.
        for (FrameRead r = receiver.next(); r.fault != FrameFault::Incomplete;
             r = receiver.next()) {
            QCOMPARE(r.fault, FrameFault::None);
            // The size of got before this frame is added is the sequence due: 0, then 1, then 2.
            QCOMPARE(r.frame.sequence, quint64(got.size()));
            got << r.frame.payload;
        }
        // Once the whole frames are taken out, at most part of one remains, so the buffer stays
        // bounded however much has arrived.
        QVERIFY(receiver.buffered() <= kMaxFrame);
    }
    QCOMPARE(got, sent);
}

void TestLinkFrame::badFramesAreRefused_data() {
    QTest::addColumn<QByteArray>("good"); // read first, delivered
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<int>("fault");
    const QByteArray first = frame(0, "first");
    const QByteArray next = frame(1, "second");
    auto changed = [&](int at, char value) {
        QByteArray b = next;
        b[at] = value;
        return b;
    };
    auto withLength = [&](quint32 length) {
        QByteArray b = next.left(kFrameHeader);
        // The length is big-endian in bytes 10 to 13, behind the version in byte 0, the kind in
        // byte 1 and the sequence, whose lowest byte is byte 9.
        qToBigEndian<quint32>(length, b.data() + 10);
        return b; // the header alone: refused before any payload comes
    };
    QTest::newRow("version 0") << first << changed(0, 0) << int(FrameFault::Version);
    QTest::newRow("version 2") << first << changed(0, 2) << int(FrameFault::Version);
    QTest::newRow("kind 0") << first << changed(1, 0) << int(FrameFault::Kind);
    QTest::newRow("kind 200") << first << changed(1, char(200)) << int(FrameFault::Kind);
    QTest::newRow("one byte too long")
        << first << withLength(quint32(kMaxPayload) + 1) << int(FrameFault::Length);
    QTest::newRow("4 GiB long") << first << withLength(0xffffffffu) << int(FrameFault::Length);
    QTest::newRow("payload altered") << first << changed(kFrameHeader, 'S') << int(FrameFault::Tag);
    QTest::newRow("tag altered") << first << changed(next.size() - 1, char(next.back() ^ 1))
                                 << int(FrameFault::Tag);
    // Bye is a kind the receiver knows, so the altered byte passes the kind check and is caught by
    // the tag.
    QTest::newRow("kind altered") << first << changed(1, char(FrameKind::Bye))
                                  << int(FrameFault::Tag);
    // Sequence 1 becomes 2 while 1 is due. The expected fault is Tag, not OutOfOrder, so the tag
    // has to be checked before the sequence.
    QTest::newRow("sequence altered") << first << changed(9, 2) << int(FrameFault::Tag);
    // The length goes from 6 to 5, so the frame still looks complete with one byte to spare, and
    // the tag no longer fits.
    QTest::newRow("length shortened")
        << first << changed(13, char(next[13] - 1)) << int(FrameFault::Tag);
    QTest::newRow("another session's key")
        << first << frame(1, "second", QByteArray(32, 'x')) << int(FrameFault::Tag);
    QTest::newRow("no key at all") << first << frame(1, "second", {}) << int(FrameFault::Tag);
    // A sequence below the one due counts as replayed, one above it as out of order: here 0
    // arrives when 1 is due, and in "one skipped" 2 does.
    QTest::newRow("replayed") << first << first << int(FrameFault::Replayed);
    QTest::newRow("replayed long after")
        << first + next + frame(2, "third") << next << int(FrameFault::Replayed);
    QTest::newRow("one skipped") << first << frame(2, "third") << int(FrameFault::OutOfOrder);
    QTest::newRow("far ahead") << first << frame(~quint64(0), "x") << int(FrameFault::OutOfOrder);
    QTest::newRow("first one missing") << QByteArray() << next << int(FrameFault::OutOfOrder);
    QTest::newRow("noise") << first << QByteArray("GET / HTTP/1.1\r\n\r\n")
                           << int(FrameFault::Version);
}

void TestLinkFrame::badFramesAreRefused() {
    QFETCH(QByteArray, good);
    QFETCH(QByteArray, bad);
    QFETCH(int, fault);
    FrameChannel receiver;
    receiver.setKeys({}, kKey);
    receiver.append(good);
    int delivered = 0;
    for (FrameRead r = receiver.next(); r.fault == FrameFault::None; r = receiver.next())
        ++delivered;
    receiver.append(bad);
    const FrameRead r = receiver.next();
    QCOMPARE(int(r.fault), fault);
    QVERIFY(r.frame.payload.isEmpty());
    QVERIFY(!frameFaultText(r.fault).isEmpty());
    // Every good frame before the bad one, and nothing of the bad one.
    int expected = 0;
    qsizetype at = 0;
    while (at < good.size()) {
        // Counts the good frames without the channel: used is the length of the frame just read
        // and leads to the next. A fault ends the test here, so the loop cannot stall.
        const FrameRead g = decodeFrame(QByteArrayView(good).sliced(at), kKey, quint64(expected));
        QCOMPARE(g.fault, FrameFault::None);
        at += g.used;
        ++expected;
    }
    QCOMPARE(delivered, expected);
}

void TestLinkFrame::everyCutFrameWaitsAndIsNeverDelivered() {
    const QByteArray whole = frame(0, "a whole message");
    // Covers the cut lengths from 0, no bytes at all, up to one byte short of the whole frame.
    for (qsizetype n = 0; n < whole.size(); ++n)
        QCOMPARE(decodeFrame(whole.first(n), kKey, 0).fault, FrameFault::Incomplete);
    QCOMPARE(decodeFrame(whole, kKey, 0).fault, FrameFault::None);
}

void TestLinkFrame::nothingIsReadAfterARefusedFrame() {
    FrameChannel receiver;
    receiver.setKeys({}, kKey);
    // The frame under the wrong key comes first, so the two good ones are already buffered when it
    // is refused.
    receiver.append(frame(0, "x", QByteArray(32, 'y')) + frame(0, "good") + frame(1, "good"));
    QCOMPARE(receiver.next().fault, FrameFault::Tag);
    QCOMPARE(receiver.next().fault, FrameFault::Incomplete);
    // The refusal empties the buffer, and the frame appended below is not read either, although
    // its key and sequence 0 would fit a new channel.
    QCOMPARE(receiver.buffered(), 0);
    receiver.append(frame(0, "good"));
    QCOMPARE(receiver.next().fault, FrameFault::Incomplete);
}

void TestLinkFrame::keysChangedBetweenFramesApplyToTheNext() {
    const QByteArray second(32, 's');
    FrameChannel receiver;
    receiver.setKeys({}, kKey);
    // Both frames are buffered before the key changes, so next() must open one frame per call and
    // not read ahead with the old key. The sequence runs on to 1 across the change.
    receiver.append(frame(0, "hello", kKey, FrameKind::Hello) + frame(1, "after", second));
    QCOMPARE(receiver.next().frame.kind, FrameKind::Hello);
    receiver.setKeys({}, second);
    const FrameRead r = receiver.next();
    QCOMPARE(r.fault, FrameFault::None);
    QCOMPARE(r.frame.payload, QByteArray("after"));
}

void TestLinkFrame::wordsAgreeForOnePairingOnly() {
    QCOMPARE(linkWordList().size(), 256);
    // The set drops duplicates, so its size proves the 256 words distinct; a repeated word would
    // make different results read alike.
    QCOMPARE(QSet<QString>(linkWordList().begin(), linkWordList().end()).size(), 256);
    const QByteArray fp(32, 'f'), np(32, 'p'), ne(32, 'e');
    const QString words = fingerprintWordsOf(fp, np, ne);
    QCOMPARE(fingerprintWordsOf(fp, np, ne), words);
    const QStringList list = words.split(QLatin1Char(' '));
    // split keeps empty parts, so a doubled or trailing space would also break this count.
    QCOMPARE(list.size(), kFingerprintWords);
    for (const QString& w : list)
        QVERIFY2(linkWordList().contains(w), qPrintable(w));
    QVERIFY(fingerprintWordsOf(QByteArray(32, 'g'), np, ne) != words); // another certificate
    QVERIFY(fingerprintWordsOf(fp, QByteArray(32, 'q'), ne) != words); // another participant
    QVERIFY(fingerprintWordsOf(fp, ne, np) != words);                  // the nonces swapped
}

void TestLinkFrame::pairingCodesAreSixFreshDigits() {
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString code = freshPairingCode();
        // The length must hold for small numbers too, so leading zeros have to be kept.
        QCOMPARE(code.size(), 6);
        for (const QChar c : code)
            QVERIFY(c.isDigit());
        seen.insert(code);
    }
    // With 200 draws there are 19900 pairs, so about 0.02 repeats are expected; the bound still
    // allows nine.
    QVERIFY(seen.size() > 190); // 200 draws of a million: a repeat is rare, many are not chance
    QCOMPARE(plainPairingCode(QStringLiteral(" 123-456 ")), QStringLiteral("123456"));
}

ESP_TEST_GUILESS_MAIN(TestLinkFrame)
#include "test_linkframe.moc"
