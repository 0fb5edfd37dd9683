// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Publishes the sealed log to the witness: once a set's last line is on
// disk, the log's lines not yet published are committed to the local
// repository (results/witnessrepo.h) and pushed to the lab's remote, all in
// git processes of their own, so that nothing waits for them. A try that
// fails is tried again later (and at the next set's end); what became of
// the last try is kept for the Set Summary to show.
//
// A power cut mid-commit is git's to survive: git writes the objects, syncs
// them (core.fsync), and only then moves the branch by a lock file and a
// rename; a commit cut before the rename leaves the branch where it was and
// is made again from the log at the next try. A lock file a cut left behind
// is removed first: only this program writes the repository, one git at a
// time. A local repository lost whole is made again from the remote.
#include "platform/gitcommand.h"
#include "platform/timers.h"

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace esp {

class Clock;

struct WitnessNote {
    enum class State { None, Sending, Published, Waiting };
    State state = State::None;
    QString reason;          // Waiting: why the last try failed
    qint64 publishedEnd = 0; // Published: the log's bytes the witness holds
    int failures = 0;        // tries failed in a row
};

class WitnessPublisher {
public:
    // The retry waits this long after the first failure, twice as long
    // after each further one, up to kMaxRetryMs.
    static constexpr int kFirstRetryMs = 30 * 1000;
    static constexpr int kMaxRetryMs = 15 * 60 * 1000;

    WitnessPublisher(GitRunner& git, Scheduler& scheduler, const Clock& clock);
    // The remote (an address checkWitnessUrl takes) and the local
    // repository's folder. A change takes effect at the next try.
    void setTarget(const QString& remote, const QString& repoFolder);
    const QString& remote() const { return remote_; }
    // The log's whole lines are on disk: publish them, after the try that
    // runs now if there is one. Returns at once.
    void publish(const QString& logPath, const QString& participant);
    // As publish, `ms` later (at start, so that the window comes first).
    void publishAfter(int ms, const QString& logPath, const QString& participant);
    bool busy() const { return job_.has_value(); }
    const WitnessNote& note() const { return note_; }
    // The note changed (a try began or ended).
    std::function<void()> changed;

private:
    struct Job {
        QString logPath, participant;
        bool remoteAsked = false; // the remote was asked for the branch's base
    };
    struct Head {
        QString commit; // empty: no branch yet
        qint64 logEnd = 0;
    };
    void enqueue(const QString& logPath, const QString& participant);
    void next();
    void git(const QStringList& args, const GitInput& input,
             std::function<void(const GitResult&)> then);
    QStringList inRepo(QStringList args) const;
    void readHead();
    void askRemote();
    void fetchBase();
    void commit(const Head& head);
    void push(qint64 end);
    void succeeded(qint64 end);
    void failed(const QString& reason);
    void setState(WitnessNote::State s);

    GitRunner& git_;
    const Clock& clock_;
    Timer retry_;
    QString remote_, repo_;
    std::deque<Job> queue_;
    std::optional<Job> job_;
    std::map<QString, qint64> pushed_; // per participant: the log's bytes the remote took
    WitnessNote note_;
};

// The whole lines of a log file: its length up to and with its last line
// end, and the chain hash of that last line; nullopt when it cannot be read.
struct LogWholeEnd {
    qint64 size = 0; // the file's size
    qint64 end = 0;  // past the last line end; 0 when there is none
    QByteArray lastSeal;
};
std::optional<LogWholeEnd> logWholeEnd(const QString& path);

} // namespace esp
