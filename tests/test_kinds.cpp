// The guess modes: each one's word and esp.ini number read back as written,
// and what no mode writes is refused or read as the default.
#include "domain/guessmode.h"

#include <QtTest>

using namespace esp;

class TestKinds : public QObject {
    Q_OBJECT
private slots:
    void guessModesReadBackAsWritten_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("afterGuess");
        QTest::newRow("clairvoyance")
            << int(GuessMode::Clairvoyance) << "clairvoyance" << 0 << false;
        QTest::newRow("precognition")
            << int(GuessMode::Precognition) << "precognition" << 1 << true;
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
        QTest::newRow("capitals, 2") << "Precognition" << 2;
        QTest::newRow("padded, 7") << " clairvoyance" << 7;
        QTest::newRow("another, 32767") << "telepathy" << 32767;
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
