// SPDX-License-Identifier: GPL-3.0-or-later
// The test kinds: one of each, listed as the menu lists them; each guessed
// kind's words agree with one another (what it types it reads, and its
// scoring, its record line and its log call the same answers hits); its
// ranges read back as written. The guess modes: each one's word and esp.ini
// number read back as written, and what no mode writes is refused or read
// as the default.
#include "domain/guessmode.h"
#include "domain/kind.h"
#include "domain/testkinds.h"
#include "servicedoubles.h"

#include <QtTest>
#include <set>

using namespace esp;
using namespace esp::test;

namespace {

KindRange lettersRange(int setting) {
    KindRange r;
    r.letterRange = setting;
    return r;
}
KindRange numbersRange(int setting) {
    KindRange r;
    r.numberRange = setting;
    return r;
}
KindRange symbolsRange(std::int32_t mask) {
    KindRange r;
    r.symbols = SymbolSet::fromMask(mask);
    return r;
}

} // namespace

Q_DECLARE_METATYPE(KindRange)

class TestKinds : public QObject {
    Q_OBJECT
private slots:
    void kindsAreListedOnceInTheMenusOrder() {
        QStringList words, menus;
        for (const TestKind* kind : testKinds()) {
            words << kind->word();
            menus << QString::fromLatin1(kind->menuName());
            QCOMPARE(&testKind(kind->type()), kind);
            QCOMPARE(recordedKind(kind->word()), kind->recorded() ? kind : nullptr);
        }
        QCOMPARE(words, QStringList({"EVENTS", "LETTERS", "NUMBERS", "SHAPES", "SYMBOLS"}));
        QCOMPARE(QSet<QString>(menus.begin(), menus.end()).size(), menus.size());
        for (const std::int16_t idle :
             {std::int16_t(IDLE), std::int16_t(CLOSED), std::int16_t(99)}) {
            const TestKind& none = testKind(idle);
            QCOMPARE(none.word(), QString());
            QVERIFY(!none.recorded() && !none.guessed() && !none.timed());
            QCOMPARE(int(none.drawing()), int(ItemDrawing::None));
        }
        QCOMPARE(recordedKind(u"letters"), nullptr);
        QCOMPARE(recordedKind(u""), nullptr);
    }

    // Every answer a guessed kind offers is typed, read back as itself, and
    // called a hit (or not) alike by the scoring, the record file's reader
    // and the verifier's reading of the log, for targets drawn across the
    // raw range.
    void aGuessedKindsWordsAgree_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<KindRange>("range");
        for (int setting = 0; setting < kLetterRanges; ++setting)
            QTest::addRow("letters %d", setting) << int(LETTERS) << lettersRange(setting);
        for (int setting = 0; setting < kNumberRanges; ++setting)
            QTest::addRow("numbers %d", setting) << int(NUMBERS) << numbersRange(setting);
        QTest::newRow("symbols, all") << int(SYMBOLS) << symbolsRange(SymbolSet::kAllMask);
        QTest::newRow("symbols 1, 2, 12") << int(SYMBOLS) << symbolsRange(0b100000000011);
        QTest::newRow("symbol 5 alone") << int(SYMBOLS) << symbolsRange(0b10000);
    }
    void aGuessedKindsWordsAgree() {
        QFETCH(int, type);
        QFETCH(KindRange, range);
        const TestKind& kind = testKind(std::int16_t(type));
        QVERIFY(kind.guessed());
        std::vector<std::int32_t> answers; // in the target's terms
        std::set<int> images;
        for (int n = 0; n < kind.answerChoices(range); ++n) {
            const auto image = kind.typedImage(kind.typedAnswer(n, range), range);
            QVERIFY2(image, qPrintable(kind.typedAnswer(n, range)));
            QVERIFY(images.insert(*image).second);
            answers.push_back(kind.answerAsTarget(*image));
        }
        QCOMPARE(int(images.size()), kind.answerChoices(range));
        ScriptedRandom random;
        std::set<std::int32_t> targets;
        for (std::int32_t raw = 0; raw < kRawTargetRange; raw += 997)
            targets.insert(*kind.target(raw, range, random));
        for (const std::int32_t t : targets) {
            // Every target drawn is an answer the range offers.
            QVERIFY(std::find(answers.begin(), answers.end(), t) != answers.end());
            for (const std::int32_t a : answers) {
                ReadImages read;
                QVERIFY(kind.readImages(kind.imageText(t).toLatin1(), kind.imageText(a).toLatin1(),
                                        range, read));
                const QString shown = kind.plainImage(t), called = kind.plainImage(a);
                for (const Category c : kind.markColumns()) {
                    const bool hit = kind.hit(c, t, a);
                    QCOMPARE(read.marks[c], int(hit));
                    QCOMPARE(kind.plainHit(c, shown, called), hit);
                    QVERIFY(read.target[c] >= 0 && read.call[c] >= 0);
                }
                QVERIFY(kind.hit(kind.planCategory(), t, t));
                QCOMPARE(kind.recordImage(called).trimmed(), kind.imageText(a).trimmed());
            }
        }
    }

    // A range read back from the record file's word and from the log's plain
    // form is the range written, with the same chances.
    void rangesReadBackAsWritten_data() { aGuessedKindsWordsAgree_data(); }
    void rangesReadBackAsWritten() {
        QFETCH(int, type);
        QFETCH(KindRange, range);
        const TestKind& kind = testKind(std::int16_t(type));
        const QString word = kind.rangeWord(range);
        const auto fromWord = kind.rangeFromWord(word.toLatin1());
        const auto fromPlain = kind.rangeFromPlain(kind.plainRange(word));
        QVERIFY(fromWord && fromPlain);
        for (const KindRange& back : {*fromWord, *fromPlain}) {
            QCOMPARE(kind.rangeWord(back), word);
            for (int c = 0; c < ColourMatch; ++c)
                QCOMPARE(kind.chance(c, back), kind.chance(c, range));
        }
        QVERIFY(kind.chance(kind.planCategory(), range) >= 1);
        QVERIFY(!kind.rangeFromPlain(kind.plainRange(word) + ";"));
    }

    void guessModesReadBackAsWritten_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("afterGuess");
        QTest::newRow("clairvoyance")
            << int(GuessMode::Clairvoyance) << "clairvoyance" << 0 << false;
        QTest::newRow("precognition")
            << int(GuessMode::Precognition) << "precognition" << 1 << true;
        QTest::newRow("telepathy") << int(GuessMode::Telepathy) << "telepathy" << 2 << false;
    }
    void guessModesReadBackAsWritten() {
        QFETCH(int, mode);
        QFETCH(QString, word);
        QFETCH(int, setting);
        QFETCH(bool, afterGuess);
        const auto m = static_cast<GuessMode>(mode);
        QCOMPARE(guessModeWord(m), word);
        QCOMPARE(guessModeFromWord(word), std::optional<GuessMode>(m));
        QCOMPARE(guessModeSetting(m), setting);
        QCOMPARE(guessModeFromSetting(setting), m);
        QCOMPARE(drawsTargetAfterGuess(m), afterGuess);
        QVERIFY(guessModeChoice(m).startsWith(word.left(1).toUpper() + word.mid(1) + ": "));
    }

    // Every mode is listed once, the default first.
    void guessModesAreListedOnceDefaultFirst() {
        const auto modes = guessModes();
        QCOMPARE(modes.front(), GuessMode::Clairvoyance);
        for (std::size_t i = 0; i < modes.size(); ++i)
            for (std::size_t j = i + 1; j < modes.size(); ++j)
                QVERIFY(modes[i] != modes[j]);
    }

    void unknownGuessModesAreNotRead_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("setting");
        QTest::newRow("empty, -1") << "" << -1;
        QTest::newRow("capitals, 3") << "Precognition" << 3;
        QTest::newRow("padded, 7") << " clairvoyance" << 7;
        QTest::newRow("another, 32767") << "ganzfeld" << 32767;
    }
    void unknownGuessModesAreNotRead() {
        QFETCH(QString, word);
        QFETCH(int, setting);
        QCOMPARE(guessModeFromWord(word), std::nullopt);
        QCOMPARE(guessModeFromSetting(setting), GuessMode::Clairvoyance);
    }
};

QTEST_GUILESS_MAIN(TestKinds)
#include "test_kinds.moc"
