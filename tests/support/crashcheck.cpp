// SPDX-License-Identifier: GPL-3.0-or-later
#include "crashcheck.h"

#include "core/headless.h"
#include "core/mainwindow.h"
#include "doubles.h"
#include "results/figurescsv.h"
#include "results/history.h"
#include "results/logformat.h"
#include "results/verifier.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace esp::test {

namespace {

// Goes by the file's own name: a leading dot marks a temporary file, while a dot in a folder's
// name does not.
bool isTemporary(const QString& path) {
    return QFileInfo(path).fileName().startsWith(QLatin1Char('.'));
}

// The settings file is left out because check() compares it as a whole with the allowed saves,
// whereas result files may only grow at their end.
bool isResultFile(const QString& path) {
    return !isTemporary(path) && path != QLatin1String(kIniPath);
}

// Counts equal bytes from the start: "abcX" against "abcd" gives 3. The finding on lost bytes uses
// it to say how much of a file is still right.
qsizetype sharedPrefix(const QByteArray& a, const QByteArray& b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

HeadlessResult verifyFiles(const QString& log, const QString& record) {
    CommandLine cl;
    cl.action = CommandLine::Action::Verify;
    cl.files = {log};
    // The record is passed only when it is there, so a state with a log alone is verified on the
    // log alone.
    if (QFileInfo::exists(record)) cl.files << record;
    return runHeadless(cl);
}

QString lastLines(const QString& text, int n) {
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The lower bound of 0 serves texts shorter than `n`. Of 5 lines with `n` 3, the last three
    // start at index 2.
    return lines.mid(std::max<qsizetype>(0, lines.size() - n)).join(QStringLiteral(" / "));
}

// The record file and log of a tree, by user: "data/app/BEN.log" -> BEN.
QString userOf(const QString& path) {
    return QFileInfo(path).completeBaseName();
}

} // namespace

bool readsAsWhole(const QByteArray& cut, const QByteArray& whole, const QString& user) {
    // Compares what the reader makes of both texts, not their bytes. Bad lines are compared too,
    // so a cut that turns a good line into a bad one does not count as the same.
    const History a = parseRecordText(cut, user), b = parseRecordText(whole, user);
    return a.itemLines == b.itemLines && a.sets == b.sets && a.badLines == b.badLines &&
           figuresCsv(a.figureRows) == figuresCsv(b.figureRows);
}

QString programFolderUnder(const QString& root) {
    // The slash at the end is needed, as the settings file's name is appended straight to this
    // path.
    return QDir(root).absolutePath() + QStringLiteral("/bin/");
}

QString dataHomeUnder(const QString& root) {
    return QDir(root).absolutePath() + QStringLiteral("/data");
}

QString resultFolderUnder(const QString& root) {
    // Changes the environment of the whole process, so the program started afterwards also finds
    // its data under this root until the next call sets another.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHomeUnder(root)));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/');
}

QString Finding::text() const {
    // The texts are filled in by one arg() call, so a percent sign with a digit inside one of them
    // is not taken for a place to fill.
    return QStringLiteral("cut %1 (%2): %3: %4")
        .arg(cut)
        .arg(how, file.isEmpty() ? QStringLiteral("the program") : file, what);
}

// Judges one crash state in three steps: what the user was told is stored is still there, each
// file reads back, and the program can start and play on from it. `live` is the tree with nothing
// lost at the same cut; it shows how a cut line would have gone on.
std::vector<Finding> StateChecker::check(const CrashState& s, const Told& told, const Tree& live) {
    std::vector<Finding> out;
    auto found = [&](const QString& file, const QString& what) {
        out.push_back({s.cut, s.how, file, what});
    };
    // Nothing the user was told is stored is missing.
    for (const auto& [path, bytes] : told.tree.files) {
        // A file must still begin with the bytes it held at the last mark. It may hold more, since
        // later writes can have reached the disk before the cut.
        if (!isResultFile(path)) continue;
        const auto it = s.tree.files.find(path);
        if (it == s.tree.files.end())
            found(path, QStringLiteral("missing, though %1").arg(told.what));
        else if (!it->second.startsWith(bytes))
            found(path, QStringLiteral("holds %1 of the %2 bytes it held when %3")
                            .arg(sharedPrefix(it->second, bytes))
                            .arg(bytes.size())
                            .arg(told.what));
    }
    const auto ini = s.tree.files.find(QString::fromLatin1(kIniPath));
    // No value stands for a missing file, so absence is compared like any content: it is allowed
    // only where one of the permitted saves had no file either.
    const std::optional<QByteArray> iniNow =
        ini == s.tree.files.end() ? std::nullopt : std::optional(ini->second);
    if (std::find(told.inis.begin(), told.inis.end(), iniNow) == told.inis.end())
        found(QString::fromLatin1(kIniPath),
              iniNow ? QStringLiteral("holds neither the settings saved when %1 nor a later "
                                      "save (%2 bytes)")
                           .arg(told.what)
                           .arg(iniNow->size())
                     : QStringLiteral("is gone, though %1").arg(told.what));
    // Each file reads back: none empty, a cut last line named by its reader.
    for (const auto& [path, bytes] : s.tree.files) {
        if (!isResultFile(path)) continue;
        if (bytes.isEmpty()) {
            found(path, QStringLiteral("empty: a file made and never filled"));
            continue;
        }
        // What follows looks only at files that end in the middle of a line.
        if (bytes.endsWith('\n')) continue;
        const int lineNo = int(bytes.count('\n')) + 1;
        // A line whose end alone is missing holds every field as written.
        const auto whole = live.files.find(path);
        // What the uncut file holds beyond the length of the cut one; empty when there is no such
        // file or it is no longer.
        const QByteArray rest =
            whole == live.files.end() ? QByteArray() : whole->second.mid(bytes.size());
        // Covers a cut just before the carriage return and one between it and the line feed.
        if (rest.startsWith('\r') || (bytes.endsWith('\r') && rest.startsWith('\n'))) continue;
        if (path.endsWith(QLatin1String(".dat"))) {
            const QByteArray cutLine = bytes.mid(bytes.lastIndexOf('\n') + 1);
            const QByteArray wholeLine = cutLine + rest.left(rest.indexOf('\r'));
            // A cut record line is a fault only if the reader neither lists it as bad nor gets the
            // same from it as from the completed line. A figure 123 cut to 12 is the case to
            // catch: it still looks like a number but means another.
            const History h = parseRecordText(bytes, userOf(path));
            if (std::find(h.badLineNumbers.begin(), h.badLineNumbers.end(), lineNo) ==
                    h.badLineNumbers.end() &&
                !readsAsWhole(bytes, bytes + rest.left(rest.indexOf('\r')), userOf(path)))
                found(path, QStringLiteral("its cut last line %1 (ending \"%2\", not \"%3\") is "
                                           "read as a whole record line")
                                .arg(lineNo)
                                .arg(QString::fromUtf8(cutLine.right(12)),
                                     QString::fromUtf8(wholeLine.right(12))));
        }
        if (path.endsWith(QLatin1String(".log")) &&
            !verifyLog(bytes, std::nullopt).note.contains(QLatin1String("cut off")))
            found(path, QStringLiteral("its cut last line %1 is not named as cut").arg(lineNo));
    }
    // The program on it: started once for each distinct state.
    const QByteArray digest = s.tree.digest();
    auto cached = started_.find(digest);
    if (cached == started_.end()) cached = started_.emplace(digest, programChecks(s)).first;
    // A copy, so the kept finding is untouched while this one gets the cut and description of the
    // present state.
    for (Finding f : cached->second) {
        f.cut = s.cut;
        f.how = s.how;
        out.push_back(f);
    }
    return out;
}

// Puts the state down in the work folder, verifies its logs, then plays a whole set on it and
// checks that the old bytes survive and the new set is complete. `held_` has to match what the
// folder holds, so it must be brought up to date on each way out.
std::vector<Finding> StateChecker::programChecks(const CrashState& s) {
    std::vector<Finding> out;
    auto found = [&](const QString& file, const QString& what) {
        out.push_back({s.cut, s.how, file, what});
    };
    if (!writeTree(s.tree, work_, held_)) {
        // The write may have stopped halfway, so the folder is read again to learn what it holds
        // now.
        held_ = readTree(work_);
        found({}, QStringLiteral("the state could not be put down in %1").arg(work_));
        return out;
    }
    if (!(readTree(work_) == s.tree))
        found({}, QStringLiteral("the state was not put down as built"));
    const QString results = resultFolderUnder(work_);
    // relativeFilePath() drops the slash at the end, so it is put back. `rel` can then be compared
    // with the paths in the trees, which are relative to the work folder.
    const QString rel = QDir(work_).relativeFilePath(results) + QLatin1Char('/');
    auto verifyUser = [&](const QString& user, const QString& when) -> std::optional<Verification> {
        const QString log = results + user + QStringLiteral(".log");
        const HeadlessResult r = verifyFiles(log, results + user + QStringLiteral(".dat"));
        if (r.exitCode != ExitCode::Ok) {
            found(rel + user + QStringLiteral(".log"),
                  QStringLiteral("esp --verify %1 exits %2: %3")
                      .arg(when)
                      .arg(int(r.exitCode))
                      .arg(lastLines(r.out + r.err, 3).replace(results, QString())));
            // No value lets the caller skip its own look at the sets, so a failed verification is
            // reported once.
            return std::nullopt;
        }
        // The exit code tells only that the log passed; the caller needs the verdict on each set
        // as well.
        return verifyLog(*readFile(log, 1 << 26), std::nullopt);
    };
    for (const auto& [path, bytes] : s.tree.files)
        if (path.startsWith(rel) && path.endsWith(QLatin1String(".log")))
            verifyUser(userOf(path), QStringLiteral("on the state"));

    // The next set, as the user would play it after the cut.
    TestProgram t;
    // Both paths are set before start(), so the program comes up on this state's files and not on
    // others.
    t.p().programFolder = programFolderUnder(work_);
    t.p().settingsPath = t.p().programFolder + QString::fromLatin1(kSettingsFileName);
    t.clock.setStart(QDateTime(QDate(1996, 4, 1), QTime(9, 0, 0)));
    t.start();
    // Read after the start, because the name is the one in force once the program runs on this
    // state; the record and log looked at below are named after it.
    const QString user = t.p().settings.gUserName;
    // Taken after the start too, so what starting alone changes is not blamed on the set.
    const Tree before = readTree(work_);
    runWholeSet(t, LETTERS, QStringLiteral("A\r01\r"));
    // Any message that is more than information is a finding, with its line feeds made spaces to
    // keep the finding on one line.
    for (const auto& m : t.dialogs.messages)
        if (m.icon != MessageIcon::Information)
            found({},
                  QStringLiteral("the next set says \"%1\": %2")
                      .arg(m.title, QString(m.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    if (!t.p().frmScore.loaded) found({}, QStringLiteral("the next set never reached its summary"));
    const Tree after = readTree(work_);
    held_ = after;
    for (const auto& [path, bytes] : before.files) {
        if (!isResultFile(path)) continue;
        // The same rule as for the crash itself: a set may add to a result file but must leave the
        // earlier bytes as they were.
        const auto it = after.files.find(path);
        if (it == after.files.end() || !it->second.startsWith(bytes))
            found(path, QStringLiteral("the next set lost bytes of it"));
    }
    const QString dat = rel + user + QStringLiteral(".dat");
    // A missing record counts as an empty one, so a first set can be measured in the same way.
    const QByteArray was = before.files.count(dat) ? before.files.at(dat) : QByteArray();
    const QByteArray now = after.files.count(dat) ? after.files.at(dat) : QByteArray();
    const qsizetype wasLines = splitLogText(was, nullptr).size();
    const qsizetype grew = splitLogText(now, nullptr).size() - wasLines;
    // A record that was missing or empty gains one line besides the items. With 25 items to a set,
    // that is 26 lines for a new record and 25 for an old one.
    const qsizetype want = t.p().run.gItemsPerSet + (was.isEmpty() ? 1 : 0);
    if (!now.endsWith("\r\n") || grew != want)
        found(dat,
              QStringLiteral("the next set added %1 lines, not %2 whole ones").arg(grew).arg(want));
    // The set just played is the last in the log, so only that verdict is looked at; earlier sets
    // may bear the marks of the crash.
    if (const auto v = verifyUser(user, QStringLiteral("after the next set")))
        if (v->sets.empty() || v->sets.back().verdict != QLatin1String("sealed"))
            found(rel + user + QStringLiteral(".log"),
                  QStringLiteral("the next set is not sealed"));
    return out;
}

QString CutRun::summary() const {
    QString out = QStringLiteral("%1 cut points, %2 crash states, %3 started; %4 findings\n")
                      .arg(cuts)
                      .arg(states)
                      .arg(started)
                      .arg(findings.size());
    // One line per kind of finding (its file and words, numbers aside): how
    // many, and the first.
    std::map<QString, std::pair<int, QString>> kinds;
    // Keeps the kinds in the order they were first found, which the map, sorted by its keys, would
    // lose.
    std::vector<QString> order;
    for (const Finding& f : findings) {
        QString kind = f.file + QLatin1Char(':') + f.what.left(60);
        // Without digits, "holds 12 of the 40 bytes" and "holds 7 of the 40 bytes" fall into one
        // kind.
        kind.remove(QRegularExpression(QStringLiteral("[0-9]")));
        auto& [count, first] = kinds[kind];
        // A new kind starts with a count of 0, so only its first finding is written out; later
        // ones just raise the count.
        if (count++ == 0) {
            first = f.text();
            order.push_back(kind);
        }
    }
    for (const QString& kind : order)
        out += QStringLiteral("%1 x %2\n").arg(kinds[kind].first).arg(kinds[kind].second);
    return out;
}

// Takes the recorded calls and stops after each number of them in turn, from none to all. Every
// state a crash could leave there goes to one checker, together with what the user had been told
// by then, so that equal states at different cuts are started only once.
CutRun tryEveryCut(const CrashModel& model, const std::vector<CallRecorder::Mark>& marks,
                   Tears tears, const QString& work, Progress progress) {
    CutRun run;
    QElapsedTimer clock;
    clock.start();
    StateChecker checker(work);
    // The points where nothing is under way: the start, each mark, the end.
    std::map<int, QString> settled{{0, QStringLiteral("the run began")}};
    for (const auto& m : marks)
        settled[m.at] = m.what;
    // A mark already at the end keeps its own words, while one at 0 has replaced the opening ones.
    // Start and end are both in the map from here on, which the search below depends on.
    settled.try_emplace(model.size(), QStringLiteral("the run ended"));
    std::map<int, Tree> trees;
    // Built once for each settled point, since all cuts up to the next one are judged by the same
    // trees.
    for (const auto& [at, what] : settled)
        trees[at] = model.liveAt(at);
    auto iniAt = [&](int at) -> std::optional<QByteArray> {
        const auto& files = trees.at(at).files;
        const auto it = files.find(QString::fromLatin1(kIniPath));
        return it == files.end() ? std::nullopt : std::optional(it->second);
    };
    // `cut` is the number of calls completed, so a run of 10 calls has 11 cuts.
    for (int cut = 0; cut <= model.size(); ++cut) {
        // With settled points 0, 5 and 12, cut 7 lies between 5 and 12, while cut 5 takes 5 for
        // both. A next point is always found because the end is in the map, and a previous one
        // because 0 is.
        const auto next = settled.lower_bound(cut);
        const auto from = next->first == cut ? next : std::prev(next);
        // esp.ini may hold what was saved by the last mark, or what the
        // save under way at the cut puts down.
        const Told told{
            from->second, trees.at(from->first), {iniAt(from->first), iniAt(next->first)}};
        const Tree live = model.liveAt(cut);
        const QString when = cut == 0 ? QStringLiteral("before any call")
                                      : QStringLiteral("after ") + model.callText(cut - 1);
        for (CrashState& s : model.statesAt(cut, tears)) {
            // Done before the check, as the findings copy this text.
            s.how = QStringLiteral("%1; %2").arg(when, s.how);
            for (Finding& f : checker.check(s, told, live))
                run.findings.push_back(std::move(f));
            ++run.states;
        }
        ++run.cuts;
        // Gives about 50 lines in all: with 1000 calls, one after every 20 cuts. The lower bound
        // of 1 avoids a remainder by zero in runs of fewer than 50 calls.
        if (progress == Progress::Shown && (cut + 1) % std::max(1, model.size() / 50) == 0)
            qInfo().noquote() << QStringLiteral("cut %1 of %2: %3 states, %4 findings, %5 s")
                                     .arg(cut)
                                     .arg(model.size())
                                     .arg(run.states)
                                     .arg(run.findings.size())
                                     .arg(clock.elapsed() / 1000);
    }
    run.started = checker.started();
    return run;
}

} // namespace esp::test
