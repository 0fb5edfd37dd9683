#include "results/verifier.h"

#include "domain/colours.h"
#include "domain/recordwords.h"
#include "domain/state.h"
#include "domain/testkinds.h"
#include "platform/fileio.h"
#include "results/logformat.h"
#include "results/scoring.h"

#include <QStringList>
#include <array>
#include <map>

namespace esp {

namespace {

constexpr qint64 kMaxRead = 256LL * 1024 * 1024;

struct Guess {
    bool given = false;
    QString image;
    int colour = 0;
    int responseS = 0;
};

struct Target {
    bool revealed = false;
    QString image;
    int colour = 0;
};

struct SetCheck {
    VerifiedSet shown;
    int line = 0;
    std::array<QByteArray, kMaxItems + 1> commit{};
    std::array<Guess, kMaxItems + 1> guess{};
    std::array<Target, kMaxItems + 1> target{};
    bool anyReveal = false;
    int exitedAt = 0;
    QString exitedBy;
    int summaryLine = 0;
    int recordFirst = 0;
    bool planCounted = false;  // the first summary has counted for its plan
    bool precognition = false; // each target line follows its guess; no commitments
    int awaitingTarget = 0;    // precognition: the item whose guess wants its target next
};

struct Failure {
    int line = 0;
    QString reason;
};

bool isSaltHex(const QString& s) {
    if (s.size() != 32) return false;
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

int toInt(const QString& s, bool* ok) {
    return s.toInt(ok);
}

// The hits the guesses and targets give, by the summary's own categories.
std::vector<std::pair<QString, long>> hitsOf(const SetCheck& s, bool tens) {
    const QString& test = s.shown.test;
    long image = 0, tensHits = 0, colour = 0, diff = 0;
    for (int i = 1; i <= s.shown.items; ++i) {
        const Guess& g = s.guess[i];
        const Target& t = s.target[i];
        if (modeFromWord(test) == EVENTS) {
            diff += std::labs(static_cast<long>(g.responseS) - t.image.toLong());
            continue;
        }
        if (g.colour >= 1 && g.colour <= 8 && g.colour == t.colour) ++colour;
        if (modeFromWord(test) == NUMBERS) {
            const long gi = g.image.toLong(), ti = t.image.toLong(); // none given reads as 0
            if (gi / 10 == ti / 10) ++tensHits;
            if (gi % 10 == ti % 10) ++image;
        } else if (!g.image.isEmpty() && g.image == t.image) {
            ++image;
        }
    }
    if (modeFromWord(test) == EVENTS) return {{QStringLiteral("diff_s"), diff}};
    std::vector<std::pair<QString, long>> out;
    if (modeFromWord(test) == LETTERS) out.push_back({QStringLiteral("letter"), image});
    if (modeFromWord(test) == SYMBOLS) out.push_back({QStringLiteral("symbol"), image});
    if (modeFromWord(test) == NUMBERS) {
        if (tens) out.push_back({QStringLiteral("tens"), tensHits});
        out.push_back({QStringLiteral("units"), image});
    }
    out.push_back({QStringLiteral("colour"), colour});
    return out;
}

// The image as the record file writes it.
QString recordImage(const QString& test, const QString& image) {
    if (modeFromWord(test) == LETTERS) return image.isEmpty() ? QStringLiteral("@") : image;
    if (modeFromWord(test) == SYMBOLS) return SymbolName(image.toInt());
    return image.isEmpty() ? QStringLiteral("0") : image;
}

// The item an event names: its number, whether its set has it, and its name
// in a failure's text.
struct EventItem {
    int item = 0;
    bool ok = false;
    QString name;
};

EventItem eventItem(const LogLine& l, const SetCheck& s) {
    bool ok = false;
    const int item = toInt(l.value(QStringLiteral("item")), &ok);
    return {item, ok && item >= 1 && item <= s.shown.items, QStringLiteral(" (item %1)").arg(item)};
}

class Checker {
public:
    std::optional<Failure> line(int n, const LogLine& l);
    void finish();
    std::optional<Failure> checkRecord(const QByteArray& record) const;
    std::vector<SetCheck> sets;
    std::vector<PlanProgress> plans;
    QString participant;
    SetCheck* byId(const QString& id) {
        const auto it = index_.find(id);
        return it == index_.end() ? nullptr : &sets[it->second];
    }

private:
    PlanProgress* plan(const QString& id) {
        for (auto& pr : plans)
            if (pr.plan.id == id) return &pr;
        return nullptr;
    }
    std::optional<Failure> planLine(int n, const LogLine& l);
    std::optional<Failure> planSet(int n, const LogLine& l, SetCheck& s);
    void countForPlan(SetCheck& s);
    std::optional<Failure> precognitionEvent(int n, const LogLine& l, SetCheck& s,
                                             const EventItem& it);
    std::optional<Failure> closingEvent(int n, const LogLine& l, SetCheck& s, const EventItem& it);
    std::optional<Failure> summaryLine(int n, const LogLine& l, SetCheck& s);
    SetCheck* find(const LogLine& l) { return byId(l.value(QStringLiteral("set"))); }
    std::map<QString, std::size_t> index_; // set id -> place in `sets`, for long logs
    std::optional<Failure> event(int n, const LogLine& l, SetCheck& s);
};

std::optional<Failure> Checker::line(int n, const LogLine& l) {
    auto fail = [n](const QString& why) { return Failure{n, why}; };
    if (n == 1) {
        if (l.kind != QLatin1String(kLogFormat) ||
            l.value(QStringLiteral("version")) != QString::number(kLogVersion))
            return fail(QStringLiteral("not a sealed log of version %1").arg(kLogVersion));
        participant = l.value(QStringLiteral("participant"));
        return std::nullopt;
    }
    if (l.kind == QLatin1String("set")) {
        SetCheck s;
        s.shown.id = l.value(QStringLiteral("id"));
        if (byId(s.shown.id)) return fail(QStringLiteral("a set id used twice"));
        bool ok = false;
        s.shown.items = toInt(l.value(QStringLiteral("items")), &ok);
        if (s.shown.id.isEmpty() || !ok || s.shown.items < 1 || s.shown.items > kMaxItems)
            return fail(QStringLiteral("a set line without its id or items"));
        s.shown.number = static_cast<int>(sets.size()) + 1;
        s.shown.started = l.value(QStringLiteral("started"));
        s.shown.test = l.value(QStringLiteral("test"));
        s.precognition = l.value(QStringLiteral("mode")) == guessModeWord(true);
        s.shown.precognition = s.precognition;
        s.line = n;
        if (auto f = planSet(n, l, s)) return f;
        index_[s.shown.id] = sets.size();
        sets.push_back(s);
        return std::nullopt;
    }
    if (l.kind == QLatin1String("plan")) return planLine(n, l);
    SetCheck* s = find(l);
    if (!s) return fail(QStringLiteral("an event of a set the log never opened"));
    if (auto f = event(n, l, *s)) return f;
    return std::nullopt;
}

std::optional<Failure> Checker::event(int n, const LogLine& l, SetCheck& s) {
    auto fail = [n](const QString& why) { return Failure{n, why}; };
    const EventItem it = eventItem(l, s);
    const auto& [item, itemOk, itemName] = it;
    bool ok = false;
    if (s.precognition) return precognitionEvent(n, l, s, it);
    if (l.kind == QLatin1String("target"))
        return fail(QStringLiteral("a target line in a set that is not precognition") + itemName);
    if (l.kind == QLatin1String("commit")) {
        if (!itemOk) return fail(QStringLiteral("a commitment to no item of its set"));
        if (!s.commit[item].isEmpty() || s.anyReveal)
            return fail(QStringLiteral("a second commitment") + itemName);
        s.commit[item] = l.value(QStringLiteral("sha256")).toLatin1();
    } else if (l.kind == QLatin1String("guess")) {
        if (!itemOk || s.commit[item].isEmpty())
            return fail(QStringLiteral("a guess with no commitment before it") + itemName);
        if (s.guess[item].given || s.anyReveal)
            return fail(QStringLiteral("a second or late guess") + itemName);
        Guess& g = s.guess[item];
        g.given = true;
        g.image = l.value(QStringLiteral("image"));
        g.colour = l.value(QStringLiteral("colour")).toInt();
        g.responseS = l.value(QStringLiteral("response_s")).toInt();
    } else if (l.kind == QLatin1String("reveal")) {
        if (!itemOk || s.commit[item].isEmpty())
            return fail(QStringLiteral("a reveal with no commitment") + itemName);
        Target& t = s.target[item];
        if (t.revealed) return fail(QStringLiteral("a second reveal") + itemName);
        const QString salt = l.value(QStringLiteral("salt"));
        t.image = l.value(QStringLiteral("image"));
        t.colour = l.value(QStringLiteral("colour")).toInt(&ok);
        if (!ok || !isSaltHex(salt) ||
            commitment(s.shown.id, item, t.image, t.colour, salt.toLatin1()) != s.commit[item])
            return fail(QStringLiteral("the reveal does not match its commitment") + itemName);
        t.revealed = true;
        s.anyReveal = true;
    } else {
        return closingEvent(n, l, s, it);
    }
    return std::nullopt;
}

// Precognition: no commitment, and each guess is followed at once by the
// target drawn after it.
std::optional<Failure> Checker::precognitionEvent(int n, const LogLine& l, SetCheck& s,
                                                  const EventItem& it) {
    auto fail = [n](const QString& why) { return Failure{n, why}; };
    const auto& [item, itemOk, itemName] = it;
    bool ok = false;
    const bool isTarget = l.kind == QLatin1String("target");
    if (s.awaitingTarget > 0 && !(isTarget && item == s.awaitingTarget))
        return fail(QStringLiteral("a guess with no target line right after it (item %1)")
                        .arg(s.awaitingTarget));
    if (l.kind == QLatin1String("commit") || l.kind == QLatin1String("reveal"))
        return fail(QStringLiteral("a %1 line in a precognition set").arg(l.kind) + itemName);
    if (l.kind == QLatin1String("guess")) {
        if (!itemOk) return fail(QStringLiteral("a guess for no item of its set"));
        if (s.target[item].revealed)
            return fail(QStringLiteral("a target line before its guess") + itemName);
        if (s.guess[item].given) return fail(QStringLiteral("a second guess") + itemName);
        Guess& g = s.guess[item];
        g.given = true;
        g.image = l.value(QStringLiteral("image"));
        g.colour = l.value(QStringLiteral("colour")).toInt();
        s.awaitingTarget = item;
    } else if (isTarget) {
        if (!itemOk || !s.guess[item].given)
            return fail(QStringLiteral("a target line before its guess") + itemName);
        Target& t = s.target[item];
        if (t.revealed) return fail(QStringLiteral("a second target line") + itemName);
        t.image = l.value(QStringLiteral("image"));
        t.colour = l.value(QStringLiteral("colour")).toInt(&ok);
        if (!ok) return fail(QStringLiteral("a target line without its colour") + itemName);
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
        s.exitedAt = it.ok ? it.item : 1;
        s.exitedBy = l.value(QStringLiteral("by"));
        return std::nullopt;
    }
    if (l.kind == QLatin1String("summary")) return summaryLine(n, l, s);
    if (l.kind != QLatin1String("review"))
        return fail(QStringLiteral("an event of unknown kind '%1'").arg(l.kind));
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
        countForPlan(s);
        const QString record = l.value(QStringLiteral("record"));
        const qsizetype dash = record.indexOf(QLatin1Char('-'));
        if (s.recordFirst == 0 && dash > 0) {
            s.recordFirst = record.left(dash).toInt();
            s.shown.recordFirst = s.recordFirst;
            s.summaryLine = n;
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
    const QString problem =
        planSetProblem(*pr, {s.shown.test, l.value(QStringLiteral("range")), s.shown.items,
                             s.precognition, l.value(QStringLiteral("colour")).toInt() != 0});
    if (!problem.isEmpty()) return Failure{n, problem};
    return std::nullopt;
}

// The plan's tally counts the scored category of each set at its first summary.
void Checker::countForPlan(SetCheck& s) {
    PlanProgress* pr = s.shown.plan.isEmpty() ? nullptr : plan(s.shown.plan);
    if (!pr || s.planCounted || !pr->open()) return;
    s.planCounted = true;
    countPlanSet(*pr, planHits(pr->plan, hitsOf(s, pr->plan.range.contains(QStringLiteral("99")))),
                 s.shown.items);
}

void Checker::finish() {
    for (auto& s : sets) {
        bool complete = true;
        for (int i = 1; i <= s.shown.items; ++i)
            complete = complete && s.guess[i].given && s.target[i].revealed;
        if (complete)
            s.shown.verdict = QStringLiteral("sealed");
        else if (s.exitedAt > 0)
            s.shown.verdict =
                (s.exitedBy == QLatin1String("quit") ? QStringLiteral("quit at item %1")
                                                     : QStringLiteral("exited at item %1"))
                    .arg(s.exitedAt);
        else
            s.shown.verdict = QStringLiteral("incomplete");
    }
}

std::optional<Failure> Checker::checkRecord(const QByteArray& record) const {
    const QStringList lines = splitLogText(record, nullptr);
    for (const auto& s : sets) {
        if (s.recordFirst <= 0) continue;
        for (int i = 1; i <= s.shown.items; ++i) {
            const int n = s.recordFirst + i - 1;
            auto fail = [&](const QString& what) {
                return Failure{n,
                               QStringLiteral("the record line %1 (set %2, item %3; log line %4)")
                                   .arg(what)
                                   .arg(s.shown.number)
                                   .arg(i)
                                   .arg(s.summaryLine)};
            };
            if (n > lines.size()) return fail(QStringLiteral("is missing"));
            const QStringList f = lines[n - 1].split(QLatin1Char(','));
            if (f.size() != kRecordFields) return fail(QStringLiteral("is not a record line"));
            const Guess& g = s.guess[i];
            const Target& t = s.target[i];
            const QString& test = s.shown.test;
            QStringList wrong;
            auto expect = [&](int field, const QString& want, const char* name) {
                if (f[field].trimmed() != want.trimmed()) wrong << QString::fromLatin1(name);
            };
            expect(FieldUserName, participant, "user name");
            expect(FieldMode, test, "mode");
            expect(FieldItem, QString::number(i), "item number");
            expect(FieldEspColour, ColourName(t.colour), "target colour");
            if (modeFromWord(test) == EVENTS) {
                expect(FieldEspTime, t.image, "event time");
                expect(FieldUsrTime, QString::number(g.responseS), "response time");
            } else {
                expect(FieldEspImage, recordImage(test, t.image), "target image");
                expect(FieldUsrColour, ColourName(g.colour), "response colour");
                expect(FieldUsrImage, recordImage(test, g.image), "response image");
            }
            if (!wrong.isEmpty())
                return fail(QStringLiteral("disagrees with the log: ") +
                            wrong.join(QStringLiteral(", ")));
        }
    }
    return std::nullopt;
}

} // namespace

Verification verifyLog(const QByteArray& log, const std::optional<QByteArray>& record) {
    Verification v;
    bool cut = false;
    QStringList lines = splitLogText(log, &cut);
    if (cut) {
        v.note = QStringLiteral("line %1 was cut off and is left out").arg(lines.size());
        lines.removeLast();
    }
    Checker checker;
    QByteArray prev = chainStart();
    std::optional<Failure> failure;
    for (int n = 1; n <= lines.size() && !failure; ++n) {
        const auto parsed = parseLogLine(lines[n - 1]);
        if (!parsed) {
            failure = Failure{n, QStringLiteral("not a log line")};
        } else if (parsed->prev != prev) {
            failure = Failure{n, n == 1 ? QStringLiteral("the chain does not start here")
                                        : QStringLiteral("chain broken: this line does not follow "
                                                         "line %1 (a line was changed, removed "
                                                         "or moved)")
                                              .arg(n - 1)};
        } else {
            failure = checker.line(n, *parsed);
        }
        if (n == 1 && failure) v.readable = false;
        prev = chainHash(lines[n - 1]);
        if (!failure && !checker.sets.empty() && n > 1) {
            const QString id = parsed->kind == QLatin1String("set")
                                   ? parsed->value(QStringLiteral("id"))
                                   : parsed->value(QStringLiteral("set"));
            if (SetCheck* s = checker.byId(id)) s->shown.seal = prev;
        }
    }
    if (lines.isEmpty()) {
        v.readable = false;
        failure = Failure{1, QStringLiteral("the log is empty")};
    }
    checker.finish();
    if (!failure && record) {
        failure = checker.checkRecord(*record);
        v.failedInRecord = failure.has_value();
    }
    if (failure) {
        v.failedLine = failure->line;
        v.failure = failure->reason;
        if (!v.failedInRecord && !checker.sets.empty() && checker.sets.back().line <= failure->line)
            checker.sets.back().shown.verdict = QStringLiteral("FAILED");
    }
    for (const auto& s : checker.sets)
        v.sets.push_back(s.shown);
    v.plans = checker.plans;
    if (!v.sets.empty()) v.lastSeal = v.sets.back().seal;
    return v;
}

QString verificationText(const Verification& v) {
    QString out;
    for (const auto& s : v.sets)
        out += QStringLiteral("set %1  %2  %3  %4 items  %5  %6  %7\n")
                   .arg(s.number)
                   .arg(s.started, s.test)
                   .arg(s.items)
                   .arg(guessModeWord(s.precognition),
                        s.hits.isEmpty() ? QStringLiteral("no summary") : s.hits, s.verdict);
    for (const auto& pr : v.plans)
        out += planLineText(pr) + QLatin1Char('\n');
    // A log that fails has no seal to trust; a record file that fails leaves
    // the log's own seal standing.
    if (!v.holds() && !v.failedInRecord)
        out += QStringLiteral("last seal: none (the log does not verify)\n");
    else if (!v.lastSeal.isEmpty())
        out += QStringLiteral("last seal: %1\n").arg(QString::fromLatin1(v.lastSeal));
    if (!v.note.isEmpty()) out += QStringLiteral("note: %1\n").arg(v.note);
    if (!v.holds())
        out += QStringLiteral("FAILED: %1 line %2: %3\n")
                   .arg(v.failedInRecord ? QStringLiteral("record file") : QStringLiteral("log"))
                   .arg(v.failedLine)
                   .arg(v.failure);
    else
        out += QStringLiteral("everything holds\n");
    return out;
}

QString lastSealOfFile(const QString& logPath) {
    const auto content = readFile(logPath, kMaxRead);
    if (!content) return {};
    const Verification v = verifyLog(*content, std::nullopt);
    return v.holds() ? QString::fromLatin1(v.lastSeal) : QString();
}

QString sealNoteText(const QString& logPath) {
    if (fileIsEmpty(logPath)) return {};
    const auto content = readFile(logPath, kMaxRead);
    if (!content) return QStringLiteral("The sealed log %1 cannot be read.").arg(logPath);
    const Verification v = verifyLog(*content, std::nullopt);
    if (!v.holds())
        return QStringLiteral("The sealed log %1 does not verify: line %2: %3.")
            .arg(logPath)
            .arg(v.failedLine)
            .arg(v.failure);
    if (v.lastSeal.isEmpty()) return {};
    return QStringLiteral("Seal of the last set: %1 (set %2, %3). esp --verify %4 checks the "
                          "whole log and prints the seal in full.")
        .arg(QString::fromLatin1(v.lastSeal.left(16)))
        .arg(v.sets.back().number)
        .arg(v.sets.back().verdict, logPath);
}

} // namespace esp
