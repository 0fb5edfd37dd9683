// SPDX-License-Identifier: GPL-3.0-or-later
// The stations' messages and turns: every payload that is malformed, out of
// turn, repeated, of another set or a reveal that does not match its
// commitment is refused with its reason, and the set is interrupted.
#include "domain/state.h"
#include "results/logformat.h"
#include "results/sealedlog.h"
#include "results/stationturns.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace esp;

namespace {

// Checks the encoding of station messages and the turn rules of StationTurns without any link
// between two ends. Small helpers build payloads around one set id, target, colour and salt, and
// participantAtFirstReveal brings a participant to the point where the reveal of item 1 is due. A
// payload first goes through decodeStationMessage, which gives its reason through a string
// argument, and then through take, which returns its reason, empty when the message is accepted. A
// refusal leaves the set interrupted, and the tests check that this state lasts until a set with a
// new id starts.
const QString kSet = QStringLiteral("20270104T150000Z-0a1b2c3d");
const QByteArray kSalt = QByteArray("00112233445566778899aabbccddeeff");
// The target and colour go into both the commitment and the reveal, so the two agree only while
// both helpers use these same values.
constexpr std::int32_t kTarget = 65;
constexpr std::int16_t kColour = 3;

// Item 0 stands for messages about the whole set, such as its start and end.
StationMessage message(StationMessageKind kind, int item = 0) {
    StationMessage m;
    m.kind = kind;
    m.setId = kSet;
    m.item = item;
    return m;
}

// The commitment to item 1, hashed over the set id, the item number, the target's plain image, the
// colour and the salt. Only a reveal of item 1 with kSalt and the same draw fits it.
QByteArray sha1() {
    return commitment(kSet, 1, plainImage(LETTERS, kTarget), kColour, kSalt);
}

QByteArray reveal(int item, const QByteArray& salt) {
    StationMessage m = message(StationMessageKind::Reveal, item);
    m.draw.Target = kTarget;
    m.draw.TargetColour = kColour;
    m.salt = salt;
    return encodeStationMessage(m);
}

// The digest is well formed but commits to nothing real. That is enough here, because the rows
// using it are refused before any reveal could be compared with it.
QByteArray commit(int item, const QString& set = kSet) {
    StationMessage m = message(StationMessageKind::Commit, item);
    m.setId = set;
    m.sha256 = QByteArray(64, 'a');
    return encodeStationMessage(m);
}

// A payload with one field set to another value (or taken out, for null).
QByteArray edited(const QByteArray& payload, const QString& key, const QJsonValue& value) {
    // A null value means removal, so this helper cannot produce a field that is present but null.
    QJsonObject o = QJsonDocument::fromJson(payload).object();
    if (value.isNull())
        o.remove(key);
    else
        o[key] = value;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The participant's side of a Letters set of 3, its first item committed
// and guessed.
StationTurns participantAtFirstReveal() {
    StationTurns t(StationRole::Participant);
    StationMessage start = message(StationMessageKind::SetStart);
    // The sixth value is the number of items. With 3, a commitment to item 3 is merely too early,
    // while one to item 4 names an item outside the set.
    start.set = {LETTERS, 0, 1, 0xFFF, 1, 3, 0, GuessMode::Telepathy};
    t.sent(start);
    StationMessage c = message(StationMessageKind::Commit, 1);
    c.sha256 = sha1();
    // QVERIFY leaves by a plain return, which a function returning StationTurns cannot contain,
    // hence the void lambda. A failure is recorded but the helper still runs on.
    [&] { QVERIFY(t.take(c).isEmpty()); }();
    t.sent(message(StationMessageKind::Guess, 1));
    return t;
}

} // namespace

// Each test, and each data row, starts from its own StationTurns, since an interruption would
// otherwise carry over into the next case.
class StationProtocolTest : public QObject {
    Q_OBJECT
private slots:
    void everyKindReadsBackAsWritten() {
        StationMessage m = message(StationMessageKind::SetStart);
        // The fields checked below have distinct values, so a mix-up between them, such as items
        // 10 with the neighbouring 15, would show.
        m.set = {SYMBOLS, 2, 1, 0x0F0, 0, 10, 15, GuessMode::Precognition};
        QString why;
        const auto back = decodeStationMessage(encodeStationMessage(m), &why);
        QVERIFY2(back, qPrintable(why));
        QCOMPARE(back->set.testType, std::int16_t(SYMBOLS));
        QCOMPARE(back->set.symbolMask, 0x0F0);
        QCOMPARE(back->set.items, std::int16_t(10));
        QCOMPARE(back->set.mode, GuessMode::Precognition);
        const auto r = decodeStationMessage(reveal(2, kSalt), &why);
        QVERIFY2(r, qPrintable(why));
        QCOMPARE(r->item, 2);
        QCOMPARE(r->draw.Target, kTarget);
        QCOMPARE(r->salt, kSalt);
    }

    void badMessagesAreRefusedAndInterruptTheSet_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("reason");
        // Item 2 is the next to be committed, item 1 being committed and guessed already, so an
        // edited copy is refused for its edit and not for its turn.
        const QByteArray good = commit(2);
        QTest::newRow("not json") << QByteArray("hello") << "not a message of the stations";
        QTest::newRow("an array") << QByteArray("[1,2]") << "not a message of the stations";
        QTest::newRow("another version") << edited(good, "esp-station", 2) << "another version";
        QTest::newRow("unknown kind") << edited(good, "kind", "shout") << "unknown kind";
        QTest::newRow("no item") << edited(good, "item", QJsonValue()) << "field 'item'";
        QTest::newRow("item a text") << edited(good, "item", "2") << "field 'item'";
        // This limit belongs to the decoder, which knows no set; item 4 further down passes it and
        // is refused by the turns of a set of 3.
        QTest::newRow("item beyond any set") << edited(good, "item", 21) << "field 'item'";
        QTest::newRow("sha not hex") << edited(good, "sha256", "xyz") << "field 'sha256'";
        QTest::newRow("set id not an id") << edited(good, "set", "../x") << "not a set id";
        QTest::newRow("foreign set") << commit(2, "20270104T150001Z-ffff") << "another set";
        QTest::newRow("duplicated commitment") << commit(1) << "a second commitment to item 1";
        QTest::newRow("commitment out of turn") << commit(3) << "before the guess before it";
        QTest::newRow("item the set lacks") << commit(4) << "an item the set does not have";
        // The target, colour and salt length are all right; only the salt's content differs, so
        // the refusal has to come from comparing the hash.
        QTest::newRow("reveal not matching")
            << reveal(1, QByteArray(32, 'f')) << "does not match its commitment";
        QTest::newRow("reveal before its guess") << reveal(2, kSalt) << "before its guess";
        QTest::newRow("reveal without drawing")
            << edited(reveal(1, kSalt), "radii", QJsonValue()) << "not whole";
        QTest::newRow("guess sent to the participant")
            << encodeStationMessage(message(StationMessageKind::Guess, 1)) << "never takes";
        StationMessage start = message(StationMessageKind::SetStart);
        start.set = {LETTERS, 0, 1, 0xFFF, 1, 3, 0, GuessMode::Telepathy};
        QTest::newRow("set start sent to the participant")
            << encodeStationMessage(start) << "never takes";
        QTest::newRow("set start of no guessed test")
            << edited(encodeStationMessage(start), "test", 0) << "no guessed test";
        // A seal of full length is filled in so that the missing items are the reason for the
        // refusal, not the seal.
        QTest::newRow("end before the items are in")
            << edited(encodeStationMessage(message(StationMessageKind::SetEnd)), "seal",
                      QString(64, 'b'))
            << "before all its items are in";
    }
    void badMessagesAreRefusedAndInterruptTheSet() {
        QFETCH(QByteArray, payload);
        QFETCH(QString, reason);
        StationTurns t = participantAtFirstReveal();
        QString why;
        const auto m = decodeStationMessage(payload, &why);
        // A payload that cannot be decoded never reaches take, so the test interrupts the set
        // itself, as the owner of the turns must. For a decoded message, take has to do both: give
        // the reason and interrupt.
        if (m)
            why = t.take(*m);
        else
            t.interrupt();
        QVERIFY2(why.contains(reason), qPrintable(why));
        QCOMPARE(t.phase(), SetPhase::Interrupted);
        // Once interrupted, even a good message of the set is refused.
        const auto good = decodeStationMessage(reveal(1, kSalt), &why);
        QVERIFY(good);
        // theMatchingRevealIsTaken accepts this very reveal from the same starting point, so only
        // the interruption can explain the refusal.
        QVERIFY(!t.take(*good).isEmpty());
    }

    void theMatchingRevealIsTaken() {
        StationTurns t = participantAtFirstReveal();
        QString why;
        const auto m = decodeStationMessage(reveal(1, kSalt), &why);
        QVERIFY2(m, qPrintable(why));
        QCOMPARE(t.take(*m), QString());
        // Items 2 and 3 are still to come, so the set stays open after the first reveal.
        QCOMPARE(t.phase(), SetPhase::Open);
        QVERIFY(t.revealed(1));
        // The same reveal again is a duplicate.
        QVERIFY(t.take(*m).contains("a second reveal of item 1"));
    }

    // The experimenter's side takes a guess only after its commitment.
    void aGuessBeforeItsCommitmentIsRefused() {
        // The experimenter takes the messages the participant sends, so the set start and the
        // guess arrive here through take. No commitment has been sent, which makes the guess for
        // item 1 too early.
        StationTurns t(StationRole::Experimenter);
        StationMessage start = message(StationMessageKind::SetStart);
        start.set = {LETTERS, 0, 1, 0xFFF, 1, 3, 0, GuessMode::Clairvoyance};
        QCOMPARE(t.take(start), QString());
        QVERIFY(t.take(message(StationMessageKind::Guess, 1)).contains("before its turn"));
        QCOMPARE(t.phase(), SetPhase::Interrupted);
        // A new set may start after an interrupted one, never the same again.
        QVERIFY(t.take(start).contains("played already"));
        // Only the id changes, which shows that a played set is recognised by its id and not by
        // its settings.
        start.setId = QStringLiteral("20270104T150002Z-aa");
        QCOMPARE(t.take(start), QString());
        QCOMPARE(t.phase(), SetPhase::Open);
    }
};

QTEST_GUILESS_MAIN(StationProtocolTest)
#include "test_stationprotocol.moc"
