// SPDX-License-Identifier: GPL-3.0-or-later
// A hand-edited esp.ini with any one value out of range still lets a full set
// of every test type run, and every stored response stays decodable.
#include "core/mainwindow.h"
#include "doubles.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {
// One entry per line of esp.ini, in file order, so entry i is line i + 1. String values carry
// their quotes because the entries are written out as they stand.
const QList<QByteArray> kDefaults = {"1",     "1",      "1",     "1",     "1", "1",
                                     "4095",  "1",      "3",     "0",     "0", "0",
                                     "\"A\"", "\"99\"", "\"1\"", "\"A\"", "0", "\"ESP_USER\""};

void writeIni(const QString& path, int line, const QByteArray& value) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kDefaults.size(); ++i)
        f.write((i + 1 == line ? value : kDefaults[i]) + "\r\n");
}

} // namespace

class HardeningTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs this with the slot of the same name without _data, which runs once for each
    // row.
    void everyOutOfRangeValueLetsEverySetRun_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("value");
        const std::vector<std::pair<int, QByteArray>> cases = {
            {1, "7"},      {2, "-1"},     {3, "2"},       {4, "9"},          {5, "3"},
            {6, "-32768"}, {7, "-1"},     {7, "0"},       {7, "2147483647"}, {8, "5"},
            {8, "-2"},     {9, "7"},      {9, "-4"},      {10, "7"},         {10, "-1"},
            {11, "9"},     {11, "-3"},    {12, "3"},      {12, "-1"},        {13, "\"\""},
            {14, "\"\""},  {15, "\"0\""}, {16, "\"ZZ\""}, {17, "9"},         {17, "-3"},
            {18, "\"\""}};
        for (const auto& [line, value] : cases)
            QTest::newRow(
                qPrintable(QString("line %1 = %2").arg(line).arg(QString::fromLatin1(value))))
                << line << value;
    }
    // One program plays all five types in turn, so each set also starts from whatever the sets
    // before it left behind.
    void everyOutOfRangeValueLetsEverySetRun() {
        QFETCH(int, line);
        QFETCH(QByteArray, value);
        QTemporaryDir dir;
        // Written before the program is set up on the folder, so that the bad value is there from
        // the start.
        writeIni(dir.filePath("esp.ini"), line, value);
        TestProgram t(dir.path());
        t.start();
        for (std::int16_t type : {LETTERS, NUMBERS, SYMBOLS, SHAPES, EVENTS}) {
            const int before = t.p().run.gSetNo;
            runWholeSet(t, type, QStringLiteral("1\r01\rA\r"));
            // Only the low twelve bits choose symbols: 0 leaves none and no set may be counted,
            // while -1 & 4095 is 4095 and plays normally.
            if (type == SYMBOLS && (t.p().settings.gSymbolMask & 4095) == 0) {
                QCOMPARE(t.p().run.gSetNo, before); // refused with a message
                continue;
            }
            QVERIFY2(!t.p().itemRunning, "the set did not come to an end");
            QCOMPARE(int(t.p().run.gSetNo), before + 1);
            const int items = t.p().run.gItemsPerSet;
            QVERIFY(items == 3 || items == 5 || items == 10 || items == 20);
            for (int i = 1; i <= items; ++i) {
                const std::int32_t r = t.p().run.record(t.p().run.gSetNo, i).Response;
                // Events keep a plain number, not the packed form taken apart below.
                if (type == EVENTS) {
                    QVERIFY(r >= 0 && r <= 30);
                    continue;
                }
                // The colour sits in the low four bits and the image from bit 16 up: 65537 gives
                // colour 1 and image (65537 - 1) / 65536 = 1.
                const int colour = r & 15, image = (r - colour) / 65536;
                QVERIFY(colour >= 0 && colour <= 8);
                QVERIFY(image >= 0 && image <= 99);
            }
            // Leaves by whichever window offers the menu item, so that the next type can be
            // chosen.
            if (t.p().frmScore.stage.visible)
                chooseMenu(t.p().frmScore.stage, "SmnuMM");
            else if (t.p().frmESP.stage.findMenu("mnuMM")->visible)
                chooseMenu(t.p().frmESP.stage, "mnuMM");
        }
    }
};

ESP_TEST_GUI_MAIN(HardeningTest)
#include "test_hardening.moc"
