// SPDX-License-Identifier: GPL-3.0-or-later
// Participants pooled as the report and the History window pool them: hits
// and items added per test, range, category, plan, mode and cover, the
// exact binomial p of the sum, and Stouffer's Z over their z, unweighted
// and weighted by the root of their items.
#include "domain/state.h"
#include "participantfile.h"
#include "results/figures.h"
#include "results/figurescsv.h"
#include "results/pooled.h"
#include "results/statistics.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <cmath>

using namespace esp;
using namespace esp::test;

namespace {

// The pooled row of the Letters category, from the participants' histories.
const FigureRow* pooledRow(const std::vector<FigureRow>& rows, int category) {
    for (const auto& r : rows)
        if (r.pooledFrom > 0 && r.testType == LETTERS && r.category == category) return &r;
    return nullptr;
}
// A pointer into a temporary would dangle.
const FigureRow* pooledRow(std::vector<FigureRow>&&, int) = delete;

std::vector<FigureRow> pool(const std::vector<Participant>& people) {
    std::vector<const History*> read;
    for (const Participant& person : people)
        if (person.history.fileFound) read.push_back(&person.history);
    return reportRows(read);
}

} // namespace

class PooledTest : public QObject {
    Q_OBJECT
private slots:
    // 5 of 10 and 1 of 10 at 1 in 5: z = +3 / sqrt(1.6) and -1 / sqrt(1.6),
    // so Stouffer's Z = 2 / sqrt(3.2); pooled, 6 hits in 20.
    void twoParticipantsPoolTheirHitsAndTheirZ() {
        QTemporaryDir dir;
        const std::vector<Participant> people{readParticipant(writeParticipant(dir, "ANNA", 10, 5)),
                                              readParticipant(writeParticipant(dir, "BEN", 10, 1))};
        QCOMPARE(people[0].name, QString("ANNA"));
        QCOMPARE(people[0].history.badLines, 0L);
        const std::vector<FigureRow> rows = pool(people);
        const FigureRow* letters = pooledRow(rows, LetterMatch);
        QVERIFY(letters);
        QCOMPARE(letters->participant, QString::fromLatin1(kPooledName));
        QCOMPARE(letters->pooledFrom, 2);
        QCOMPARE(letters->items, 20L);
        QCOMPARE(letters->hits, 6L);
        QCOMPARE(letters->range, 5);
        const Figures f = figuresOf(*letters);
        QVERIFY(std::fabs(f.unweightedZ - 2.0 / std::sqrt(3.2)) < 1e-9);
        QVERIFY(std::fabs(f.unweightedP - std::erfc(2.0 / std::sqrt(3.2) / std::sqrt(2.0))) <
                1e-12);
        QCOMPARE(f.p, binomialTwoTailed(6, 20, 0.2));
        const FigureRow* colour = pooledRow(rows, ColourMatch);
        QVERIFY(colour);
        QCOMPARE(colour->hits, 0L);
        QCOMPARE(colour->items, 20L);
    }

    // A participant with no sets of a test adds nothing to its rows, and a
    // file that cannot be read adds no participant's z.
    void onlyParticipantsWithItemsCount() {
        QTemporaryDir dir;
        const std::vector<Participant> people{readParticipant(writeParticipant(dir, "ANNA", 10, 5)),
                                              readParticipant(dir.filePath("NOBODY.dat"))};
        QVERIFY(!people[1].history.fileFound);
        const std::vector<FigureRow> rows = pool(people);
        QVERIFY(!pooledRow(rows, LetterMatch)); // one participant alone is not pooled
        const std::vector<FigureRow> twice = reportRows({&people[0].history, &people[0].history});
        const FigureRow* letters = pooledRow(twice, LetterMatch);
        QVERIFY(letters);
        QCOMPARE(letters->pooledFrom, 1); // the same name's rows joined: one participant
        QVERIFY(std::fabs(figuresOf(*letters).unweightedZ - criticalRatio(10, 20, 0.2)) < 1e-12);
    }

    // A's 9 of 20 (z +2.80) beside B's 380 of 2,000 (z -1.12), at 1 in 5:
    // the unweighted Z says +1.19, while the Z weighted by the root of each
    // one's items says -0.83, as the hits added (389 of 2,020) do.
    void weightedZFollowsTheItems() {
        QTemporaryDir dir;
        const std::vector<Participant> people{
            readParticipant(writeParticipant(dir, "A", 20, 9)),
            readParticipant(writeParticipant(dir, "B", 2000, 380, 100))};
        QCOMPARE(people[1].history.badLines, 0L);
        QCOMPARE(people[1].history.sets, 100);
        const std::vector<FigureRow> rows = pool(people);
        const FigureRow* letters = pooledRow(rows, LetterMatch);
        QVERIFY(letters);
        const Figures f = figuresOf(*letters);
        QCOMPARE(QString::number(people[0].history.rows[0].z(), 'f', 2), QString("2.80"));
        QCOMPARE(QString::number(people[1].history.rows[0].z(), 'f', 2), QString("-1.12"));
        QCOMPARE(QString::number(f.unweightedZ, 'f', 2), QString("1.19"));
        QCOMPARE(QString::number(f.stoufferZ, 'f', 2), QString("-0.83"));
        QVERIFY(std::fabs(f.stoufferZ - criticalRatio(389, 2020, 0.2)) < 1e-12);
        QVERIFY(std::fabs(f.stoufferP - std::erfc(0.8344 / std::sqrt(2.0))) < 1e-3);
        QVERIFY(f.p > 0.35 && f.p < 0.45); // the binomial agrees
    }
};

ESP_TEST_GUILESS_MAIN(PooledTest)
#include "test_pooled.moc"
