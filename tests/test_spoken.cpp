// SPDX-License-Identifier: GPL-3.0-or-later
// What the window models tell a screen reader: the item's name (none for a
// target under the cover), the review's read-back, each guess announced and,
// when chosen, marked on the cover; the Set Summary as a table.
#include "core/mainwindow.h"
#include "core/spoken.h"
#include "domain/colours.h"
#include "doubles.h"
#include "results/scoring.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// A set of three with colour on, started.
struct Set {
    QTemporaryDir dir;
    TestProgram t{dir.path()};
    Set(std::int16_t type, bool cover, int guessMark = 0) {
        t.start();
        Program& p = t.p();
        p.settings.gCoverOn = cover ? 1 : 0;
        p.settings.gColourOn = 1;
        p.settings.gLetterRange = 3;
        p.settings.gNumberRange = 1;
        p.settings.gItemsIndex = 0;
        p.settings.gGuessMark = std::int16_t(guessMark);
        SelectTest(p, type);
    }
    Program& p() { return t.p(); }
    void type(const QString& keys) { typeKeys(respondingWindow(p()), keys); }
    const ItemRecord& record(int item) { return p().run.record(p().run.gSetNo, item); }
    // The target as the summary writes it ("K", "Heart"), and its colour.
    QString targetSaid(int item) {
        ScoreOutputs s;
        ScoreItem(s, p().run, item);
        return s.gEspImageText.trimmed() + QStringLiteral(", ") +
               ColourName(record(item).TargetColour);
    }
};

} // namespace

class SpokenTest : public QObject {
    Q_OBJECT
private slots:
    // Under the cover the item has no name until its response is stored; in
    // the review it names the target, as the summary does, and the response.
    void coveredTargetIsNamedOnlyInTheReview_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("response"); // read back
        QTest::newRow("letters") << int(LETTERS) << "k\r03\r"
                                 << "K";
        QTest::newRow("numbers") << int(NUMBERS) << "42\r03\r"
                                 << "42";
        QTest::newRow("symbols") << int(SYMBOLS) << "5\r03\r"
                                 << "5 Circle";
    }
    void coveredTargetIsNamedOnlyInTheReview() {
        QFETCH(int, type);
        QFETCH(QString, keys);
        QFETCH(QString, response);
        Set s(std::int16_t(type), true);
        Program& p = s.p();
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(p.run.gItemNo, std::int16_t(i));
            QVERIFY(p.frmESP.Picture1.accessName.isEmpty());
            s.type(keys);
        }
        QVERIFY(!p.run.gNewTargets); // the review pass
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(p.frmESP.Picture1.accessName, QStringLiteral("Target: ") + s.targetSaid(i));
            const QString back = p.frmESP.Label2.accessName.isEmpty()
                                     ? p.frmESP.Label2.caption.trimmed()
                                     : p.frmESP.Label2.accessName;
            QCOMPARE(back, response);
            QCOMPARE(p.frmESP.Label4.accessName, QStringLiteral("03 Blue"));
            QVERIFY(p.frmESP.stage.announcement.startsWith(p.frmESP.Picture1.accessName));
            QVERIFY(p.frmESP.stage.announcement.contains(QStringLiteral("Your response was ") +
                                                         response));
            typeKeys(p.frmESP.stage, QStringLiteral(" "));
        }
    }

    // Without the cover the target is in sight, and named; a precognition
    // item has none to name.
    void uncoveredTargetIsNamedAsShown() {
        Set s(LETTERS, false);
        QCOMPARE(s.p().frmESP.Picture1.accessName, QStringLiteral("Target: ") + s.targetSaid(1));
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        t.p().settings.gCoverOn = 0;
        t.p().settings.gGuessMode = GuessMode::Precognition;
        SelectTest(t.p(), LETTERS);
        QVERIFY(t.p().frmESP.Picture1.accessName.isEmpty());
    }

    // A polygon is drawn on the window: its drawing is described, and the
    // description goes with it when the window is cleared.
    void polygonIsDescribedWhileDrawn() {
        Set s(SHAPES, false);
        const QString said = s.p().frmESP.stage.surface.description();
        QVERIFY2(said.startsWith(QStringLiteral("Target: a ")), qPrintable(said));
        QVERIFY(said.endsWith(ColourName(s.record(1).TargetColour)));
        ShowMainMenu(s.p());
        QVERIFY(s.p().frmESP.stage.surface.description().contains(QStringLiteral("choose a test")));
    }

    void guessesAreAnnounced_data() {
        QTest::addColumn<bool>("cover");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("said");
        QTest::newRow("letter taken") << true << "k\r"
                                      << "Taken: K";
        QTest::newRow("colour taken") << true << "05\r"
                                      << "Taken: 05 Green";
        QTest::newRow("refused") << true << "123\r"
                                 << "Refused";
        QTest::newRow("second colour refused") << true << "05\r06\r"
                                               << "Refused";
        QTest::newRow("cleared") << true << "k\r00\r"
                                 << "Cleared";
        QTest::newRow("without the cover") << false << "k\r"
                                           << "Taken: K";
    }
    void guessesAreAnnounced() {
        QFETCH(bool, cover);
        QFETCH(QString, keys);
        QFETCH(QString, said);
        Set s(LETTERS, cover);
        StageModel& window = respondingWindow(s.p());
        const int before = window.announcements;
        s.type(keys);
        QCOMPARE(window.announcement, said);
        QCOMPARE(window.announcements, before + int(keys.count(QLatin1Char('\r'))));
        // No mark on the cover unless it was asked for.
        QVERIFY(!s.p().frmCover.GuessMark.visible);
    }

    // A click on the cover's bars is announced like a typed entry.
    void clickedGuessesAreAnnounced() {
        Set s(LETTERS, true);
        CoverWindow& c = s.p().frmCover;
        c.AlphaBmp[1].onMouseUp(c.AlphaBmp[1].rect.topLeft() + QPointF(5 * 20 + 3, 10), 1);
        QCOMPARE(c.stage.announcement, QStringLiteral("Taken: K"));
        c.ColourKey[2].onClick({}, 1);
        QCOMPARE(c.stage.announcement, QStringLiteral("Taken: 02 Brown"));
        QCOMPARE(s.p().run.gItemNo, std::int16_t(2));
    }

    // The mark shows on the cover for a moment, in red for a refusal, and
    // never on the main window.
    void guessMarkShowsAMoment() {
        Set s(LETTERS, true, 1);
        CoverWindow& c = s.p().frmCover;
        s.type(QStringLiteral("k\r"));
        QVERIFY(c.GuessMark.visible);
        QCOMPARE(c.GuessMark.caption, QStringLiteral("Taken: K"));
        QCOMPARE(c.GuessMark.fore, QColor(Qt::white));
        s.t.scheduler.advance(400);
        s.type(QStringLiteral("q\r"));
        QCOMPARE(c.GuessMark.caption, QStringLiteral("Refused"));
        QCOMPARE(c.GuessMark.fore, PaletteColour(12));
        s.t.scheduler.advance(600); // a new mark starts its own moment
        QVERIFY(c.GuessMark.visible);
        s.t.scheduler.advance(100);
        QVERIFY(!c.GuessMark.visible);

        Set uncovered(LETTERS, false, 1);
        uncovered.type(QStringLiteral("k\r"));
        QVERIFY(!uncovered.p().frmCover.GuessMark.visible);
    }

    void colourKeysAndStripsAreNamed() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        const Program& p = t.p();
        QCOMPARE(p.frmCover.ColourKey[1].accessName, QStringLiteral("01 Black"));
        QCOMPARE(p.frmESP.ColourKey[8].accessName, QStringLiteral("08 Grey"));
        QCOMPARE(p.frmCover.SymBmp.accessCells.size(), qsizetype(12));
        QCOMPARE(p.frmCover.SymBmp.accessCells[0], QStringLiteral("1 Heart"));
        QCOMPARE(p.frmCover.SymBmp.accessCells[11], QStringLiteral("12 Cross"));
        QCOMPARE(p.frmCover.AlphaBmp[2].accessCells.join(QString()),
                 QStringLiteral("NOPQRSTUVWXYZ"));
        QCOMPARE(p.frmCover.AlphaBmp[0].accessName, QStringLiteral("Letters A to E"));
    }

    // The Set Summary's table holds what its rows print, each text under its
    // heading, and its foot.
    void summaryTableHoldsTheRowsAndTheFoot() {
        Set s(LETTERS, true);
        for (int i = 0; i < 3; ++i)
            s.type(QStringLiteral("k\r03\r"));
        for (int i = 0; i < 3; ++i)
            typeKeys(s.p().frmESP.stage, QStringLiteral(" "));
        const ScoreWindow& w = s.p().frmScore;
        QVERIFY(w.stage.visible);
        const AccessTable& table = w.stage.table;
        QCOMPARE(table.columns,
                 QStringList({"Item #", "Actual Display", "Your Selection", "10's Digit Match",
                              "1's Digit Match", "Letter Match", "Symbol Match", "Colour Match"}));
        // The items, totals, chances, and the odds where a total is a count.
        QVERIFY(w.Label12.visible);
        QCOMPARE(table.rows.size(), size_t(3 + 3));
        int letterHits = 0;
        for (int i = 1; i <= 3; ++i) {
            const QStringList& row = table.rows[i - 1];
            QCOMPARE(row[0], QString::number(i));
            QCOMPARE(row[1], ColourName(s.record(i).TargetColour) + QLatin1Char(' ') +
                                 QChar(s.record(i).Target));
            QCOMPARE(row[2], QStringLiteral("Blue K"));
            const bool hit = s.record(i).Target == 'K';
            letterHits += hit ? 1 : 0;
            QCOMPARE(row[5], hit ? QStringLiteral("match") : QString());
            QCOMPARE(row[3], QString());
        }
        const QStringList& totals = table.rows[3];
        QCOMPARE(totals[0], QStringLiteral("Your Totals :"));
        QCOMPARE(totals[5], w.Totals[2].caption.trimmed());
        QCOMPARE(totals[5].toDouble(), double(letterHits));
        QCOMPARE(totals[7], w.Totals[4].caption.trimmed());
        QCOMPARE(table.rows[4][0], QStringLiteral("Chance Expectations :"));
        QCOMPARE(table.rows[4][5], w.Chance[2].caption.trimmed());
        QCOMPARE(table.rows[5][0], QStringLiteral("Odds of this by chance :"));
        QCOMPARE(table.rows[5][5], w.Odds[2].caption.trimmed());
        // As the summary opens a screen reader hears its foot.
        QCOMPARE(w.stage.announcement,
                 QStringLiteral("Your Totals : Letter Match %1, Colour Match %2. "
                                "Chance Expectations : Letter Match %3, Colour Match %4. "
                                "Odds of this by chance : Letter Match %5, Colour Match %6")
                     .arg(totals[5], totals[7], table.rows[4][5], table.rows[4][7],
                          table.rows[5][5], table.rows[5][7]));
    }

    void eventsSummaryTableHasItsOwnColumns() {
        Set s(EVENTS, true);
        for (int i = 0; i < 3; ++i)
            s.t.scheduler.advance(31000);
        const AccessTable& table = s.p().frmScore.stage.table;
        QCOMPARE(table.columns, QStringList({"Item #", "Actual Display At:", "Your Selection",
                                             "Difference", "Display Colour"}));
        QCOMPARE(table.rows.size(), size_t(3 + 1));
        QVERIFY(table.rows[0][1].endsWith(QStringLiteral("seconds")));
        QCOMPARE(table.rows[3][0], QStringLiteral("Average Difference"));
        QVERIFY(!table.rows[3][3].isEmpty());
    }
};

ESP_TEST_GUI_MAIN(SpokenTest)
#include "test_spoken.moc"
