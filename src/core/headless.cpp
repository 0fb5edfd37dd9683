// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/headless.h"

#include "core/peerverify.h"
#include "platform/fileio.h"
#include "results/columns.h"
#include "results/design.h"
#include "results/figurescsv.h"
#include "results/plan.h"
#include "results/trials.h"
#include "results/verifier.h"
#include "results/witnesscheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>

namespace esp {

namespace {

// Carries out the command line's actions that need no window and turns each outcome into text for
// stdout, text for stderr and an exit code. runHeadless picks the action. A log check prints each
// set as it is checked, keeps a brief copy of it when a seal or witness is to be looked up, and
// settles the exit code last. The export reads a record file whole before it writes, and the plan
// figures check each option before any computing. Input that cannot be used gives Usage; a check
// or plan that does not hold gives Failed.
constexpr qint64 kMaxRead = 256LL * 1024 * 1024;

// What is said to people, on stderr and after an export, is in their
// language; what --verify and --report print on stdout is not.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(esp::CommandLine)
};

QString said(const QString& text) {
    return QStringLiteral("esp: ") + text + QLatin1Char('\n');
}

HeadlessResult cannotRead(const QString& path) {
    return {{}, said(Text::tr("cannot read %1").arg(path)), ExitCode::Usage};
}

// The checks beside the log's own: the witness, and a seal noted down.
struct BesideChecks {
    QStringList lines;
    QString failure;   // the first that failed
    QString unchecked; // what could not be checked
};

// Needs the sets that verify has kept, so it runs after the whole log is read. A check whose
// option is empty is skipped and leaves no trace in the result.
BesideChecks besideChecks(const CommandLine& cl, const Verification& v,
                          const std::vector<VerifiedSet>& sets) {
    BesideChecks b;
    if (!cl.seal.isEmpty()) {
        // hadSeal is asked of the brief copies, so it can draw only on the fields that verify
        // fills in.
        const auto found = std::find_if(sets.begin(), sets.end(),
                                        [&](const VerifiedSet& s) { return s.hadSeal(cl.seal); });
        if (found == sets.end()) {
            b.failure = QStringLiteral("the seal %1 is no set's seal in this log").arg(cl.seal);
        } else {
            // The last figure counts the sets that follow: with 12 sets in the log and the seal in
            // set 9, it prints 3.
            b.lines << QStringLiteral("seal %1: set %2 (started %3), log line %4; %5 sets after it")
                           .arg(cl.seal)
                           .arg(found->number)
                           .arg(found->started)
                           .arg(found->lastLine)
                           .arg(v.setCount - found->number);
        }
    }
    if (!cl.witness.isEmpty()) {
        // The folder and what was put in it are removed at the end of this block, so nothing may
        // refer to its files later.
        QTemporaryDir scratch;
        const WitnessCheck w = checkWitness(cl.files[0], v.participant, cl.witness, scratch.path());
        const int unpublished =
            int(std::count_if(sets.begin(), sets.end(),
                              [&](const VerifiedSet& s) { return s.lastLine > w.publishedLines; }));
        b.lines << witnessCheckLines(w, cl.witness, v.setCount, unpublished);
        // A witness that was not fetched is no failure of the log; it is kept apart so that the
        // exit code can tell the two cases.
        if (!w.fetched) b.unchecked = QStringLiteral("the witness");
        // The seal was looked up first, and its failure stands; a witness difference fills the
        // field only when it is still empty.
        if (!w.difference.isEmpty() && b.failure.isEmpty())
            b.failure = QStringLiteral("witness: ") + w.difference;
    }
    return b;
}

// The log and the record file are read a line at a time, and each set is
// printed once it is checked; only what the checks beside need of each set
// is kept.
HeadlessResult verify(const CommandLine& cl, const Print& print) {
    const QStringList& files = cl.files;
    QFile log, record;
    // Both files are opened before anything is printed, so a record file that cannot be opened
    // gives its error with no sets ahead of it.
    if (!openRegularFile(log, files[0])) return cannotRead(files[0]);
    if (files.size() > 1 && !openRegularFile(record, files[1])) return cannotRead(files[1]);
    HeadlessResult r;
    // With no print given, the text gathers in r.out; otherwise r.out stays empty. The fallback
    // holds a reference to r, so it must not be used after verify returns.
    const Print out = print ? print : Print([&r](const QString& text) { r.out += text; });
    std::vector<VerifiedSet> kept;
    // Without a seal or witness to look up, no set is kept and memory does not grow with the
    // number of sets here.
    const bool keep = !cl.seal.isEmpty() || !cl.witness.isEmpty();
    const Verification v =
        verifyLog(log, files.size() > 1 ? &record : nullptr, [&](const VerifiedSet& s) {
            out(verifiedSetText(s));
            if (!keep) return;
            // Only these fields are copied. A new check in besideChecks that reads another field
            // must have it copied here too, or it will see a default value.
            VerifiedSet brief;
            brief.number = s.number;
            brief.started = s.started;
            brief.lastLine = s.lastLine;
            brief.seal = s.seal;
            brief.summarySeals = s.summarySeals;
            kept.push_back(std::move(brief));
        });
    // Tested before readable, so a file that breaks off is reported as a read error. The sets
    // gathered so far are still returned. An error on the log names the log; otherwise the last
    // file, the record, is named.
    if (v.readFailed)
        return {r.out,
                said(Text::tr("cannot read %1 to its end")
                         .arg(log.error() != QFileDevice::NoError ? files[0] : files.last())),
                ExitCode::Usage};
    if (!v.readable)
        return {{},
                said(Text::tr("%1 is not a sealed log: %2").arg(files[0], v.failure)),
                ExitCode::Usage};
    const BesideChecks beside = besideChecks(cl, v, kept);
    out(verificationEndText(v, beside.lines, beside.failure, beside.unchecked));
    // A failure outranks something left unchecked: a missing seal together with an unfetched
    // witness gives Failed, while a log that holds with an unfetched witness gives Usage.
    r.exitCode = !v.holds() || !beside.failure.isEmpty() ? ExitCode::Failed
                 : !beside.unchecked.isEmpty()           ? ExitCode::Usage
                                                         : ExitCode::Ok;
    return r;
}

// NAME.dat -> NAME-trials.csv and its sidecar beside it; an existing file is
// never replaced, since its rows may hold response times the record file does
// not. Says which columns it leaves empty.
HeadlessResult exportTrials(const QString& recordPath) {
    const auto content = readFile(recordPath, kMaxRead);
    if (!content) return cannotRead(recordPath);
    const QFileInfo info(recordPath);
    // Only the last suffix is cut: a.b.dat gives a.b-trials.csv. For a bare file name, path() is
    // "." and the file goes to the current folder.
    const QString out =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-trials.csv");
    if (!fileIsEmpty(out))
        return {
            {}, said(Text::tr("%1 exists already; move it away first").arg(out)), ExitCode::Usage};
    // The log beside it gives what the record file does not keep.
    QString unused;
    // No logged sets and an empty list of them are treated alike below; the text put in unused
    // becomes a note on stderr when the export succeeds.
    const std::optional<LoggedSets> logged = loggedSetsBeside(recordPath, &unused);
    int bad = 0;
    // All rows are made before any is written, so a bad line leaves no partial export; bad then
    // holds that line's number for the message.
    const auto rows = trialRowsFromRecord(*content, &bad, logged.value_or(LoggedSets{}));
    if (!rows)
        return {{},
                said(Text::tr("%1 line %2 is not a record line").arg(recordPath).arg(bad)),
                ExitCode::Failed};
    const FileResult r = appendLines(out, QStringList{trialsHeaderLine()} + *rows);
    if (!r.ok)
        return {{}, said(Text::tr("cannot write %1: %2").arg(out, r.error)), ExitCode::Usage};
    QString error;
    if (!WriteTrialsSidecar(out, &error))
        return {{},
                said(Text::tr("cannot write %1: %2").arg(trialsSidecarPath(out), error)),
                ExitCode::Usage};
    const QString missing = columnsNotInRecordFile().join(QStringLiteral(", "));
    // The two paths go in by one arg call, so a path that itself contains a marker such as %3 is
    // not filled in again.
    const QString written = Text::tr("%1 rows written to %2, its columns described in %3")
                                .arg(rows->size())
                                .arg(out, trialsSidecarPath(out)) +
                            QLatin1Char('\n');
    if (logged && !logged->empty())
        return {written +
                    Text::tr("From the sealed log beside it, for the %1 sets it holds: the "
                             "set ids, starts and %2; left empty for any other set")
                        .arg(logged->size())
                        .arg(missing) +
                    QLatin1Char('\n'),
                {},
                ExitCode::Ok};
    return {written +
                Text::tr("Left empty, as a record file does not keep them: %1; the set starts "
                         "without their offset from UTC, which it does not keep either")
                    .arg(missing) +
                QLatin1Char('\n'),
            unused.isEmpty() ? QString() : said(Text::tr("note: %1").arg(unused)), ExitCode::Ok};
}

HeadlessResult badDesign(const QString& why) {
    return {{}, said(Text::tr("--design-plan: %1").arg(why)), ExitCode::Usage};
}

// esp --design-plan TEST RANGE ITEMS SETS [options]: the plan as the dialog
// would declare it, and its operating figures.
HeadlessResult designFigures(const CommandLine& cl) {
    // The four words are taken by position, so the caller must have made sure that there are four.
    Plan plan;
    plan.test = cl.files[0].toUpper();
    plan.range = cl.files[1];
    bool okItems = false, okSets = false;
    plan.items = cl.files[2].toInt(&okItems);
    plan.sets = cl.files[3].toInt(&okSets);
    if (!okItems || !okSets) return badDesign(Text::tr("ITEMS and SETS are whole numbers"));
    // Stopping points are read by the C locale, so 0.1 means the same whatever the user's
    // language.
    const QLocale c = QLocale::c();
    const auto above =
        factorOfText(cl.design.value(QStringLiteral("above"), QStringLiteral("10")), c);
    const auto below =
        factorOfText(cl.design.value(QStringLiteral("below"), QStringLiteral("1/10")), c);
    if (!above || !below)
        return badDesign(Text::tr("a stopping point is a number such as 10, 0.1 or 1/10"));
    plan.stopAbove = *above;
    plan.stopBelow = *below;
    // An option that is absent or empty gives the fallback and counts as good; text that is no
    // whole number gives 0 with ok false. The flags are looked at further down.
    auto whole = [&](const char* name, int fallback, bool* ok) {
        const QString v = cl.design.value(QString::fromLatin1(name));
        *ok = true;
        return v.isEmpty() ? fallback : v.toInt(ok);
    };
    bool okEvery = false, okFirst = false, okRuns = false, okEffect = false;
    plan.every = whole("every", 10, &okEvery);
    // The default first look is never earlier than one interval: an --every above kMinFirstLook
    // moves it up to that value. A bad --every has put 0 here, which does no harm as it is refused
    // below.
    plan.firstLook = whole("first-look", std::max(kMinFirstLook, plan.every), &okFirst);
    const int runs = whole("runs", kDesignRuns, &okRuns);
    const double effect =
        cl.design.value(QStringLiteral("effect"), QStringLiteral("0.02")).toDouble(&okEffect);
    if (!okEvery || !okFirst || !okRuns || runs < 1 || runs > 1000000)
        return badDesign(Text::tr("--every and --first-look are whole numbers of sets, "
                                  "--runs from 1 to 1000000"));
    const auto prior =
        priorFromWord(cl.design.value(QStringLiteral("prior"), QStringLiteral("uniform")));
    if (!prior) return badDesign(Text::tr("--prior is uniform or small"));
    plan.prior = *prior == PriorKind::SmallEffects ? smallEffectPrior() : uniformPrior();
    const QString primary =
        cl.design.value(QStringLiteral("primary"), planOutcomeWord(PlanOutcome::Image));
    if (primary != planOutcomeWord(PlanOutcome::Image) &&
        primary != planOutcomeWord(PlanOutcome::Colour))
        return badDesign(Text::tr("--primary is image or colour"));
    plan.primary =
        primary == planOutcomeWord(PlanOutcome::Colour) ? PlanOutcome::Colour : PlanOutcome::Image;
    if (const QString shape = planProblem(plan); !shape.isEmpty()) return badDesign(shape);
    // Comes after planProblem, so that the division works on a plan of sound shape. With a
    // planChance of 5, chance is 0.2: an effect of 0.02 gives 0.22 and passes, 0.8 gives 1 and is
    // refused. The negated test also refuses a NaN.
    if (!okEffect || !(effect > 0) || 1.0 / planChance(plan) + effect >= 1)
        return badDesign(
            Text::tr("--effect is a hit rate above chance that leaves the rate below 1"));
    HeadlessResult r{designTable(plan, designPlan(plan, effect, runs)), {}, ExitCode::Ok};
    // The table is still returned with this failure, so the figures can be read although the plan
    // could not be declared.
    if (const QString floor = planFloorProblem(plan); !floor.isEmpty()) {
        r.err = said(Text::tr("this plan could not be declared: %1").arg(floor));
        r.exitCode = ExitCode::Failed;
    }
    return r;
}

} // namespace

// Only the log checks are handed print; the other actions return their whole text in the result.
// An action not listed gives an empty result with Ok.
HeadlessResult runHeadless(const CommandLine& cl, const Print& print) {
    switch (cl.action) {
    case CommandLine::Action::Report: {
        const FiguresReport r = runFiguresReport(cl.files);
        // The report's own number is cast unchecked, so its values must agree with those of
        // ExitCode.
        return {r.out, r.err, static_cast<ExitCode>(r.exitCode)};
    }
    case CommandLine::Action::ReportColumns:
        return {reportSidecar(), {}, ExitCode::Ok};
    case CommandLine::Action::Verify:
        return cl.peer.isEmpty() ? verify(cl, print) : verifyPair(cl, print);
    case CommandLine::Action::ExportTrials:
        return exportTrials(cl.files.first());
    case CommandLine::Action::DesignPlan:
        return designFigures(cl);
    default:
        return {};
    }
}

} // namespace esp
