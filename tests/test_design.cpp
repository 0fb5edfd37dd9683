// SPDX-License-Identifier: GPL-3.0-or-later
// A plan's operating figures against a simulation of its own written here:
// item by item, another generator, the plan's progress counted as the
// verifier counts it (countPlanSet) and its rule applied at every set. The
// two are independent Monte Carlo estimates, so they agree within a few of
// their joint standard errors. Then the floors a declared plan must meet,
// and the plan line's new fields read back.
#include "results/design.h"
#include "results/plan.h"
#include "testmain.h"

#include <cmath>
#include <random>

using namespace esp;

namespace {

struct Reference {
    double above = 0, below = 0, meanSets = 0, setsVariance = 0;
};

// The plan played `runs` times at the hit rate, as a participant would.
Reference simulateHere(const Plan& plan, double rate, int runs, unsigned seed) {
    std::mt19937 gen(seed);
    std::bernoulli_distribution hit(rate);
    Reference r;
    double sum = 0, squares = 0;
    for (int run = 0; run < runs; ++run) {
        PlanProgress pr;
        pr.plan = plan;
        while (pr.open()) {
            long hits = 0;
            for (int i = 0; i < plan.items; ++i)
                hits += hit(gen);
            countPlanSet(pr, hits, plan.items);
        }
        r.above += pr.stop == PlanStop::Above;
        r.below += pr.stop == PlanStop::Below;
        sum += pr.setsDone;
        squares += double(pr.setsDone) * pr.setsDone;
    }
    r.above /= runs;
    r.below /= runs;
    r.meanSets = sum / runs;
    r.setsVariance = squares / runs - r.meanSets * r.meanSets;
    return r;
}

// Two shares from independent runs agree within 4.5 standard errors (and a
// floor for shares near 0 or 1, where the normal picture fails).
bool sharesAgree(double a, int runsA, double b, int runsB) {
    const double p = (a * runsA + b * runsB) / (runsA + runsB);
    const double se = std::sqrt(p * (1 - p) * (1.0 / runsA + 1.0 / runsB));
    return std::fabs(a - b) <= 4.5 * se + 3.0 / runsB;
}

Plan lettersPlan(int items, int sets, double above, double below, int first, int every,
                 Prior prior = uniformPrior()) {
    Plan p;
    p.id = QStringLiteral("plan-x");
    p.test = QStringLiteral("LETTERS");
    p.range = QStringLiteral("A-E");
    p.items = items;
    p.sets = sets;
    p.stopAbove = above;
    p.stopBelow = below;
    p.firstLook = first;
    p.every = every;
    p.prior = prior;
    return p;
}

} // namespace

class DesignTest : public QObject {
    Q_OBJECT
private slots:
    void figuresAgreeWithASimulationHere_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("sets");
        QTest::addColumn<double>("above");
        QTest::addColumn<double>("below");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("every");
        QTest::addColumn<bool>("small");
        QTest::addColumn<int>("runsHere");
        QTest::newRow("20 items, 100 sets, every 10")
            << 20 << 100 << 10.0 << 0.1 << 10 << 10 << false << 4000;
        QTest::newRow("the same, small-effect prior")
            << 20 << 100 << 10.0 << 0.1 << 10 << 10 << true << 600;
        QTest::newRow("sets of 3, every set after 10")
            << 3 << 60 << 10.0 << 0.1 << 10 << 1 << false << 4000;
        QTest::newRow("upper point only, first look 15")
            << 5 << 40 << 10.0 << 0.0 << 15 << 5 << false << 4000;
        QTest::newRow("lower point only") << 10 << 50 << 0.0 << 0.1 << 10 << 2 << false << 4000;
    }
    void figuresAgreeWithASimulationHere() {
        QFETCH(int, items);
        QFETCH(int, sets);
        QFETCH(double, above);
        QFETCH(double, below);
        QFETCH(int, first);
        QFETCH(int, every);
        QFETCH(bool, small);
        QFETCH(int, runsHere);
        const Plan plan = lettersPlan(items, sets, above, below, first, every,
                                      small ? smallEffectPrior() : uniformPrior());
        QVERIFY(planProblem(plan).isEmpty());
        const PlanDesign d = designPlan(plan, 0.02);
        QCOMPARE(d.runs, kDesignRuns);
        for (const auto& [rate, figures] :
             {std::pair{0.2, d.chance}, std::pair{0.22, d.effective}}) {
            const Reference r = simulateHere(plan, rate, runsHere, 7);
            const QString at = QStringLiteral("rate %1: ours above %2 below %3 sets %4, here %5 %6 "
                                              "%7")
                                   .arg(rate)
                                   .arg(figures.above)
                                   .arg(figures.below)
                                   .arg(figures.meanSets)
                                   .arg(r.above)
                                   .arg(r.below)
                                   .arg(r.meanSets);
            QVERIFY2(sharesAgree(figures.above, d.runs, r.above, runsHere), qPrintable(at));
            QVERIFY2(sharesAgree(figures.below, d.runs, r.below, runsHere), qPrintable(at));
            const double se = std::sqrt(r.setsVariance * (1.0 / d.runs + 1.0 / runsHere));
            QVERIFY2(std::fabs(figures.meanSets - r.meanSets) <= 4.5 * se + 0.05, qPrintable(at));
            if (above <= 0) QCOMPARE(figures.above, 0.0);
            if (below <= 0) QCOMPARE(figures.below, 0.0);
        }
    }

    // The plan the issue measured: 100 sets of 20 at 1 in 5, stopping at 10
    // and 1/10 looked at every 10 sets. Guessing stops above in about 0.3 %
    // of plans; a true rate of 0.22 stops "for chance" in about 79 % under
    // the uniform prior, and far less often under the small-effect prior.
    void theMeasuredPlansFigures() {
        const Plan uniform = lettersPlan(20, 100, 10, 0.1, 10, 10);
        const PlanDesign u = designPlan(uniform, 0.02);
        QVERIFY2(u.chance.above > 0.001 && u.chance.above < 0.006,
                 qPrintable(QString::number(u.chance.above)));
        QVERIFY2(std::fabs(u.effective.below - 0.79) < 0.02,
                 qPrintable(QString::number(u.effective.below)));
        Plan small = uniform;
        small.prior = smallEffectPrior();
        const PlanDesign s = designPlan(small, 0.02);
        QVERIFY2(s.effective.below < 0.1, qPrintable(QString::number(s.effective.below)));
        QVERIFY(s.effective.above > u.effective.above);
        // The same seed, the same figures; another seed, others as near.
        const PlanDesign again = designPlan(uniform, 0.02);
        QCOMPARE(again.chance.above, u.chance.above);
        QCOMPARE(again.effective.meanSets, u.effective.meanSets);
        const PlanDesign other = designPlan(uniform, 0.02, kDesignRuns, 99);
        QVERIFY(other.effective.below != u.effective.below);
        QVERIFY(sharesAgree(other.effective.below, kDesignRuns, u.effective.below, kDesignRuns));
    }

    // The bounds of each look are where the rule's factor crosses its points.
    void boundsAreWhereTheFactorCrosses() {
        for (const Prior prior : {uniformPrior(), smallEffectPrior()}) {
            const Plan plan = lettersPlan(20, 60, 10, 0.1, 10, 5, prior);
            const auto looks = planLooks(plan);
            QCOMPARE(int(looks.size()), 11);
            for (const LookBounds& b : looks) {
                const long n = long(b.sets) * 20;
                auto bf = [&](long k) { return bayesFactorAbove(k, n, 0.2, prior); };
                QVERIFY(b.upper <= n && bf(b.upper) >= 10 && bf(b.upper - 1) < 10);
                QVERIFY(b.lower >= 0 && bf(b.lower) <= 0.1 && bf(b.lower + 1) > 0.1);
            }
        }
    }

    // The floors of a plan declared now, as a table of plans refused (with
    // the words of the reason) and accepted.
    void floors_data() {
        QTest::addColumn<int>("sets");
        QTest::addColumn<double>("above");
        QTest::addColumn<double>("below");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("refused");
        QTest::newRow("10 and 1/10 after 10 sets") << 100 << 10.0 << 0.1 << 10 << "";
        QTest::newRow("25 and 1/25") << 100 << 25.0 << 0.04 << 20 << "";
        QTest::newRow("upper point only") << 100 << 10.0 << 0.0 << 10 << "";
        QTest::newRow("no stopping points, 3 sets") << 3 << 0.0 << 0.0 << 10 << "";
        QTest::newRow("upper point 3") << 100 << 3.0 << 0.1 << 10 << "at least 10";
        QTest::newRow("upper point 9.99") << 100 << 9.99 << 0.0 << 10 << "at least 10";
        QTest::newRow("lower point 1/5") << 100 << 10.0 << 0.2 << 10 << "at most 1/10";
        QTest::newRow("lower point only, 1/3") << 100 << 0.0 << 1 / 3.0 << 10 << "at most 1/10";
        QTest::newRow("first look after 9 sets") << 100 << 10.0 << 0.1 << 9 << "at least 10 sets";
        QTest::newRow("first look after the first set")
            << 100 << 10.0 << 0.1 << 1 << "at least 10 sets";
        QTest::newRow("first look past the last set") << 9 << 10.0 << 0.1 << 10 << "at most the";
        QTest::newRow("stopping points in 9 sets") << 9 << 10.0 << 0.0 << 9 << "at least 10";
    }
    void floors() {
        QFETCH(int, sets);
        QFETCH(double, above);
        QFETCH(double, below);
        QFETCH(int, first);
        QFETCH(QString, refused);
        const Plan plan = lettersPlan(3, sets, above, below, first, 1);
        QVERIFY2(planProblem(plan).isEmpty(), qPrintable(planProblem(plan)));
        const QString floor = planFloorProblem(plan);
        if (refused.isEmpty())
            QVERIFY2(floor.isEmpty(), qPrintable(floor));
        else
            QVERIFY2(floor.contains(refused), qPrintable(floor));
    }

    // What a plan line names beyond its first form reads back as it was
    // written; a word of no prior or outcome makes the line no plan.
    void theNewFieldsReadBack_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("reads");
        QTest::newRow("as written") << ""
                                    << "" << true;
        QTest::newRow("unknown prior") << "prior=small"
                                       << "prior=wide" << false;
        QTest::newRow("unknown outcome") << "primary=colour"
                                         << "primary=tens" << false;
        QTest::newRow("first look not a number") << "first_look=12"
                                                 << "first_look=x" << false;
        QTest::newRow("a figure damaged") << "runs=10000"
                                          << "runs=many" << false;
    }
    void theNewFieldsReadBack() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, reads);
        Plan plan = lettersPlan(20, 100, 10, 0.1, 12, 4, smallEffectPrior());
        plan.primary = PlanOutcome::Colour;
        plan.design = designPlan(plan, 0.03);
        QString text = formatLogLine(QStringLiteral("plan"), planFields(plan), chainStart());
        if (!from.isEmpty()) {
            QVERIFY(text.contains(" " + from + " "));
            text.replace(" " + from + " ", " " + to + " ");
        }
        const auto line = parseLogLine(text);
        QVERIFY(line);
        const auto back = planFromLine(*line);
        QCOMPARE(bool(back), reads);
        if (!reads) return;
        QCOMPARE(back->firstLook, 12);
        QCOMPARE(back->prior.kind, PriorKind::SmallEffects);
        QCOMPARE(back->prior.scale, kSmallEffectScale);
        QCOMPARE(back->primary, PlanOutcome::Colour);
        QCOMPARE(planChance(*back), 8);
        QVERIFY(back->design);
        QCOMPARE(back->design->effect, 0.03);
        QCOMPARE(back->design->chance.above, plan.design->chance.above);
        QCOMPARE(back->design->effective.meanSets, plan.design->effective.meanSets);
    }
};

ESP_TEST_GUILESS_MAIN(DesignTest)
#include "test_design.moc"
