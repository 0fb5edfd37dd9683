// SPDX-License-Identifier: GPL-3.0-or-later
// A power cut at any point loses nothing the user was told was stored. A
// scripted run plays on the doubles while the file layer's calls are
// recorded; every cut point of it, with the unsynced calls kept, lost or
// torn (tests/support/crashmodel.h), leaves a folder that must pass the
// checks of tests/support/crashcheck.h. A planted careless writer must be
// caught, named by its file and cut.
#include "core/mainwindow.h"
#include "core/optionsflow.h"
#include "core/plandeclare.h"
#include "core/username.h"
#include "crashcheck.h"
#include "domain/testkinds.h"
#include "doubles.h"
#include "results/history.h"
#include "sealrun.h"
#include "testmain.h"

#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;
using fileseam::Effect;
using fileseam::Step;

Q_DECLARE_METATYPE(esp::fileseam::Faults)

namespace {

// What differs between two trees, for a recorder that missed a call.
QString treeDifference(const Tree& real, const Tree& model) {
    QStringList out;
    for (const QString& f : real.folders)
        if (!model.folders.count(f)) out << QStringLiteral("folder %1 made unseen").arg(f);
    for (const auto& [path, bytes] : real.files)
        if (!model.files.count(path) || model.files.at(path) != bytes)
            out << QStringLiteral("file %1 written unseen").arg(path);
    for (const auto& [path, bytes] : model.files)
        if (!real.files.count(path)) out << QStringLiteral("file %1 not on disk").arg(path);
    return out.join(QStringLiteral("; "));
}

// The scripted run: a program on the doubles kept as an installed copy
// keeps its files, the file layer's calls recorded, and a mark wherever the
// program has told the user something is stored.
class ScriptedRun {
public:
    ScriptedRun() {
        QDir().mkpath(programFolderUnder(root()));
        results_ = resultFolderUnder(root());
        start_ = readTree(root());
        recorder_ = std::make_unique<CallRecorder>(root());
        t_.p().programFolder = programFolderUnder(root());
        t_.p().settingsPath = t_.p().programFolder + QString::fromLatin1(kSettingsFileName);
        t_.start();
    }
    QString root() const { return dir_.filePath(QStringLiteral("run")); }
    QString work() const { return dir_.filePath(QStringLiteral("state")); }
    Program& p() { return t_.p(); }

    void saveOptions(int itemsIndex, int precognition) {
        coveredSettings(p(), itemsIndex);
        p().settings.gGuessMode = guessModeFromSetting(precognition);
        OptionsActivate(p());
        OptionsClose(p(), OptionsSave);
        OptionsDeactivate(p());
        recorder_->mark(QStringLiteral("the options were saved"));
    }
    void playSet(std::int16_t type, const QString& keys) {
        runWholeSet(t_, type, keys);
        ++sets_;
        if (p().frmScore.loaded)
            recorder_->mark(QStringLiteral("set %1 (%2) showed its summary")
                                .arg(sets_)
                                .arg(testTypeName(type)));
        if (p().frmScore.loaded) chooseMenu(p().frmScore.stage, QStringLiteral("SmnuMM"));
    }
    // The set played again from its summary: its lines are appended again.
    void playSetAndViewIt(std::int16_t type, const QString& keys) {
        runWholeSet(t_, type, keys);
        ++sets_;
        recorder_->mark(QStringLiteral("set %1 showed its summary").arg(sets_));
        chooseMenu(p().frmScore.stage, QStringLiteral("SmnuViewSet"));
        for (int guard = 0; guard < 50 && p().itemRunning; ++guard)
            typeKeys(p().frmESP.stage, QStringLiteral(" "));
        recorder_->mark(QStringLiteral("set %1 showed its summary again (View Set)").arg(sets_));
        chooseMenu(p().frmScore.stage, QStringLiteral("SmnuMM"));
    }
    void declarePlan(std::int16_t type, int sets) {
        PlanRequest r;
        r.testType = type;
        r.sets = sets;
        QCOMPARE(esp::declarePlan(p().sealContext(), r), QString());
        recorder_->mark(QStringLiteral("a plan was declared"));
    }
    void changeUser(const QString& name) {
        t_.dialogs.inputAnswers = {name};
        ChangeUserName(p().settings, p().settingsPath, t_.dialogs);
        recorder_->mark(QStringLiteral("the user name became %1").arg(name));
    }

    // Settings saved and a set seen again: enough for a planted fault.
    void plantScript() {
        saveOptions(0, 0);
        playSetAndViewIt(LETTERS, QStringLiteral("A\r01\r"));
    }
    // The few sets CI plays: every step the user can take that writes.
    void shortScript() {
        plantScript();
        declarePlan(SYMBOLS, 2);
        playSet(SYMBOLS, QStringLiteral("3\r02\r"));
        changeUser(QStringLiteral("BEN"));
        playSet(EVENTS, QString());
    }
    // Sets of every kind and both modes, a plan played to its end, settings
    // saved again, two user name changes.
    void longScript() {
        saveOptions(1, 0);
        playSetAndViewIt(LETTERS, QStringLiteral("C\r03\r"));
        playSet(NUMBERS, QStringLiteral("7\r04\r"));
        playSet(SHAPES, QString());
        declarePlan(SYMBOLS, 2);
        playSet(SYMBOLS, QStringLiteral("3\r02\r"));
        playSetAndViewIt(SYMBOLS, QStringLiteral("5\r06\r"));
        saveOptions(0, 1);
        playSet(LETTERS, QStringLiteral("B\r01\r"));
        playSet(NUMBERS, QStringLiteral("2\r05\r"));
        changeUser(QStringLiteral("BEN"));
        playSet(EVENTS, QString());
        playSet(SYMBOLS, QStringLiteral("1\r07\r"));
        changeUser(QStringLiteral("ESP_USER"));
        playSet(LETTERS, QStringLiteral("E\r08\r"));
    }

    // The recorded calls; fails the test when the folder holds what the
    // calls do not account for (a write that went round the file layer).
    std::optional<CrashModel> model() {
        const std::vector<fileseam::Call> calls = recorder_->calls;
        marks_ = recorder_->marks;
        recorder_.reset();
        CrashModel m(calls, start_);
        const Tree real = readTree(root());
        const Tree seen = m.liveAt(m.size());
        if (!(real == seen)) {
            qWarning().noquote() << "not seen by the file layer:" << treeDifference(real, seen);
            return std::nullopt;
        }
        return m;
    }
    CutRun everyCut(Tears tears, Progress progress = Progress::Quiet) {
        const auto m = model();
        if (!m) return {};
        return tryEveryCut(*m, marks_, tears, work(), progress);
    }

private:
    QTemporaryDir dir_;
    QString results_;
    Tree start_;
    std::unique_ptr<CallRecorder> recorder_;
    std::vector<CallRecorder::Mark> marks_;
    TestProgram t_;
    int sets_ = 0;
};

// Every state of every cut of the calls `act` makes under a root, and the
// number of calls: the states with that cut follow the last call.
struct AllStates {
    int calls = 0;
    std::vector<CrashState> states;
};
AllStates everyState(const QString& root, const std::function<void(const QString&)>& act) {
    const Tree start = readTree(root);
    std::vector<fileseam::Call> calls;
    {
        const CallRecorder recorder(root);
        act(root + QLatin1Char('/'));
        calls = recorder.calls;
    }
    const CrashModel m(calls, start);
    AllStates all{m.size(), {}};
    for (int cut = 0; cut <= m.size(); ++cut)
        for (CrashState& s : m.statesAt(cut, Tears::EveryByte))
            all.states.push_back(std::move(s));
    return all;
}

QString where(const CrashState& s) {
    return QStringLiteral("cut %1: %2").arg(s.cut).arg(s.how);
}

} // namespace

class TestCrashStates : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fileseam::clear(); }

    // A folder the program makes reaches the disk with its parent's entry,
    // before the files written into it count as stored.
    void aNewFolderStaysWithTheFilesInIt() {
        QTemporaryDir dir;
        const AllStates all = everyState(dir.path(), [](const QString& root) {
            QVERIFY(makeFolders(root + QStringLiteral("data/kobu-esp")));
            QVERIFY(appendLines(root + QStringLiteral("data/kobu-esp/A.dat"), {"one"}).ok);
        });
        for (const CrashState& s : all.states)
            if (s.cut == all.calls)
                QVERIFY2(s.tree.files.count("data/kobu-esp/A.dat"), qPrintable(where(s)));
    }

    void aNewFileIsAbsentOrWhole_data() {
        QTest::addColumn<bool>("emptyBefore");
        QTest::newRow("no file") << false;
        QTest::newRow("an empty file") << true;
    }
    // A file's first lines (a header) arrive whole or not at all: a cut
    // never leaves it empty or cut in its first line.
    void aNewFileIsAbsentOrWhole() {
        QFETCH(bool, emptyBefore);
        QTemporaryDir dir;
        if (emptyBefore) QVERIFY(QFile(dir.filePath("A.csv")).open(QIODevice::WriteOnly));
        const AllStates all = everyState(dir.path(), [](const QString& root) {
            QVERIFY(appendLines(root + QStringLiteral("A.csv"), {"participant,set", "BEN,1"}).ok);
        });
        for (const CrashState& s : all.states) {
            const auto it = s.tree.files.find("A.csv");
            if (it == s.tree.files.end()) {
                QVERIFY2(!emptyBefore && s.cut < all.calls, qPrintable(where(s)));
                continue;
            }
            QVERIFY2(it->second == "participant,set\r\nBEN,1\r\n" ||
                         (emptyBefore && it->second.isEmpty() && s.cut < all.calls),
                     qPrintable(where(s) + QStringLiteral(": ") + it->second));
        }
    }

    // esp.ini is the old file or the new one, whole, and the new one once
    // the save has returned.
    void aReplacedFileIsOldOrNew() {
        QTemporaryDir dir;
        QVERIFY(writeLines(dir.filePath("esp.ini"), {"1", "\"OLD\""}).ok);
        const AllStates all = everyState(dir.path(), [](const QString& root) {
            QVERIFY(writeLines(root + QStringLiteral("esp.ini"), {"0", "\"NEW\""}).ok);
        });
        for (const CrashState& s : all.states) {
            const QByteArray ini = s.tree.files.at("esp.ini");
            QVERIFY2(ini == "0\r\n\"NEW\"\r\n" || (ini == "1\r\n\"OLD\"\r\n" && s.cut < all.calls),
                     qPrintable(where(s) + QStringLiteral(": ") + ini));
        }
    }

    void aCutRecordLineIsNamed_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("precognition");
        QTest::newRow("Letters") << int(LETTERS) << "A\r01\r" << 0;
        QTest::newRow("Numbers") << int(NUMBERS) << "42\r03\r" << 0;
        QTest::newRow("Symbols") << int(SYMBOLS) << "3\r02\r" << 0;
        QTest::newRow("Symbols, precognition") << int(SYMBOLS) << "3\r02\r" << 1;
        QTest::newRow("Letters, precognition") << int(LETTERS) << "E\r08\r" << 1;
        QTest::newRow("Events") << int(EVENTS) << QString() << 0;
    }
    // A record line cut at any byte (the last line a power cut leaves) is
    // one History cannot read and names, or one it reads as the whole line
    // (the cut took only a field it does not read); never a line of other
    // figures. Each line of a set that follows an Events set (whose time
    // fields its lines carry on).
    void aCutRecordLineIsNamed() {
        QFETCH(int, type);
        QFETCH(QString, keys);
        QFETCH(int, precognition);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        startCovered(t);
        runWholeSet(t, EVENTS, QString());
        chooseMenu(t.p().frmScore.stage, QStringLiteral("SmnuMM"));
        const qsizetype first = readFile(dir.filePath("ESP_USER.dat"), 1 << 20)->count('\n');
        t.p().settings.gGuessMode = guessModeFromSetting(precognition);
        runWholeSet(t, std::int16_t(type), keys);
        const QByteArray dat = *readFile(dir.filePath("ESP_USER.dat"), 1 << 20);
        const QList<QByteArray> lines = dat.chopped(2).split('\n');
        QCOMPARE(lines.size(), first + 3);
        for (qsizetype n = first; n < lines.size(); ++n) {
            QByteArray before;
            for (qsizetype i = 0; i < n; ++i)
                before += lines[i] + '\n';
            const QByteArray line = lines[n].endsWith('\r') ? lines[n].chopped(1) : lines[n];
            for (int at = 1; at < line.size(); ++at) {
                const History h =
                    parseRecordText(before + line.left(at), QStringLiteral("ESP_USER"));
                QVERIFY2(std::count(h.badLineNumbers.begin(), h.badLineNumbers.end(), n + 1) == 1 ||
                             readsAsWhole(before + line.left(at), before + line,
                                          QStringLiteral("ESP_USER")),
                         qPrintable(QStringLiteral("line %1 cut after %2 bytes: ...%3")
                                        .arg(n + 1)
                                        .arg(at)
                                        .arg(QString::fromUtf8(line.left(at).right(24)))));
            }
        }
    }

    // CI's run: every cut point, a few tears per write.
    void everyCutOfTheShortRunLosesNothing() {
        ScriptedRun run;
        run.shortScript();
        const CutRun r = run.everyCut(Tears::Few);
        qInfo().noquote() << r.summary();
        QVERIFY(r.cuts > 0);
        QVERIFY2(r.findings.empty(), qPrintable(r.summary()));
    }

    // The long run, tearing every write at every byte: tests/crashstates_long.sh.
    void everyCutOfTheLongRunLosesNothing() {
        if (qEnvironmentVariableIsEmpty("ESP_CRASH_LONG"))
            QSKIP("the long run: ESP_CRASH_LONG=1 (tests/crashstates_long.sh)");
        ScriptedRun run;
        run.longScript();
        const CutRun r = run.everyCut(
            qEnvironmentVariable("ESP_CRASH_LONG") == "few" ? Tears::Few : Tears::EveryByte,
            Progress::Shown);
        qInfo().noquote() << r.summary();
        QVERIFY(r.cuts > 0);
        QVERIFY2(r.findings.empty(), qPrintable(r.summary()));
    }

    void aPlantedFaultIsCaught_data() {
        QTest::addColumn<fileseam::Faults>("fault");
        QTest::addColumn<QString>("file");
        fileseam::Faults noSync;
        noSync.step = Step::Sync;
        noSync.nth = 2; // the first set's second append (View Set)
        noSync.effect = Effect::LeaveOut;
        noSync.file = QStringLiteral("ESP_USER.dat");
        QTest::newRow("fsync left out of a record file append") << noSync << noSync.file;
        fileseam::Faults early;
        early.step = Step::Rename;
        early.nth = 1;
        early.effect = Effect::Early;
        early.file = QStringLiteral("esp.ini");
        QTest::newRow("esp.ini renamed before its sync") << early << early.file;
    }
    // The harness fails on a careless writer, naming the file and the cut.
    void aPlantedFaultIsCaught() {
        QFETCH(fileseam::Faults, fault);
        QFETCH(QString, file);
        ScriptedRun run;
        fileseam::set(fault);
        run.plantScript();
        fileseam::clear();
        const CutRun r = run.everyCut(Tears::Few);
        const auto named = std::find_if(r.findings.begin(), r.findings.end(),
                                        [&](const Finding& f) { return f.file.endsWith(file); });
        QVERIFY2(named != r.findings.end(), qPrintable(r.summary()));
        const QString text = named->text();
        qInfo().noquote() << text;
        QVERIFY2(text.startsWith(QStringLiteral("cut %1 (after call ").arg(named->cut)),
                 qPrintable(text));
    }
};

ESP_TEST_GUI_MAIN(TestCrashStates)
#include "test_crashstates.moc"
