// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/peercheck.h"

#include "domain/state.h"
#include "results/logformat.h"
#include "results/logreader.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <vector>

namespace esp {

namespace {

const QString kNone = QStringLiteral("(none)");

// The item lines a pair's two logs both write, in the order a set writes
// them: commitment and guess item by item, then the reveals (a set that
// draws after the guess: guess and target item by item).
enum Kind { Commit, Guess, Reveal, Target, KindCount };

const char* const kKindWords[KindCount] = {"commit", "guess", "reveal", "target"};

int kindOf(QLatin1StringView word) {
    for (int k = 0; k < KindCount; ++k)
        if (word == QLatin1String(kKindWords[k])) return k;
    return -1;
}

// The fields of each kind both stations write alike (not the response
// time, which is each station's own).
const std::array<std::vector<const char*>, KindCount> kItemFields = {{
    {"sha256"},
    {"image", "colour", "response_s", "end"},
    {"image", "colour", "salt"},
    {"image", "colour"},
}};

using Fields = QList<QPair<QString, QString>>;

// What a set line says that both stations write alike (the start time, the
// bars and the cover are each station's own).
const char* const kShapeFields[] = {"test", "range", "items", "colour", "limit_s", "mode"};

// One set of a station pair as a log holds it.
struct PairSet {
    QString id, station;
    int items = 0;
    Fields shape;
    // The fields of each item's lines both write alike; absent: no such line.
    std::array<std::array<std::optional<Fields>, KindCount>, kMaxItems + 1> lines{};
    QString exitBy; // empty: no exit line
    int exitItem = 0;
    bool summary = false;
    std::vector<QByteArray> summarySeals;
    std::optional<QByteArray> peerSeal;
    QString peerStation;

    bool ended() const { return summary; }
    bool interrupted() const { return !summary; }
    bool anyGuess() const {
        for (int i = 1; i <= items; ++i)
            if (lines[std::size_t(i)][Guess]) return true;
        return false;
    }
    // The place of a line in the order the set writes them.
    int place(int item, int kind) const {
        switch (kind) {
        case Commit:
            return 2 * item - 1;
        case Guess:
            return 2 * item;
        case Reveal:
            return 2 * kMaxItems + item;
        default:
            return 2 * item + 1; // a target right after its guess
        }
    }
    // Whether any line of it comes after `place` in that order.
    bool hasAfter(int at) const {
        for (int i = 1; i <= items; ++i)
            for (int k = 0; k < KindCount; ++k)
                if (lines[std::size_t(i)][std::size_t(k)] && place(i, k) > at) return true;
        return false;
    }
    // The last item any of its live lines (not a reveal) names; 0: none.
    int lastLiveItem() const {
        int last = 0;
        for (int i = 1; i <= items; ++i)
            for (int k : {Commit, Guess, Target})
                if (lines[std::size_t(i)][std::size_t(k)]) last = i;
        return last;
    }
};

// A log's sets of a station pair, one at a time; sets of one station alone
// are counted and left out.
class PairSets {
public:
    explicit PairSets(QIODevice& log) : walker_(log) {}
    // The next set; nullopt at the end of the log.
    std::optional<PairSet> next() {
        for (;;) {
            std::optional<WholeLine> w = pending_ ? std::move(pending_) : walker_.next();
            pending_.reset();
            const bool setLine = w && w->line.kind == QLatin1String("set");
            if ((!w || setLine) && reading_) {
                // The set being read is over.
                if (w) pending_ = std::move(w);
                PairSet done = std::move(cur_);
                cur_ = PairSet{};
                reading_ = false;
                if (!done.station.isEmpty()) return done;
                ++alone;
                continue;
            }
            if (!w) return std::nullopt;
            if (setLine)
                open(w->line);
            else if (reading_ && w->line.value(QStringLiteral("set")) == cur_.id)
                event(w->line, w->hash);
        }
    }
    int alone = 0;

private:
    void open(const LogLine& l) {
        cur_ = PairSet{};
        reading_ = true;
        cur_.id = l.value(QStringLiteral("id"));
        cur_.station = l.value(QStringLiteral("station"));
        cur_.items = qBound(0, l.value(QStringLiteral("items")).toInt(), kMaxItems);
        for (const char* f : kShapeFields)
            if (l.has(QLatin1String(f)))
                cur_.shape << QPair<QString, QString>{QLatin1String(f), l.value(QLatin1String(f))};
    }
    void event(const LogLine& l, const QByteArray& hash) {
        PairSet& s = cur_;
        const int item = l.value(QStringLiteral("item")).toInt();
        if (const int k = kindOf(l.kind); k >= 0) {
            if (item < 1 || item > s.items) return;
            Fields f;
            for (const char* key : kItemFields[std::size_t(k)])
                if (l.has(QLatin1String(key)))
                    f << QPair<QString, QString>{QLatin1String(key), l.value(QLatin1String(key))};
            s.lines[std::size_t(item)][std::size_t(k)] = f;
        } else if (l.kind == QLatin1String("exit")) {
            s.exitBy = l.value(QStringLiteral("by"));
            s.exitItem = item;
        } else if (l.kind == QLatin1String("summary")) {
            s.summary = true;
            s.summarySeals.push_back(hash);
        } else if (l.kind == QLatin1String("peer")) {
            s.peerSeal = l.value(QStringLiteral("seal")).toLatin1();
            s.peerStation = l.value(QStringLiteral("station"));
        }
    }
    LogWalker walker_;
    std::optional<WholeLine> pending_;
    PairSet cur_;
    bool reading_ = false; // cur_ is a set being read
};

QString fieldsText(const std::optional<Fields>& f) {
    if (!f) return kNone;
    QStringList parts;
    for (const auto& [k, v] : *f)
        parts << k + QLatin1Char('=') + v;
    return parts.join(QLatin1Char(' '));
}

QString valueOf(const Fields& f, const QString& key) {
    for (const auto& [k, v] : f)
        if (k == key) return v;
    return kNone;
}

// The first field two lines of one kind differ in; empty when they agree.
QString differingField(const Fields& e, const Fields& p) {
    for (const Fields* f : {&e, &p})
        for (const auto& field : *f)
            if (valueOf(e, field.first) != valueOf(p, field.first)) return field.first;
    return {};
}

QString setEndText(const PairSet& s) {
    if (s.summary) return QStringLiteral("ended with its summary");
    if (!s.exitBy.isEmpty())
        return QStringLiteral("%1 at item %2")
            .arg(s.exitBy == QLatin1String("interrupted") ? s.exitBy
                                                          : QStringLiteral("left by ") + s.exitBy)
            .arg(s.exitItem);
    return QStringLiteral("cut off after item %1").arg(s.lastLiveItem());
}

class Comparison {
public:
    Comparison(PeerCheck& c, int number) : c_(c), number_(number) {}
    // Whether the two hold the set alike; the first difference goes to the check.
    bool compare(const PairSet& e, const PairSet& p) {
        id_ = e.id;
        if (e.id != p.id) return differ(0, QStringLiteral("set id"), e.id, p.id);
        // Each log's sets are of its own station.
        if (e.station != QLatin1String("experimenter") || p.station != QLatin1String("participant"))
            return differ(0, QStringLiteral("set station"), e.station, p.station);
        if (const QString f = differingField(e.shape, p.shape); !f.isEmpty())
            return differ(0, QStringLiteral("set ") + f, valueOf(e.shape, f), valueOf(p.shape, f));
        return items(e, p) && ends(e, p) && ends(p, e) && peer(p, e) && peer(e, p);
    }

private:
    bool differ(int item, const QString& field, const QString& e, const QString& p) {
        c_.difference = PeerDifference{number_, id_, item, field, e, p};
        return false;
    }
    // Every line both hold agrees; a line only one holds is one the other
    // never came to, its set having stopped before it.
    bool items(const PairSet& e, const PairSet& p) {
        for (int i = 1; i <= e.items; ++i)
            for (int k = 0; k < KindCount; ++k) {
                const auto& a = e.lines[std::size_t(i)][std::size_t(k)];
                const auto& b = p.lines[std::size_t(i)][std::size_t(k)];
                const QString kind = QLatin1String(kKindWords[k]);
                if (a && b) {
                    if (const QString f = differingField(*a, *b); !f.isEmpty())
                        return differ(i, kind + QLatin1Char(' ') + f, valueOf(*a, f),
                                      valueOf(*b, f));
                    continue;
                }
                if (!a && !b) continue;
                const PairSet& lacking = a ? p : e;
                if (lacking.ended() || lacking.hasAfter(lacking.place(i, k)))
                    return differ(i, kind, fieldsText(a), fieldsText(b));
            }
        return true;
    }
    // A set interrupted on one side is interrupted on the other, or the
    // other holds nothing of it past the item it was interrupted at.
    bool ends(const PairSet& s, const PairSet& other) {
        if (s.exitBy != QLatin1String("interrupted") ||
            other.exitBy == QLatin1String("interrupted") || other.lastLiveItem() <= s.exitItem)
            return true;
        const bool isE = s.station == QLatin1String("experimenter");
        return differ(0, QStringLiteral("end"), setEndText(isE ? s : other),
                      setEndText(isE ? other : s));
    }
    // A peer line carries the seal of the other's summary, and names it; the
    // difference gives the peer line's seal and the other's summary seal.
    bool peer(const PairSet& s, const PairSet& other) {
        if (!s.peerSeal) return true;
        const bool isE = s.station == QLatin1String("experimenter");
        const QString mine = QString::fromLatin1(*s.peerSeal);
        const QString theirs =
            other.summarySeals.empty() ? kNone : QString::fromLatin1(other.summarySeals.front());
        const bool found = std::find(other.summarySeals.begin(), other.summarySeals.end(),
                                     *s.peerSeal) != other.summarySeals.end();
        if (!found || s.peerStation != other.station)
            return differ(0, s.station + QStringLiteral("'s peer seal"), isE ? mine : theirs,
                          isE ? theirs : mine);
        return true;
    }
    PeerCheck& c_;
    int number_;
    QString id_;
};

} // namespace

std::optional<PairRole> pairRoleOfLog(QIODevice& log) {
    LogWalker walker(log);
    while (const std::optional<WholeLine> w = walker.next()) {
        if (w->line.kind != QLatin1String("set")) continue;
        const QString station = w->line.value(QStringLiteral("station"));
        if (station == QLatin1String("experimenter")) return PairRole::Experimenter;
        if (station == QLatin1String("participant")) return PairRole::Participant;
    }
    return std::nullopt;
}

QString pairRoleWord(PairRole role) {
    return role == PairRole::Experimenter ? QStringLiteral("experimenter")
                                          : QStringLiteral("participant");
}

PeerCheck checkPeerLogs(QIODevice& experimenter, QIODevice& participant) {
    PeerCheck c;
    PairSets es(experimenter), ps(participant);
    std::optional<PairSet> e = es.next(), p = ps.next();
    int number = 0;
    while ((e || p) && !c.difference) {
        ++number;
        // A set the other station never heard of, given up before any
        // guess (the link was down as it began), is the one log's alone.
        if (e && p && e->id != p->id) {
            if (e->interrupted() && !e->anyGuess()) {
                ++c.oneSided;
                e = es.next();
                continue;
            }
            if (p->interrupted() && !p->anyGuess()) {
                ++c.oneSided;
                p = ps.next();
                continue;
            }
        }
        if (!e || !p) {
            const PairSet& only = e ? *e : *p;
            if (only.interrupted() && !only.anyGuess()) {
                ++c.oneSided;
                (e ? e : p) = (e ? es : ps).next();
                continue;
            }
            c.difference = PeerDifference{
                number, only.id, 0, QStringLiteral("set id"), e ? e->id : kNone, p ? p->id : kNone};
            break;
        }
        if (!Comparison(c, number).compare(*e, *p)) break;
        ++c.agreed;
        if (e->interrupted() || p->interrupted()) ++c.interrupted;
        if (e->peerSeal && p->peerSeal) ++c.sealsCrossed;
        e = es.next();
        p = ps.next();
    }
    c.alone = es.alone + ps.alone;
    return c;
}

QString peerDifferenceText(const PeerDifference& d) {
    return QStringLiteral("set %1 (%2)%3, %4: experimenter's log %5, participant's log %6")
        .arg(d.set)
        .arg(d.setId, d.item > 0 ? QStringLiteral(" item %1").arg(d.item) : QString(), d.field,
             d.experimenter, d.participant);
}

QString peerCheckText(const PeerCheck& c) {
    QString out = QStringLiteral("pair: %1 sets agree, %2 of them interrupted; %3 with both "
                                 "seals crossed\n")
                      .arg(c.agreed)
                      .arg(c.interrupted)
                      .arg(c.sealsCrossed);
    if (c.oneSided > 0)
        out += QStringLiteral("pair: %1 sets in one log only, given up before any guess\n")
                   .arg(c.oneSided);
    if (c.alone > 0)
        out += QStringLiteral("pair: %1 sets of one station alone left out\n").arg(c.alone);
    if (c.difference)
        out += QStringLiteral("FAILED: pair: %1\n").arg(peerDifferenceText(*c.difference));
    else
        out += QStringLiteral("the two logs agree\n");
    return out;
}

} // namespace esp
