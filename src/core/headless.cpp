// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/headless.h"

#include "platform/fileio.h"
#include "results/columns.h"
#include "results/figurescsv.h"
#include "results/trials.h"
#include "results/verifier.h"
#include "results/witnesscheck.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

namespace esp {

namespace {

constexpr qint64 kMaxRead = 256LL * 1024 * 1024;

HeadlessResult cannotRead(const QString& path) {
    return {{}, QStringLiteral("esp: cannot read %1\n").arg(path), ExitCode::Usage};
}

// The checks beside the log's own: the witness, and a seal noted down.
struct BesideChecks {
    QStringList lines;
    QString failure;   // the first that failed
    QString unchecked; // what could not be checked
};

BesideChecks besideChecks(const CommandLine& cl, const Verification& v,
                          const std::vector<VerifiedSet>& sets) {
    BesideChecks b;
    if (!cl.seal.isEmpty()) {
        const auto found = std::find_if(sets.begin(), sets.end(),
                                        [&](const VerifiedSet& s) { return s.hadSeal(cl.seal); });
        if (found == sets.end()) {
            b.failure = QStringLiteral("the seal %1 is no set's seal in this log").arg(cl.seal);
        } else {
            b.lines << QStringLiteral("seal %1: set %2 (started %3), log line %4; %5 sets after it")
                           .arg(cl.seal)
                           .arg(found->number)
                           .arg(found->started)
                           .arg(found->lastLine)
                           .arg(v.setCount - found->number);
        }
    }
    if (!cl.witness.isEmpty()) {
        QTemporaryDir scratch;
        const WitnessCheck w = checkWitness(cl.files[0], v.participant, cl.witness, scratch.path());
        const int unpublished =
            int(std::count_if(sets.begin(), sets.end(),
                              [&](const VerifiedSet& s) { return s.lastLine > w.publishedLines; }));
        b.lines << witnessCheckLines(w, cl.witness, v.setCount, unpublished);
        if (!w.fetched) b.unchecked = QStringLiteral("the witness");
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
    if (!openRegularFile(log, files[0])) return cannotRead(files[0]);
    if (files.size() > 1 && !openRegularFile(record, files[1])) return cannotRead(files[1]);
    HeadlessResult r;
    const Print out = print ? print : Print([&r](const QString& text) { r.out += text; });
    std::vector<VerifiedSet> kept;
    const bool keep = !cl.seal.isEmpty() || !cl.witness.isEmpty();
    const Verification v =
        verifyLog(log, files.size() > 1 ? &record : nullptr, [&](const VerifiedSet& s) {
            out(verifiedSetText(s));
            if (!keep) return;
            VerifiedSet brief;
            brief.number = s.number;
            brief.started = s.started;
            brief.lastLine = s.lastLine;
            brief.seal = s.seal;
            brief.summarySeals = s.summarySeals;
            kept.push_back(std::move(brief));
        });
    if (v.readFailed)
        return {r.out,
                QStringLiteral("esp: cannot read %1 to its end\n")
                    .arg(log.error() != QFileDevice::NoError ? files[0] : files.last()),
                ExitCode::Usage};
    if (!v.readable)
        return {{},
                QStringLiteral("esp: %1 is not a sealed log: %2\n").arg(files[0], v.failure),
                ExitCode::Usage};
    const BesideChecks beside = besideChecks(cl, v, kept);
    out(verificationEndText(v, beside.lines, beside.failure, beside.unchecked));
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
    const QString out =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-trials.csv");
    if (!fileIsEmpty(out))
        return {{},
                QStringLiteral("esp: %1 exists already; move it away first\n").arg(out),
                ExitCode::Usage};
    int bad = 0;
    const auto rows = trialRowsFromRecord(*content, &bad);
    if (!rows)
        return {{},
                QStringLiteral("esp: %1 line %2 is not a record line\n").arg(recordPath).arg(bad),
                ExitCode::Failed};
    const FileResult r = appendLines(out, QStringList{trialsHeaderLine()} + *rows);
    if (!r.ok)
        return {
            {}, QStringLiteral("esp: cannot write %1: %2\n").arg(out, r.error), ExitCode::Usage};
    QString error;
    if (!WriteTrialsSidecar(out, &error))
        return {{},
                QStringLiteral("esp: cannot write %1: %2\n").arg(trialsSidecarPath(out), error),
                ExitCode::Usage};
    return {
        QStringLiteral("%1 rows written to %2, its columns described in %3\n"
                       "Left empty, as a record file does not keep them: %4\n")
            .arg(rows->size())
            .arg(out, trialsSidecarPath(out), columnsNotInRecordFile().join(QStringLiteral(", "))),
        {},
        ExitCode::Ok};
}

} // namespace

HeadlessResult runHeadless(const CommandLine& cl, const Print& print) {
    switch (cl.action) {
    case CommandLine::Action::Report: {
        const FiguresReport r = runFiguresReport(cl.files);
        return {r.out, r.err, static_cast<ExitCode>(r.exitCode)};
    }
    case CommandLine::Action::ReportColumns:
        return {reportSidecar(), {}, ExitCode::Ok};
    case CommandLine::Action::Verify:
        return verify(cl, print);
    case CommandLine::Action::ExportTrials:
        return exportTrials(cl.files.first());
    default:
        return {};
    }
}

} // namespace esp
