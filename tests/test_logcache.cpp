// SPDX-License-Identifier: GPL-3.0-or-later
// What the program keeps of the sealed log between sets: the plan's progress
// it holds after each set is the one a fresh reading of the log gives, also
// when the log was changed from outside between sets (another copy appended
// to it, it was cut or replaced); only then is it read again from its start.
#include "core/headless.h"
#include "core/plandeclare.h"
#include "headlessrun.h"
#include "platform/fileio.h"
#include "results/logcache.h"
#include "results/planlog.h"
#include "results/verifier.h"
#include "sealrun.h"
#include "testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

void playLetters(TestProgram& t) {
    Program& p = t.p();
    SelectTest(p, LETTERS);
    for (int guard = 0; guard < 50 && p.itemRunning && p.run.gNewTargets; ++guard) {
        const ItemRecord& rec = p.run.record(p.run.gSetNo, p.run.gItemNo);
        t.scheduler.advance(1000);
        typeKeys(respondingWindow(p),
                 QString(QChar(rec.Target)) + QStringLiteral("\r0%1\r").arg(rec.TargetColour));
    }
    for (int guard = 0; guard < 50 && p.itemRunning; ++guard)
        typeKeys(respondingWindow(p), QStringLiteral(" "));
}

std::unique_ptr<TestProgram> planProgram(const QString& folder, int sets,
                                         const QString& user = QString()) {
    auto t = std::make_unique<TestProgram>(folder);
    t->start();
    coveredSettings(t->p());
    if (!user.isEmpty()) t->p().settings.gUserName = user;
    PlanRequest r;
    r.testType = LETTERS;
    r.sets = sets;
    r.every = 1;
    if (!declarePlan(t->p().sealContext(), r).isEmpty()) return nullptr;
    return t;
}

// The log read from its start, with nothing kept.
std::optional<PlanProgress> freshPlan(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const Verification v = verifyLog(file, nullptr, {});
    if (!v.holds() || v.plans.empty()) return std::nullopt;
    return v.plans.back();
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The kept progress (`kept`) is the one read afresh, which has `sets` done.
void agrees(const std::optional<PlanProgress>& kept, const QString& path, int sets) {
    const auto fresh = freshPlan(path);
    QVERIFY(fresh && kept);
    QCOMPARE(kept->plan.id, fresh->plan.id);
    QCOMPARE(kept->setsDone, fresh->setsDone);
    QCOMPARE(kept->hits, fresh->hits);
    QCOMPARE(kept->items, fresh->items);
    QCOMPARE(int(kept->stop), int(fresh->stop));
    QCOMPARE(kept->setsDone, sets);
}

} // namespace

class TestLogCache : public QObject {
    Q_OBJECT
private slots:
    void keptAsTheLogSays_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("setsAfter");  // the plan's sets the log holds after the change
        QTest::addColumn<bool>("readWhole"); // the change makes it read from its start
        QTest::newRow("none") << "none" << 2 << false;
        QTest::newRow("appended by another copy") << "append" << 3 << false;
        QTest::newRow("cut at a line") << "cut" << 1 << true;
        QTest::newRow("cut in its last line") << "torn" << 1 << true; // its summary
        QTest::newRow("replaced") << "replace" << 4 << true;
    }
    void keptAsTheLogSays() {
        QFETCH(QString, change);
        QFETCH(int, setsAfter);
        QFETCH(bool, readWhole);
        QTemporaryDir dir, other;
        auto t = planProgram(dir.path(), 10);
        QVERIFY(t);
        Program& p = t->p();
        const QString path = sealedLogPath(p.folderForResults(), p.settings.gUserName);
        playLetters(*t);
        agrees(p.plan, path, 1);
        if (QTest::currentTestFailed()) return;
        const QByteArray afterOne = bytesOf(path);
        playLetters(*t);
        agrees(p.plan, path, 2);
        if (QTest::currentTestFailed()) return;
        const int wholeReads = knownLogReads(path).wholeReads;
        QCOMPARE(knownLogReads(path).readTo, QFileInfo(path).size());

        if (change == "append") {
            TestProgram second(dir.path());
            second.start();
            coveredSettings(second.p());
            second.scheduler.advance(3600 * 1000); // its own set ids
            playLetters(second);
        } else if (change == "cut") {
            QVERIFY(put(path, afterOne));
        } else if (change == "torn") {
            QVERIFY(put(path, bytesOf(path).chopped(7)));
        } else if (change == "replace") {
            auto elsewhere = planProgram(other.path(), 10, QStringLiteral("OTHER"));
            QVERIFY(elsewhere);
            for (int i = 0; i < 4; ++i)
                playLetters(*elsewhere);
            QVERIFY(put(path, bytesOf(sealedLogPath(elsewhere->p().folderForResults(),
                                                    elsewhere->p().settings.gUserName))));
        }
        agrees(lastPlanOfFile(path), path, setsAfter);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(knownLogReads(path).wholeReads, wholeReads + (readWhole ? 1 : 0));
        QCOMPARE(lastSealOfFile(path), QString::fromLatin1(verifyLogFile(path)->lastSeal));
        if (change == "none") {
            // The program's own next set goes on from what it knows.
            playLetters(*t);
            agrees(p.plan, path, setsAfter + 1);
            QCOMPARE(knownLogReads(path).wholeReads, wholeReads);
        }
    }
};

ESP_TEST_GUI_MAIN(TestLogCache)
#include "test_logcache.moc"
