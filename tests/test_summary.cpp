// SPDX-License-Identifier: GPL-3.0-or-later
// The set summary window: rows, foot, the Events layout, its menus, and the
// files it writes on each show request.
#include "core/mainwindow.h"
#include "core/summary.h"
#include "core/testrun.h"
#include "doubles.h"
#include "platform/fileio.h"
#include "setfixture.h"
#include "testmain.h"

#include <sys/stat.h>

using namespace esp;
using namespace esp::test;

namespace {

// Any pixel drawn inside the rectangle (the surface is see-through elsewhere).
bool ink(const Surface& s, QRect r) {
    // QRect's right and bottom are the last pixels inside it, hence the <= in both loops. An empty
    // rectangle has no pixels to visit and gives false.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (s.pixel(x, y).alpha() != 0) return true;
    return false;
}

// The text band of row `row` (1-based) between two x positions.
QRect band(int row, int x1, int x2) {
    // Rows are 13 pixels high from y = 80, so row 3 covers y 106 to 118. The band stops just
    // before x2, so neighbouring bands can share an edge without sharing pixels.
    return QRect(x1, 80 + 13 * (row - 1), x2 - x1, 13);
}

// Comparing the captions as one list checks the boxes that must be empty along with those that
// must be filled.
QStringList captions(const std::array<Control, 5>& boxes) {
    QStringList out;
    for (const Control& c : boxes)
        out << c.caption;
    return out;
}

// Three letters A to E: one letter match, two colour matches.
const std::vector<Item> kLetters{
    {'D', 6, answer(1, 6)}, {'E', 5, answer(5, 3)}, {'B', 4, answer(3, 4)}};

} // namespace

// Each test loads a finished set into the program, opens the summary through ShowSummaryWindow and
// then reads three things: the window's controls, the pixels on its surface and the files in the
// temporary folder. The files grow with every show, so many tests count line ends to tell how
// often a set was written.
class TestSummary : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Declared after the folder so that, when the test object goes, the program is destroyed
    // before the folder it writes to.
    std::unique_ptr<test::TestProgram> t;
    Program& p() { return t->p(); }
    ScoreWindow& w() { return p().frmScore; }
    // A file that cannot be read comes back as empty bytes, so a missing file shows up as a count
    // of 0 and not as an error of its own.
    QByteArray file(const char* name) const {
        return readFile(dir->filePath(QString::fromLatin1(name)), 1 << 20).value_or(QByteArray());
    }

private slots:
    // Qt Test calls this before every test and every data row, so each one starts with an empty
    // folder and its line counts start from nothing. References taken from p() or w() do not
    // outlive it.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        t = std::make_unique<test::TestProgram>(dir->path());
        t->start();
        p().settings.gLetterRange = 0;
    }

    void lettersFootAndFiles() {
        loadSet(p(), LETTERS, kLetters);
        ShowSummaryWindow(p());
        QVERIFY(w().stage.visible);
        QVERIFY(w().loaded);
        // Box 2 holds the letter matches and box 4 the colour matches. Only E on row 2 matches its
        // letter; colours 6 and 4 match on rows 1 and 3.
        QCOMPARE(captions(w().Totals), (QStringList{"", "", "1.0 ", "", "2.0 "}));
        // Chance is items over range: 3 / 5 = 0.6 for letters A to E, and 3 / 8 = 0.375, shown as
        // 0.4, for the colours.
        QCOMPARE(captions(w().Chance), (QStringList{"", "", "0.6 ", "", "0.4 "}));
        for (int i = 0; i < 5; ++i)
            QVERIFY(w().Totals[i].visible && w().Chance[i].visible);
        // The odds of each shown total by chance, only where there is a total.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w().Odds[i].visible, i == 2 || i == 4);
        QVERIFY(w().Label12.visible);
        QVERIFY(!w().Odds[2].toolTip.isEmpty());
        // One heading line and one line for each item. The heading is written only when the file
        // is new; later shows add item lines alone.
        QCOMPARE(file("ESP_USER.dat").count("\r\n"), 1 + 3);
        QVERIFY(file("ESP_USER.txt").contains("Your Totals     1.0       2.0 "));
        QVERIFY(t->dialogs.messages.empty());
    }

    // The font line occurs once in each report, so counting it counts the reports: a second show
    // appends and does not replace.
    void eachSummaryAddsAReport() {
        loadSet(p(), LETTERS, {{'A', 1, answer(1, 1)}});
        ShowSummaryWindow(p());
        ShowSummaryWindow(p());
        const QByteArray text =
            readFile(dir->filePath(QStringLiteral("ESP_USER.txt")), 1 << 20).value_or("");
        QCOMPARE(text.count("Formatted using the FIXEDSYS font."), 2);
    }

    // Only the test type is set, with no items behind it. The request must then leave no trace,
    // neither a window nor empty files.
    void noSetNoSummary() {
        p().run.gTestType = LETTERS;
        ShowSummaryWindow(p());
        QVERIFY(!w().stage.visible);
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("ESP_USER.dat"))));
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("ESP_USER.txt"))));
    }

    void rowsAreDrawnInTheirColumns() {
        loadSet(p(), LETTERS, kLetters);
        ShowSummaryWindow(p());
        const Surface& s = w().stage.surface;
        for (int row = 1; row <= 3; ++row) {
            QVERIFY2(ink(s, band(row, 60, 80)), "item number");
            QVERIFY2(!ink(s, band(row, 83, 113)), "the number ends at 80");
            QVERIFY2(ink(s, band(row, 114, 150)), "target colour");
            QVERIFY2(ink(s, band(row, 174, 182)), "target letter");
            QVERIFY2(ink(s, band(row, 234, 260)), "response colour");
            QVERIFY2(ink(s, band(row, 294, 302)), "response letter");
            // These are the mark columns for digits and symbols, which a letters set must leave
            // blank.
            for (int x : {364, 412, 508})
                QVERIFY2(!ink(s, band(row, x, x + 10)), "other tests' marks");
        }
        // Letter mark on row 2 only, colour marks on rows 1 and 3.
        QCOMPARE(ink(s, band(1, 460, 470)), false);
        QCOMPARE(ink(s, band(2, 460, 470)), true);
        QCOMPARE(ink(s, band(3, 460, 470)), false);
        QCOMPARE(ink(s, band(1, 558, 568)), true);
        QCOMPARE(ink(s, band(2, 558, 568)), false);
        // The area under the last row, from y = 119 to 439, must stay empty.
        QVERIFY(!ink(s, QRect(0, 80 + 3 * 13, 640, 440 - 80 - 3 * 13)));
    }

    void twentyRowsFitTheTable() {
        loadSet(p(), SYMBOLS, std::vector<Item>(20, Item{3, 2, answer(3, 2)}));
        ShowSummaryWindow(p());
        const Surface& s = w().stage.surface;
        // Row 20 covers y 327 to 339, the last full band before the table's end.
        for (int row = 1; row <= 20; ++row)
            QVERIFY(ink(s, band(row, 508, 518)));
        QVERIFY(!ink(s, QRect(0, 341, 640, 99))); // the body ends at 344
        QCOMPARE(captions(w().Totals), (QStringList{"", "", "", "20.0 ", "20.0 "}));
    }

    void numbersSmallRange() {
        p().settings.gNumberRange = 0;
        loadSet(p(), NUMBERS, {{3, 1, answer(7, 2)}, {9, 2, answer(8, 2)}, {0, 5, 0}});
        ShowSummaryWindow(p());
        // Every row has a mark at x = 364, yet the first total and chance boxes stay empty: with
        // numbers 0 to 9 the tens digit cannot miss, so it has no figure worth showing.
        for (int row = 1; row <= 3; ++row)
            QVERIFY(ink(w().stage.surface, band(row, 364, 372)));
        QCOMPARE(captions(w().Totals), (QStringList{"", "1.0 ", "", "", "1.0 "}));
        // 3 items / 10 digits = 0.3, and 3 / 8 = 0.375 rounds to 0.4.
        QCOMPARE(captions(w().Chance), (QStringList{"", "0.3 ", "", "", "0.4 "}));
    }

    // With no symbol enabled there is no range to divide by, so the chance box stays blank while
    // the matches are still totalled.
    void emptySymbolChance() {
        p().settings.gSymbolMask = 0;
        loadSet(p(), SYMBOLS, {{1, 1, answer(1, 1)}, {2, 2, 0}, {3, 3, 0}});
        ShowSummaryWindow(p());
        QCOMPARE(w().Chance[3].caption, QString());
        QCOMPARE(w().Totals[3].caption, QStringLiteral("1.0 "));
    }

    void eventsLayout() {
        p().settings.gEventsColour = 0;
        // Differences 3, 0, 5, 0, 4: 12 seconds over 5 items.
        loadSet(p(), EVENTS, {{0, 1, 9}, {0, 2, 6}, {0, 3, 1}, {0, 4, 6}, {0, 5, 10}});
        ShowSummaryWindow(p());
        QCOMPARE(w().Label2.caption, QStringLiteral("                   Actual Display At:"));
        QCOMPARE(w().Label4.caption, QStringLiteral("                  Diffe"));
        QCOMPARE(w().Label7.caption, QStringLiteral("                  rence"));
        // The heading is split over two labels. The first half is aligned right and the second
        // left, so the two meet and read as one word.
        QVERIFY(w().Label4.align & Qt::AlignRight);
        QVERIFY(w().Label7.align & Qt::AlignLeft);
        QCOMPARE(w().Label6.caption, QStringLiteral("Average Difference"));
        for (Control* c : {&w().Label5, &w().Label10, &w().Label11, &w().Line13, &w().Line7})
            QVERIFY2(!c->visible, qPrintable(c->name));
        QVERIFY(w().Label9.visible);
        QCOMPARE(w().Label8.fore, QColor(128, 128, 128));
        for (int i = 0; i < 5; ++i) {
            // Events has a single figure, the average, and borrows the second total box for it. No
            // chance figure applies to a difference in seconds.
            QCOMPARE(w().Totals[i].visible, i == 1);
            QVERIFY(!w().Chance[i].visible);
        }
        // 12 / 5 = 2.4. The differences count by size alone: responses 9 and 1 give 3 and 5. With
        // signs kept, the sum would be 3 - 5 + 4 = 2 and the average 0.4.
        QCOMPARE(w().Totals[1].caption, QStringLiteral("2.4    "));
        QCOMPARE(w().Totals[1].rect.topLeft(), QPointF(350, 382));
        QVERIFY(!w().stage.findMenu(QStringLiteral("SmnuViewSet"))->visible);
        const Surface& s = w().stage.surface;
        for (int row = 1; row <= 5; ++row) {
            QVERIFY2(ink(s, band(row, 125, 140)), "event time");
            QVERIFY2(!ink(s, band(row, 142, 153)), "event time ends at 140");
            QVERIFY2(ink(s, band(row, 154, 180)), "seconds");
            QVERIFY2(ink(s, band(row, 274, 300)), "seconds");
            QVERIFY2(ink(s, band(row, 370, 380)), "difference");
            QVERIFY2(ink(s, band(row, 460, 480)), "display colour");
            QVERIFY2(!ink(s, band(row, 558, 570)), "no colour mark");
        }
    }

    // A summary shown while the window is still open starts from the design.
    void everyShowStartsFromTheDesign() {
        loadSet(p(), EVENTS, {{0, 1, 9}, {0, 2, 6}, {0, 3, 1}});
        // Two shows in a row catch a layout that is applied on top of itself: a box moved by an
        // offset would drift, and a caption extended in place would grow.
        ShowSummaryWindow(p());
        ShowSummaryWindow(p());
        QCOMPARE(w().Label2.caption, QStringLiteral("                   Actual Display At:"));
        QCOMPARE(w().Totals[1].rect.topLeft(), QPointF(350, 382));
        // Going from Events to letters without closing the window checks that everything the
        // Events layout hid, moved, recoloured or renamed is put back.
        loadSet(p(), LETTERS, kLetters);
        ShowSummaryWindow(p());
        QCOMPARE(w().Label2.caption, QStringLiteral("                   Actual Display"));
        QCOMPARE(w().Label6.caption, QStringLiteral("Your Totals :"));
        QVERIFY(!w().Label9.visible);
        QVERIFY(w().Line7.visible && w().Line13.visible && w().Label5.visible);
        QCOMPARE(w().Totals[1].rect.topLeft(), QPointF(400, 352));
        QCOMPARE(w().Label8.fore, QColor(Qt::white));
        QVERIFY(w().stage.findMenu(QStringLiteral("SmnuViewSet"))->visible);
        // Three shows of three items each under one heading, 10 lines in all, whichever test type
        // they came from.
        QCOMPARE(file("ESP_USER.dat").count("\r\n"), 1 + 3 + 3 + 3);
    }

    void nextSetStartsANewSet() {
        loadSet(p(), LETTERS, kLetters);
        ShowSummaryWindow(p());
        test::chooseMenu(w().stage, QStringLiteral("SmnuNextSet"));
        QVERIFY(!w().stage.visible);
        QVERIFY(!w().loaded);
        QCOMPARE(p().run.gSetNo, std::int16_t(2));
        QVERIFY(p().run.gNewTargets);
        QCOMPARE(p().run.gItemNo, std::int16_t(1));
        QVERIFY(p().itemRunning);
        // The relax prompt must be the latest modal window, as a new set begins with it.
        QCOMPARE(t->host.modals.back(), ModalWindow::Relax);
    }

    void viewSetReplaysAndSummarisesAgain() {
        loadSet(p(), LETTERS, kLetters);
        ShowSummaryWindow(p());
        // Taken before the replay so that any prompt opened by it shows up as a larger count.
        const auto modals = t->host.modals.size();
        test::chooseMenu(w().stage, QStringLiteral("SmnuViewSet"));
        QVERIFY(!w().stage.visible);
        QCOMPARE(p().run.gSetNo, std::int16_t(1));
        QVERIFY(!p().run.gNewTargets);
        QCOMPARE(p().run.gItemNo, std::int16_t(1));
        QCOMPARE(t->host.modals.size(), modals); // no relax prompt for a replay
        // One step for each item of the set; the third runs past the last item, which brings the
        // summary back by itself.
        for (int i = 0; i < 3; ++i)
            AdvanceItem(p());
        QVERIFY(w().stage.visible);
        // The replayed set is written again as if it were new: 1 + 3 + 3 = 7 lines.
        QCOMPARE(file("ESP_USER.dat").count("\r\n"), 1 + 3 + 3);
        QCOMPARE(p().run.record(1, 2).Response, answer(5, 3)); // the replay keeps the answers
    }

    void mainMenuReturnsToTheMainWindow() {
        loadSet(p(), LETTERS, kLetters);
        ShowSummaryWindow(p());
        // Both windows are put in the opposite of the state expected afterwards, so the checks
        // prove that the menu changes them.
        p().frmCover.stage.visible = true;
        p().frmESP.stage.visible = false;
        test::chooseMenu(w().stage, QStringLiteral("SmnuMM"));
        QVERIFY(!w().stage.visible);
        QVERIFY(!w().loaded);
        QVERIFY(!p().frmCover.stage.visible);
        QVERIFY(p().frmESP.stage.visible);
        QVERIFY(!p().itemRunning);
        QVERIFY(p().frmESP.stage.findMenu(QStringLiteral("mnuLetters"))->visible);
    }

    // Escape closes the summary as Main Menu does; other keys leave it open.
    void escapeClosesTheSummary() {
        loadSet(p(), LETTERS, kLetters);
        ShowSummaryWindow(p());
        // A letter, Enter and the space bar, keys that are easily pressed on leaving a test, must
        // not dismiss the results.
        test::typeKeys(w().stage, QStringLiteral("a\r "));
        QVERIFY(w().stage.visible);
        w().stage.onHelp();
        QCOMPARE(t->help.shown.back(),
                 std::make_pair(p().appFile(QStringLiteral("kobu_esp.hlp")), 3));
        w().stage.onKey(Qt::Key_Escape, QStringLiteral("\x1b"));
        QVERIFY(!w().stage.visible);
        QVERIFY(!w().loaded);
        QVERIFY(p().frmESP.stage.findMenu(QStringLiteral("mnuLetters"))->visible);
    }

    void unwritableFiles_data() {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("record file blocked") << false;
    }
    void unwritableFiles() {
        QFETCH(bool, wholeFolder);
        const QString folder = dir->path();
        if (wholeFolder) {
            // Without the write permission no file can be created in the folder, though it can
            // still be entered and listed.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // Modes do not stop the superuser: a folder that does not exist does.
            if (folderWritable(folder)) p().resultFolder = folder + QStringLiteral("/gone/");
        } else {
            // A folder that bears the record file's name cannot be opened as a file, which blocks
            // that one file and leaves the report writable.
            QVERIFY(QDir(folder).mkdir(QStringLiteral("ESP_USER.dat")));
        }
        loadSet(p(), LETTERS, kLetters);
        ShowSummaryWindow(p());
        // The window stays usable: it is built and can be shown again.
        QVERIFY(w().stage.visible);
        QCOMPARE(w().Totals[2].caption, QStringLiteral("1.0 "));
        ShowSummaryWindow(p());
        // Restored ahead of the remaining checks, because a failing check returns from the test at
        // once and the temporary folder could then not be emptied.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);

        QCOMPARE(t->dialogs.messages.size(), std::size_t(2)); // one per show request
        const auto& m = t->dialogs.messages.front();
        QCOMPARE(m.icon, MessageIcon::Warning);
        QVERIFY(m.text.contains(QStringLiteral("ESP_USER.dat")));
        // The single message names both files when the folder is at fault, but only the record
        // file when that alone is blocked.
        QCOMPARE(m.text.contains(QStringLiteral("ESP_USER.txt")), wholeFolder);
        // The two files are written independently: a blocked record file does not keep either
        // report from being added.
        if (!wholeFolder) QCOMPARE(file("ESP_USER.txt").count("Your Totals"), 2);
        test::chooseMenu(w().stage, QStringLiteral("SmnuMM"));
        QVERIFY(p().frmESP.stage.visible);
    }

    void resultFilesUnderFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("failing"); // the file the message names, or none
        QTest::addColumn<QString>("reason");
        // full1 and full2 say which write fails. The record file is written first and the report
        // second, so changing that order in the program would swap the files named here.
        QTest::newRow("disk full in the record file") << "full1"
                                                      << "ESP_USER.dat" << qt_error_string(ENOSPC);
        QTest::newRow("disk full in the report") << "full2"
                                                 << "ESP_USER.txt" << qt_error_string(ENOSPC);
        QTest::newRow("record file a link") << "link"
                                            << "ESP_USER.dat"
                                            << "symbolic link";
        QTest::newRow("record file a FIFO") << "fifo"
                                            << "ESP_USER.dat"
                                            << "not a regular file";
        // A cut line is no failure: the set is written, the damage is mended and no message
        // appears, hence the empty columns.
        QTest::newRow("record file cut mid-line") << "cut" << QString() << QString();
    }
    // The second set meets the fault: one message names the file and why,
    // the figures stay on screen, the files keep every byte they had and
    // nothing is written anywhere else.
    void resultFilesUnderFaults() {
        QFETCH(QString, fault);
        QFETCH(QString, failing);
        QFETCH(QString, reason);
        const QString dat = dir->filePath(QStringLiteral("ESP_USER.dat"));
        const QString other = dir->filePath(QStringLiteral("other.dat"));
        loadSet(p(), LETTERS, kLetters);
        // This first show runs without a fault and gives both files the content that the second
        // must preserve.
        ShowSummaryWindow(p());
        QCOMPARE(file("ESP_USER.dat").count("\r\n"), 1 + 3);
        if (fault == "cut") {
            QFile f(dat);
            // Ten bytes take the closing line end with them, so the file now stops in the middle
            // of a record.
            QVERIFY(f.resize(f.size() - 10)); // the last line loses its end
        }
        if (fault == "link" || fault == "fifo") {
            // The real record file is moved aside and a link or FIFO takes its name. Opening a
            // FIFO for writing normally waits for a reader, so the program has to look at the
            // file's type before it writes.
            QVERIFY(QFile::rename(dat, other));
            if (fault == "link")
                QVERIFY(QFile::link(other, dat));
            else
                QCOMPARE(::mkfifo(QFile::encodeName(dat).constData(), 0600), 0);
        }
        const QByteArray datBefore = file(fault == "link" ? "other.dat" : "ESP_USER.dat");
        const QByteArray txtBefore = file("ESP_USER.txt");
        fileseam::Faults seam;
        if (fault.startsWith("full")) seam = {fileseam::Step::Write, fault == "full1" ? 1 : 2, 40};
        fileseam::set(seam);
        const int raised = w().stage.raiseRequests;
        ShowSummaryWindow(p());
        // Cleared before any check can return early, so the fault cannot leak into a later test.
        fileseam::clear();

        QVERIFY(w().stage.visible);
        // Once as it opens, and once more after the message when there is one.
        QCOMPARE(w().stage.raiseRequests, raised + (failing.isEmpty() ? 1 : 2));
        QCOMPARE(w().Totals[2].caption, QStringLiteral("1.0 "));
        QCOMPARE(t->dialogs.messages.size(), std::size_t(failing.isEmpty() ? 0 : 1));
        if (!failing.isEmpty()) {
            const QString text = t->dialogs.messages.front().text;
            QVERIFY2(text.contains(dir->filePath(failing) + QStringLiteral(" (")),
                     qPrintable(text));
            QVERIFY2(text.contains(reason), qPrintable(text));
            // Naming the file that was written properly would send the user to the wrong place.
            QVERIFY2(!text.contains(failing == "ESP_USER.dat" ? "ESP_USER.txt" : "ESP_USER.dat"),
                     qPrintable(text));
        }
        // The content behind the link must be untouched: the program refuses the link and does not
        // write through it.
        if (fault == "link") QCOMPARE(file("other.dat"), datBefore);
        // With a full disk this means that a partly written set is taken back, leaving the file as
        // it was. The FIFO is left out because it holds no earlier content to compare.
        if (failing == "ESP_USER.dat" && fault != "fifo") QCOMPARE(file("ESP_USER.dat"), datBefore);
        // A failed report keeps its old text, while in the other cases the second report is added
        // even if the record file failed.
        if (failing == "ESP_USER.txt")
            QCOMPARE(file("ESP_USER.txt"), txtBefore);
        else
            QCOMPARE(file("ESP_USER.txt").count("Your Totals"), 2);
        if (fault == "full2" || fault == "cut") {
            const QByteArray lines = file("ESP_USER.dat");
            QCOMPARE(lines.left(datBefore.size()), datBefore);
            // In the cut case the file had lost one of its 4 line ends. Reaching 7 takes one to
            // close the broken line and three for the new set, so the new records do not run on
            // from the damaged one.
            QCOMPARE(lines.count("\r\n"), 1 + 3 + 3);
            QVERIFY(!lines.contains("\n\n") && !lines.contains("\r\r"));
        }
        // QDir::System is needed for the FIFO, which QDir::Files alone does not list.
        QStringList files = QDir(dir->path()).entryList(QDir::Files | QDir::System);
        files.removeAll(QString::fromLatin1(kBuildFolderMarker));           // the fixture's own
        // With a link or FIFO the third file is other.dat. Any further file would be something the
        // program left behind.
        QCOMPARE(files.size(), fault == "link" || fault == "fifo" ? 3 : 2); // .dat and .txt
    }
};

ESP_TEST_GUI_MAIN(TestSummary)
#include "test_summary.moc"
