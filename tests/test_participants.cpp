// SPDX-License-Identifier: GPL-3.0-or-later
// The History window with participants added: the box and its table, a
// row per participant and category, then the pooled rows; the plot's line
// per participant.
#include "domain/state.h"
#include "doubles.h"
#include "participantfile.h"
#include "results/figurescsv.h"
#include "results/pooled.h"
#include "results/statistics.h"
#include "testmain.h"
#include "ui/dialogfactory.h"
#include "ui/historyplot.h"
#include "ui/historywindow.h"
#include "ui/participantsbox.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>

using namespace esp;
using namespace esp::test;

class ParticipantsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The History window: the user's own file and an added one, a row per
    // participant and category, then the pooled rows; the same file twice
    // counts once.
    void participantsAddedBeforeTheReadEndsJoinWhenItDoes() {
        QTemporaryDir dir;
        writeParticipant(dir, "ESP_USER", 10, 5);
        const QString ben = writeParticipant(dir, "BEN", 10, 1);
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(historySources(t.p()));
        w.addParticipants({ben});
        QTRY_VERIFY(w.isLoaded());
        QCOMPARE(int(w.participantsBox()->participants().size()), 2);
        QVERIFY(!w.participantsBox()->isHidden());
    }

    void theHistoryWindowShowsParticipantsAndThePool() {
        QTemporaryDir dir;
        writeParticipant(dir, "ESP_USER", 10, 5);
        const QString ben = writeParticipant(dir, "BEN", 10, 1);
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(historySources(t.p()));
        QTRY_VERIFY(w.isLoaded()); // the record file is read on a worker
        QVERIFY(w.participantsBox()->isHidden());
        w.addParticipants({ben, ben});
        QTRY_VERIFY(w.isLoaded()); // the participants' files are read on the worker too
        QVERIFY(!w.participantsBox()->isHidden());
        QCOMPARE(int(w.participantsBox()->participants().size()), 2);
        auto* table = w.findChild<QTableWidget*>("participantsTable");
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2 + 2 + 2); // letter and colour for each, then pooled
        QCOMPARE(table->item(0, 0)->text(), QString("BEN")); // by name, as the report has them
        QCOMPARE(table->item(2, 0)->text(), QString("ESP_USER"));
        QCOMPARE(table->item(4, 0)->text(), QString("Pooled (2)"));
        QCOMPARE(table->item(4, 5)->text(), QString("6"));
        QCOMPARE(table->item(4, 6)->text(), QString("Z %1").arg(2.0 / std::sqrt(3.2), 0, 'f', 2));
        QCOMPARE(table->item(4, 7)->text(), probabilityText(binomialTwoTailed(6, 20, 0.2)));
    }

    // The pooled row's Weighted Z beside its Z and binomial p: A's 9 of 20
    // (z +2.80) and B's 380 of 2,000 (z -1.12) pool to -0.83, where the
    // unweighted Z says +1.19.
    void theWeightedZOfThePool() {
        QTemporaryDir dir;
        writeParticipant(dir, "ESP_USER", 20, 9);
        const QString b = writeParticipant(dir, "B", 2000, 380, 100);
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(historySources(t.p()));
        w.addParticipants({b});
        QTRY_VERIFY(w.isLoaded());
        auto* table = w.findChild<QTableWidget*>("participantsTable");
        QVERIFY(table);
        QCOMPARE(table->horizontalHeaderItem(8)->text(), QString("Weighted Z"));
        QCOMPARE(table->item(4, 0)->text(), QString("Pooled (2)"));
        QCOMPARE(table->item(4, 2)->text(), QString("Letter"));
        QCOMPARE(table->item(4, 6)->text(), QString("Z 1.19"));
        QCOMPARE(table->item(4, 7)->text(), probabilityText(binomialTwoTailed(389, 2020, 0.2)));
        QCOMPARE(table->item(4, 8)->text(), QString("-0.83"));
        QVERIFY(table->item(0, 8)->text().isEmpty()); // a participant's own row has none
    }

    // The participants' rows are esp --report's rows of the same files, row
    // for row: modes, plans and practice sets apart, in the report's order.
    void theParticipantsAgreeWithTheReportRowForRow() {
        QTemporaryDir dir;
        const QString ben = writeParticipant(dir, "BEN", 10, 1);
        const QString cara = writeParticipant(dir, "CARA", 20, 8, 2);
        // A practice set of CARA's, played with the cover off.
        QFile more(cara);
        QVERIFY(more.open(QIODevice::Append));
        more.write("CARA,Tuesday,3/12/96,2:09:00 PM,LETTERS,[A-E],Yes,No,Yes,None, 1,Red,D,,Blue,D"
                   ",, , ,+, , ,\r\n");
        more.close();
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(historySources(t.p()), {cara, ben});
        QTRY_VERIFY(w.isLoaded());
        auto* table = w.findChild<QTableWidget*>("participantsTable");
        QVERIFY(table);
        const FiguresReport report = runFiguresReport({cara, ben});
        QStringList csv = report.out.split("\r\n", Qt::SkipEmptyParts);
        const QStringList header = csv.takeFirst().split(',');
        QCOMPARE(table->rowCount(), int(csv.size()));
        for (int r = 0; r < table->rowCount(); ++r) {
            const QStringList cells = csv[r].split(',');
            auto f = [&](const char* column) { return cells.value(header.indexOf(column)); };
            if (f("participant") == kPooledName)
                QVERIFY(table->item(r, 0)->text().startsWith("Pooled ("));
            else
                QCOMPARE(table->item(r, 0)->text(), f("participant"));
            QVERIFY2(table->item(r, 1)->text().startsWith(f("test") + ' ' + f("range")),
                     qPrintable(table->item(r, 1)->text()));
            QCOMPARE(table->item(r, 1)->text().endsWith("practice (cover off)"),
                     f("cover") == "uncovered");
            QCOMPARE(table->item(r, 2)->text().toLower(), f("category"));
            QCOMPARE(table->item(r, 4)->text(), f("items"));
            QCOMPARE(table->item(r, 5)->text(), f("hits"));
        }
        QVERIFY(csv.filter(",uncovered").size() >= 2); // CARA's and the pooled practice rows
    }

    // `esp --history BEN.dat` for a user who has no record file: BEN alone is
    // shown, in the table and as the plot's line, and no pooled row repeats him.
    void aParticipantAloneIsShownWhenTheUserHasNoFile() {
        QTemporaryDir dir;
        const QString ben = writeParticipant(dir, "BEN", 10, 1);
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(historySources(t.p()));
        w.addParticipants({ben});
        QTRY_VERIFY(w.isLoaded());
        QVERIFY(!w.participantsBox()->isHidden());
        auto* table = w.findChild<QTableWidget*>("participantsTable");
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2); // letter and colour, no pooled rows
        QCOMPARE(table->item(0, 0)->text(), QString("BEN"));
        QCOMPARE(table->item(1, 0)->text(), QString("BEN"));
        auto* chart = w.findChild<HistoryPlot*>("deviationChart");
        QVERIFY(chart);
        QCOMPARE(chart->legend().last(), QString("BEN"));
        QCOMPARE(int(chart->model().lines.size()), 1);
    }

    // `esp --history` shows the files it is given and no other: the user of
    // the folder it started in is not among them; a file named twice (here
    // through "..") counts once, and the window names it.
    void theFilesGivenAndNoOther() {
        QTemporaryDir dir;
        writeParticipant(dir, "ESP_USER", 10, 5);
        const QString ben = writeParticipant(dir, "BEN", 10, 1);
        const QString cara = writeParticipant(dir, "CARA", 20, 8, 2);
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const QString benAgain = dir.filePath("sub/../BEN.dat");
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(historySources(t.p()), {ben, cara, benAgain});
        QTRY_VERIFY(w.isLoaded());
        auto* heading = w.findChild<QLabel*>("headingLabel");
        QVERIFY(heading && heading->text().startsWith("History of BEN: 1 set, 10 items"));
        QStringList names;
        for (const Participant& person : w.participantsBox()->participants())
            names << person.name;
        QCOMPARE(names, (QStringList{"BEN", "CARA"}));
        auto* twice = w.findChild<QLabel*>("givenTwiceLabel");
        QVERIFY(twice && !twice->isHidden());
        QVERIFY2(twice->text().contains(benAgain), qPrintable(twice->text()));

        HistoryWindow one(historySources(t.p()), {cara});
        QTRY_VERIFY(one.isLoaded());
        QVERIFY(one.participantsBox()->participants().empty());
        QVERIFY(one.participantsBox()->isHidden());
        QCOMPARE(one.history().itemLines, 20L);
        QVERIFY(one.findChild<QLabel*>("givenTwiceLabel")->isHidden());
    }

    // The plot: the user's own line alone, then one per participant in the
    // order they joined, each named and coloured apart, on an axis of sets
    // as long as the longest; a participant whose file was not read has no
    // line. The chosen guess is kept, and a line follows it.
    void thePlotDrawsALinePerParticipant() {
        QTemporaryDir dir;
        writeParticipant(dir, "ESP_USER", 10, 5);
        const QString ben = writeParticipant(dir, "BEN", 30, 1, 3);
        const QString cara = writeParticipant(dir, "CARA", 20, 8, 2);
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(historySources(t.p()));
        QTRY_VERIFY(w.isLoaded());
        auto* chart = w.findChild<HistoryPlot*>("deviationChart");
        auto* choice = w.findChild<QComboBox*>("plotChoice");
        QVERIFY(chart && choice);
        QCOMPARE(chart->legend(), (QStringList{HistoryPlot::bandName(), HistoryPlot::lineName()}));
        QCOMPARE(chart->model().last, 1.0); // one set of ten items
        choice->setCurrentIndex(choice->findData(int(ColourMatch)));

        w.addParticipants({ben, dir.filePath("NOBODY.dat")});
        QTRY_VERIFY(w.isLoaded());
        QCOMPARE(chart->legend(), (QStringList{HistoryPlot::widestBandName(), "ESP_USER", "BEN"}));
        QCOMPARE(choice->currentData().toInt(), int(ColourMatch));
        w.addParticipants({cara});
        QTRY_VERIFY(w.isLoaded());
        const PlotModel& m = chart->model();
        QCOMPARE(int(m.lines.size()), 3);
        QCOMPARE(m.lines[2].name, QString("CARA"));
        QCOMPARE(m.last, 3.0); // BEN's three sets
        // No colour hits in these files: 10, 30 and 20 items at 1 in 8.
        QVERIFY(std::fabs(m.lines[1].points.line.back().y() + 30.0 / 8) < 1e-4);
        QVERIFY(std::fabs(m.lines[2].points.line.back().y() + 20.0 / 8) < 1e-4);
        QSet<QRgb> colours;
        for (int i = 0; i < 3; ++i)
            colours << HistoryPlot::lineColour(i, chart->palette()).rgb();
        QCOMPARE(colours.size(), 3);

        choice->setCurrentIndex(choice->findData(int(LetterMatch)));
        // Letter hits: 5 of 10, 1 of 30 and 8 of 20 at 1 in 5.
        QVERIFY(std::fabs(m.lines[0].points.line.back().y() - 3.0) < 1e-4);
        QVERIFY(std::fabs(m.lines[1].points.line.back().y() + 5.0) < 1e-4);
        QVERIFY(std::fabs(m.lines[2].points.line.back().y() - 4.0) < 1e-4);
        QVERIFY(!chart->toolTip().isEmpty());
    }
};

ESP_TEST_WIDGETS_MAIN(ParticipantsWindowTest)
#include "test_participants.moc"
