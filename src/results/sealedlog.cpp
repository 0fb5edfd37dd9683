// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/sealedlog.h"

#include "domain/events.h"
#include "domain/kind.h"
#include "domain/recordwords.h"
#include "domain/response.h"
#include "domain/testkinds.h"
#include "platform/fileio.h"
#include "platform/services.h"
#include "results/logformat.h"
#include "results/logreader.h"
#include "results/planlog.h"
#include "results/recordfile.h"
#include "results/scoring.h"
#include "settings/settings.h"

#include <QTimeZone>
#include <algorithm>

namespace esp {

namespace {

using Field = QPair<QString, QString>;
using Fields = QList<Field>;

QString num(long long v) {
    return QString::number(v);
}

const TestKind& kindOf(const SealContext& c) {
    return testKind(c.run.gTestType);
}

bool timed(const SealContext& c) {
    return kindOf(c).answer() == Answer::Moment;
}

QString logPath(const SealContext& c) {
    return sealedLogPath(c.folder, c.settings.gUserName);
}

// The chain hash of the file's last whole line (a line cut off by a crash is
// passed over); the start value for a file with none. Empty when the file
// exists but cannot be read: the chain cannot go on.
QByteArray chainFromFile(const QString& path, bool* isNew) {
    const LogEnd end = logEndOfFile(path);
    *isNew = end.readable && !end.hasWholeLine;
    if (!end.readable) return {};
    return end.hasWholeLine ? end.hash : chainStart();
}

// Appends the event (after the format line when the file is new). A failed
// write leaves the set unsealed: none of its later events are written.
bool appendEvent(const SealContext& c, const QString& kind, const Fields& fields) {
    SealState& s = c.seal;
    const QString path = logPath(c);
    QStringList lines;
    if (s.prevPath != path) s.prev.clear();
    s.prevPath = path;
    if (s.prev.isEmpty()) {
        bool isNew = false;
        s.prev = chainFromFile(path, &isNew);
        if (isNew) {
            lines << formatLogLine(
                QString::fromLatin1(kLogFormat),
                {{QStringLiteral("version"), num(kLogVersion)},
                 {QStringLiteral("participant"), c.settings.gUserName},
                 {QStringLiteral("created"), isoWithOffset(c.clock.now())},
                 {QStringLiteral("commit"), QStringLiteral("sha256(set|item|image|colour|salt)")}},
                s.prev);
            s.prev = chainHash(lines.last());
        }
    }
    if (s.prev.isEmpty()) {
        s.broken = true;
        s.unwritten << QStringLiteral("%1 (it cannot be read)").arg(path);
        return false;
    }
    lines << formatLogLine(kind, fields, s.prev);
    if (const FileResult r = appendLines(path, lines); !r.ok) {
        s.broken = true;
        s.prev.clear(); // what reached the disk is unknown: read it again next time
        s.unwritten << QStringLiteral("%1 (%2)").arg(path, r.error);
        return false;
    }
    s.prev = chainHash(lines.last());
    s.lastSeal = QString::fromLatin1(s.prev);
    return true;
}

// Gate for the events of a set: it writes nothing when the set is inactive, after a failure, or
// without a salt source. The result tells SealCommitItem whether its line was written.
bool logEvent(const SealContext& c, const QString& kind, const Fields& fields) {
    const SealState& s = c.seal;
    if (!s.active || s.broken || !c.salt) return false;
    return appendEvent(c, kind, fields);
}

QString itemText(int item) {
    return num(item);
}

// The set's mode and range texts, as the record file has them.
RecordTexts modeTexts(const SealContext& c) {
    RecordTexts t;
    BuildModeTexts(t, c.settings, c.run.gTestType);
    return t;
}

// The range without brackets or padding: "A-E", "0-99", "1;2;12".
QString rangeText(const SealContext& c, const RecordTexts& t) {
    return kindOf(c).plainRange(t.gRangeText);
}

QString newSetId(const SealContext& c) {
    // The time is in UTC and so does not depend on the local zone. The salt at the end tells apart
    // sets started within the same second.
    const QString stamp = c.run.gSetStart.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    if (!c.salt) return stamp;
    return stamp + QLatin1Char('-') + QString::fromLatin1(c.salt->salt(4).toHex());
}

void revealCommitted(const SealContext& c) {
    SealState& s = c.seal;
    if (s.revealed) return;
    s.revealed = true;
    if (drawsTargetAfterGuess(s.mode)) return; // each target was written right after its guess
    for (int i = 1; i <= c.run.gItemsPerSet; ++i) {
        // A participant's station knows the salt only once the item is revealed.
        if (!s.committed[i] || s.salt[i].isEmpty()) continue;
        const ItemRecord& rec = c.run.record(c.run.gSetNo, i);
        logEvent(c, QStringLiteral("reveal"),
                 {{QStringLiteral("set"), s.setId},
                  {QStringLiteral("item"), itemText(i)},
                  {QStringLiteral("image"), kindOf(c).plainImage(rec.Target)},
                  {QStringLiteral("colour"), num(rec.TargetColour)},
                  {QStringLiteral("salt"), QString::fromLatin1(s.salt[i])}});
    }
}

} // namespace

QString sealedLogPath(const QString& folder, const QString& userName) {
    return folder + userName + QStringLiteral(".log");
}

QString plainImage(std::int16_t type, std::int32_t value) {
    return testKind(type).plainImage(value);
}

// Takes the plan from the file rather than from memory. Without a salt source no plan is held at
// all.
void RefreshPlan(const SealContext& c) {
    c.plan = c.salt ? lastPlanOfFile(logPath(c)) : std::nullopt;
}

bool setFitsPlan(const SealContext& c) {
    if (!c.plan) return false;
    const RecordTexts t = modeTexts(c);
    // A plan line without a mode means clairvoyance: no new set of another
    // mode joins it; and a set with the cover off is practice, in no plan
    // (the verifier still takes those an older program counted).
    const Cover cover = coverOfSetting(c.settings.gCoverOn);
    return planSetProblem(*c.plan, {t.gModeText, rangeText(c, t), c.run.gItemsPerSet,
                                    c.run.gGuessMode, c.settings.gColourOn != 0, cover})
               .isEmpty() &&
           c.run.gGuessMode == c.plan->plan.mode && cover == Cover::Covered;
}

// Writes a new plan and reports success only after reading it back from the log under the same id.
// `plan` receives its new id even when the write fails.
bool SealPlan(const SealContext& c, Plan& plan) {
    if (!c.salt) return false;
    RefreshPlan(c);
    // A new plan is refused while the last one in the file is still open.
    if (c.plan && c.plan->open()) return false;
    plan.id = QStringLiteral("plan-") +
              c.clock.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")) +
              QLatin1Char('-') + QString::fromLatin1(c.salt->salt(4).toHex());
    SealState& s = c.seal;
    if (s.broken) s.prev.clear(); // a set's failed write: read the chain again
    Fields f = planFields(plan);
    // Goes in as the second field, behind the first one that planFields supplies.
    f.insert(1, {QStringLiteral("declared"), isoWithOffset(c.clock.now())});
    const bool wasBroken = s.broken;
    s.broken = false;
    const bool ok = appendEvent(c, QStringLiteral("plan"), f);
    // A plan that was written well must not bring a broken set back to life, since that set
    // already lacks an event. A failure of the plan's own write counts as well.
    s.broken = s.broken || wasBroken;
    RefreshPlan(c);
    return ok && c.plan && c.plan->plan.id == plan.id;
}

QString stationSideWord(StationSide side) {
    switch (side) {
    case StationSide::Experimenter:
        return QStringLiteral("experimenter");
    case StationSide::Participant:
        return QStringLiteral("participant");
    default:
        return {};
    }
}

void SealSetStart(const SealContext& c, const QString& setId) {
    SealState& s = c.seal;
    const QByteArray prev = s.broken ? QByteArray() : s.prev;
    const QString prevPath = s.prevPath;
    const QString lastSeal = s.lastSeal;
    s = SealState{};
    s.prev = prev;
    s.prevPath = prevPath;
    s.lastSeal = lastSeal;
    s.rtMs.fill(-1);
    const RunState& r = c.run;
    s.active = r.gScoringOn == 1 || timed(c);
    if (!s.active) return;
    s.setId = setId.isEmpty() ? newSetId(c) : setId;
    const Settings& st = c.settings;
    const RecordTexts t = modeTexts(c);
    const QString range = rangeText(c, t);
    // The plan as the verifier will hold this set to it: with a last set
    // that never ended counted.
    c.plan = c.salt ? lastPlanForNextSet(logPath(c)) : std::nullopt;
    if (setFitsPlan(c)) s.planId = c.plan->plan.id;
    Fields f{{QStringLiteral("id"), s.setId},
             {QStringLiteral("started"), isoWithOffset(r.gSetStart)},
             {QStringLiteral("test"), t.gModeText},
             {QStringLiteral("range"), range},
             {QStringLiteral("items"), num(r.gItemsPerSet)},
             {QStringLiteral("colour"), num(st.gColourOn)},
             {QStringLiteral("cover"), num(st.gCoverOn)},
             {QStringLiteral("bars"), num(st.gMousebarsOn)},
             {QStringLiteral("limit_s"), num(r.gTimingSecs)}};
    if (!s.planId.isEmpty()) f << Field{QStringLiteral("plan"), s.planId};
    // The default mode goes unnamed, as it did before there was another.
    s.mode = r.gGuessMode;
    if (s.mode != GuessMode::Clairvoyance)
        f << Field{QStringLiteral("mode"), guessModeWord(s.mode)};
    if (r.gStation != StationSide::Alone)
        f << Field{QStringLiteral("station"), stationSideWord(r.gStation)};
    logEvent(c, QStringLiteral("set"), f);
}

void SealCommitItem(const SealContext& c) {
    SealState& s = c.seal;
    const int i = c.run.gItemNo;
    s.onsetMs[i] = c.clock.monotonicMs();
    if (!s.active || !c.salt) return;
    if (drawsTargetAfterGuess(s.mode)) {
        // Nothing to commit to: the target is drawn after the guess.
        s.committed[i] = !s.broken;
        return;
    }
    s.salt[i] = c.salt->salt(16).toHex();
    const ItemRecord& rec = c.run.record(c.run.gSetNo, i);
    const QByteArray sha =
        commitment(s.setId, i, kindOf(c).plainImage(rec.Target), rec.TargetColour, s.salt[i]);
    s.committed[i] = logEvent(c, QStringLiteral("commit"),
                              {{QStringLiteral("set"), s.setId},
                               {QStringLiteral("item"), itemText(i)},
                               {QStringLiteral("sha256"), QString::fromLatin1(sha)}});
}

bool SealPeerCommit(const SealContext& c, const QByteArray& sha256) {
    SealState& s = c.seal;
    const int i = c.run.gItemNo;
    s.onsetMs[i] = c.clock.monotonicMs();
    s.committed[i] = logEvent(c, QStringLiteral("commit"),
                              {{QStringLiteral("set"), s.setId},
                               {QStringLiteral("item"), itemText(i)},
                               {QStringLiteral("sha256"), QString::fromLatin1(sha256)}});
    return s.committed[i];
}

void SealPeer(const SealContext& c, StationSide side, const QByteArray& seal) {
    const SealState& s = c.seal;
    // The seal may come after the set's last line: the log takes it while
    // the set is the log's last and nothing of it failed.
    if (s.setId.isEmpty() || s.broken || !c.salt) return;
    appendEvent(c, QStringLiteral("peer"),
                {{QStringLiteral("set"), s.setId},
                 {QStringLiteral("station"), stationSideWord(side)},
                 {QStringLiteral("seal"), QString::fromLatin1(seal)}});
}

void SealItemEnd(const SealContext& c) {
    SealState& s = c.seal;
    const RunState& r = c.run;
    const int i = r.gItemNo;
    const ItemEnd end = s.timeLimitFired ? ItemEnd::TimeLimit
                        : timed(c)       ? ItemEnd::ItemOver
                                         : ItemEnd::Answer;
    s.timeLimitFired = false;
    s.timedOut[i] = end == ItemEnd::TimeLimit;
    s.imageGiven[i] = r.gImageChosen;
    const std::int64_t now = c.clock.monotonicMs();
    if (timed(c))
        s.rtMs[i] = r.gClickTime >= 0 ? r.gClickTime - r.gEventStart : -1;
    else
        s.rtMs[i] = end == ItemEnd::Answer ? now - s.onsetMs[i] : -1;
    if (!s.committed[i]) return; // an uncommitted guess is never logged as sealed
    Fields f{{QStringLiteral("set"), s.setId}, {QStringLiteral("item"), itemText(i)}};
    if (timed(c)) {
        f << Field{QStringLiteral("response_s"), num(r.gResponse)};
    } else {
        const Response given = Response::unpack(r.gResponse);
        const TestKind& kind = kindOf(c);
        f << Field{QStringLiteral("image"),
                   r.gImageChosen ? kind.plainImage(kind.answerAsTarget(given.image)) : QString()}
          << Field{QStringLiteral("colour"), num(given.colour)};
    }
    static const char* ends[] = {"answer", "time-limit", "item-over"};
    f << Field{QStringLiteral("end"), QString::fromLatin1(ends[static_cast<int>(end)])};
    if (s.rtMs[i] >= 0) f << Field{QStringLiteral("rt_ms"), num(s.rtMs[i])};
    // Whatever kept the guess off the disk, the set is unsealed from here on.
    if (!logEvent(c, QStringLiteral("guess"), f)) s.broken = true;
}

void SealTargetItem(const SealContext& c) {
    const SealState& s = c.seal;
    const int i = c.run.gItemNo;
    if (!s.active || !drawsTargetAfterGuess(s.mode) || !s.committed[i]) return;
    const ItemRecord& rec = c.run.record(c.run.gSetNo, i);
    logEvent(c, QStringLiteral("target"),
             {{QStringLiteral("set"), s.setId},
              {QStringLiteral("item"), itemText(i)},
              {QStringLiteral("image"), kindOf(c).plainImage(rec.Target)},
              {QStringLiteral("colour"), num(rec.TargetColour)}});
}

void SealLiveEnd(const SealContext& c) {
    if (c.seal.active) revealCommitted(c);
}

void SealExit(const SealContext& c, SetLeft how) {
    SealState& s = c.seal;
    if (!s.active || s.revealed || !c.run.gNewTargets) return;
    // The items before the current one have their responses stored.
    logEvent(c, QStringLiteral("exit"),
             {{QStringLiteral("set"), s.setId},
              {QStringLiteral("item"), itemText(c.run.gItemNo)},
              {QStringLiteral("by"), how == SetLeft::Quit          ? QStringLiteral("quit")
                                     : how == SetLeft::Interrupted ? QStringLiteral("interrupted")
                                                                   : QStringLiteral("exit-set")},
              {QStringLiteral("answered"), num(std::max(0, c.run.gItemNo - 1))}});
    revealCommitted(c);
    s.active = false;
    if (!s.broken && c.setEnded) c.setEnded();
}

void SealReview(const SealContext& c) {
    if (!c.seal.active) return;
    logEvent(c, QStringLiteral("review"), {{QStringLiteral("set"), c.seal.setId}});
}

int nextRecordItemLine(const QString& recordPath) {
    if (fileIsEmpty(recordPath)) return 2; // the header comes first
    const auto lines = lineCountOfFile(recordPath);
    return lines ? *lines + 1 : 0;
}

QString summaryByWord(SummaryBy by) {
    switch (by) {
    case SummaryBy::NextSet:
        return QStringLiteral("next-set");
    case SummaryBy::MainMenu:
        return QStringLiteral("main-menu");
    case SummaryBy::Quit:
        return QStringLiteral("quit");
    default:
        return {};
    }
}

void SealSummary(const SealContext& c, const ScoreOutputs& o, int recordLine, bool recordWritten,
                 SummaryBy by) {
    const SealState& s = c.seal;
    if (!s.active) return;
    Fields f{{QStringLiteral("set"), s.setId}, {QStringLiteral("items"), num(c.run.gItemsPerSet)}};
    // The hits of each category the set is scored in, or a timed set's seconds.
    for (const Category cat : kindOf(c).categories(kindRange(c.settings)))
        f << Field{categoryWord(cat), num(categoryTotal(o, cat))};
    if (timed(c))
        f << Field{QStringLiteral("diff_s"), num(o.gTimeDiffTotal)};
    else
        f << Field{categoryWord(ColourMatch), num(o.gColourTotal)};
    f << Field{
        QStringLiteral("record"),
        recordWritten && recordLine > 0
            ? QStringLiteral("%1-%2").arg(recordLine).arg(recordLine + c.run.gItemsPerSet - 1)
            : QStringLiteral("none")};
    if (by != SummaryBy::Window) f << Field{QStringLiteral("left"), summaryByWord(by)};
    if (logEvent(c, QStringLiteral("summary"), f) && c.setEnded) c.setEnded();
}

} // namespace esp
