// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the verifier holds of the set it reads (results/verifier.cpp checks
// the chain and the sets, results/recordcheck.cpp the record file against
// them). Shared by those two only.
#include "domain/kind.h"
#include "domain/recordwords.h"
#include "domain/state.h"
#include "domain/testkinds.h"
#include "results/logformat.h"
#include "results/verifier.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

namespace esp::verify {

struct Guess {
    bool given = false;
    QString image;
    int colour = 0;
    int responseS = 0;
    LoggedGuess times; // what else its line says
};

// A guess line read into the item's guess.
inline void readGuess(Guess& g, const LogLine& l) {
    g.given = true;
    g.image = l.value("image");
    g.colour = l.intValue("colour");
    g.responseS = l.intValue("response_s");
    g.times.logged = true;
    g.times.imageGiven = !g.image.isEmpty();
    g.times.timedOut = l.valueIs("end", "time-limit");
    bool ok = false;
    const int rt = l.intValue("rt_ms", &ok);
    g.times.rtMs = ok && rt >= 0 ? rt : -1;
}

struct Target {
    bool revealed = false;
    QString image;
    int colour = 0;
};

// A summary's record lines: the first, and the summary's log line.
struct RecordPlace {
    int first = 0;
    int summaryLine = 0;
};

struct SetCheck {
    VerifiedSet shown;
    QByteArray idUtf8; // shown.id's UTF-8
    int line = 0;
    // What its set line says of the settings it was played under.
    QDateTime start;
    QString range; // plain: "A-E", "0-99", "1;2;12"; empty for Events
    int colourOn = 0, coverOn = 0, barsOn = 0, limitS = 0;
    std::array<QByteArray, kMaxItems + 1> commit{};
    std::array<Guess, kMaxItems + 1> guess{};
    std::array<Target, kMaxItems + 1> target{};
    bool anyReveal = false;
    int exitedAt = 0;
    QString exitedBy;
    bool hasEnd = false;              // an exit or a summary line: the set did not just stop
    std::vector<RecordPlace> records; // one per summary that names its record lines
    bool planCounted = false;         // the first summary has counted for its plan
    int awaitingTarget = 0; // targets after guesses: the item whose guess wants its target next
    bool complete() const {
        for (int i = 1; i <= shown.items; ++i)
            if (!guess[i].given || !target[i].revealed) return false;
        return true;
    }
};

struct Failure {
    int line = 0;
    QString reason;
};

inline const TestKind& kindOf(const SetCheck& s) {
    return testKind(modeFromWord(s.shown.test));
}

} // namespace esp::verify
