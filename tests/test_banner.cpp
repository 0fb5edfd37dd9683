// SPDX-License-Identifier: GPL-3.0-or-later
// The title banner's rows, and the banner as the main window draws it.
#include "core/mainwindow.h"
#include "doubles.h"
#include "services/banner.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

class BannerTest : public QObject {
    Q_OBJECT
private slots:
    void bannerRowsSpellEspExactly() {
        const QStringList& rows = bannerRows();
        QCOMPARE(rows.size(), 23);
        const int lengths[23] = {131, 133, 138, 138, 140, 141, 141, 141, 140, 138, 137, 133,
                                 131, 103, 103, 103, 103, 103, 103, 103, 103, 103, 103};
        for (int i = 0; i < 23; ++i) {
            QCOMPARE(rows[i].size(), lengths[i]);
            QVERIFY(QString(rows[i]).remove('-').remove(' ').isEmpty());
            QVERIFY(rows[i].startsWith('-') && rows[i].endsWith('-'));
        }
        QCOMPARE(rows[0].indexOf(' '), 48);               // the E's top bar
        QCOMPARE(rows[13].mid(91, 12), QString(12, '-')); // the stem of the P
        QCOMPARE(rows[19], QString(12, '-') + QString(31, ' ') + QString(6, '-') +
                               QString(29, ' ') + QString(25, '-'));
    }

    void bannerIsDrawnOnThePaleYellowMainWindow() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        SelectTest(t.p(), LETTERS);
        chooseMenu(t.p().frmCover.stage, "CmnuExitSet");
        Program& p = t.p();
        QCOMPARE(p.frmESP.stage.back, QColor(255, 255, 128));
        QVERIFY(p.frmESP.Picture2.visible);
        // White dashes from 700, 1200 twips: the first row starts at x 46.7, y 80.
        const Surface& s = p.frmESP.stage.surface;
        bool white = false;
        for (int y = 80; y < 94 && !white; ++y)
            for (int x = 47; x < 60; ++x)
                white |= s.pixel(x, y) == QColor(255, 255, 255);
        QVERIFY(white);
        QCOMPARE(s.pixel(20, 90), QColor(255, 255, 128));
        // Help > Contents hides the face and leaves the rows.
        chooseMenu(p.frmESP.stage, "mnuContents");
        QVERIFY(!p.frmESP.Picture2.visible);
        QCOMPARE(t.help.shown.back().second, 0);
        QVERIFY(t.help.shown.back().first.endsWith("kobu_esp.hlp"));
    }
};

ESP_TEST_GUI_MAIN(BannerTest)
#include "test_banner.moc"
