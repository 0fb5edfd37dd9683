// SPDX-License-Identifier: GPL-3.0-or-later
// The sealed log as a set writes it: the commitment on disk before each
// response, the guess after it, the reveal at the end, one unbroken chain;
// the target draws unchanged; failures, Exit Set, time limits and Events.
#include "headlessrun.h"
#include "results/trials.h"
#include "results/verifier.h"
#include "sealrun.h"
#include "testmain.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

using namespace esp;
using namespace esp::test;

namespace {
// The kind is the text before the first space; a line with no space comes back whole.
QString kindOf(const QString& line) {
    return line.section(QLatin1Char(' '), 0, 0);
}
QStringList kinds(const QStringList& lines) {
    QStringList k;
    for (const auto& l : lines)
        k << kindOf(l);
    return k;
}
// The parse result is dereferenced unchecked, so the line must be one that parses. To show that a
// key is absent, ask has() on the parsed line, as the time limit test does.
QString field(const QString& line, const QString& key) {
    return parseLogLine(line)->value(key);
}
// Dereferences the result of readFile unchecked, so call it only once a set has been written to
// the record file. The folder and the name are joined as they are, so the folder must end in a
// separator.
QByteArray datOf(const Program& p) {
    return *readFile(p.folderForResults() + p.settings.gUserName + ".dat", 1 << 24);
}
// What a crash or a hand does to a log's bytes.
using Damage = std::function<void(QByteArray&)>;
} // namespace

// QTest keeps column values as QVariant, so the function type must be known to the meta-type
// system before addColumn and QFETCH can use it. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Damage)

class SealedLogTest : public QObject {
    Q_OBJECT
private slots:
    void aCoveredSetIsCommittedGuessedRevealedAndVerifies() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        // The second item types the colour before the image, so the checks on its guess below also
        // show that the order of typing does not change the logged fields.
        playSet(t, LETTERS, {"A\r01\r", "02\rB\r", "C\r03\r"});
        Program& p = t.p();
        QVERIFY(p.frmScore.loaded);
        const QStringList lines = logLines(p);
        // The indexes used below follow from this order: 0 is the header, 1 the set, 2 to 7 the
        // commit and guess pairs, 8 to 10 the reveals, 11 the review and 12 the summary.
        QCOMPARE(kinds(lines), (QStringList{"esp-sealed-log", "set", "commit", "guess", "commit",
                                            "guess", "commit", "guess", "reveal", "reveal",
                                            "reveal", "review", "summary"}));
        // The header has no line before it to hash, so zeros stand where the later lines carry
        // their chain value.
        QVERIFY(lines[0].endsWith(QString(64, '0')));
        for (int i = 1; i < lines.size(); ++i)
            QCOMPARE(lines[i].right(64).toLatin1(), chainHash(lines[i - 1]));
        // The guesses as typed, with the time from the item's onset.
        QCOMPARE(field(lines[3], "image"), QString("A"));
        // Typed as 01, logged as a number without the leading zero.
        QCOMPARE(field(lines[3], "colour"), QString("1"));
        QCOMPARE(field(lines[5], "image"), QString("B"));
        QCOMPARE(field(lines[5], "colour"), QString("2"));
        QCOMPARE(field(lines[3], "rt_ms"), QString("1500"));
        QCOMPARE(field(lines[3], "end"), QString("answer"));
        // Each reveal is the target the set record holds.
        for (int i = 1; i <= 3; ++i) {
            const ItemRecord& rec = p.run.record(p.run.gSetNo, i);
            QCOMPARE(field(lines[7 + i], "image"), QString(QChar(rec.Target)));
            QCOMPARE(field(lines[7 + i], "colour"), QString::number(rec.TargetColour));
            QCOMPARE(field(lines[7 + i], "salt").size(), 32);
        }
        QCOMPARE(field(lines[12], "letter"), QString::number(p.score.gLetterTotal));
        QCOMPARE(field(lines[12], "colour"), QString::number(p.score.gColourTotal));
        QCOMPARE(field(lines[12], "record"), QString("2-4"));

        // With the record file passed as well, the log is checked against the results and not just
        // against itself.
        const Verification v = verifyLog(joinedLines(lines), datOf(p));
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(int(v.sets.size()), 1);
        QCOMPARE(v.sets[0].verdict, QString("sealed"));
        // The last seal is the hash of the whole last line, not the 64 characters at its end,
        // which are the hash of the line before. The verifier, the running program and a fresh
        // read of the file must all give the same value.
        QCOMPARE(v.lastSeal, chainHash(lines.last()));
        QCOMPARE(p.seal.lastSeal.toLatin1(), v.lastSeal);
        QCOMPARE(
            lastSealOfFile(sealedLogPath(p.folderForResults(), p.settings.gUserName)).toLatin1(),
            v.lastSeal);
    }

    // The salts come from their own source: the targets of a set are drawn
    // by the same calls in the same order with or without the log.
    void theTargetDrawsStayAsTheyWere() {
        QTemporaryDir a, b;
        TestProgram sealed(a.path()), plain(b.path());
        // Without a salt source this program keeps no log, which makes it the reference; the check
        // that its log file does not exist confirms it.
        plain.p().svc.salt = nullptr;
        for (TestProgram* t : {&sealed, &plain}) {
            t->start();
            coveredSettings(t->p(), 1);
            runWholeSet(*t, SYMBOLS, "1\r01\r");
        }
        // Equal call counts alone would not show equal targets, so the items are compared one by
        // one as well. A salt taken from the target source would raise the count and shift the
        // targets drawn after it.
        QCOMPARE(sealed.random.rndCalls, plain.random.rndCalls);
        QCOMPARE(sealed.random.belowCalls, plain.random.belowCalls);
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(sealed.p().run.record(1, i).Target, plain.p().run.record(1, i).Target);
            QCOMPARE(sealed.p().run.record(1, i).TargetColour,
                     plain.p().run.record(1, i).TargetColour);
        }
        QCOMPARE(datOf(sealed.p()).size(), datOf(plain.p()).size());
        QVERIFY(QFile::exists(
            sealedLogPath(sealed.p().folderForResults(), sealed.p().settings.gUserName)));
        QVERIFY(!QFile::exists(
            sealedLogPath(plain.p().folderForResults(), plain.p().settings.gUserName)));
        QCOMPARE(sealed.salt.calls, 1 + 5); // the set id, then one salt per item
    }

    // The log cannot be written: the set goes on, its guesses are never
    // logged as sealed, and the summary says so in the one message.
    void anUnwritableLogLeavesTheSetUnsealedAndSaysSo() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        // A folder of that name makes every attempt to open the log for writing fail, without
        // touching the permissions of the result folder.
        QVERIFY(QDir(dir.path()).mkdir("ESP_USER.log")); // a folder where the log should be
        runWholeSet(t, LETTERS, "A\r01\r");
        Program& p = t.p();
        QVERIFY(p.frmScore.loaded);
        QVERIFY(p.seal.broken);
        // Every line of the set would have gone to the log, yet the user is told once, not once
        // per line.
        QCOMPARE(int(t.dialogs.messages.size()), 1);
        QVERIFY(t.dialogs.messages[0].text.contains("ESP_USER.log"));
        QVERIFY(t.dialogs.messages[0].text.contains("not sealed"));
        // Losing the log must not cost the results: the record file has content, and the trials
        // file has its header and three rows.
        QVERIFY(!datOf(p).isEmpty());
        QCOMPARE(fileLines(trialsFilePath(p.folderForResults(), p.settings.gUserName)).size(),
                 1 + 3);
    }

    void exitSetRevealsWhatWasCommitted() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        Program& p = t.p();
        SelectTest(p, LETTERS);
        // One answer, so the program has moved on to item 2 and committed it by the time the set
        // is left. That gives two commits but one guess.
        typeKeys(respondingWindow(p), "A\r01\r");
        chooseMenu(p.frmCover.stage, "CmnuExitSet");
        const QStringList lines = logLines(p);
        // Both commitments are revealed, the unanswered one too; a commit without its reveal could
        // not be checked. The mid(1) skips the header.
        QCOMPARE(kinds(lines).mid(1),
                 (QStringList{"set", "commit", "guess", "commit", "exit", "reveal", "reveal"}));
        QCOMPARE(field(lines[5], "item"), QString("2"));
        // An exited set is not written to the record file, so the log is verified alone.
        const Verification v = verifyLog(joinedLines(lines), std::nullopt);
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(v.sets[0].verdict, QString("exited at item 2, 1 answered"));
        QVERIFY(!QFile::exists(trialsFilePath(p.folderForResults(), p.settings.gUserName)));
        // Quitting in the middle of the next set is logged as that.
        SelectTest(p, LETTERS);
        // This set is left with nothing answered. Its lines are counted into before, so that
        // mid(before) further down holds the quit set alone.
        chooseMenu(p.frmCover.stage, "CmnuExitSet");
        const int before = int(logLines(p).size());
        SelectTest(p, LETTERS);
        // Closing the cover window is the quitting path; the exit line then says by=quit, two
        // lines after the set line.
        p.frmCover.stage.onClose();
        const QStringList after = logLines(p);
        QCOMPARE(kinds(after).mid(before), (QStringList{"set", "commit", "exit", "reveal"}));
        QCOMPARE(field(after[before + 2], "by"), QString("quit"));
        const Verification q = verifyLog(joinedLines(after), std::nullopt);
        QVERIFY2(q.holds(), qPrintable(verificationText(q)));
        QCOMPARE(q.sets.back().verdict, QString("quit at item 1, 0 answered"));
    }

    void aTimeLimitIsLoggedAsOneAndTheReviewPassAgain() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        Program& p = t.p();
        p.settings.gTimingIndex = 1; // 7 s
        SelectTest(p, LETTERS);
        // The image is entered but no colour, so the time limit finds a half-finished guess. It is
        // logged with the image B, colour 0 and no rt_ms.
        typeKeys(respondingWindow(p), "B\r");
        t.scheduler.advance(7000);
        typeKeys(respondingWindow(p), "A\r01\r");
        typeKeys(respondingWindow(p), "A\r01\r");
        // A space steps through the review pass. The guard bounds the loop, so a set that never
        // ends fails the checks below and does not hang the test.
        for (int guard = 0; guard < 10 && p.itemRunning; ++guard)
            typeKeys(respondingWindow(p), " ");
        // Going through the set again starts a second review pass; it must add a review and
        // summary pair and no further commit, guess or reveal.
        chooseMenu(p.frmScore.stage, "SmnuViewSet");
        for (int guard = 0; guard < 10 && p.itemRunning; ++guard)
            typeKeys(respondingWindow(p), " ");
        const QStringList lines = logLines(p);
        QCOMPARE(field(lines[3], "end"), QString("time-limit"));
        QCOMPARE(field(lines[3], "image"), QString("B"));
        QCOMPARE(field(lines[3], "colour"), QString("0"));
        QVERIFY(!parseLogLine(lines[3])->has("rt_ms"));
        // Eleven lines come before the first review: the header, the set line, three commits,
        // three guesses and three reveals.
        QCOMPARE(kinds(lines).mid(11), (QStringList{"review", "summary", "review", "summary"}));
        const Verification v = verifyLog(joinedLines(lines), datOf(p));
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        // The trials file has the live pass once, the time limit marked.
        const QStringList rows =
            fileLines(trialsFilePath(p.folderForResults(), p.settings.gUserName));
        // The header and one row per item; the second review pass must not have added rows.
        QCOMPARE(rows.size(), 1 + 3);
        QCOMPARE(rows[1].split(',')[13], QString("1"));
        QCOMPARE(rows[1].split(',')[12], QString());
    }

    void anEventsSetIsSealedToo() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        Program& p = t.p();
        SelectTest(p, EVENTS);
        // The click comes 4 s after the item starts and does not end it. The further 27 s let the
        // item run out, hence end=item-over beside a response at 4 s and an rt_ms of 4000.
        for (int guard = 0; guard < 10 && p.itemRunning; ++guard) {
            t.scheduler.advance(4000);
            respondingWindow(p).onMouseDown({300, 200}, 1);
            t.scheduler.advance(27000);
        }
        QVERIFY(p.frmScore.loaded);
        const QStringList lines = logLines(p);
        QCOMPARE(field(lines[3], "response_s"), QString("4"));
        QCOMPARE(field(lines[3], "end"), QString("item-over"));
        QCOMPARE(field(lines[3], "rt_ms"), QString("4000"));
        QCOMPARE(kinds(lines).last(), QString("summary"));
        QCOMPARE(field(lines.last(), "diff_s"), QString::number(p.score.gTimeDiffTotal));
        const Verification v = verifyLog(joinedLines(lines), datOf(p));
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(v.sets[0].verdict, QString("sealed"));
    }

    // A new user name starts a log of its own, with its own first line.
    void aNewUserNameStartsItsOwnLog() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        runWholeSet(t, LETTERS, "A\r01\r");
        // The first set is finished and left for the main menu before the name changes, so none of
        // its lines can go to the other log.
        chooseMenu(t.p().frmScore.stage, "SmnuMM");
        t.p().settings.gUserName = "OTHER";
        runWholeSet(t, LETTERS, "B\r02\r");
        for (const char* name : {"ESP_USER.log", "OTHER.log"}) {
            const auto content = readFile(dir.filePath(name), 1 << 20);
            QVERIFY(content && content->startsWith("esp-sealed-log "));
            // Each log is paired with the record file of the same user name; verifying both shows
            // that neither holds lines of the other.
            const Verification v = verifyLog(
                *content, readFile(dir.filePath(QString(name).replace(".log", ".dat")), 1 << 20));
            QVERIFY2(v.holds(), qPrintable(verificationText(v)));
            QCOMPARE(int(v.sets.size()), 1);
        }
    }

    // A second set, and a second run of the program, go on with the chain.
    void theChainGoesOnAcrossSetsAndRuns() {
        QTemporaryDir dir;
        {
            // The inner scope destroys the first program before the second one starts on the same
            // folder, so the second can know the chain only from the file.
            TestProgram t(dir.path());
            startCovered(t);
            runWholeSet(t, LETTERS, "A\r01\r");
            playNextSet(t, "B\r02\r");
        }
        TestProgram t(dir.path());
        t.clock.setStart(QDateTime(QDate(1996, 3, 13), QTime(9, 0)));
        startCovered(t);
        runWholeSet(t, NUMBERS, "1\r01\r");
        const QStringList lines = logLines(t.p());
        // A later run appends to the log it finds, so the header is written once for the whole
        // file.
        QCOMPARE(kinds(lines).count("esp-sealed-log"), 1);
        const Verification v = verifyLog(joinedLines(lines), datOf(t.p()));
        QVERIFY2(v.holds(), qPrintable(verificationText(v)));
        QCOMPARE(int(v.sets.size()), 3);
        for (const auto& s : v.sets)
            QCOMPARE(s.verdict, QString("sealed"));
    }

    // A crash, or a hand, cuts the log between runs: the next run's first
    // line chains on from the last whole line, and the log still verifies,
    // naming what was cut.
    void aCutLogGoesOnFromItsLastWholeLine_data() {
        // Each row damages a whole log of 13 lines, each ending in CR LF, and gives the line the
        // next run must chain from and the note expected from the verifier.
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<int>("chainsOn"); // the whole line the next run goes on from; 0: none
        QTest::addColumn<QString>("note");
        QTest::newRow("last line cut (truncate -s -50)")
            << Damage([](QByteArray& b) { b.chop(50); }) << 12
            << "note: line 13 was cut off and is left out";
        QTest::newRow("only its line end lost")
            << Damage([](QByteArray& b) { b.chop(2); }) << 13 << "";
        QTest::newRow("only the LF of its line end lost")
            << Damage([](QByteArray& b) { b.chop(1); }) << 13 << "";
        // No whole line is left to chain from, so the new run starts the chain afresh after the
        // fragment.
        QTest::newRow("the first line cut") << Damage([](QByteArray& b) { b = b.left(30); }) << 0
                                            << "note: line 1 was cut off and is left out";
        QTest::newRow("cut text beyond the part read from the end") << Damage([](QByteArray& b) {
            b.chop(50);
            b += "\r\n" + QByteArray(300000, 'x');
        }) << 12 << "note: lines 13-14 were cut off and are left out";
    }
    void aCutLogGoesOnFromItsLastWholeLine() {
        QFETCH(Damage, damage);
        QFETCH(int, chainsOn);
        QFETCH(QString, note);
        QTemporaryDir dir;
        const QString logPath = dir.filePath("ESP_USER.log");
        {
            TestProgram t(dir.path());
            startCovered(t);
            playSet(t, LETTERS, {"A\r01\r", "B\r02\r", "C\r03\r"});
        }
        QByteArray content = *readFile(logPath, 1 << 24);
        damage(content);
        {
            QFile f(logPath);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(content), content.size());
        }
        // A CR the cut left at the end is the line's end once the next
        // append puts its LF after it.
        const QStringList damaged =
            splitLogText(content.endsWith('\r') ? content + '\n' : content, nullptr);
        TestProgram t(dir.path());
        // The later start time is what identifies the second set in the verifier's output at the
        // end.
        t.clock.setStart(QDateTime(QDate(1996, 3, 12), QTime(15, 0)));
        startCovered(t);
        playSet(t, LETTERS, {"D\r04\r", "E\r05\r", "A\r06\r"});
        const QStringList lines = logLines(t.p());
        // What the damage left stays in the file as it was; the new run only adds after it.
        QCOMPARE(lines.mid(0, damaged.size()), damaged);
        // The line at damaged.size() is the first one the new run wrote. chainsOn counts from 1
        // and the list from 0, so a value of 12 means damaged[11].
        QCOMPARE(lines[damaged.size()].right(64).toLatin1(),
                 chainsOn == 0 ? chainStart() : chainHash(damaged[chainsOn - 1]));
        // Verification goes through the command-line action, so the exit code and the printed
        // notes are tested along with the chain.
        const HeadlessResult r =
            runAction(CommandLine::Action::Verify, {logPath, dir.filePath("ESP_USER.dat")});
        QVERIFY2(r.exitCode == ExitCode::Ok, qPrintable(r.out + r.err));
        QVERIFY2(r.out.endsWith("everything holds\n"), qPrintable(r.out));
        // A row with an empty note demands that no note is printed at all, since contains() with
        // an empty string would pass on anything.
        QVERIFY2(note.isEmpty() ? !r.out.contains("note:") : r.out.contains(note),
                 qPrintable(r.out));
        const QStringList sets = r.out.split('\n').filter(QRegularExpression("^set \\d"));
        // With the first line cut, everything of the first set is gone and only the new one is
        // listed. In the other rows the first set still counts, even when its summary line was
        // cut.
        QCOMPARE(sets.size(), chainsOn == 0 ? 1 : 2);
        QVERIFY2(sets.last().contains("15:00:00") && sets.last().endsWith("  sealed"),
                 qPrintable(r.out));
    }
};

ESP_TEST_GUI_MAIN(SealedLogTest)
#include "test_sealedlog.moc"
