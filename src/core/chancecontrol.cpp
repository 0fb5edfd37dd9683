// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chancecontrol.h"

#include "core/responses.h"
#include "core/targets.h"
#include "domain/recordwords.h"
#include "domain/testkinds.h"
#include "results/recordfile.h"
#include "results/scoring.h"

#include <array>

namespace esp {

// Runs simulated sets through the real drawing, entry and scoring code and gathers the marks into
// a History. For each test type and set, RunChanceControl draws an item, lets guess() answer it
// through ImageEntry and ColourEntry, stores the response, and scores the set once all its items
// are answered. Targets and guesses come from two separate RandomSource arguments, so the
// guesser's draws need not disturb the targets. SeededRandom is a source that repeats its sequence
// for the same seed.
float SeededRandom::rnd() {
    // The float distribution can round up to 1; the source promises [0, 1).
    for (;;) {
        const float v = std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_);
        if (v < 1.0f) return v;
    }
}

std::uint32_t SeededRandom::below(std::uint32_t n) {
    // The early 0 also guards n == 0, where n - 1 would wrap round to the largest 32-bit value. It
    // takes nothing from the generator.
    return n <= 1 ? 0 : std::uniform_int_distribution<std::uint32_t>(0, n - 1)(gen_);
}

namespace {

// Answers the current item as a user at the keyboard would; false when an
// entry was refused.
bool guess(RunState& r, const Settings& s, Guesser guesser, RandomSource& random) {
    // Choices count from 0. AlwaysFirst takes 0 without touching the random source.
    auto pick = [&](int count) {
        return guesser == Guesser::Random ? int(random.below(std::uint32_t(count))) : 0;
    };
    r.gResponse = 0;
    r.gImageChosen = false;
    // With colour off the colour counts as chosen already, so the image entry alone can complete
    // the answer.
    r.gColourChosen = s.gColourOn == 0;
    r.gAnswered = false;
    const TestKind& kind = testKind(r.gTestType);
    const KindRange range = kindRange(s);
    r.gTyped = kind.typedAnswer(pick(kind.answerChoices(range)), range);
    bool ok = ImageEntry(r, s) == Entry::Taken;
    if (s.gColourOn != 0) {
        // Colours are typed as two digits, 01 to 08: a pick of 4 becomes "05".
        r.gTyped = QStringLiteral("0%1").arg(pick(8) + 1);
        // ColourEntry stands before `&& ok` so that it still runs when the image was refused.
        ok = ColourEntry(r) == Entry::Taken && ok;
    }
    return ok && r.gAnswered;
}

} // namespace

std::vector<std::int16_t> controlTestTypes(const Settings& s) {
    std::vector<std::int16_t> types;
    // A kind with no choices under the current ranges is left out, so pick() is not asked to
    // choose from nothing.
    for (const TestKind* kind : testKinds()) // in the menu's order
        if (kind->guessed() && kind->answerChoices(kindRange(s)) > 0) types.push_back(kind->type());
    return types;
}

ControlResult RunChanceControl(const ControlRun& run, RandomSource& targets, RandomSource& guesses,
                               const std::function<void(const SetResults&)>& afterSet) {
    Settings settings = run.settings;
    settings.gAppFolder.clear();
    RunState r;
    r.gScoringOn = 1;
    ScoreOutputs score;
    RecordTexts texts;
    const std::vector<std::int16_t> types =
        run.testTypes.empty() ? controlTestTypes(settings) : run.testTypes;
    const int items = itemsPerSetFor(settings.gItemsIndex);
    // A fixed date instead of the clock keeps set starts the same from run to run.
    const QDateTime firstStart(QDate(2000, 1, 1), QTime(0, 0));

    ControlResult result;
    HistoryBuilder builder;
    long setIndex = 0;
    for (const std::int16_t type : types) {
        for (int set = 0; set < run.setsPerTest; ++set) {
            r.gTestType = type;
            r.gItemsPerSet = std::int16_t(items);
            r.gNewTargets = true;
            r.gSetNo = 1; // one record, reused: memory stays flat
            // setIndex runs on across test types, so starts stay distinct and a minute apart: with
            // 1000 sets per test, the second type begins at index 1000, 60000 seconds after the
            // first start.
            NewSetRecord(r, firstStart.addSecs(60 * setIndex++));
            for (int i = 1; i <= items; ++i) {
                r.gItemNo = std::int16_t(i);
                NewItem(r, targets);
                MapTarget(r, settings, targets);
                // A refused guess is counted but the set goes on, and the item is still stored and
                // scored.
                if (!guess(r, settings, run.guesser, guesses)) ++result.refusedEntries;
                r.record(1, i).Response = r.gResponse;
            }
            builder.beginSet(r.gSetStart.toString(Qt::ISODate));
            for (int i = 1; i <= items; ++i) {
                ScoreItem(score, r, i);
                const ScoreOutputs& o = score;
                // The order fixes which category c means below, so it must agree with the index
                // chanceRange() takes. The pointers lead into `score`, which ScoreItem rewrites
                // for each item.
                const std::array<const QString*, kCategories> shown{
                    &o.gTensMark, &o.gUnitsMark, &o.gLetterMark, &o.gSymbolMark, &o.gColourMark};
                ScoredItem scored;
                scored.testType = type;
                for (int c = 0; c < kCategories; ++c) {
                    scored.range[c] = chanceRange(type, c, settings);
                    // Only a mark of 1 is a hit; whatever else markFromWord returns counts as
                    // none.
                    scored.hit[c] = markFromWord(*shown[c]) == 1;
                }
                builder.addItem(scored);
            }
            builder.endSet();
            // The default argument is an empty function, and calling one would throw. The call
            // comes before the next set reuses record 1.
            if (afterSet) afterSet(SetResults{settings, r, score, texts});
        }
    }
    result.history = builder.finish();
    return result;
}

} // namespace esp
