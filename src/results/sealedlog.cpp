#include "results/sealedlog.h"

#include "core/program.h"
#include "domain/events.h"
#include "domain/recordwords.h"
#include "domain/response.h"
#include "domain/testkinds.h"
#include "platform/fileio.h"
#include "results/logformat.h"
#include "results/planlog.h"
#include "results/recordfile.h"

#include <QTimeZone>

namespace esp {

namespace {

using Field = QPair<QString, QString>;
using Fields = QList<Field>;

constexpr qint64 kMaxLogRead = 256LL * 1024 * 1024;

QString num(long long v) {
    return QString::number(v);
}

std::int16_t testType(const Program& p) {
    return p.run.gTestType;
}

// The chain hash of the file's last line; the start value for a new file.
// Empty when the file exists but cannot be read: the chain cannot go on.
QByteArray chainFromFile(const QString& path, bool* isNew) {
    *isNew = fileIsEmpty(path);
    if (*isNew) return chainStart();
    const auto content = readFile(path, kMaxLogRead);
    if (!content) return {};
    const QStringList lines = splitLogText(*content, nullptr);
    return lines.isEmpty() ? chainStart() : chainHash(lines.last());
}

// Appends the event (after the format line when the file is new). A failed
// write leaves the set unsealed: none of its later events are written.
bool appendEvent(Program& p, const QString& kind, const Fields& fields) {
    SealState& s = p.seal;
    const QString path = sealedLogPath(p);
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
                 {QStringLiteral("participant"), p.settings.gUserName},
                 {QStringLiteral("created"), isoWithOffset(p.svc.clock.now())},
                 {QStringLiteral("commit"), QStringLiteral("sha256(set|item|image|colour|salt)")}},
                s.prev);
            s.prev = chainHash(lines.last());
        }
    }
    if (s.prev.isEmpty()) {
        s.broken = true;
        s.unwritten << path;
        return false;
    }
    lines << formatLogLine(kind, fields, s.prev);
    if (!appendLines(path, lines).ok) {
        s.broken = true;
        s.prev.clear(); // what reached the disk is unknown: read it again next time
        s.unwritten << path;
        return false;
    }
    s.prev = chainHash(lines.last());
    s.lastSeal = QString::fromLatin1(s.prev);
    return true;
}

bool logEvent(Program& p, const QString& kind, const Fields& fields) {
    const SealState& s = p.seal;
    if (!s.active || s.broken || !p.svc.salt) return false;
    return appendEvent(p, kind, fields);
}

QString itemText(int item) {
    return num(item);
}

// The range without brackets or padding: "A-E", "0-99", "1;2;12".
QString rangeText(Program& p) {
    BuildModeTexts(p);
    if (testType(p) == EVENTS) return {};
    return plainRangeWord(p.texts.gRangeText);
}

QString newSetId(Program& p) {
    const QString stamp = p.run.gSetStart.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    if (!p.svc.salt) return stamp;
    return stamp + QLatin1Char('-') + QString::fromLatin1(p.svc.salt->salt(4).toHex());
}

void revealCommitted(Program& p) {
    SealState& s = p.seal;
    if (s.revealed) return;
    s.revealed = true;
    if (s.precognition) return; // each target was written right after its guess
    for (int i = 1; i <= p.run.gItemsPerSet; ++i) {
        if (!s.committed[i]) continue;
        const ItemRecord& rec = p.run.record(p.run.gSetNo, i);
        logEvent(p, QStringLiteral("reveal"),
                 {{QStringLiteral("set"), s.setId},
                  {QStringLiteral("item"), itemText(i)},
                  {QStringLiteral("image"), plainImage(testType(p), rec.Target)},
                  {QStringLiteral("colour"), num(rec.TargetColour)},
                  {QStringLiteral("salt"), QString::fromLatin1(s.salt[i])}});
    }
}

} // namespace

QString sealedLogPath(const Program& p) {
    return resultFolder(p) + p.settings.gUserName + QStringLiteral(".log");
}

QString plainImage(std::int16_t type, std::int32_t value) {
    switch (type) {
    case LETTERS:
        return value >= 'A' && value <= 'Z' ? QString(QChar(value)) : QString();
    case NUMBERS:
    case SYMBOLS:
        return num(value);
    case EVENTS:
        return num(eventDelaySecs(value));
    default:
        return {};
    }
}

void RefreshPlan(Program& p) {
    p.plan = p.svc.salt ? lastPlanOfFile(sealedLogPath(p)) : std::nullopt;
}

bool setFitsPlan(Program& p) {
    if (!p.plan || !p.plan->open()) return false;
    const Plan& plan = p.plan->plan;
    const QString range = rangeText(p); // also builds the mode text
    return p.texts.gModeText == plan.test && range == plan.range &&
           p.run.gItemsPerSet == plan.items;
}

bool SealPlan(Program& p, Plan& plan) {
    if (!p.svc.salt) return false;
    RefreshPlan(p);
    if (p.plan && p.plan->open()) return false;
    plan.id = QStringLiteral("plan-") +
              p.svc.clock.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")) +
              QLatin1Char('-') + QString::fromLatin1(p.svc.salt->salt(4).toHex());
    SealState& s = p.seal;
    if (s.broken) s.prev.clear(); // a set's failed write: read the chain again
    Fields f = planFields(plan);
    f.insert(1, {QStringLiteral("declared"), isoWithOffset(p.svc.clock.now())});
    const bool wasBroken = s.broken;
    s.broken = false;
    const bool ok = appendEvent(p, QStringLiteral("plan"), f);
    s.broken = s.broken || wasBroken;
    RefreshPlan(p);
    return ok && p.plan && p.plan->plan.id == plan.id;
}

void SealSetStart(Program& p) {
    SealState& s = p.seal;
    const QByteArray prev = s.broken ? QByteArray() : s.prev;
    const QString prevPath = s.prevPath;
    const QString lastSeal = s.lastSeal;
    s = SealState{};
    s.prev = prev;
    s.prevPath = prevPath;
    s.lastSeal = lastSeal;
    s.rtMs.fill(-1);
    const RunState& r = p.run;
    s.active = r.gScoringOn == 1 || r.gTestType == EVENTS;
    if (!s.active) return;
    s.setId = newSetId(p);
    const Settings& st = p.settings;
    const QString range = rangeText(p);
    RefreshPlan(p);
    if (setFitsPlan(p)) s.planId = p.plan->plan.id;
    Fields f{{QStringLiteral("id"), s.setId},
             {QStringLiteral("started"), isoWithOffset(r.gSetStart)},
             {QStringLiteral("test"), p.texts.gModeText},
             {QStringLiteral("range"), range},
             {QStringLiteral("items"), num(r.gItemsPerSet)},
             {QStringLiteral("colour"), num(st.gColourOn)},
             {QStringLiteral("cover"), num(st.gCoverOn)},
             {QStringLiteral("bars"), num(st.gMousebarsOn)},
             {QStringLiteral("limit_s"), num(r.gTimingSecs)}};
    if (!s.planId.isEmpty()) f << Field{QStringLiteral("plan"), s.planId};
    s.precognition = r.gPrecognition;
    if (s.precognition) f << Field{QStringLiteral("mode"), QStringLiteral("precognition")};
    logEvent(p, QStringLiteral("set"), f);
}

void SealCommitItem(Program& p) {
    SealState& s = p.seal;
    const int i = p.run.gItemNo;
    s.onsetMs[i] = p.svc.clock.monotonicMs();
    if (!s.active || !p.svc.salt) return;
    if (s.precognition) {
        // Nothing to commit to: the target is drawn after the guess.
        s.committed[i] = !s.broken;
        return;
    }
    s.salt[i] = p.svc.salt->salt(16).toHex();
    const ItemRecord& rec = p.run.record(p.run.gSetNo, i);
    const QByteArray c =
        commitment(s.setId, i, plainImage(testType(p), rec.Target), rec.TargetColour, s.salt[i]);
    s.committed[i] = logEvent(p, QStringLiteral("commit"),
                              {{QStringLiteral("set"), s.setId},
                               {QStringLiteral("item"), itemText(i)},
                               {QStringLiteral("sha256"), QString::fromLatin1(c)}});
}

void SealItemEnd(Program& p) {
    SealState& s = p.seal;
    const RunState& r = p.run;
    const int i = r.gItemNo;
    const ItemEnd end = s.timeLimitFired        ? ItemEnd::TimeLimit
                        : r.gTestType == EVENTS ? ItemEnd::ItemOver
                                                : ItemEnd::Answer;
    s.timeLimitFired = false;
    s.timedOut[i] = end == ItemEnd::TimeLimit;
    s.imageGiven[i] = r.gImageChosen;
    const std::int64_t now = p.svc.clock.monotonicMs();
    if (r.gTestType == EVENTS)
        s.rtMs[i] = r.gClickTime >= 0 ? r.gClickTime - r.gEventStart : -1;
    else
        s.rtMs[i] = end == ItemEnd::Answer ? now - s.onsetMs[i] : -1;
    if (!s.committed[i]) return; // an uncommitted guess is never logged as sealed
    Fields f{{QStringLiteral("set"), s.setId}, {QStringLiteral("item"), itemText(i)}};
    if (r.gTestType == EVENTS) {
        f << Field{QStringLiteral("response_s"), num(r.gResponse)};
    } else {
        const Response given = Response::unpack(r.gResponse);
        const int colour = given.colour;
        const long image = given.image;
        f << Field{QStringLiteral("image"),
                   r.gImageChosen
                       ? plainImage(r.gTestType, r.gTestType == LETTERS ? letterCode(image) : image)
                       : QString()}
          << Field{QStringLiteral("colour"), num(colour)};
    }
    static const char* ends[] = {"answer", "time-limit", "item-over"};
    f << Field{QStringLiteral("end"), QString::fromLatin1(ends[static_cast<int>(end)])};
    if (s.rtMs[i] >= 0) f << Field{QStringLiteral("rt_ms"), num(s.rtMs[i])};
    logEvent(p, QStringLiteral("guess"), f);
}

void SealTargetItem(Program& p) {
    const SealState& s = p.seal;
    const int i = p.run.gItemNo;
    if (!s.active || !s.precognition || !s.committed[i]) return;
    const ItemRecord& rec = p.run.record(p.run.gSetNo, i);
    logEvent(p, QStringLiteral("target"),
             {{QStringLiteral("set"), s.setId},
              {QStringLiteral("item"), itemText(i)},
              {QStringLiteral("image"), plainImage(testType(p), rec.Target)},
              {QStringLiteral("colour"), num(rec.TargetColour)}});
}

void SealLiveEnd(Program& p) {
    if (p.seal.active) revealCommitted(p);
}

void SealExit(Program& p, SetLeft how) {
    SealState& s = p.seal;
    if (!s.active || s.revealed || !p.run.gNewTargets) return;
    logEvent(p, QStringLiteral("exit"),
             {{QStringLiteral("set"), s.setId},
              {QStringLiteral("item"), itemText(p.run.gItemNo)},
              {QStringLiteral("by"),
               how == SetLeft::Quit ? QStringLiteral("quit") : QStringLiteral("exit-set")}});
    revealCommitted(p);
    s.active = false;
}

void SealReview(Program& p) {
    if (!p.seal.active) return;
    logEvent(p, QStringLiteral("review"), {{QStringLiteral("set"), p.seal.setId}});
}

int nextRecordItemLine(const Program& p) {
    const QString path = resultFolder(p) + p.settings.gUserName + QStringLiteral(".dat");
    if (fileIsEmpty(path)) return 2; // the header comes first
    const auto content = readFile(path, kMaxLogRead);
    if (!content) return 0;
    return static_cast<int>(splitLogText(*content, nullptr).size()) + 1;
}

void SealSummary(Program& p, int recordLine, bool recordWritten) {
    SealState& s = p.seal;
    if (!s.active) return;
    const ScoreOutputs& o = p.score;
    Fields f{{QStringLiteral("set"), s.setId}, {QStringLiteral("items"), num(p.run.gItemsPerSet)}};
    switch (testType(p)) {
    case LETTERS:
        f << Field{QStringLiteral("letter"), num(o.gLetterTotal)};
        break;
    case SYMBOLS:
        f << Field{QStringLiteral("symbol"), num(o.gSymbolTotal)};
        break;
    case NUMBERS:
        if (numberRange(p.settings.gNumberRange).hasTens())
            f << Field{QStringLiteral("tens"), num(o.gTensTotal)};
        f << Field{QStringLiteral("units"), num(o.gUnitsTotal)};
        break;
    case EVENTS:
        f << Field{QStringLiteral("diff_s"), num(o.gTimeDiffTotal)};
        break;
    default:
        break;
    }
    if (testType(p) != EVENTS) f << Field{QStringLiteral("colour"), num(o.gColourTotal)};
    f << Field{
        QStringLiteral("record"),
        recordWritten && recordLine > 0
            ? QStringLiteral("%1-%2").arg(recordLine).arg(recordLine + p.run.gItemsPerSet - 1)
            : QStringLiteral("none")};
    logEvent(p, QStringLiteral("summary"), f);
}

} // namespace esp
