// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sealed log (NAME.log beside the record file): before an item's
// response can be taken, the log holds a commitment to its target (SHA-256
// over the target and a fresh 128-bit salt); after the response is stored it
// gets the guess, and at the end of the live pass the targets with their
// salts, so that anyone can check that no target was chosen or changed after
// the guess. The lines form a hash chain (results/logformat.h).
#include "domain/state.h"
#include "results/plan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace esp {

class Clock;
class SaltSource;
struct ScoreOutputs;
struct Settings;

enum class ItemEnd { Answer, TimeLimit, ItemOver };

struct SealState {
    bool active = false; // the current set collects responses and is logged
    bool broken = false; // a write of this set failed: it is not sealed
    QString setId;
    QByteArray prev;  // chain hash of the log's last line; empty: read the file
    QString prevPath; // the log `prev` belongs to (the user name can change)
    QString lastSeal;
    std::array<QByteArray, kMaxItems + 1> salt{};
    std::array<bool, kMaxItems + 1> committed{};
    std::array<std::int64_t, kMaxItems + 1> onsetMs{};
    std::array<std::int64_t, kMaxItems + 1> rtMs{}; // -1: no response time
    std::array<bool, kMaxItems + 1> timedOut{};
    std::array<bool, kMaxItems + 1> imageGiven{};
    bool revealed = false;
    bool trialsWritten = false;
    bool timeLimitFired = false;              // the next item end is the time limit's
    QStringList unwritten;                    // files that failed during this set: "path (why)"
    QString planId;                           // the plan this set belongs to; empty outside one
    GuessMode mode = GuessMode::Clairvoyance; // as the set line names it
};

// What the seal procedures read and write: the set's seal and the user's
// last plan as the log says (both written), the run and the settings (read),
// and where and how the log's lines are made.
struct SealContext {
    SealState& seal;
    std::optional<PlanProgress>& plan;
    const RunState& run;
    const Settings& settings;
    QString folder; // the result folder, with a trailing separator
    Clock& clock;
    SaltSource* salt = nullptr; // none: no sealed log is kept
    // Called once a set's last line (its summary, or its exit) is on disk.
    std::function<void()> setEnded;
};

// The sealed log in the result folder: folder + user name + ".log".
QString sealedLogPath(const QString& folder, const QString& userName);

// The image of a target or guess as the log, the trials file and the
// verifier name it: a letter, a number, a symbol number, the event delay.
QString plainImage(std::int16_t testType, std::int32_t value);

// Declares the plan: its line goes into the log before any set of it. The
// plan's id is filled in. False (the plan is not declared) when the log
// cannot be written or a plan is open already.
bool SealPlan(const SealContext& c, Plan& plan);
// Reads the user's last plan back from the log into c.plan.
void RefreshPlan(const SealContext& c);
// Whether the set about to start belongs to the open plan.
bool setFitsPlan(const SealContext& c);

// A live pass begins; a station pair's experimenter opens the set under the
// id the participant's station gave it, any other set gets a new one.
void SealSetStart(const SealContext& c, const QString& setId = {});
void SealCommitItem(const SealContext& c); // a live item's target is drawn, not yet answerable
// The participant's station: the experimenter's commitment to the live
// item is stored; only then can the item take a response. False when it is
// not on disk (the set is then unsealed).
bool SealPeerCommit(const SealContext& c, const QByteArray& sha256);
// A station pair: the other side's seal of the set, as it sent it.
void SealPeer(const SealContext& c, StationSide side, const QByteArray& seal);
// The log's word for a station side ("experimenter"); empty for Alone.
QString stationSideWord(StationSide side);
// A live item's response is stored: its guess goes into the log. Returns
// once the guess is on disk, or once the set is marked unsealed.
void SealItemEnd(const SealContext& c);
void SealTargetItem(const SealContext& c); // a target drawn after its sealed guess
void SealLiveEnd(const SealContext& c);    // the live pass is over: reveal the targets
enum class SetLeft { ExitSet, Quit, Interrupted };
// The live pass left before its end (Exit Set, the program closed, or the
// station pair's link lost or refused):
// the log says so, with the items answered, and reveals the targets
// committed so far.
void SealExit(const SealContext& c, SetLeft how);
void SealReview(const SealContext& c); // a review pass begins
// How a set's results were written: by its summary window, or as the
// review pass was left without one (the log's summary line then says by what).
enum class SummaryBy { Window, NextSet, MainMenu, Quit };
// The log's word for a review pass left by `by` ("next-set", ...); empty
// for the summary window.
QString summaryByWord(SummaryBy by);
// At the summary, around the record file: the first item line the record
// file at `recordPath` is about to get (0 when it cannot be read), then what
// happened, with the set's tallies in `totals`.
int nextRecordItemLine(const QString& recordPath);
void SealSummary(const SealContext& c, const ScoreOutputs& totals, int recordLine,
                 bool recordWritten, SummaryBy by = SummaryBy::Window);

} // namespace esp
