// SPDX-License-Identifier: GPL-3.0-or-later
// esp --verify against a table of logs: a real set's log and record file,
// then each edit a forger or an accident could make, with the exit code and
// the first line the verifier names.
#include "core/headless.h"
#include "domain/recordwords.h"
#include "loglines.h"
#include "results/figurescsv.h"
#include "results/recordfile.h"
#include "results/verifier.h"
#include "testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>

using namespace esp;
using namespace esp::test;

namespace {

// Log lines: 1 format, 2 set, 3/5/7 commits, 4/6/8 guesses, 9-11 reveals,
// 12 review, 13 summary.
enum Line { Commit2 = 5, Guess1 = 4, Guess2 = 6, Reveal1 = 9, Reveal2 = 10, Summary = 13 };

// The log of one covered Letters set of three (lines 1..13, see above),
// answered A 01, B 02, C 03 with 1.5 s to think, and its record file
// (header, then lines 2..4), as the program wrote them (tests/data/sealed).
struct Played {
    // Line n of a file is element n - 1 here, so dat[0] is the header and dat[1] to dat[3] are the
    // items.
    QStringList log, dat;
    QString targets; // the three target letters
};

// Read from disk once, on the first call, and shared by all the tests as a constant; each test
// copies the lists before it edits them.
const Played& played() {
    static Played p = [] {
        Played out;
        out.log = fileLines(QStringLiteral(ESP_TEST_DATA "/sealed/ESP_USER.log"));
        out.dat = fileLines(QStringLiteral(ESP_TEST_DATA "/sealed/ESP_USER.dat"));
        // Takes the targets from the reveal lines, 9 to 11. A line that is absent or does not
        // parse adds nothing instead of stopping here; verify() then sees fewer than three
        // letters.
        for (int n = Reveal1; n < Reveal1 + 3; ++n)
            out.targets += parseLogLine(out.log.value(n - 1)).value_or(LogLine{}).value("image");
        return out;
    }();
    return p;
}

// Turns a line number, counted from 1 as the verifier prints it, into the element. The reference
// points into the list, so it must not be kept across a change of the list's size.
QString& line(QStringList& l, int n) {
    return l[n - 1];
}

// Changes one digit of the field's value.
void changeDigit(QString& text, const QString& key) {
    // The space before the key and the = after it keep a key from matching the tail of a longer
    // one. The 2 added steps over both characters, so at is the first character of the value.
    const qsizetype at = text.indexOf(QLatin1Char(' ') + key + QLatin1Char('=')) + key.size() + 2;
    // When the key is not found, indexOf gives -1 and at becomes key.size() + 1, which this turns
    // into a test failure.
    QVERIFY(at > key.size() + 1);
    qsizetype i = at;
    // Skips the letters a hex value may start with. The value must hold a digit, or the search
    // would run on into the text after it.
    while (!text[i].isDigit())
        ++i;
    // The digit always changes: 7 becomes 8, and all others become 7. A hit count of 0 turns into
    // 7, for example.
    text[i] = text[i] == QLatin1Char('7') ? QLatin1Char('8') : QLatin1Char('7');
}

// Replaces the value up to the next space, so the key must be in the line and another word must
// follow the value. Log lines end with their chain hash, which gives that word. The chain is left
// as it was; the caller redoes it where the test wants it whole.
void setValue(QString& text, const QString& key, const QString& value) {
    const qsizetype at = text.indexOf(QLatin1Char(' ') + key + QLatin1Char('=')) + key.size() + 2;
    const qsizetype end = text.indexOf(QLatin1Char(' '), at);
    text.replace(at, end - at, value);
}

// The played set again as the next set: another id (its commitments made
// anew for it), started `afterSecs` after the first, its record lines after
// the first's.
QStringList nextSet(const QStringList& log, int afterSecs) {
    const QString id = parseLogLine(log[1])->value("id");
    // Changes the last character alone, so the id keeps its length and form: an id ending in 4
    // ends in 9, and one ending in 9 ends in 8.
    const QString next = id.left(id.size() - 1) + (id.endsWith('9') ? "8" : "9");
    QStringList out = log.mid(1, Summary - 1);
    for (QString& l : out)
        l.replace(id, next);
    const QDateTime started =
        QDateTime::fromString(parseLogLine(out[0])->value("started"), Qt::ISODate);
    setValue(out[0], "started", isoWithOffset(started.addSecs(afterSecs)));
    // The commitment is made over the set id along with item, image, colour and salt, so after the
    // change of id the old sha256 values would no longer match. Each is made again from the reveal
    // of the same item.
    for (QString& l : out) {
        if (!l.startsWith("commit ")) continue;
        const QString item = parseLogLine(l)->value("item");
        for (const QString& r : out)
            if (r.startsWith("reveal ") && parseLogLine(r)->value("item") == item) {
                const auto reveal = *parseLogLine(r);
                setValue(l, "sha256",
                         QString::fromLatin1(commitment(next, item.toInt(), reveal.value("image"),
                                                        reveal.value("colour").toInt(),
                                                        reveal.value("salt").toLatin1())));
            }
    }
    setValue(out.last(), "record", "5-7");
    return out;
}

// The played set's record lines again, for the next set `afterSecs` later.
QStringList nextSetRecord(const QStringList& dat, int afterSecs) {
    // The start is taken from the played log and not from dat, so a dat already edited or extended
    // gives the same times. The set began at 14:05:33, so 60 seconds later is written as 2:06:33
    // PM.
    const QDateTime started =
        QDateTime::fromString(parseLogLine(played().log[1])->value("started"), Qt::ISODate);
    QStringList out = dat.mid(1, 3);
    for (QString& l : out) {
        QStringList f = l.split(',');
        // Only the time is changed and the date stays, so afterSecs must not carry the start past
        // midnight.
        f[FieldTime] = timeWithSeconds(started.addSecs(afterSecs));
        l = f.join(',');
    }
    return out;
}

// How the writer goes on after a crash: each whole line chains on from the
// whole line before it, cut lines passed over; older copies chained on from
// the cut text.
enum class AfterCut { FromWholeLine, FromCutText };
QStringList chainedPastCuts(const QStringList& lines, AfterCut after = AfterCut::FromWholeLine) {
    QStringList out;
    QByteArray prev = chainStart();
    for (const QString& l : lines) {
        // Text that does not parse counts as cut. It is kept as it is, with no hash put in, and
        // under FromWholeLine prev stays that of the last whole line, so the next whole line skips
        // over the cut.
        if (!parseLogLine(l)) {
            out << l;
            if (after == AfterCut::FromCutText) prev = chainHash(l);
            continue;
        }
        // The last word of a whole line is the hash of the line it follows, so everything up to
        // the last space is kept and the new hash put after it. It must be in place before the
        // line is hashed for the next one.
        out << l.left(l.lastIndexOf(QLatin1Char(' ')) + 1) + QString::fromLatin1(prev);
        prev = chainHash(out.last());
    }
    return out;
}

// A crash while the summary was written, and the next set after it with its
// record lines.
void summaryCutThenNextSet(QStringList& l, QStringList& d) {
    // Forty characters leave a line that no longer parses. The next set is built from the played
    // log and not from l, because nextSet needs the whole summary line. The caller still has to
    // chain the lines, and chooses how.
    line(l, Summary) = line(l, Summary).left(40);
    l += nextSet(played().log, 60);
    d += nextSetRecord(d, 60);
}

// The played set left by Exit Set after its first answer, as the program
// logs it: the exit with the items answered, then the reveals of the
// targets committed so far; `answered` as the exit line gives it (none:
// an older line without it).
void exitedAfterOneAnswer(QStringList& l, QStringList& d, const QString& answered = "1") {
    // The id and the two reveals are copied out before l is shortened, since the shortening throws
    // the reveals away.
    const QString id = parseLogLine(line(l, 2))->value("id");
    const QString reveal1 = line(l, Reveal1), reveal2 = line(l, Reveal2);
    l = l.mid(0, Commit2);
    // The x holds the place of the chain hash, so a log edited this way has to be chained again
    // before it is verified.
    l << QStringLiteral("exit set=%1 item=2 by=exit-set%2 x")
             .arg(id, answered.isEmpty() ? QString() : " answered=" + answered)
      << reveal1 << reveal2;
    // A set left in the live pass has no lines in the record file, so the header alone remains.
    d = d.mid(0, 1);
}

// The record file of the played set as if it had been played uncovered.
void playedUncovered(QStringList& d) {
    // The verifier compares the record file with the log field by field, so a test that sets
    // cover=0 in the log must change these fields too, or it would fail for the disagreement
    // instead.
    for (int n = 1; n <= 3; ++n) {
        QStringList f = d[n].split(',');
        f[FieldCover] = "No";
        d[n] = f.join(',');
    }
}

using Edit = std::function<void(QStringList& log, QStringList& dat)>;

} // namespace

// Lets a std::function travel through the QVariant behind addColumn and QFETCH. It has to stand at
// global scope, after the alias and before the first test that uses it.
Q_DECLARE_METATYPE(Edit)

class VerifierTest : public QObject {
    Q_OBJECT
private slots:
    void verify_data() {
        // Each row is one edit of a fresh copy of the played files. The exit code covers both
        // files, while the verdict is that of the first set in the log, so a row can expect code 1
        // and still "sealed" when the record file is at fault.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("rechain"); // the forger recomputes the chain
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("named"); // in what is printed
        QTest::addColumn<QString>("verdict");

        QTest::newRow("untouched")
            << Edit([](QStringList&, QStringList&) {}) << false << 0 << "everything holds"
            << "sealed";
        QTest::newRow("commitment digit")
            << Edit([](QStringList& l, QStringList&) { changeDigit(line(l, Commit2), "sha256"); })
            << false << 1 << "log line 6: chain broken"
            << "FAILED";
        QTest::newRow("commitment digit, chain redone")
            << Edit([](QStringList& l, QStringList&) { changeDigit(line(l, Commit2), "sha256"); })
            << true << 1 << "log line 10: the reveal does not match its commitment (item 2)"
            << "FAILED";
        QTest::newRow("reveal salt digit")
            << Edit([](QStringList& l, QStringList&) { changeDigit(line(l, Reveal2), "salt"); })
            << false << 1 << "log line 10: the reveal does not match its commitment (item 2)"
            << "FAILED";
        QTest::newRow("reveal target, chain redone") << Edit([](QStringList& l, QStringList&) {
            // The letter is chosen against the real target of item 2, so the edit is a change
            // whatever that target is.
            const QString t = played().targets.mid(1, 1);
            setValue(line(l, Reveal2), "image", t == "A" ? "B" : "A");
        }) << true << 1 << "log line 10: the reveal does not match"
                                                     << "FAILED";
        QTest::newRow("guess, chain redone") << Edit([](QStringList& l, QStringList&) {
            // A miss made a hit, or a hit a miss.
            const QString t = played().targets.left(1);
            // Item 1 was answered A. If A was the target the guess becomes B, a hit lost;
            // otherwise it becomes the target, a hit gained. Either way the letter hits differ by
            // one from the count in the summary.
            setValue(line(l, Guess1), "image", t == "A" ? "B" : t);
        }) << true << 1 << "log line 13: the summary's letter hits"
                                             << "FAILED";
        QTest::newRow("guess digit")
            << Edit([](QStringList& l, QStringList&) { changeDigit(line(l, Guess2), "colour"); })
            << false << 1 << "log line 7: chain broken"
            << "FAILED";
        // Nothing follows the summary, so no later hash can give this edit away. Counting the hits
        // again from guesses and reveals finds it, with the chain redone or not.
        QTest::newRow("hit count")
            << Edit([](QStringList& l, QStringList&) { changeDigit(line(l, Summary), "letter"); })
            << false << 1 << "log line 13: the summary's letter hits"
            << "FAILED";
        QTest::newRow("hit count, chain redone")
            << Edit([](QStringList& l, QStringList&) { changeDigit(line(l, Summary), "colour"); })
            << true << 1 << "log line 13: the summary's colour hits"
            << "FAILED";
        QTest::newRow("line removed")
            << Edit([](QStringList& l, QStringList&) { l.removeAt(Guess2 - 1); }) << false << 1
            << "log line 6: chain broken"
            << "FAILED";
        QTest::newRow("line removed, chain redone")
            << Edit([](QStringList& l, QStringList&) { l.removeAt(Guess2 - 1); }) << true << 1
            << "log line 12: a summary before every guess"
            << "FAILED";
        QTest::newRow("two lines swapped")
            << Edit([](QStringList& l, QStringList&) { l.swapItemsAt(Guess1 - 1, Commit2 - 1); })
            << false << 1 << "log line 4: chain broken"
            << "FAILED";
        QTest::newRow("guess before its commitment, chain redone")
            << Edit([](QStringList& l, QStringList&) { l.swapItemsAt(Guess2 - 1, Commit2 - 1); })
            << true << 1 << "log line 5: a guess with no commitment before it"
            << "FAILED";
        // A log that stops after the second guess is whole as far as it goes, so it passes with
        // code 0 as incomplete. The record file has no item lines, as none are written for an
        // unfinished set.
        QTest::newRow("set cut off by a crash") << Edit([](QStringList& l, QStringList& d) {
            l = l.mid(0, Guess2);
            d = d.mid(0, 1);
        }) << false << 0 << "everything holds"
                                                << "incomplete";
        QTest::newRow("record line edited")
            << Edit([](QStringList&, QStringList& d) {
                   QStringList f = d[2].split(',');
                   f[15] = f[15] == "B" ? "C" : "B";
                   d[2] = f.join(',');
               })
            << false << 1
            << "record file line 3: the record line disagrees with the log: response image"
            << "sealed";
        QTest::newRow("record line removed")
            << Edit([](QStringList&, QStringList& d) { d.removeAt(3); }) << false << 1
            << "record file line 4: the record line is missing"
            << "sealed";
        QTest::newRow("summary cut by a crash, then the next set")
            << Edit([](QStringList& l, QStringList& d) {
                   summaryCutThenNextSet(l, d);
                   l = chainedPastCuts(l);
               })
            << false << 0
            << "note: line 13 was cut off and is left out; record lines 2-4 are set 1's, whose "
               "summary line the log lacks\neverything holds"
            << "no summary  sealed";
        QTest::newRow("two cuts in a row, then the next set")
            << Edit([](QStringList& l, QStringList& d) {
                   summaryCutThenNextSet(l, d);
                   l.insert(Summary, l[Summary].left(30));
                   l = chainedPastCuts(l);
               })
            << false << 0 << "note: lines 13-14 were cut off and are left out"
            << "no summary  sealed";
        QTest::newRow("summary cut, the next set chained on the cut text (older copies)")
            << Edit([](QStringList& l, QStringList& d) {
                   summaryCutThenNextSet(l, d);
                   // The line after the cut carries the hash of the cut text itself. The verifier
                   // accepts that link too, and says so in its note.
                   l = chainedPastCuts(l, AfterCut::FromCutText);
               })
            << false << 0
            << "line 13 was cut off and is left out (the line after it chains on from the cut "
               "text"
            << "sealed";
        QTest::newRow("a cut line in the middle, the next line not chained past it")
            << Edit(
                   [](QStringList& l, QStringList&) { line(l, Guess2) = line(l, Guess2).left(30); })
            << false << 1 << "log line 6: not a log line"
            << "FAILED";
        QTest::newRow("a cut line in the middle, the log after it rechained from before it")
            << Edit([](QStringList& l, QStringList&) {
                   line(l, Guess2) = line(l, Guess2).left(30);
                   l = chainedPastCuts(l);
               })
            << false << 1 << "log line 13: a summary before every guess"
            << "FAILED";
        QTest::newRow("the next set starts before the first")
            << Edit([](QStringList& l, QStringList& d) {
                   l += nextSet(played().log, -60);
                   d += nextSetRecord(d, -60);
               })
            << true << 1 << "log line 14: the set starts before the set of line 2 did"
            << "FAILED";
        QTest::newRow("an event of the first set after the next began, chain redone")
            << Edit([](QStringList& l, QStringList& d) {
                   l += nextSet(played().log, 60);
                   d += nextSetRecord(d, 60);
                   l.move(Summary - 2, l.size() - 1); // the first set's review
               })
            << true << 1 << "log line 25: an event of a set after the next set began"
            << "sealed";
        QTest::newRow("two sets name the same record lines")
            << Edit([](QStringList& l, QStringList&) {
                   l += nextSet(played().log, 60);
                   setValue(l.last(), "record", "2-4");
               })
            << true << 1 << "record file line 2: the record line is named again by set 2"
            << "sealed";
        QTest::newRow("record lines past any file, chain redone")
            << Edit([](QStringList& l, QStringList&) {
                   // The range still spans three lines, as 2-4 does, so its length agrees with the
                   // three items; what is refused is how far out it lies.
                   setValue(line(l, Summary), "record", "2147483640-2147483642");
               })
            << true << 1 << "log line 13: a summary naming record lines past any record file"
            << "FAILED";
        QTest::newRow("played with the cover off, chain redone")
            << Edit([](QStringList& l, QStringList& d) {
                   // Log and record file are changed alike, so nothing disagrees. A set played
                   // uncovered is no failure: it passes with code 0 and is named as practice.
                   setValue(line(l, 2), "cover", "0");
                   playedUncovered(d);
               })
            << true << 0 << "practice, played with the cover off: 1 (set 1)\n"
            << "sealed, practice: cover off";
        // Without the cover word nothing is said about practice: the expected text runs from
        // "sealed" straight to the next line.
        QTest::newRow("a set line of an older program, with no cover")
            << Edit([](QStringList& l, QStringList&) { line(l, 2).remove(" cover=1"); }) << true
            << 0 << "letter 0, colour 0  sealed\nlast seal"
            << "sealed";
        QTest::newRow("the review pass left by Main Menu")
            << Edit([](QStringList& l, QStringList&) {
                   line(l, Summary).replace(" record=2-4 ", " record=2-4 left=main-menu ");
               })
            << true << 0 << "review pass left without the summary: 1 (set 1)\n"
            << "sealed, review left by main-menu";
        QTest::newRow("the review pass left by a way the program has not")
            << Edit([](QStringList& l, QStringList&) {
                   // The words a summary may be left by are a closed list, so an unknown one fails
                   // the log instead of being printed as it is.
                   line(l, Summary).replace(" record=2-4 ", " record=2-4 left=elsewhere ");
               })
            << true << 1 << "log line 13: a summary left by 'elsewhere'"
            << "FAILED";
        QTest::newRow("Exit Set after one answer")
            << Edit([](QStringList& l, QStringList& d) { exitedAfterOneAnswer(l, d); }) << true << 0
            << "left in the live pass: 1 (set 1)\n"
            << "no summary  exited at item 2, 1 answered";
        // The empty argument drops the answered word from the exit line. The expected text still
        // says 1 answered, which the verifier can then have only from the guesses in the log.
        QTest::newRow("Exit Set logged by an older program, without the items answered")
            << Edit([](QStringList& l, QStringList& d) { exitedAfterOneAnswer(l, d, {}); }) << true
            << 0 << "everything holds"
            << "exited at item 2, 1 answered";
        QTest::newRow("Exit Set naming more answers than the log has, chain redone")
            << Edit([](QStringList& l, QStringList& d) { exitedAfterOneAnswer(l, d, "2"); }) << true
            << 1 << "log line 6: an exit naming 2 items answered, where the log has 1"
            << "FAILED";
        // The record file checked both ways: every set of it must be the
        // log's, field by field, match marks included.
        QTest::newRow("record file: an extra set after the log's")
            << Edit([](QStringList&, QStringList& d) { d += nextSetRecord(d, 60); }) << false << 1
            << "record file line 5: record lines 5-7 (a LETTERS set of 3/12/96 2:06:33 PM) comes "
               "after the log's last set"
            << "sealed";
        QTest::newRow("record file: an extra set between the log's two")
            << Edit([](QStringList& l, QStringList& d) {
                   l += nextSet(played().log, 60);
                   setValue(l.last(), "record", "8-10");
                   d += nextSetRecord(d, 30) + nextSetRecord(d, 60);
               })
            << true << 1
            << "record file line 5: record lines 5-7 (a LETTERS set of 3/12/96 2:06:03 PM) is in "
               "no set of the log"
            << "sealed";
        // Ten lines remain, up to the second reveal. A log shortened at its end still chains from
        // its start, so the log alone looks like one broken off; the three record lines are what
        // contradict it.
        QTest::newRow("record file: the log cut short (head -n -3)")
            << Edit([](QStringList& l, QStringList&) { l = l.mid(0, l.size() - 3); }) << false << 1
            << "record file line 2: record lines from 2 on (set 1) go past what the log holds"
            << "incomplete";
        QTest::newRow("record file: the log cut short by its last set")
            << Edit([](QStringList& l, QStringList& d) {
                   l += nextSet(played().log, 60);
                   d += nextSetRecord(d, 60);
                   l = l.mid(0, Summary);
               })
            << false << 1
            << "record file line 5: record lines 5-7 (a LETTERS set of 3/12/96 2:06:33 PM) comes "
               "after the log's last set"
            << "sealed";
        QTest::newRow("record file: a '+' forged into a match column")
            << Edit([](QStringList&, QStringList& d) {
                   // Marks the first item that has a blank letter mark and stops, so exactly one
                   // field is forged. Which item that is depends on the targets, so the expected
                   // text gives no line number of its own choosing.
                   for (int n = 1; n <= 3; ++n) {
                       QStringList f = d[n].split(',');
                       if (f[FieldLetterMark] != " ") continue;
                       f[FieldLetterMark] = "+";
                       d[n] = f.join(',');
                       return;
                   }
               })
            << false << 1 << "the record line disagrees with the log: letter mark (set 1, item"
            << "sealed";
        QTest::newRow("record file: a forged time") << Edit([](QStringList&, QStringList& d) {
            d[1].replace(QStringLiteral("2:05:33"), QStringLiteral("2:05:34"));
        }) << false << 1 << "record file line 2: the record line disagrees with the log: time"
                                                    << "sealed";
        QTest::newRow("record file: a date in another language's format")
            << Edit([](QStringList&, QStringList& d) {
                   // The date is compared as a day and not as text: 12 Mar 1996 and 3/12/96 are
                   // the same day, so nothing is reported, while the 13th in the next row is.
                   for (int n = 1; n <= 3; ++n)
                       d[n].replace(QStringLiteral("3/12/96"), QStringLiteral("12 Mar 1996"));
               })
            << false << 0 << "everything holds"
            << "sealed";
        QTest::newRow("record file: a forged date in another format")
            << Edit([](QStringList&, QStringList& d) {
                   d[1].replace(QStringLiteral("3/12/96"), QStringLiteral("13 Mar 1996"));
               })
            << false << 1 << "record file line 2: the record line disagrees with the log: date"
            << "sealed";
        QTest::newRow("record file: a set from before the log")
            << Edit([](QStringList& l, QStringList& d) {
                   d = d.mid(0, 1) + nextSetRecord(d, -3600) + d.mid(1);
                   setValue(line(l, Summary), "record", "5-7");
               })
            << true << 0
            << "note: record lines 2-4 (1 set) come before the log's first set: they are not "
               "sealed\neverything holds"
            << "sealed";
        QTest::newRow("record file: a set from before the log, where the log's set is named")
            << Edit([](QStringList&, QStringList& d) {
                   // The same record file, but the summary still names 2-4. Those lines now hold
                   // the older set, whose time is 1:05:33 PM and not 2:05:33 PM.
                   d = d.mid(0, 1) + nextSetRecord(d, -3600) + d.mid(1);
               })
            << false << 1 << "record file line 2: the record line disagrees with the log: time"
            << "sealed";
        QTest::newRow("the next set starts with the first")
            << Edit([](QStringList& l, QStringList& d) {
                   // Two sets may share a start time: the order of starts is checked as not
                   // earlier, not as strictly later.
                   l += nextSet(played().log, 0);
                   d += d.mid(1, 3);
               })
            << true << 0 << "everything holds"
            << "sealed";
    }
    void verify() {
        QFETCH(Edit, edit);
        QFETCH(bool, rechain);
        QFETCH(int, code);
        QFETCH(QString, named);
        QFETCH(QString, verdict);
        QStringList log = played().log, dat = played().dat;
        // The line numbers in Line and in the expected messages hold for a log of 13 lines with
        // three reveals. These two checks stop the test here if the data files differ, before an
        // edit indexes past the end.
        QCOMPARE(log.size(), 13);
        QCOMPARE(played().targets.size(), 3);
        edit(log, dat);
        // After the edit, so that the new hashes cover the edited text. Rows that lay out the
        // chain themselves, such as the cut lines, pass false here, as this would undo their work.
        if (rechain) log = rechained(log);
        QTemporaryDir dir;
        const QString logPath = dir.filePath("ESP_USER.log"),
                      datPath = dir.filePath("ESP_USER.dat");
        {
            // Both files live in this inner block, so they are flushed and closed before the
            // verifier opens them.
            QFile f(logPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(joinedLines(log));
            QFile g(datPath);
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(joinedLines(dat));
        }
        CommandLine cl;
        cl.action = CommandLine::Action::Verify;
        cl.files = {logPath, datPath};
        const HeadlessResult r = runHeadless(cl);
        QVERIFY2(int(r.exitCode) == code, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains(named), qPrintable(r.out));
        // None of the edits touches the start, test or item count of the first set, so the
        // report's first line begins the same way in every row.
        QVERIFY2(r.out.startsWith("set 1  " +
                                  isoWithOffset(QDateTime(QDate(1996, 3, 12), QTime(14, 5, 33))) +
                                  "  LETTERS  3 items  "),
                 qPrintable(r.out));
        QVERIFY2(r.out.section('\n', 0, 0).endsWith(verdict), qPrintable(r.out));
        // The seal printed for a log that holds is the hash of its last line, which includes the
        // hash of the line before and so stands for the whole log. A failed log must print none.
        if (code == 0) QVERIFY(r.out.contains("last seal: " + chainHash(log.last())));
        if (verdict == "FAILED") QVERIFY(r.out.contains("last seal: none"));
    }

    // A plan counts by the rules its line states: a set started and not
    // finished as a whole set (its answered items, the rest misses), and
    // covered sets only. A plan line of an older program, which states no
    // rules, counts as that program did: unfinished sets not at all, a set
    // of either cover.
    void aPlanCountsByTheRulesItStates_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("rulesStated");
        QTest::addColumn<QString>("failure"); // empty: the log holds
        QTest::addColumn<int>("setsDone");
        QTest::addColumn<int>("items");
        const Edit none = [](QStringList&, QStringList&) {};
        const Edit exited = [](QStringList& l, QStringList& d) { exitedAfterOneAnswer(l, d); };
        // Cut off by a crash after its second guess, and another set after it.
        const Edit cutThenNext = [](QStringList& l, QStringList& d) {
            // Built before l is shortened, since nextSet needs the whole first set with its
            // reveals and summary. The copy also carries the plan word of the set line, so both
            // sets belong to the plan.
            QStringList next = nextSet(l, 60);
            setValue(next.last(), "record", "2-4"); // the record file has the next set alone
            l = l.mid(0, Guess2) + next;
            d = d.mid(0, 1) + nextSetRecord(d, 60);
        };
        const Edit cutAtTheEnd = [](QStringList& l, QStringList& d) {
            l = l.mid(0, Guess2);
            d = d.mid(0, 1);
        };
        const Edit uncovered = [](QStringList& l, QStringList& d) {
            setValue(line(l, 2), "cover", "0");
            playedUncovered(d);
        };
        QTest::newRow("finished") << none << true << "" << 1 << 3;
        // One item was answered and the other two count as misses, so the set adds 1 + 2 = 3
        // items. Under the older plan line it adds neither a set nor an item.
        QTest::newRow("exited") << exited << true << "" << 1 << 3;
        QTest::newRow("exited, older plan line") << exited << false << "" << 0 << 0;
        // The first set counts its 2 guesses and 1 miss, the second its 3 items: 2 sets and 6
        // items. By the older rule the finished set alone counts, 1 and 3.
        QTest::newRow("cut off, then the next set") << cutThenNext << true << "" << 2 << 6;
        QTest::newRow("cut off, then the next set, older plan line")
            << cutThenNext << false << "" << 1 << 3;
        QTest::newRow("cut off at the end: it may be running")
            << cutAtTheEnd << true << "" << 0 << 0;
        QTest::newRow("uncovered")
            << uncovered << true << "log line 3: a set played with the cover off" << 0 << 0;
        QTest::newRow("uncovered, older plan line") << uncovered << false << "" << 1 << 3;
        QTest::newRow("a cover of neither 0 nor 1")
            << Edit([](QStringList& l, QStringList&) { setValue(line(l, 2), "cover", "2"); })
            << true << "log line 3: a set line whose cover is neither 0 nor 1" << 0 << 0;
    }
    void aPlanCountsByTheRulesItStates() {
        QFETCH(Edit, edit);
        QFETCH(bool, rulesStated);
        QFETCH(QString, failure);
        QFETCH(int, setsDone);
        QFETCH(int, items);
        const QString planId = QStringLiteral("plan-19960312T140500Z-0a0b0c0d");
        QStringList log = played().log, dat = played().dat;
        // The plan word goes into the set line before the edit, so that an edit which copies the
        // set copies it too.
        line(log, 2).replace(" limit_s=0 ", " limit_s=0 plan=" + planId + " ");
        edit(log, dat);
        // Inserted after the edit, because the edits find their lines by the numbers of a log
        // without a plan. The x keeps the place of the hash, which rechained() needs to fill in
        // below.
        log.insert(1, QStringLiteral("plan id=%1 declared=1996-03-12T14:05:00+00:00%2 test=LETTERS "
                                     "range=A-E items=3 sets=5 stop_above=0 stop_below=0 every=1 "
                                     "mode=clairvoyance x")
                          .arg(planId, rulesStated ? " unfinished=misses cover=required" : ""));
        const Verification v = verifyLog(joinedLines(rechained(log)), joinedLines(dat));
        QVERIFY2(v.holds() == failure.isEmpty(), qPrintable(v.failure));
        // Rows that expect a failure end here; their counts of sets and items are not looked at.
        if (!failure.isEmpty()) {
            QVERIFY2(("log line " + QString::number(v.failedLine) + ": " + v.failure)
                         .startsWith(failure),
                     qPrintable(v.failure));
            return;
        }
        QVERIFY2(v.holds(), qPrintable(v.failure));
        QCOMPARE(int(v.plans.size()), 1);
        QCOMPARE(v.plans[0].setsDone, setsDone);
        QCOMPARE(int(v.plans[0].items), items);
        // A plan line without the rule must come out as NotCounted and not as the newer rule, or
        // plans declared earlier would change their counts.
        QCOMPARE(v.plans[0].plan.unfinished,
                 rulesStated ? UnfinishedSets::AsMisses : UnfinishedSets::NotCounted);
        QCOMPARE(planLineText(v.plans[0])
                     .endsWith("(unfinished sets count as misses, covered sets only)"),
                 rulesStated);
    }

    // --report with the sealed log (given, or found beside the record
    // file) counts only the sets it seals and says how many it left out.
    void reportCountsOnlySealedSets_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("log"); // 0 none, 1 beside the record file, 2 given elsewhere
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        const Edit none = [](QStringList&, QStringList&) {};
        QTest::newRow("sealed, the log beside") << none << 1 << 1 << 0 << "";
        QTest::newRow("sealed, the log given") << none << 2 << 1 << 0 << "";
        QTest::newRow("no log: as before") << none << 0 << 1 << 0 << "";
        QTest::newRow("an extra set")
            << Edit([](QStringList&, QStringList& d) { d += nextSetRecord(d, 60); }) << 1 << 1 << 1
            << "1 set is not sealed in";
        // A set whose record lines disagree with the log is left out as a whole, not just the
        // forged item, so 0 sets are counted.
        QTest::newRow("a '+' forged") << Edit([](QStringList&, QStringList& d) {
            for (int n = 1; n <= 3; ++n) {
                QStringList f = d[n].split(',');
                if (f[FieldColourMark] != " ") continue;
                f[FieldColourMark] = "+";
                d[n] = f.join(',');
                return;
            }
        }) << 1 << 0 << 1 << "disagrees with the log: colour mark";
        // The log no longer holds the end of the set, so the set is not sealed and does not count,
        // though its three record lines are untouched.
        QTest::newRow("the log cut short (head -n -3)")
            << Edit([](QStringList& l, QStringList&) { l = l.mid(0, l.size() - 3); }) << 1 << 0 << 1
            << "1 set is not sealed in";
    }
    void reportCountsOnlySealedSets() {
        QFETCH(Edit, edit);
        QFETCH(int, log);
        QFETCH(int, sets);
        QFETCH(int, code);
        QFETCH(QString, said);
        QStringList l = played().log, d = played().dat;
        edit(l, d);
        QTemporaryDir dir;
        // The folder keeps a log that is given by path out of the record file's folder, where it
        // would be found without being given.
        QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
        const QString datPath = dir.filePath("ESP_USER.dat");
        const QString logPath = dir.filePath(log == 2 ? "elsewhere/ESP_USER.log" : "ESP_USER.log");
        for (const auto& [path, lines] : {std::pair{datPath, d}, std::pair{logPath, l}}) {
            // For 0 the log is not written at all, so there is nothing to find beside the record
            // file.
            if (path == logPath && log == 0) continue;
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(joinedLines(lines));
        }
        // The log's path is passed only for 2. For 1 the report gets the record file alone and has
        // to find the log itself.
        const FiguresReport r =
            runFiguresReport(log == 2 ? QStringList{datPath, logPath} : QStringList{datPath});
        QVERIFY2(r.exitCode == code, qPrintable(r.err));
        // With nothing expected, the error text must be empty, so a report that counts every set
        // may not add a warning.
        QVERIFY2(said.isEmpty() ? r.err.isEmpty() : r.err.contains(said), qPrintable(r.err));
        const QStringList lines = r.out.split("\r\n", Qt::SkipEmptyParts);
        const qsizetype column = lines.value(0).split(',').indexOf("sets");
        QVERIFY(column >= 0);
        // The first line is the header and the second the figures, read by the position of the
        // sets column. With no second line no set was counted, which is taken as 0.
        QCOMPARE(lines.size() < 2 ? 0 : lines[1].split(',').value(column).toInt(), sets);
    }

    // A last line without its line end (the write was cut short) is left
    // out, and its set counts as incomplete, not as tampered with.
    void aCutLastLineIsLeftOut() {
        QByteArray content = joinedLines(played().log.mid(0, Guess2));
        content += played().log[Guess2].left(20).toUtf8();
        // No record file is given here, so the log is judged by itself.
        const Verification v = verifyLog(content, std::nullopt);
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(v.sets[0].verdict, QString("incomplete"));
        QVERIFY(v.note.contains("line 7 was cut off"));
    }

    void filesThatCannotBeReadExitTwo_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("dat");
        QTest::addColumn<QString>("err");
        QTest::newRow("no log") << "missing.log"
                                << ""
                                << "cannot read";
        QTest::newRow("no record file") << "ESP_USER.log"
                                        << "missing.dat"
                                        << "cannot read";
        // The record file is given as the log: it can be read, but it does not begin as a log
        // does, and that gets a message of its own.
        QTest::newRow("not a log") << "ESP_USER.dat"
                                   << ""
                                   << "is not a sealed log";
        QTest::newRow("empty") << "empty.log"
                               << ""
                               << "is not a sealed log";
    }
    void filesThatCannotBeReadExitTwo() {
        QFETCH(QString, log);
        QFETCH(QString, dat);
        QFETCH(QString, err);
        QTemporaryDir dir;
        // The same three files are written for every row, so a name that is not among them, such
        // as missing.log, is one that cannot be opened.
        for (const auto& [name, lines] :
             {std::pair{"ESP_USER.log", played().log}, std::pair{"ESP_USER.dat", played().dat},
              std::pair{"empty.log", QStringList{}}}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(joinedLines(lines));
        }
        CommandLine cl;
        cl.action = CommandLine::Action::Verify;
        cl.files = {dir.filePath(log)};
        // An empty name means that no record file is given, which differs from giving one that is
        // not there.
        if (!dat.isEmpty()) cl.files << dir.filePath(dat);
        const HeadlessResult r = runHeadless(cl);
        // Code 2 is for input that could not be judged at all, apart from 1 for a log or record
        // file that was judged and failed.
        QCOMPARE(int(r.exitCode), 2);
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }
};

ESP_TEST_GUILESS_MAIN(VerifierTest)
#include "test_verifier.moc"
