// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/verifier.h"

#include "domain/colours.h"
#include "domain/kind.h"
#include "domain/recordwords.h"
#include "domain/state.h"
#include "domain/testkinds.h"
#include "platform/fileio.h"
#include "results/logcache.h"
#include "results/logformat.h"
#include "results/logreader.h"
#include "results/recordcheck.h"
#include "results/scoring.h"
#include "results/sealedlog.h"
#include "results/setcheck.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <unordered_set>
#include <utility>

namespace esp {

namespace {

using namespace verify;

bool isHexOf(QByteArrayView s, int digits) {
    if (s.size() != digits) return false;
    bool hex = true; // without a branch a digit: they come in no order
    for (char c : s)
        hex &= (uchar(c - '0') <= 9) | (uchar(c - 'a') <= 5);
    return hex;
}

bool isSaltHex(QByteArrayView s) {
    return isHexOf(s, 32);
}

bool isSealHex(QByteArrayView s) {
    return isHexOf(s, 64);
}

// Whether the line's `key` names the set `s` (its id), decoding only when
// the bytes alone cannot tell.
bool namesSet(const LogLine& l, QAnyStringView key, const SetCheck& s) {
    const QByteArrayView raw = l.raw(key);
    if (raw == s.idUtf8) return true;
    bool plain = true;
    for (char c : raw)
        plain = plain && c != '%' && uchar(c) < 0x80;
    return !plain && l.value(key) == s.shown.id;
}

int toInt(const QString& s, bool* ok) {
    return s.toInt(ok);
}

// The hits the guesses and targets give, by the summary's own categories:
// the test kind's, its 10's digit only when `tens`; a timed set's seconds.
std::vector<std::pair<QString, long>> hitsOf(const SetCheck& s, bool tens) {
    const TestKind& kind = kindOf(s);
    std::array<long, kCategories> hits{};
    long diff = 0;
    for (int i = 1; i <= s.shown.items; ++i) {
        const Guess& g = s.guess[i];
        const Target& t = s.target[i];
        if (!g.given || !t.revealed) continue; // unanswered: no hit
        if (kind.timed()) {
            diff += std::labs(static_cast<long>(g.responseS) - t.image.toLong());
            continue;
        }
        if (g.colour >= 1 && g.colour <= 8 && g.colour == t.colour) ++hits[ColourMatch];
        for (const Category c : kind.markColumns())
            hits[c] += kind.plainHit(c, t.image, g.image) ? 1 : 0;
    }
    if (kind.timed()) return {{QStringLiteral("diff_s"), diff}};
    std::vector<std::pair<QString, long>> out;
    for (const Category c : kind.markColumns())
        if (c != TensDigit || tens) out.push_back({categoryWord(c), hits[c]});
    out.push_back({categoryWord(ColourMatch), hits[ColourMatch]});
    return out;
}

// The item an event names: its number, whether its set has it, and its name
// in a failure's text.
struct EventItem {
    int item = 0;
    bool ok = false;
    QString name() const { return QStringLiteral(" (item %1)").arg(item); }
};

EventItem eventItem(const LogLine& l, const SetCheck& s) {
    bool ok = false;
    const int item = l.intValue("item", &ok);
    return {item, ok && item >= 1 && item <= s.shown.items};
}

// Checks the log's whole lines in order. Only the set being read is held:
// the writer never goes back to a set once the next one has begun, so a set
// is closed, with its verdict, when the next set line comes or the log ends.
class Checker {
public:
    using Closed = std::function<void(SetCheck&)>;
    explicit Checker(Closed closed) : closed_(std::move(closed)) {}
    std::optional<Failure> line(int n, const LogLine& l);
    // The set being read when the log ends; none when there is none.
    SetCheck* current() { return current_ ? &*current_ : nullptr; }
    const SetCheck* current() const { return current_ ? &*current_ : nullptr; }
    void closed(SetCheck& s) { closed_(s); }
    // The plans as they will stand once another set begins: a last set that
    // never ended is counted then, by its plan's rule.
    std::vector<PlanProgress> plansOnceNextSetBegins() const {
        std::vector<PlanProgress> then = plans;
        const SetCheck* s = current();
        if (!s || s->hasEnd || s->planCounted || s->shown.plan.isEmpty()) return then;
        for (PlanProgress& pr : then)
            if (pr.plan.id == s->shown.plan && pr.open() &&
                pr.plan.unfinished == UnfinishedSets::AsMisses)
                countPlanSet(pr, planHits(pr.plan, hitsOf(*s, false)), s->shown.items);
        return then;
    }
    std::vector<PlanProgress> plans;
    QString participant;
    int setCount = 0;

private:
    PlanProgress* plan(const QString& id) {
        const auto it = planIndex_.find(id);
        return it == planIndex_.end() ? nullptr : &plans[it->second];
    }
    std::optional<Failure> formatLine(int n, const LogLine& l);
    std::optional<Failure> setLine(int n, const LogLine& l);
    std::optional<Failure> planLine(int n, const LogLine& l);
    std::optional<Failure> planSet(int n, const LogLine& l, SetCheck& s);
    void countForPlan(SetCheck& s);
    void countUnfinished(SetCheck& s);
    std::optional<Failure> drawnAfterGuessEvent(int n, const LogLine& l, SetCheck& s,
                                                const EventItem& it);
    std::optional<Failure> closingEvent(int n, const LogLine& l, SetCheck& s, const EventItem& it);
    std::optional<Failure> summaryLine(int n, const LogLine& l, SetCheck& s);
    std::optional<Failure> event(int n, const LogLine& l, SetCheck& s);
    static quint64 idKey(const QString& id) { return qHash(id, 0); }
    Closed closed_;
    bool formatSeen_ = false;
    std::optional<SetCheck> current_;
    // The ids of every set so far, as 64-bit keys: two ids with one key read
    // as the same id, so a reused id is never missed.
    std::unordered_set<quint64> ids_;
    QDateTime lastStart_;
    int lastStartLine_ = 0;
    std::map<QString, std::size_t> planIndex_; // plan id -> place in `plans`
};

std::optional<Failure> Checker::line(int n, const LogLine& l) {
    if (!formatSeen_) return formatLine(n, l);
    if (l.kind == QLatin1String("set")) return setLine(n, l);
    if (l.kind == QLatin1String("plan")) return planLine(n, l);
    if (!current_ || !namesSet(l, "set", *current_))
        return Failure{n, ids_.count(idKey(l.value("set")))
                              ? QStringLiteral("an event of a set after the next set began")
                              : QStringLiteral("an event of a set the log never opened")};
    return event(n, l, *current_);
}

// The first whole line names the format.
std::optional<Failure> Checker::formatLine(int n, const LogLine& l) {
    if (l.kind != QLatin1String(kLogFormat) ||
        l.value(QStringLiteral("version")) != QString::number(kLogVersion))
        return Failure{n, QStringLiteral("not a sealed log of version %1").arg(kLogVersion)};
    participant = l.value(QStringLiteral("participant"));
    formatSeen_ = true;
    return std::nullopt;
}

std::optional<Failure> Checker::setLine(int n, const LogLine& l) {
    auto fail = [n](const QString& why) { return Failure{n, why}; };
    SetCheck s;
    s.shown.id = l.value(QStringLiteral("id"));
    s.idUtf8 = s.shown.id.toUtf8();
    if (ids_.count(idKey(s.shown.id))) return fail(QStringLiteral("a set id used twice"));
    bool ok = false;
    s.shown.items = toInt(l.value(QStringLiteral("items")), &ok);
    if (s.shown.id.isEmpty() || !ok || s.shown.items < 1 || s.shown.items > kMaxItems)
        return fail(QStringLiteral("a set line without its id or items"));
    s.shown.number = setCount + 1;
    s.shown.started = l.value(QStringLiteral("started"));
    const QDateTime start = QDateTime::fromString(s.shown.started, Qt::ISODate);
    if (!start.isValid()) return fail(QStringLiteral("a set line without a valid start time"));
    if (lastStart_.isValid() && start < lastStart_)
        return fail(QStringLiteral("the set starts before the set of line %1 did (start times "
                                   "run forward)")
                        .arg(lastStartLine_));
    s.shown.test = l.value(QStringLiteral("test"));
    const QString cover = l.value(QStringLiteral("cover"));
    if (l.has(QStringLiteral("cover")) && cover != QLatin1String("0") &&
        cover != QLatin1String("1"))
        return fail(QStringLiteral("a set line whose cover is neither 0 nor 1"));
    s.shown.cover = coverFromLogField(cover);
    // No mode named is clairvoyance, as the program wrote it before it knew another.
    if (l.has(QStringLiteral("mode"))) {
        const auto mode = guessModeFromWord(l.value(QStringLiteral("mode")));
        if (!mode)
            return fail(QStringLiteral("a set line of unknown mode '%1'")
                            .arg(l.value(QStringLiteral("mode"))));
        s.shown.mode = *mode;
    }
    s.line = n;
    s.start = start;
    s.range = l.value(QStringLiteral("range"));
    s.colourOn = l.value(QStringLiteral("colour")).toInt();
    s.coverOn = s.shown.cover == Cover::Covered ? 1 : 0; // no field: covered, as before
    s.barsOn = l.value(QStringLiteral("bars")).toInt();
    s.limitS = l.value(QStringLiteral("limit_s")).toInt();
    if (current_ && !current_->hasEnd) countUnfinished(*current_); // cut off: it never ended
    if (auto f = planSet(n, l, s)) return f;
    if (current_) closed_(*current_);
    ids_.insert(idKey(s.shown.id));
    lastStart_ = start;
    lastStartLine_ = n;
    ++setCount;
    current_ = std::move(s);
    return std::nullopt;
}

std::optional<Failure> Checker::event(int n, const LogLine& l, SetCheck& s) {
    auto fail = [n](const QString& why) { return Failure{n, why}; };
    const EventItem it = eventItem(l, s);
    const auto& [item, itemOk] = it;
    bool ok = false;
    if (drawsTargetAfterGuess(s.shown.mode)) return drawnAfterGuessEvent(n, l, s, it);
    if (l.kind == QLatin1String("target"))
        return fail(QStringLiteral("a target line in a set that is not precognition") + it.name());
    if (l.kind == QLatin1String("commit")) {
        if (!itemOk) return fail(QStringLiteral("a commitment to no item of its set"));
        if (!s.commit[item].isEmpty() || s.anyReveal)
            return fail(QStringLiteral("a second commitment") + it.name());
        s.commit[item] = l.utf8Value("sha256");
    } else if (l.kind == QLatin1String("guess")) {
        if (!itemOk || s.commit[item].isEmpty())
            return fail(QStringLiteral("a guess with no commitment before it") + it.name());
        if (s.guess[item].given || s.anyReveal)
            return fail(QStringLiteral("a second or late guess") + it.name());
        readGuess(s.guess[item], l);
    } else if (l.kind == QLatin1String("reveal")) {
        if (!itemOk || s.commit[item].isEmpty())
            return fail(QStringLiteral("a reveal with no commitment") + it.name());
        Target& t = s.target[item];
        if (t.revealed) return fail(QStringLiteral("a second reveal") + it.name());
        const QByteArray salt = l.utf8Value("salt");
        t.image = l.value("image");
        t.colour = l.intValue("colour", &ok);
        if (!ok || !isSaltHex(salt) ||
            commitmentOfUtf8(s.idUtf8, item, t.image.toUtf8(), t.colour, salt) != s.commit[item])
            return fail(QStringLiteral("the reveal does not match its commitment") + it.name());
        t.revealed = true;
        s.anyReveal = true;
    } else {
        return closingEvent(n, l, s, it);
    }
    return std::nullopt;
}

// A mode that draws each target after its guess (precognition): no
// commitment, and each guess is followed at once by its target line.
std::optional<Failure> Checker::drawnAfterGuessEvent(int n, const LogLine& l, SetCheck& s,
                                                     const EventItem& it) {
    auto fail = [n](const QString& why) { return Failure{n, why}; };
    const auto& [item, itemOk] = it;
    bool ok = false;
    const bool isTarget = l.kind == QLatin1String("target");
    if (s.awaitingTarget > 0 && !(isTarget && item == s.awaitingTarget))
        return fail(QStringLiteral("a guess with no target line right after it (item %1)")
                        .arg(s.awaitingTarget));
    if (l.kind == QLatin1String("commit") || l.kind == QLatin1String("reveal"))
        return fail(
            QStringLiteral("a %1 line in a %2 set").arg(l.kindText(), guessModeWord(s.shown.mode)) +
            it.name());
    if (l.kind == QLatin1String("guess")) {
        if (!itemOk) return fail(QStringLiteral("a guess for no item of its set"));
        if (s.target[item].revealed)
            return fail(QStringLiteral("a target line before its guess") + it.name());
        if (s.guess[item].given) return fail(QStringLiteral("a second guess") + it.name());
        readGuess(s.guess[item], l);
        s.awaitingTarget = item;
    } else if (isTarget) {
        if (!itemOk || !s.guess[item].given)
            return fail(QStringLiteral("a target line before its guess") + it.name());
        Target& t = s.target[item];
        if (t.revealed) return fail(QStringLiteral("a second target line") + it.name());
        t.image = l.value(QStringLiteral("image"));
        t.colour = l.value(QStringLiteral("colour")).toInt(&ok);
        if (!ok) return fail(QStringLiteral("a target line without its colour") + it.name());
        t.revealed = true;
        s.awaitingTarget = 0;
    } else {
        return closingEvent(n, l, s, it);
    }
    return std::nullopt;
}

// The lines a set of either mode goes on or ends with: its exit (a
// precognition set has no reveal), its summary, a review; no other kind.
std::optional<Failure> Checker::closingEvent(int n, const LogLine& l, SetCheck& s,
                                             const EventItem& it) {
    auto fail = [n](const QString& why) { return Failure{n, why}; };
    if (l.kind == QLatin1String("exit")) {
        if (s.anyReveal) return fail(QStringLiteral("Exit Set after the reveal"));
        if (s.hasEnd) return fail(QStringLiteral("a second end of its set"));
        s.exitedAt = it.ok ? it.item : 1;
        s.exitedBy = l.value(QStringLiteral("by"));
        // The items answered are those with a guess; an older line does not say.
        int given = 0;
        for (int i = 1; i <= s.shown.items; ++i)
            given += s.guess[i].given ? 1 : 0;
        if (l.has(QStringLiteral("answered")) &&
            l.value(QStringLiteral("answered")) != QString::number(given))
            return fail(QStringLiteral("an exit naming %1 items answered, where the log has %2")
                            .arg(l.value(QStringLiteral("answered")))
                            .arg(given));
        s.shown.answered = given;
        s.hasEnd = true;
        countUnfinished(s);
        return std::nullopt;
    }
    if (l.kind == QLatin1String("summary")) return summaryLine(n, l, s);
    // A station pair's line: the other station's seal of the set, which
    // esp --verify --peer holds against that station's log.
    if (l.kind == QLatin1String("peer")) {
        if (!isSealHex(l.utf8Value("seal")))
            return fail(QStringLiteral("a peer line without a seal"));
        return std::nullopt;
    }
    if (l.kind != QLatin1String("review"))
        return fail(QStringLiteral("an event of unknown kind '%1'").arg(l.kindText()));
    return std::nullopt;
}

std::optional<Failure> Checker::summaryLine(int n, const LogLine& l, SetCheck& s) {
    auto fail = [n](const QString& why) { return Failure{n, why}; };
    {
        for (int i = 1; i <= s.shown.items; ++i)
            if (!s.target[i].revealed || !s.guess[i].given)
                return fail(QStringLiteral("a summary before every guess and target is in"));
        const bool tens = l.has(QStringLiteral("tens"));
        QStringList shown;
        for (const auto& [name, count] : hitsOf(s, tens)) {
            if (l.value(name) != QString::number(count))
                return fail(QStringLiteral("the summary's %1 hits (%2) are not what the guesses "
                                           "and targets give (%3)")
                                .arg(name, l.value(name))
                                .arg(count));
            shown << name + QLatin1Char(' ') + QString::number(count);
        }
        s.shown.hits = shown.join(QStringLiteral(", "));
        if (l.has(QStringLiteral("left"))) {
            const QString by = l.value(QStringLiteral("left"));
            if (by != summaryByWord(SummaryBy::NextSet) &&
                by != summaryByWord(SummaryBy::MainMenu) && by != summaryByWord(SummaryBy::Quit))
                return fail(QStringLiteral("a summary left by '%1', which the program never "
                                           "writes")
                                .arg(by));
            // The first summary says how the set ended; a later one is View Set's.
            if (!s.hasEnd) s.shown.leftBy = by;
        }
        s.hasEnd = true;
        countForPlan(s);
        const QString record = l.value(QStringLiteral("record"));
        const qsizetype dash = record.indexOf(QLatin1Char('-'));
        if (dash > 0) {
            // Its last line too must be a line number.
            if (record.left(dash).toLongLong() > std::numeric_limits<int>::max() - kMaxItems)
                return fail(QStringLiteral("a summary naming record lines past any record file"));
            const int first = record.left(dash).toInt();
            if (s.records.empty()) s.shown.recordFirst = first;
            s.records.push_back({first, n});
            s.shown.recordCopies.push_back(first);
        }
    }
    return std::nullopt;
}

// A plan is declared once, before any set of it, and whole.
std::optional<Failure> Checker::planLine(int n, const LogLine& l) {
    const auto p = planFromLine(l);
    if (!p) return Failure{n, QStringLiteral("a plan line without a valid plan")};
    if (plan(p->id)) return Failure{n, QStringLiteral("a plan id used twice")};
    PlanProgress pr;
    pr.plan = *p;
    planIndex_[p->id] = plans.size();
    plans.push_back(pr);
    return std::nullopt;
}

// A set of a plan follows its plan line, while the plan is open, and is the
// test, range, size and mode the plan declared.
std::optional<Failure> Checker::planSet(int n, const LogLine& l, SetCheck& s) {
    s.shown.plan = l.value(QStringLiteral("plan"));
    if (s.shown.plan.isEmpty()) return std::nullopt;
    const PlanProgress* pr = plan(s.shown.plan);
    if (!pr) return Failure{n, QStringLiteral("a set of a plan the log never declared")};
    const QString problem = planSetProblem(
        *pr, {s.shown.test, l.value(QStringLiteral("range")), s.shown.items, s.shown.mode,
              l.value(QStringLiteral("colour")).toInt() != 0, s.shown.cover});
    if (!problem.isEmpty()) return Failure{n, problem};
    return std::nullopt;
}

// The plan's tally counts the scored category of each set at its first summary.
void Checker::countForPlan(SetCheck& s) {
    PlanProgress* pr = s.shown.plan.isEmpty() ? nullptr : plan(s.shown.plan);
    if (!pr || s.planCounted || !pr->open()) return;
    s.planCounted = true;
    countPlanSet(*pr, planHits(pr->plan, hitsOf(s, false)), s.shown.items);
}

// A set of a plan that was started and not finished counts, when the plan
// says so, as a whole set: its answered items with their hits, the rest
// misses.
void Checker::countUnfinished(SetCheck& s) {
    PlanProgress* pr = s.shown.plan.isEmpty() ? nullptr : plan(s.shown.plan);
    if (!pr || pr->plan.unfinished != UnfinishedSets::AsMisses) return;
    countForPlan(s);
}

QString verdictOf(const SetCheck& s) {
    if (s.complete()) return QStringLiteral("sealed");
    if (s.exitedAt > 0)
        return (s.exitedBy == QLatin1String("quit") ? QStringLiteral("quit at item %1, %2 answered")
                : s.exitedBy == QLatin1String("interrupted")
                    ? QStringLiteral("interrupted at item %1, %2 answered")
                    : QStringLiteral("exited at item %1, %2 answered"))
            .arg(s.exitedAt)
            .arg(s.shown.answered);
    return QStringLiteral("incomplete");
}

// The verdict with how the set ended besides: its review pass left without
// its summary window, or played with the cover off.
QString fullVerdictOf(const SetCheck& s) {
    QString v = verdictOf(s);
    if (!s.shown.leftBy.isEmpty()) v += QStringLiteral(", review left by ") + s.shown.leftBy;
    if (s.shown.cover == Cover::Uncovered) v += QStringLiteral(", practice: cover off");
    return v;
}

// Whether a whole line belongs to the set being read: its own set line, or
// an event naming it.
bool belongsTo(const WholeLine& w, const SetCheck& s) {
    return namesSet(w.line, w.line.kind == QLatin1String("set") ? "id" : "set", s);
}

} // namespace

constexpr int kLinesBetweenAsks = 4096;

// What a reading of the log holds between its parts: the checker, the
// walker, and what failed so far.
struct LogFollow::State {
    State(const SetSeen& seen, QIODevice* record, QIODevice& log)
        : record(record), seen(seen), checker([this](SetCheck& s) { close(s); }), walker(log) {}
    // Each set as it closes: its verdict, its record lines, and on to the caller.
    void close(SetCheck& s) {
        s.shown.verdict = failure ? QStringLiteral("FAILED") : fullVerdictOf(s);
        s.shown.sealed = !failure && s.complete();
        s.shown.guesses.assign(std::size_t(s.shown.items) + 1, LoggedGuess{});
        for (int i = 1; i <= s.shown.items; ++i)
            s.shown.guesses[std::size_t(i)] = s.guess[i].times;
        if (s.shown.answered >= 0) exited.add(s.shown.number);
        if (!s.shown.leftBy.isEmpty()) left.add(s.shown.number);
        if (s.shown.cover == Cover::Uncovered) practice.add(s.shown.number);
        if (recordCheck && !recordFailure && !failure) recordFailure = recordCheck->set(s);
        s.shown.recordAgrees = recordCheck && !recordFailure && !failure && !s.records.empty();
        lastSet = s.shown;
        if (seen) seen(s.shown);
    }
    // Reads on to the end, or until `goOn` (asked every few thousand lines)
    // says to stop: the read can go on later from the last line read.
    void read(const std::function<bool()>& goOn = {}) {
        while (!failure) {
            if (goOn && walker.wholeLines() % kLinesBetweenAsks == 0 && !goOn()) break;
            const std::optional<WholeLine> w = walker.next();
            if (!w) {
                if (const auto& f = walker.fault()) failure = Failure{f->line, f->reason};
                break;
            }
            failure = checker.line(w->number, w->line);
            if (walker.wholeLines() == 1) {
                readable = !failure;
                if (record && !failure) recordCheck.emplace(*record, checker.participant);
            }
            SetCheck* s = checker.current();
            if (!failure && s && belongsTo(*w, *s)) {
                s->shown.seal = w->hash;
                s->shown.lastLine = w->number;
                if (w->line.kind == QLatin1String("summary"))
                    s->shown.summarySeals.push_back(w->hash);
            }
        }
    }
    // The verification of what was read; `last` is the set being read, taken
    // as it stands.
    Verification result(const std::optional<VerifiedSet>& last) const {
        Verification v;
        v.readable = readable && walker.wholeLines() > 0;
        std::optional<Failure> f = failure;
        if (walker.wholeLines() == 0 && !f)
            f = Failure{1, walker.linesRead() == 0
                               ? QStringLiteral("the log is empty")
                               : QStringLiteral("no line of it is a whole log line")};
        v.lastSet = last;
        v.readFailed = walker.readFailed() || (recordCheck && recordCheck->readFailed());
        if (!f && recordFailure) {
            f = recordFailure;
            v.failedInRecord = true;
        }
        if (f) {
            v.failedLine = f->line;
            v.failure = f->reason;
        }
        QStringList notes{walker.cutNote()};
        if (recordCheck) notes << recordCheck->notes();
        notes.removeAll(QString());
        v.note = notes.join(QStringLiteral("; "));
        v.setCount = checker.setCount;
        v.participant = checker.participant;
        v.plans = checker.plans;
        v.plansForNextSet = checker.plansOnceNextSetBegins();
        v.exited = exited;
        v.left = left;
        v.practice = practice;
        if (v.lastSet) v.lastSeal = v.lastSet->seal;
        return v;
    }
    QIODevice* record;
    SetSeen seen;
    std::optional<Failure> failure, recordFailure;
    std::optional<RecordCheck> recordCheck;
    std::optional<VerifiedSet> lastSet;
    SetList exited, left, practice; // of the sets closed so far
    bool readable = true;
    Checker checker;
    LogWalker walker;
};

LogFollow::LogFollow(QIODevice& log, const SetSeen& seen, QIODevice* record,
                     const std::function<bool()>& goOn)
    : s_(std::make_unique<State>(seen, record, log)) {
    s_->read(goOn);
}

LogFollow::~LogFollow() = default;

void LogFollow::readOn(QIODevice& log, const std::function<bool()>& goOn) {
    s_->walker.readOn(log);
    s_->read(goOn);
}

bool LogFollow::endsWhole() const {
    return !s_->failure && s_->walker.endsWhole();
}

qint64 LogFollow::lastLineStart() const {
    return s_->walker.lastLineStart();
}

qint64 LogFollow::readTo() const {
    return s_->walker.readTo();
}

const QByteArray& LogFollow::lastHash() const {
    return s_->walker.lastHash();
}

Verification LogFollow::sofar() const {
    std::optional<VerifiedSet> last = s_->lastSet;
    if (const SetCheck* c = s_->checker.current()) {
        last = c->shown;
        last->verdict = s_->failure ? QStringLiteral("FAILED") : verdictOf(*c);
    }
    return s_->result(last);
}

Verification LogFollow::finish() {
    if (SetCheck* c = s_->checker.current()) s_->checker.closed(*c);
    State& st = *s_;
    if (st.recordCheck && !st.failure && !st.recordFailure)
        st.recordFailure = st.recordCheck->end();
    return st.result(st.lastSet);
}

Verification verifyLog(QIODevice& log, QIODevice* record, const SetSeen& seen) {
    return LogFollow(log, seen, record).finish();
}

Verification verifyLog(const QByteArray& log, const std::optional<QByteArray>& record) {
    QBuffer logDevice, recordDevice;
    logDevice.setData(log);
    logDevice.open(QIODevice::ReadOnly);
    if (record) {
        recordDevice.setData(*record);
        recordDevice.open(QIODevice::ReadOnly);
    }
    std::vector<VerifiedSet> sets;
    Verification v = verifyLog(logDevice, record ? &recordDevice : nullptr,
                               [&](const VerifiedSet& s) { sets.push_back(s); });
    v.sets = std::move(sets);
    return v;
}

std::optional<Verification> verifyLogFile(const QString& logPath, const SetSeen& seen) {
    QFile file;
    if (!openRegularFile(file, logPath)) return std::nullopt;
    Verification v = verifyLog(file, nullptr, seen);
    if (v.readFailed) return std::nullopt;
    return v;
}

QString verifiedSetText(const VerifiedSet& s) {
    return QStringLiteral("set %1  %2  %3  %4 items  %5  %6  %7\n")
        .arg(s.number)
        .arg(s.started, s.test)
        .arg(s.items)
        .arg(guessModeWord(s.mode), s.hits.isEmpty() ? QStringLiteral("no summary") : s.hits,
             s.verdict);
}

void SetList::add(int setNumber) {
    ++count;
    if (first.size() < 10) first.push_back(setNumber);
}

namespace {

// "exited in the live pass: 2 sets (3, 7)"; empty when there are none.
QString setListText(const char* what, const SetList& l) {
    if (l.count == 0) return {};
    QStringList numbers;
    for (int n : l.first)
        numbers << QString::number(n);
    if (l.count > int(l.first.size()))
        numbers << QStringLiteral("and %1 more").arg(l.count - int(l.first.size()));
    return QStringLiteral("%1: %2 (%3 %4)\n")
        .arg(QString::fromLatin1(what))
        .arg(l.count)
        .arg(l.count == 1 ? QStringLiteral("set") : QStringLiteral("sets"),
             numbers.join(QStringLiteral(", ")));
}

} // namespace

bool VerifiedSet::hadSeal(const QString& hex) const {
    const QByteArray prefix = hex.toLatin1();
    if (prefix.isEmpty()) return false;
    if (seal.startsWith(prefix)) return true;
    return std::any_of(summarySeals.begin(), summarySeals.end(),
                       [&](const QByteArray& s) { return s.startsWith(prefix); });
}

QString verificationEndText(const Verification& v, const QStringList& more,
                            const QString& moreFailure, const QString& unchecked) {
    QString out = setListText("left in the live pass", v.exited) +
                  setListText("review pass left without the summary", v.left) +
                  setListText("practice, played with the cover off", v.practice);
    for (const auto& pr : v.plans)
        out += planLineText(pr) + QLatin1Char('\n');
    // A log that fails has no seal to trust; a record file that fails leaves
    // the log's own seal standing.
    if (!v.holds() && !v.failedInRecord)
        out += QStringLiteral("last seal: none (the log does not verify)\n");
    else if (!v.lastSeal.isEmpty())
        out += QStringLiteral("last seal: %1\n").arg(QString::fromLatin1(v.lastSeal));
    if (!v.note.isEmpty()) out += QStringLiteral("note: %1\n").arg(v.note);
    for (const QString& line : more)
        out += line + QLatin1Char('\n');
    if (v.holds() && !moreFailure.isEmpty())
        out += QStringLiteral("FAILED: %1\n").arg(moreFailure);
    else if (!v.holds())
        out += QStringLiteral("FAILED: %1 line %2: %3\n")
                   .arg(v.failedInRecord ? QStringLiteral("record file") : QStringLiteral("log"))
                   .arg(v.failedLine)
                   .arg(v.failure);
    else if (!unchecked.isEmpty())
        out += QStringLiteral("the log holds; not checked: %1\n").arg(unchecked);
    else
        out += QStringLiteral("everything holds\n");
    return out;
}

QString verificationText(const Verification& v) {
    QString out;
    for (const auto& s : v.sets)
        out += verifiedSetText(s);
    return out + verificationEndText(v);
}

QString lastSealOfFile(const QString& logPath) {
    const auto v = knownVerification(logPath);
    return v && v->holds() ? QString::fromLatin1(v->lastSeal) : QString();
}

namespace {
// A set's verdict as the History window says it (esp --verify keeps its own
// words): "sealed", "exited at item 3".
QString shownVerdict(const QString& verdict) {
    static const QRegularExpression left(QStringLiteral("^(quit|exited) at item (\\d+)$"));
    if (const QRegularExpressionMatch m = left.match(verdict); m.hasMatch())
        return (m.captured(1) == QLatin1String("quit")
                    ? QCoreApplication::translate("esp::HistoryWindow", "quit at item %1")
                    : QCoreApplication::translate("esp::HistoryWindow", "exited at item %1"))
            .arg(m.captured(2));
    static const char* const words[] = {QT_TRANSLATE_NOOP("esp::HistoryWindow", "sealed"),
                                        QT_TRANSLATE_NOOP("esp::HistoryWindow", "incomplete"),
                                        QT_TRANSLATE_NOOP("esp::HistoryWindow", "FAILED")};
    for (const char* w : words)
        if (verdict == QLatin1String(w))
            return QCoreApplication::translate("esp::HistoryWindow", w);
    return verdict;
}
} // namespace

QString sealNoteText(const QString& logPath, const LogProgress& progress) {
    if (fileIsEmpty(logPath)) return {};
    const auto v = knownVerification(logPath, progress);
    if (!v)
        return QCoreApplication::translate("esp::HistoryWindow",
                                           "The sealed log %1 cannot be read.")
            .arg(logPath);
    if (!v->holds())
        return QCoreApplication::translate("esp::HistoryWindow",
                                           "The sealed log %1 does not verify: line %2: %3.")
            .arg(logPath)
            .arg(v->failedLine)
            .arg(v->failure);
    if (!v->lastSet || v->lastSeal.isEmpty()) return {};
    return QCoreApplication::translate(
               "esp::HistoryWindow",
               "Seal of the last set: %1 (set %2, %3). esp --verify %4 checks "
               "the whole log and prints the seal in full.")
        .arg(QString::fromLatin1(v->lastSeal.left(16)))
        .arg(v->lastSet->number)
        .arg(shownVerdict(v->lastSet->verdict), logPath);
}

} // namespace esp
