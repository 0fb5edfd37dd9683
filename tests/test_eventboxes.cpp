// SPDX-License-Identifier: GPL-3.0-or-later
// The event value boxes of the options window: which typed keys arrive,
// which are refused with a beep, and what leaving the symbol box does.
#include "core/program.h"
#include "doubles.h"
#include "settings/options.h"
#include "testmain.h"

using namespace esp;
using esp::test::TestProgram;

// Calls the key filter and the lost-focus handler of the options window directly, with no real key
// or focus events. Each test takes its rows from the function of the same name ending in _data,
// which QtTest runs first. A new TestProgram is started for each row, so the beep count belongs to
// that row alone and can be compared with exactly 0 or 1.
class TestEventBoxes : public QObject {
    Q_OBJECT
private slots:
    void letterBoxKeys_data();
    void letterBoxKeys();
    void numberBoxKeys_data();
    void numberBoxKeys();
    void leavingSymbolBox_data();
    void leavingSymbolBox();
};

void TestEventBoxes::letterBoxKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("arrives"); // 0: refused
    QTest::newRow("q") << int('q') << int('Q');
    QTest::newRow("z") << int('z') << int('Z');
    QTest::newRow("A") << int('A') << int('A');
    QTest::newRow("1") << int('1') << 0;
    QTest::newRow("[") << int('[') << 0;
    // '{' (123) follows 'z' and '[' (91) follows 'Z', so the 32 that turns 'q' into 'Q' would also
    // turn '{' into '['. It must be refused all the same.
    QTest::newRow("{ becomes [") << int('{') << 0;
    // '@' (64) lies just below 'A' (65), the lower edge of the accepted letters.
    QTest::newRow("@") << int('@') << 0;
    QTest::newRow("blank") << int(' ') << 0;
    QTest::newRow("o umlaut") << 0xF6 << 0;
    // Editing keys come back unchanged and without a beep, or the box could not be corrected.
    QTest::newRow("Backspace") << 8 << 8;
    QTest::newRow("Enter") << 13 << 13;
}

void TestEventBoxes::letterBoxKeys() {
    QFETCH(int, key);
    QFETCH(int, arrives);
    TestProgram tp;
    tp.start();
    QCOMPARE(EventSelKeyPress(tp.p().svc.dialogs, EventLetterBox, key), arrives);
    QCOMPARE(tp.dialogs.beeps, arrives == 0 ? 1 : 0);
}

void TestEventBoxes::numberBoxKeys_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("arrives");
    // Both boxes must filter keys alike; the prefix keeps the row names distinct.
    for (int box : {int(EventNumberBox), int(EventSymbolBox)}) {
        const QByteArray name = box == EventNumberBox ? "number " : "symbol ";
        QTest::newRow(name + "0") << box << int('0') << int('0');
        QTest::newRow(name + "9") << box << int('9') << int('9');
        QTest::newRow(name + "a") << box << int('a') << 0;
        QTest::newRow(name + "-") << box << int('-') << 0;
        QTest::newRow(name + "Backspace") << box << 8 << 8;
    }
}

void TestEventBoxes::numberBoxKeys() {
    QFETCH(int, box);
    QFETCH(int, key);
    QFETCH(int, arrives);
    TestProgram tp;
    tp.start();
    QCOMPARE(EventSelKeyPress(tp.p().svc.dialogs, box, key), arrives);
    QCOMPARE(tp.dialogs.beeps, arrives == 0 ? 1 : 0);
}

void TestEventBoxes::leavingSymbolBox_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("0") << int(EventSymbolBox) << "0"
                       << "";
    QTest::newRow("13") << int(EventSymbolBox) << "13"
                        << "";
    QTest::newRow("99") << int(EventSymbolBox) << "99"
                        << "";
    // An empty symbol box stays empty yet still beeps, since the test counts any empty result
    // there as cleared.
    QTest::newRow("empty") << int(EventSymbolBox) << ""
                           << "";
    QTest::newRow("1") << int(EventSymbolBox) << "1"
                       << "1";
    QTest::newRow("12") << int(EventSymbolBox) << "12"
                        << "12";
    // Text that is kept stays as typed: "07" is not rewritten as "7".
    QTest::newRow("07") << int(EventSymbolBox) << "07"
                        << "07";
    QTest::newRow("number box empty") << int(EventNumberBox) << ""
                                      << "";
    QTest::newRow("number box 00") << int(EventNumberBox) << "00"
                                   << "00";
}

void TestEventBoxes::leavingSymbolBox() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, after);
    TestProgram tp;
    tp.start();
    // The text is put in directly, past the key filter, so only the handler decides what remains.
    tp.p().frmOptions.EventSel[box] = text;
    EventSelLostFocus(tp.p().frmOptions, tp.p().svc.dialogs, box);
    QCOMPARE(tp.p().frmOptions.EventSel[box], after);
    const bool cleared = box == EventSymbolBox && after.isEmpty();
    QCOMPARE(tp.dialogs.beeps, cleared ? 1 : 0);
}

ESP_TEST_GUI_MAIN(TestEventBoxes)
#include "test_eventboxes.moc"
