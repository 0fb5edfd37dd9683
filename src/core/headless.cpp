// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/headless.h"

#include "platform/fileio.h"
#include "results/columns.h"
#include "results/figurescsv.h"
#include "results/trials.h"
#include "results/verifier.h"

#include <QFile>
#include <QFileInfo>

namespace esp {

namespace {

constexpr qint64 kMaxRead = 256LL * 1024 * 1024;

HeadlessResult cannotRead(const QString& path) {
    return {{}, QStringLiteral("esp: cannot read %1\n").arg(path), ExitCode::Usage};
}

// The log and the record file are read a line at a time, and each set is
// printed once it is checked.
HeadlessResult verify(const QStringList& files, const Print& print) {
    QFile log, record;
    if (!openRegularFile(log, files[0])) return cannotRead(files[0]);
    if (files.size() > 1 && !openRegularFile(record, files[1])) return cannotRead(files[1]);
    HeadlessResult r;
    const Print out = print ? print : Print([&r](const QString& text) { r.out += text; });
    const Verification v = verifyLog(log, files.size() > 1 ? &record : nullptr,
                                     [&out](const VerifiedSet& s) { out(verifiedSetText(s)); });
    if (v.readFailed)
        return {r.out,
                QStringLiteral("esp: cannot read %1 to its end\n")
                    .arg(log.error() != QFileDevice::NoError ? files[0] : files.last()),
                ExitCode::Usage};
    if (!v.readable)
        return {{},
                QStringLiteral("esp: %1 is not a sealed log: %2\n").arg(files[0], v.failure),
                ExitCode::Usage};
    out(verificationEndText(v));
    r.exitCode = v.holds() ? ExitCode::Ok : ExitCode::Failed;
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
        return verify(cl.files, print);
    case CommandLine::Action::ExportTrials:
        return exportTrials(cl.files.first());
    default:
        return {};
    }
}

} // namespace esp
