// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide records: test-run state, item and set records, the
// current item, colour state.
#include "domain/guessmode.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace esp {

enum TestType : std::int16_t {
    IDLE = 0,
    SHAPES = 1, // the Polygons test
    SYMBOLS = 2,
    NUMBERS = 3,
    LETTERS = 4,
    EVENTS = 5,
    CLOSED = 6,
};

inline constexpr const char* kAppTitle = "K.O.B.U.  ESP";
inline constexpr int kMaxItems = 20;
inline constexpr std::int32_t kRawTargetRange = 156000;

// Program constants, at the precision the drawings were designed with.
inline constexpr double kPi = 3.141593;
inline constexpr double kHalfPi = 1.5707965;
inline constexpr double kTwoPi = 6.283186;
inline constexpr double kPiBy30 = 3.141593 / 30.0;
inline constexpr double kPolySpan = 1.6;

struct ItemRecord {
    std::int16_t LineWidth = 0;
    float LineX1 = 0, LineY1 = 0, LineX2 = 0, LineY2 = 0;
    std::int16_t TargetColour = 0;
    std::int16_t PolyPoints = 0;
    double PolyStart = 0;
    std::array<std::int16_t, 21> PolyRadius{};
    std::int32_t Target = 0;
    std::int32_t Response = 0;
    bool mapped = false; // the raw draw has been turned into the target
};

struct SetRecord {
    std::array<ItemRecord, kMaxItems + 1> Items{}; // 1..20
};

// The item being shown.
struct CurrentItem {
    std::int16_t gLineWidth = 0;
    float gLineX1 = 0, gLineY1 = 0, gLineX2 = 0, gLineY2 = 0;
    std::int16_t gTargetColour = 0;
    std::int16_t gPolyPoints = 0;
    double gPolyStart = 0;
    std::array<std::int16_t, 21> gPolyRadius{};
    std::int32_t gTarget = 0;
};

// Which copy holds a set's targets: this one alone, or a station pair where
// this copy is the experimenter's (drawing and keeping them) or the
// participant's (guessing, holding none before its guess is stored).
enum class StationSide : std::int16_t { Alone, Experimenter, Participant };

struct RunState {
    std::int16_t gTestType = IDLE;
    QString gTestTitle;
    QString gTitleRange;
    bool gNewTargets = false;
    GuessMode gGuessMode = GuessMode::Clairvoyance; // the mode this set is played in
    StationSide gStation = StationSide::Alone;      // where this set's targets are held
    std::int16_t gSetNo = 0;
    std::int16_t gItemNo = 0;
    std::int16_t gItemsPerSet = 3;
    std::int16_t gTimingSecs = 0;
    std::int16_t gScoringOn = 1;
    std::int32_t gResponse = 0;
    std::int16_t gImageNo = 0;
    std::int16_t gColourNo = 0;
    bool gImageChosen = false;
    bool gColourChosen = false;
    bool gAnswered = false;
    QString gTyped;
    // Events timing on the monotonic clock: the start of the item and the
    // first key or click (-1 while there was none).
    std::int64_t gEventStart = 0;
    std::int64_t gClickTime = -1;
    QDateTime gSetStart;
    // The record of the set being played, set gSetHeld (0: none opened). A
    // set's items go to the record file, report and log as it ends and no
    // earlier set's record is read again, so one is kept, not one a set.
    SetRecord gSet;
    std::int16_t gSetHeld = 0;
    CurrentItem item;

    // A live item with no target in this copy: drawn only after the guess,
    // or held by the experimenter's station until it is revealed.
    bool noLiveTarget() const {
        return gNewTargets &&
               (drawsTargetAfterGuess(gGuessMode) || gStation == StationSide::Participant);
    }

    bool holdsSet(int setNo) const { return setNo >= 1 && setNo == gSetHeld; }
    SetRecord& set(int setNo) {
        if (!holdsSet(setNo)) throw std::out_of_range("no record of that set");
        return gSet;
    }
    const SetRecord& set(int setNo) const {
        if (!holdsSet(setNo)) throw std::out_of_range("no record of that set");
        return gSet;
    }
    ItemRecord& record(int setNo, int itemNo) { return set(setNo).Items.at(itemNo); }
    const ItemRecord& record(int setNo, int itemNo) const { return set(setNo).Items.at(itemNo); }
};

struct ColourState {
    std::int16_t gDrawColour = 0; // palette number the item is drawn in
    std::int16_t gBaseColour = 0; // palette number without the colour option
};

} // namespace esp
