// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The git command, run with an argument list and never through a shell, in
// a session of its own (no terminal to ask a password on), with a fixed
// environment: no GIT_DIR or the like from ours, no prompts, no helper
// transports. Used by the witness (results/witness*.h).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace esp {

struct GitResult {
    bool started = false; // false: no git command could be run
    bool timedOut = false;
    int exitCode = -1;
    QByteArray out, err;
    bool ok() const { return started && !timedOut && exitCode == 0; }
    // Why it failed, in a line fit to show: git's last error line.
    QString reason() const;
};

// What goes to git's standard input: `before`, then the bytes [from, to) of
// a regular file read a piece at a time, then `after`.
struct GitInput {
    QByteArray before;
    QString file; // none when empty
    qint64 from = 0, to = 0;
    QByteArray after;
};

// The options every call gets: no ext:: or fd:: transport whatever the
// user's configuration says, no hooks, and what git puts into a repository
// synced to disk before a ref names it.
QStringList gitSafetyOptions();

// Runs git and returns at once; `done` is called from the event loop when
// git has ended (or could not start). One call at a time per object.
class GitRunner {
public:
    using Done = std::function<void(const GitResult&)>;
    virtual ~GitRunner() = default;
    virtual void start(const QStringList& args, const GitInput& input, Done done) = 0;
};

// The real one, on QProcess. A git that runs longer than `limitMs` is
// stopped and counts as failed.
class ProcessGitRunner : public GitRunner {
public:
    explicit ProcessGitRunner(int limitMs = 5 * 60 * 1000);
    ~ProcessGitRunner() override;
    void start(const QStringList& args, const GitInput& input, Done done) override;
    bool running() const;

private:
    struct Run;
    int limitMs_;
    std::unique_ptr<Run> run_, retired_; // retired_: the last one ended, inside its own signal
};

// Runs git to its end, for the command line. `output`, when given, gets
// standard output a piece at a time as it comes (and GitResult::out stays
// empty); returning false stops git.
using GitOutput = std::function<bool(const QByteArray& piece)>;
GitResult runGit(const QStringList& args, const GitInput& input = {}, const GitOutput& output = {});

} // namespace esp
