// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gitcommand.h"

#include "platform/fileio.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <unistd.h>

namespace esp {

namespace {

// Runs git as a child process in two ways: ProcessGitRunner works from Qt signals under a time
// limit and hands its result to a callback, while runGit blocks the caller until git has ended.
// Both set the process up through prepare and draw standard input from a Feeder, which supplies
// bytes before, from and after a range of a file. Input goes in pieces of about this size, topped
// up as git takes them, so a big file is not held in memory whole. What git prints and how it
// ended land in a GitResult, which reason() turns into one line for the user.
constexpr qint64 kPiece = 256 * 1024;

// Ours, less what could point git at another repository or change what it
// runs; the ssh and password helpers the user set up stay.
QProcessEnvironment gitEnvironment() {
    // env.keys() returns a separate list, so removing names inside the loop is sound. GIT_DIR, for
    // instance, goes, while GIT_SSH_COMMAND stays.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("GIT_")) && name != QLatin1String("GIT_SSH") &&
            name != QLatin1String("GIT_SSH_COMMAND") && name != QLatin1String("GIT_SSH_VARIANT") &&
            name != QLatin1String("GIT_ASKPASS"))
            env.remove(name);
    // Must come after the loop, which would remove this name for its GIT_ prefix.
    env.insert(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    env.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("never"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return env;
}

void prepare(QProcess& p, const QStringList& args) {
    p.setProgram(QStringLiteral("git"));
    // The options go ahead of args because git takes -c before the subcommand: the command becomes
    // git -c ... fetch, not git fetch -c ...
    p.setArguments(gitSafetyOptions() + args);
    p.setProcessEnvironment(gitEnvironment());
    // A session of its own: no terminal for ssh or git to ask on.
    p.setChildProcessModifier([] { ::setsid(); });
}

// Feeds GitInput to a process a piece at a time.
class Feeder {
public:
    explicit Feeder(const GitInput& in) : in_(in), at_(in.from) {
        // Setting at_ to the end of the range leaves the file part empty when the file cannot be
        // opened or positioned; before and after are still given.
        if (!in_.file.isEmpty() && !openRegularFile(file_, in_.file)) at_ = in_.to;
        if (file_.isOpen() && !file_.seek(at_)) at_ = in_.to;
    }
    // The next piece; empty when all is given.
    QByteArray next() {
        // An empty piece means the end to callers, so empty parts are skipped rather than
        // returned. A range of 600 KiB comes out as 256, 256 and 88 KiB. Once stage_ is 3, further
        // calls keep returning empty.
        if (stage_ == 0) {
            stage_ = 1;
            if (!in_.before.isEmpty()) return in_.before;
        }
        if (stage_ == 1) {
            if (file_.isOpen() && at_ < in_.to) {
                const QByteArray piece = file_.read(std::min(kPiece, in_.to - at_));
                at_ += piece.size();
                if (piece.isEmpty()) at_ = in_.to; // shorter than it was: git sees the end
                if (!piece.isEmpty()) return piece;
            }
            stage_ = 2;
            if (!in_.after.isEmpty()) return in_.after;
        }
        stage_ = 3;
        return {};
    }

private:
    GitInput in_;
    QFile file_;
    qint64 at_;
    int stage_ = 0;
};

} // namespace

QString GitResult::reason() const {
    if (!started) return QStringLiteral("the git command cannot be run (is git installed?)");
    if (timedOut) return QStringLiteral("git took too long and was stopped");
    // The last line that is not blank is taken: "warning: a\nfatal: b\n" gives "fatal: b". With
    // nothing on standard error the exit code is reported instead.
    const QList<QByteArray> lines = err.trimmed().split('\n');
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const QByteArray l = it->trimmed();
        if (!l.isEmpty()) return QString::fromUtf8(l);
    }
    return QStringLiteral("git ended with code %1").arg(exitCode);
}

QStringList gitSafetyOptions() {
    return {QStringLiteral("-c"), QStringLiteral("protocol.ext.allow=never"),
            QStringLiteral("-c"), QStringLiteral("protocol.fd.allow=never"),
            QStringLiteral("-c"), QStringLiteral("core.hooksPath=/dev/null"),
            QStringLiteral("-c"), QStringLiteral("core.fsync=committed"),
            QStringLiteral("-c"), QStringLiteral("core.fsyncMethod=fsync")};
}

// The signal handlers hold a plain pointer to this, so it must keep its address; moving the
// unique_ptr from run_ to retired_ does not change it.
struct ProcessGitRunner::Run {
    QProcess process;
    QTimer limit;
    std::unique_ptr<Feeder> feeder;
    Done done;
    GitResult result;
    bool finished = false;
};

ProcessGitRunner::ProcessGitRunner(int limitMs) : limitMs_(limitMs) {}

ProcessGitRunner::~ProcessGitRunner() {
    if (run_ && run_->process.state() != QProcess::NotRunning) {
        // Disconnecting first keeps the kill from reaching finish, which would call done on a
        // runner that is being destroyed.
        run_->process.disconnect();
        run_->process.kill();
        run_->process.waitForFinished(1000);
    }
}

bool ProcessGitRunner::running() const {
    return run_ && !run_->finished;
}

// Call this when running() is false, since it replaces run_. By the time done is called running()
// is false again, so done may call start.
void ProcessGitRunner::start(const QStringList& args, const GitInput& input, Done done) {
    run_ = std::make_unique<Run>();
    Run* r = run_.get();
    r->done = std::move(done);
    r->feeder = std::make_unique<Feeder>(input);
    prepare(r->process, args);
    auto finish = [this, r] {
        if (r->finished) return;
        r->finished = true;
        r->limit.stop();
        r->result.out += r->process.readAllStandardOutput();
        r->result.err += r->process.readAllStandardError();
        // `done` may start the next run. This one is inside its own signal
        // and is kept until the run after it has ended.
        const Done call = std::move(r->done);
        const GitResult result = r->result;
        retired_ = std::move(run_);
        call(result);
    };
    auto feed = [r] {
        // Runs on start and after each write, keeping at least kPiece bytes queued until the input
        // ends. Closing the channel then lets git see the end of its input.
        while (r->process.bytesToWrite() < kPiece) {
            const QByteArray piece = r->feeder->next();
            if (piece.isEmpty()) {
                r->process.closeWriteChannel();
                return;
            }
            r->process.write(piece);
        }
    };
    QObject::connect(&r->process, &QProcess::started, [r, feed] {
        r->result.started = true;
        feed();
    });
    QObject::connect(&r->process, &QProcess::bytesWritten, [feed] { feed(); });
    QObject::connect(&r->process, &QProcess::readyReadStandardOutput,
                     [r] { r->result.out += r->process.readAllStandardOutput(); });
    QObject::connect(&r->process, &QProcess::readyReadStandardError,
                     [r] { r->result.err += r->process.readAllStandardError(); });
    QObject::connect(&r->process, &QProcess::finished,
                     [r, finish](int code, QProcess::ExitStatus st) {
                         r->result.exitCode = st == QProcess::NormalExit ? code : -1;
                         finish();
                     });
    // A process that fails to start emits no finished signal, so the run is ended here, with
    // started still false.
    QObject::connect(&r->process, &QProcess::errorOccurred, [finish](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) finish();
    });
    r->limit.setSingleShot(true);
    // The kill makes the process emit finished, and the run ends by that path with timedOut
    // already set.
    QObject::connect(&r->limit, &QTimer::timeout, [r] {
        r->result.timedOut = true;
        r->process.kill();
    });
    r->limit.start(limitMs_);
    r->process.start();
}

GitResult runGit(const QStringList& args, const GitInput& input, const GitOutput& output) {
    QProcess p;
    prepare(p, args);
    GitResult r;
    p.start();
    if (!p.waitForStarted(-1)) return r;
    r.started = true;
    bool stopped = false;
    // Reads both streams so that git cannot block on a full pipe. Once output has returned false,
    // later standard output is dropped, but errors are still collected.
    auto drain = [&] {
        const QByteArray piece = p.readAllStandardOutput();
        r.err += p.readAllStandardError();
        if (piece.isEmpty() || stopped) return;
        if (!output) {
            r.out += piece;
        } else if (!output(piece)) {
            stopped = true;
            p.kill();
        }
    };
    Feeder feeder(input);
    for (QByteArray piece = feeder.next(); !piece.isEmpty() && !stopped; piece = feeder.next()) {
        p.write(piece);
        // Draining while the input is being written matters: git may stop reading until its own
        // output is taken, and both sides would then wait on each other.
        while (p.bytesToWrite() > kPiece && p.state() == QProcess::Running) {
            p.waitForBytesWritten(100);
            drain();
        }
    }
    p.closeWriteChannel();
    while (p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        drain();
    }
    p.waitForFinished(-1);
    // Picks up what arrived between the last pass of the loop and the end of the process.
    drain();
    // A run stopped by output gives -1 even if git managed to exit with 0 before the kill took
    // effect.
    r.exitCode = p.exitStatus() == QProcess::NormalExit && !stopped ? p.exitCode() : -1;
    return r;
}

} // namespace esp
