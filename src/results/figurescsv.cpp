// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/figurescsv.h"

#include "domain/exitcode.h"
#include "platform/fileio.h"
#include "results/csv.h"
#include "results/figures.h"
#include "results/history.h"
#include "results/planlog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace esp {

namespace {

// The shortest text that reads back as the same double, '.' for decimals;
// empty where there is no value.
QString number(double x) {
    // A NaN would otherwise be written as the text "nan", which a script adding up the column
    // would trip over.
    if (std::isnan(x)) return {};
    // QString::number takes no notice of the user's locale, so a decimal comma can never split the
    // cell in two.
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

QString outcomeWord(OutcomeRole role) {
    switch (role) {
    case OutcomeRole::Primary:
        return QStringLiteral("primary");
    case OutcomeRole::Secondary:
        return QStringLiteral("secondary");
    default:
        // A row with neither role leaves its outcome cell empty.
        return {};
    }
}

using Key = std::tuple<QString, int, QString, int, QString, GuessMode, Cover>;

// The name is passed apart from the row, so that callers can group under another one (upper-cased
// here, the pooled name in reportRows) while the row keeps its own spelling.
Key keyOf(const FigureRow& r, const QString& participant) {
    return {participant, int(r.testType), r.rangeText, r.category, r.plan, r.mode, r.cover};
}

// Rows of the same name (in any spelling), test, range and category join.
void addRows(std::map<Key, FigureRow>& into, const std::vector<FigureRow>& rows) {
    for (const FigureRow& r : rows) {
        // "Ann" in one file and "ANN" in another both give the key "ANN" and so meet in one row,
        // which starts as a copy of the first one met, spelling included.
        const Key key = keyOf(r, r.participant.toUpper());
        auto it = into.find(key);
        if (it == into.end())
            into.emplace(key, r);
        else
            addTallies(it->second, r);
    }
}

} // namespace

QString figuresCsv(const std::vector<FigureRow>& rows) {
    // These names and the cells below are matched by position alone: a new column must be added at
    // the end of both lists.
    QString csv = QStringLiteral(
        "participant,test,range,category,chance,sets,items,hits,expected,z,p,bf10,bf10_above,"
        "hits_previous,p_previous,hits_next,p_next,bias_chi2,bias_p,expected_given_bias,plan,"
        "mode,outcome,p_method,stouffer_z,stouffer_p,bf10_above_small,plan_prior,bias_method,"
        "cover\r\n");
    for (const FigureRow& r : rows) {
        // The figures are worked out here from the finished tallies, after rows have been joined
        // or pooled: 3 hits in 10 items joined with 5 in 10 are judged as 8 in 20, not as a mean
        // of two results.
        const Figures f = figuresOf(r);
        // The columns of older copies first, in their places, so that a script
        // reading them by position still finds them; later ones follow.
        const QStringList cells{csvField(r.participant),
                                csvField(testTypeName(r.testType)),
                                csvField(r.rangeText),
                                csvField(categoryName(r.category)),
                                number(f.chance),
                                QString::number(r.sets),
                                QString::number(r.items),
                                QString::number(r.hits),
                                number(f.expected),
                                number(f.z),
                                number(f.p),
                                number(f.bf10),
                                number(f.bf10Above),
                                QString::number(r.previousHits),
                                number(f.pPrevious),
                                QString::number(r.nextHits),
                                number(f.pNext),
                                number(f.biasChi2),
                                number(f.biasP),
                                number(f.expectedGivenBias),
                                csvField(r.plan),
                                guessModeWord(r.mode),
                                outcomeWord(outcomeRole(r)),
                                r.range >= 2 ? QString::fromLatin1(kHitsPMethod) : QString(),
                                number(f.stoufferZ),
                                number(f.stoufferP),
                                number(f.bf10AboveSmall),
                                csvField(r.planPrior),
                                csvField(biasMethodText(f.bias)),
                                coverWord(r.cover)};
        // The cells are joined as they stand, so text that may hold a comma or a quote must have
        // gone through csvField above.
        csv += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return csv;
}

std::vector<FigureRow> reportRows(const std::vector<const History*>& histories) {
    // Rows are joined per participant across all histories before any pooling; otherwise someone
    // with two files would put two z values into Stouffer's sums instead of one.
    std::map<Key, FigureRow> byParticipant;
    for (const History* h : histories)
        addRows(byParticipant, h->figureRows);
    std::vector<FigureRow> rows;
    std::map<Key, FigureRow> pooled;
    for (auto& [key, row] : byParticipant) {
        rows.push_back(row);
        FigureRow all = row;
        all.participant = QString::fromLatin1(kPooledName);
        // The key differs from the participant's only in the name, so pooling never mixes tests,
        // ranges, categories, plans, modes or covers.
        const Key poolKey = keyOf(all, all.participant);
        auto it = pooled.find(poolKey);
        // Either branch leaves "it" at the pooled row, which the sums below add to. The first
        // participant's copy founds that row and the others' tallies are added to it.
        if (it == pooled.end())
            it = pooled.emplace(poolKey, std::move(all)).first;
        else
            addTallies(it->second, all);
        // Each participant's z counts by the root of their items.
        ++it->second.pooledFrom;
        // Without items there is no z, and a range below 2 leaves nothing to guess (0 would also
        // divide by zero). Such a row is still counted in pooledFrom. For the rest, z = 2 over 100
        // items and z = 1 over 25 add up to zSum 3 and weightedZSum 10 * 2 + 5 * 1 = 25.
        if (row.items > 0 && row.range >= 2) {
            const double z = criticalRatio(row.hits, row.items, 1.0 / row.range);
            it->second.zSum += z;
            it->second.weightedZSum += std::sqrt(double(row.items)) * z;
        }
    }
    sortFigureRows(rows);
    std::vector<FigureRow> all;
    for (auto& [key, row] : pooled)
        all.push_back(row);
    // Sorted apart from the participants' rows, so that the pooled ones can follow them as a
    // block.
    sortFigureRows(all);
    // Each pooled row comes from at least one participant's row, so there are more rows than
    // pooled ones only where two participants share a key. One person with three kinds of row
    // gives 3 and 3, and the pooled rows, mere copies, are left out unless several histories were
    // given.
    const bool severalParticipants = rows.size() > all.size() || histories.size() > 1;
    if (severalParticipants) rows.insert(rows.end(), all.begin(), all.end());
    return rows;
}

namespace {

// The sealed logs given among the files, by the record file they are for
// (NAME.log is NAME.dat's); a log with no record file given is named.
std::map<QString, QString> givenLogs(const QStringList& files, QStringList* records,
                                     QStringList* strays) {
    // completeBaseName drops only the last suffix: "a.1.log" goes with "a.1.dat", not with
    // "a.dat".
    std::map<QString, QString> logs;
    for (const QString& path : files)
        if (path.endsWith(QLatin1String(".log")))
            logs[QFileInfo(path).completeBaseName()] = path;
        else
            *records << path;
    // Done once all the files are sorted out, so a log may come before its record file on the
    // command line.
    for (const auto& [name, log] : logs)
        if (std::none_of(records->begin(), records->end(), [&, &name = name](const QString& r) {
                return QFileInfo(r).completeBaseName() == name;
            }))
            *strays << log;
    return logs;
}

} // namespace

FiguresReport runFiguresReport(const QStringList& files) {
    FiguresReport report;
    std::vector<History> histories;
    QStringList records, strays;
    const std::map<QString, QString> logs = givenLogs(files, &records, &strays);
    // A file the figures cannot be counted without: said, and no figures.
    auto refuse = [&report](const QString& problem) {
        // Refusing only notes the problem. The loop below goes on to the next file, so one run
        // names every file at fault.
        report.err += QStringLiteral("esp: ") + problem + QLatin1Char('\n');
        report.exitCode = int(ExitCode::Usage);
    };
    auto cannotRead = [&refuse](const QString& path) {
        refuse(QCoreApplication::translate("esp::CommandLine", "cannot read the record file '%1'")
                   .arg(path));
    };
    for (const QString& log : strays)
        refuse(QCoreApplication::translate("esp::CommandLine",
                                           "the sealed log '%1' is given without its record file")
                   .arg(log));
    // Kept apart from the exit code, because a failed check, unlike a refusal, still lets the
    // figures be given.
    bool checkFailed = false;
    QStringList named; // each file once, however it is named
    for (const QString& path : records) {
        const QString file = sameFileName(path);
        if (named.contains(file)) {
            report.err += QStringLiteral("esp: the record file '%1' is given more than once; it "
                                         "is counted once\n")
                              .arg(path);
            continue;
        }
        named << file;
        if (!QFileInfo(path).isFile()) {
            cannotRead(path);
            continue;
        }
        // With its sealed log (given, or beside it), only the sets it seals
        // count; every participant's lines count: no user name is chosen.
        const auto given = logs.find(QFileInfo(path).completeBaseName());
        // A log named on the command line goes before the one beside the record file.
        const QString logPath = given != logs.end() ? given->second : logBeside(path);
        const SealedSets sealed = sealedSetsOfRecordFile(path, logPath);
        // Only a log that was asked for must be found. With none beside the record file, the file
        // is read without one.
        if (given != logs.end() && !sealed.logFound) {
            refuse(
                QCoreApplication::translate("esp::CommandLine", "cannot read the sealed log '%1'")
                    .arg(logPath));
            continue;
        }
        // No value and an empty map differ: without a log every set counts, while a log that seals
        // nothing leaves every set out.
        const History h =
            readRecordFigures(path, sealed.logFound ? std::optional(sealed.sets) : std::nullopt);
        if (!h.fileFound) {
            cannotRead(path);
            continue;
        }
        // Once set it stays set, whatever the later files show.
        checkFailed = checkFailed || !sealed.problem.isEmpty();
        const QString problem =
            sealed.problem.isEmpty()
                ? QString()
                : QStringLiteral("does not hold against its sealed log: %1").arg(sealed.problem);
        // These notes go to err and leave the exit code alone; the empty ones are skipped.
        for (const QString& note :
             {badLinesText(h), repeatedSetsText(h), unsealedSetsText(h, logPath), problem,
              unfinishedSetsText(logPath)})
            if (!note.isEmpty())
                report.err += path + QStringLiteral(": ") + note + QLatin1Char('\n');
        histories.push_back(h);
    }
    if (report.exitCode != 0) return report; // no figures from part of the files
    // The pointers are taken only now that the vector is complete, since a push_back may move its
    // elements and leave earlier pointers dangling.
    std::vector<const History*> read;
    for (const History& h : histories)
        read.push_back(&h);
    report.out = figuresCsv(reportRows(read));
    // The CSV is already in out, so a caller must look at the exit code to learn that a sealed log
    // did not match.
    if (checkFailed) report.exitCode = int(ExitCode::Failed);
    return report;
}

} // namespace esp
