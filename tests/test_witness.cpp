// SPDX-License-Identifier: GPL-3.0-or-later
// The witness on a bare repository this test makes (a local path, nothing
// over a network): each set's log lines published in the background, a
// rewrite the repository refuses, a rewritten or cut local log caught by
// --verify --witness, sets not yet published counted, a failed push retried
// and told once, a noted seal checked.
#include "core/headless.h"
#include "core/witnessflow.h"
#include "platform/fileio.h"
#include "platform/gitcommand.h"
#include "results/witnessrepo.h"
#include "sealrun.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

QByteArray git(const QStringList& args) {
    const GitResult r = runGit(args);
    if (!r.ok()) qWarning("git %s: %s", qPrintable(args.join(' ')), r.err.constData());
    return r.out;
}

// A bare repository that refuses rewrites and deletions, as the README
// tells a lab to make one.
QString makeWitness(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("lab/witness.git"));
    git({"init", "--quiet", "--bare", "--", path});
    git({"--git-dir=" + path, "config", "receive.denyNonFastForwards", "true"});
    git({"--git-dir=" + path, "config", "receive.denyDeletes", "true"});
    return path;
}

// The log as the witness's branch publishes it: every part, in order.
QByteArray published(const QString& repo, const QString& user) {
    QByteArray all;
    const QString branch = witnessBranch(user);
    for (const QByteArray& c :
         git({"--git-dir=" + repo, "rev-list", "--first-parent", "--reverse", branch}).split('\n'))
        if (!c.isEmpty())
            all += git({"--git-dir=" + repo, "cat-file", "blob",
                        QString::fromLatin1(c) + ":" + kWitnessPartFile});
    return all;
}

int publications(const QString& repo, const QString& user) {
    return git({"--git-dir=" + repo, "rev-list", "--count", witnessBranch(user)}).trimmed().toInt();
}

QString logPathOf(const Program& p) {
    return sealedLogPath(p.folderForResults(), p.settings.gUserName);
}

QByteArray bytesOf(const QString& path) {
    return readFile(path, 1 << 24).value_or(QByteArray());
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Waits (a bounded while) for the publisher's git to end.
bool settled(Program& p) {
    QElapsedTimer waited;
    waited.start();
    while ((!p.witness || p.witness->busy()) && waited.elapsed() < 20000)
        QTest::qWait(5);
    return p.witness && !p.witness->busy();
}

HeadlessResult verify(const QString& log, const QString& witness, const QString& seal = {}) {
    CommandLine cl;
    cl.action = CommandLine::Action::Verify;
    cl.files = {log};
    cl.witness = witness;
    cl.seal = seal;
    return runHeadless(cl);
}

// A program with the witness set, in its own folder.
struct Lab {
    QTemporaryDir dir;
    QString remote = makeWitness(dir);
    TestProgram t{dir.path()};
    Lab() {
        startCovered(t);
        t.p().settings.gWitness = remote;
    }
    Program& p() { return t.p(); }
    void play(const QString& keys) {
        if (!p().frmScore.loaded)
            playSet(t, LETTERS, {keys, keys, keys});
        else
            playNextSet(t, keys);
    }
};

} // namespace

class WitnessTest : public QObject {
    Q_OBJECT
private slots:
    void eachSetIsPublishedAsAPartAndTheLogVerifiesAgainstIt() {
        Lab lab;
        Program& p = lab.p();
        QVERIFY(!p.witness); // nothing of the witness before the first set's end
        lab.play("A\r01\r");
        QVERIFY(settled(p));
        QCOMPARE(p.witness->note().state, WitnessNote::State::Published);
        QCOMPARE(publications(lab.remote, "ESP_USER"), 1);
        QCOMPARE(published(lab.remote, "ESP_USER"), bytesOf(logPathOf(p)));
        lab.play("B\r02\r");
        QVERIFY(settled(p));
        QCOMPARE(publications(lab.remote, "ESP_USER"), 2);
        QCOMPARE(published(lab.remote, "ESP_USER"), bytesOf(logPathOf(p)));
        // The summary shows the seal to note down, and that it was published.
        const Control& box = p.frmScore.SealLabel;
        QVERIFY(box.visible);
        QVERIFY2(box.caption.contains(p.seal.lastSeal.left(16)), qPrintable(box.caption));
        QVERIFY2(box.caption.contains("Witness: published"), qPrintable(box.caption));

        const HeadlessResult r = verify(logPathOf(p), lab.remote, p.seal.lastSeal.left(16));
        QVERIFY2(r.exitCode == ExitCode::Ok, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains("witness: 2 publications"), qPrintable(r.out));
        QVERIFY2(r.out.contains("every state it published is a prefix of the log"),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains("witness: 0 of 2 sets not yet published"), qPrintable(r.out));
        QVERIFY2(r.out.contains("seal " + p.seal.lastSeal.left(16) + ": set 2"), qPrintable(r.out));
        QVERIFY(r.out.endsWith("everything holds\n"));
    }

    // What the lab's repository holds cannot be taken back: a rewritten
    // history and a deleted branch are both refused.
    void theBareRepositoryRefusesARewrite() {
        Lab lab;
        lab.play("A\r01\r");
        QVERIFY(settled(lab.p()));
        const QByteArray before =
            git({"--git-dir=" + lab.remote, "rev-parse", "refs/heads/ESP_USER"});
        const QString local = lab.p().folderForResults() + kWitnessRepoFolder;
        // A new first commit in place of the published one, forced.
        QByteArray stream = "commit refs/heads/forged\ncommitter x <x> 1 +0000\ndata 1\nx\n"
                            "M 100644 inline part.log\ndata 6\nforged\n\ndone\n";
        QVERIFY(runGit({"--git-dir=" + local, "fast-import", "--quiet", "--done"},
                       {stream, {}, 0, 0, {}})
                    .ok());
        const GitResult forced =
            runGit({"--git-dir=" + local, "push", "--force", "--porcelain", "--", lab.remote,
                    "refs/heads/forged:refs/heads/ESP_USER"});
        QVERIFY(!forced.ok());
        QVERIFY2(forced.out.contains("non-fast-forward"), forced.out.constData());
        const GitResult deleted = runGit({"--git-dir=" + local, "push", "--porcelain", "--",
                                          lab.remote, ":refs/heads/ESP_USER"});
        QVERIFY(!deleted.ok());
        QVERIFY2(deleted.out.contains("deletion prohibited"), deleted.out.constData());
        QCOMPARE(git({"--git-dir=" + lab.remote, "rev-parse", "refs/heads/ESP_USER"}), before);
    }

    // A log rewritten after it was published: written anew from scratch
    // (a whole other run, which verifies on its own), or cut short.
    void aLogRewrittenAfterItWasPublishedFails_data() {
        QTest::addColumn<bool>("fromScratch");
        QTest::addColumn<QString>("named");
        QTest::newRow("written from scratch") << true << "log line 1 is not what publication 1";
        QTest::newRow("cut short (head -n -3)")
            << false << "the log ends at line 22, but publication 2";
    }
    void aLogRewrittenAfterItWasPublishedFails() {
        QFETCH(bool, fromScratch);
        QFETCH(QString, named);
        Lab lab;
        lab.play("A\r01\r");
        QVERIFY(settled(lab.p()));
        lab.play("B\r02\r");
        QVERIFY(settled(lab.p()));
        const QString log = logPathOf(lab.p());
        if (fromScratch) {
            // Another run's log, with other salts and other hits.
            QTemporaryDir other;
            TestProgram t(other.path());
            startCovered(t);
            t.clock.setStart(QDateTime(QDate(1996, 3, 13), QTime(9, 0, 0)));
            playSet(t, LETTERS, {"C\r03\r", "C\r03\r", "C\r03\r"});
            writeBytes(log, bytesOf(logPathOf(t.p())));
            QCOMPARE(verify(log, {}).exitCode, ExitCode::Ok); // the log alone holds
        } else {
            QList<QByteArray> lines = bytesOf(log).split('\n');
            lines.removeLast(); // after the last line end
            writeBytes(log, lines.mid(0, lines.size() - 3).join('\n') + '\n');
        }
        const HeadlessResult r = verify(log, lab.remote);
        QVERIFY2(r.exitCode == ExitCode::Failed, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains("FAILED: witness: " + named), qPrintable(r.out));
    }

    // A witness that cannot be reached: the set's lines wait, the summary
    // says why once, the next try is armed; --verify counts the sets the
    // witness does not hold yet; the retry publishes them.
    void aFailedPushIsRetriedToldOnceAndItsSetsCounted() {
        Lab lab;
        Program& p = lab.p();
        lab.play("A\r01\r");
        QVERIFY(settled(p));
        p.settings.gWitness = lab.dir.filePath("gone/witness.git");
        lab.play("B\r02\r");
        QVERIFY(settled(p));
        QCOMPARE(p.witness->note().state, WitnessNote::State::Waiting);
        const Control& box = p.frmScore.SealLabel;
        QVERIFY2(box.caption.contains("not yet published (" + p.witness->note().reason),
                 qPrintable(box.caption));
        ShowSealOnSummary(p); // shown again: the reason is not repeated
        QVERIFY2(box.caption.contains("not yet published; tried again later"),
                 qPrintable(box.caption));
        QCOMPARE(box.toolTip, p.witness->note().reason);

        const HeadlessResult r = verify(logPathOf(p), lab.remote);
        QVERIFY2(r.exitCode == ExitCode::Ok, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains("witness: 1 of 2 sets not yet published"), qPrintable(r.out));

        // The witness is back; the retry sends what waits.
        p.settings.gWitness = lab.remote;
        p.witness->setTarget(lab.remote, p.folderForResults() + kWitnessRepoFolder);
        lab.t.scheduler.advance(WitnessPublisher::kFirstRetryMs);
        QVERIFY(settled(p));
        QCOMPARE(p.witness->note().state, WitnessNote::State::Published);
        QCOMPARE(published(lab.remote, "ESP_USER"), bytesOf(logPathOf(p)));
        QVERIFY(verify(logPathOf(p), lab.remote).out.contains("witness: 0 of 2 sets"));
    }

    // The publisher runs beside the sets: the next set is played while the
    // git of the last one has not ended, and both are published after.
    void aPushNeverDelaysAnItem() {
        Lab lab;
        Program& p = lab.p();
        lab.play("A\r01\r");
        QVERIFY(p.witness && p.witness->busy());
        lab.play("B\r02\r"); // no event loop ran: git has not answered
        QVERIFY(p.frmScore.loaded);
        QCOMPARE(p.run.gSetNo, 2);
        QVERIFY(settled(p));
        QCOMPARE(published(lab.remote, "ESP_USER"), bytesOf(logPathOf(p)));
    }

    // A seal noted from a summary: the summary's seal stays a seal of its
    // set after a View Set; any other is named as none.
    void aNotedSealIsFoundOrNamedAsNone() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        Program& p = t.p();
        playSet(t, LETTERS, {"A\r01\r", "A\r01\r", "A\r01\r"});
        const QString noted = p.frmScore.SealLabel.caption.section('\n', 1, 1);
        QCOMPARE(noted, p.seal.lastSeal.left(16));
        chooseMenu(p.frmScore.stage, "SmnuViewSet");
        for (int guard = 0; guard < 20 && p.itemRunning; ++guard)
            typeKeys(respondingWindow(p), " ");
        QVERIFY(p.seal.lastSeal.left(16) != noted);
        const HeadlessResult found = verify(logPathOf(p), {}, noted);
        QVERIFY2(found.exitCode == ExitCode::Ok, qPrintable(found.out));
        QVERIFY2(found.out.contains("seal " + noted + ": set 1"), qPrintable(found.out));
        const HeadlessResult none = verify(logPathOf(p), {}, "0123456789abcdef");
        QCOMPARE(none.exitCode, ExitCode::Failed);
        QVERIFY2(none.out.contains("FAILED: the seal 0123456789abcdef is no set's seal"),
                 qPrintable(none.out));
    }
};

ESP_TEST_GUI_MAIN(WitnessTest)
#include "test_witness.moc"
