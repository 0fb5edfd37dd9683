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

namespace esp {

struct Program;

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
    bool timeLimitFired = false; // the next item end is the time limit's
    QStringList unwritten;       // files that failed during this set
    QString planId;              // the plan this set belongs to; empty outside one
    bool precognition = false;   // targets follow their guesses: no commit, a target line
};

QString sealedLogPath(const Program& p);

// The image of a target or guess as the log, the trials file and the
// verifier name it: a letter, a number, a symbol number, the event delay.
QString plainImage(std::int16_t testType, std::int32_t value);

// Declares the plan: its line goes into the log before any set of it. The
// plan's id is filled in. False (the plan is not declared) when the log
// cannot be written or a plan is open already.
bool SealPlan(Program& p, Plan& plan);
// Reads the user's last plan back from the log into p.plan.
void RefreshPlan(Program& p);
// Whether the set about to start belongs to the open plan.
bool setFitsPlan(Program& p);

void SealSetStart(Program& p);   // a live pass begins
void SealCommitItem(Program& p); // a live item's target is drawn, not yet answerable
void SealItemEnd(Program& p);    // a live item's response is stored
void SealTargetItem(Program& p); // precognition: the target drawn after the sealed guess
void SealLiveEnd(Program& p);    // the live pass is over: reveal the targets
enum class SetLeft { ExitSet, Quit };
// The live pass left before its end (Exit Set, or the program closed):
// the log says so and reveals the targets committed so far.
void SealExit(Program& p, SetLeft how);
void SealReview(Program& p); // a review pass begins
// At the summary, around the record file: the first item line the record
// file is about to get (0 when it cannot be read), then what happened.
int nextRecordItemLine(const Program& p);
void SealSummary(Program& p, int recordLine, bool recordWritten);

} // namespace esp
