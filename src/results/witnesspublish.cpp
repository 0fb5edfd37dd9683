// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/witnesspublish.h"

#include "platform/fileio.h"
#include "platform/services.h"
#include "results/logformat.h"
#include "results/witnessrepo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace esp {

namespace {

// Publishes the whole lines of a log as commits on a participant's branch, each commit holding
// just the bytes added since the one before. Jobs wait in queue_ and next() takes one at a time
// into job_. From there each git call's callback starts the next step: readHead, with askRemote
// and fetchBase if the local branch is absent, then commit, push and succeeded. A failing step
// goes to failed(), which queues the job again and sets the retry timer. The steps rely on job_
// staying set until succeeded() or failed() ends the run.
constexpr qint64 kTailWindow = 128 * 1024; // far more than the longest log line

QString logName(const QString& logPath) {
    return QFileInfo(logPath).fileName();
}

} // namespace

// Finds where the last ended line stops and hashes that line, reading no more than the last
// kTailWindow bytes. For "abc\ndefg\nx" the size is 10, end is 9 and the hashed line is "defg";
// the unfinished "x" is left for a later publication.
std::optional<LogWholeEnd> logWholeEnd(const QString& path) {
    QFile file;
    if (!openRegularFile(file, path)) return std::nullopt;
    LogWholeEnd e;
    e.size = file.size();
    const qint64 from = std::max<qint64>(0, e.size - kTailWindow);
    if (!file.seek(from)) return std::nullopt;
    const QByteArray tail = file.read(e.size - from);
    if (tail.size() != e.size - from) return std::nullopt;
    const qsizetype lastEnd = tail.lastIndexOf('\n');
    // Without a line end in the window only the size is filled in.
    if (lastEnd < 0) return e;
    e.end = from + lastEnd + 1;
    const qsizetype start = tail.lastIndexOf('\n', lastEnd - 1) + 1;
    QByteArray line = tail.mid(start, lastEnd - start);
    if (line.endsWith('\r')) line.chop(1);
    // With no earlier '\n' in the window, the line is known to be complete only if the window
    // starts at the beginning of the file. Otherwise its front may be cut off, and a hash of the
    // remainder would be wrong, so none is given.
    if (start > 0 || from == 0) e.lastSeal = chainHashOfUtf8(line);
    return e;
}

WitnessPublisher::WitnessPublisher(GitRunner& git, Scheduler& scheduler, const Clock& clock)
    : git_(git), clock_(clock), retry_(scheduler) {
    retry_.setHandler([this] {
        // Switched off before next() runs, so that a new wait set by failed() on the way is not
        // cancelled afterwards.
        retry_.setEnabled(false);
        next();
    });
}

// Starts nothing by itself: jobs queued while either value was empty stay queued until something
// calls next() again.
void WitnessPublisher::setTarget(const QString& remote, const QString& repoFolder) {
    remote_ = remote;
    repo_ = repoFolder;
}

void WitnessPublisher::enqueue(const QString& logPath, const QString& participant) {
    // One job per participant: it publishes whatever its log holds by then.
    const auto same = [&](const Job& j) { return j.participant == participant; };
    // One that runs may have read the log's end already: a new one follows it.
    if (std::find_if(queue_.begin(), queue_.end(), same) == queue_.end())
        queue_.push_back({logPath, participant});
}

void WitnessPublisher::publish(const QString& logPath, const QString& participant) {
    enqueue(logPath, participant);
    // A set's end is a try of its own, whatever the retry's wait.
    retry_.setEnabled(false);
    next();
}

void WitnessPublisher::publishAfter(int ms, const QString& logPath, const QString& participant) {
    enqueue(logPath, participant);
    // A running job needs no timer: succeeded() calls next() when it is done, and failed() sets a
    // wait of its own.
    if (job_) return;
    retry_.setInterval(ms);
    retry_.setEnabled(true);
}

void WitnessPublisher::next() {
    // Holds the runs to one at a time. A call made during a run returns here, and its job is taken
    // up when the run ends.
    if (job_ || queue_.empty() || remote_.isEmpty() || repo_.isEmpty()) return;
    job_ = queue_.front();
    queue_.pop_front();
    setState(WitnessNote::State::Sending);
    // Only this program writes the repository, one git at a time: a lock
    // file found now was left by a cut (a power cut, a killed git).
    for (const QString& lock :
         {repo_ + QStringLiteral("/") + witnessBranch(job_->participant) + QStringLiteral(".lock"),
          repo_ + QStringLiteral("/packed-refs.lock")})
        if (QFileInfo(lock).isFile()) QFile::remove(lock);
    // HEAD stands for a repository already set up; without it git init runs first.
    if (QFileInfo(repo_ + QStringLiteral("/HEAD")).isFile()) {
        readHead();
        return;
    }
    QDir().mkpath(QFileInfo(repo_).path());
    git({QStringLiteral("init"), QStringLiteral("--bare"), QStringLiteral("--quiet"),
         QStringLiteral("--"), repo_},
        {}, [this](const GitResult& r) {
            if (!r.ok()) return failed(r.reason());
            readHead();
        });
}

void WitnessPublisher::git(const QStringList& args, const GitInput& input,
                           std::function<void(const GitResult&)> then) {
    git_.start(args, input, std::move(then));
}

QStringList WitnessPublisher::inRepo(QStringList args) const {
    args.prepend(QStringLiteral("--git-dir=") + repo_);
    return args;
}

void WitnessPublisher::readHead() {
    const QString branch = witnessBranch(job_->participant);
    // The NUL divides the commit's name from its message, which may itself hold several lines. If
    // the branch does not exist git prints nothing, so a missing NUL means no branch.
    git(inRepo({QStringLiteral("for-each-ref"),
                QStringLiteral("--format=%(objectname)%00%(contents)"), branch}),
        {}, [this](const GitResult& r) {
            if (!r.ok()) return failed(r.reason());
            const qsizetype nul = r.out.indexOf('\0');
            if (nul < 0) {
                // No branch here yet: the remote may hold one to go on from.
                if (!job_->remoteAsked) return askRemote();
                return commit({});
            }
            const auto end = witnessLogEnd(r.out.mid(nul + 1));
            // The message of the last commit tells how far the log is published. Without that
            // number the next part could not be joined to it, so the run stops.
            if (!end)
                return failed(QStringLiteral("the branch %1 of %2 holds a commit this program "
                                             "did not make")
                                  .arg(job_->participant, repo_));
            commit({QString::fromLatin1(r.out.left(nul)), *end});
        });
}

void WitnessPublisher::askRemote() {
    job_->remoteAsked = true;
    git(inRepo({QStringLiteral("ls-remote"), QStringLiteral("--exit-code"), QStringLiteral("--"),
                remote_, witnessBranch(job_->participant)}),
        {}, [this](const GitResult& r) {
            if (r.ok()) return fetchBase();
            // Exit code 2 is the answer of ls-remote --exit-code that no such ref exists; other
            // failures say nothing about the branch and must not lead to a new first commit.
            if (r.started && !r.timedOut && r.exitCode == 2) return commit({}); // none there
            failed(r.reason());
        });
}

void WitnessPublisher::fetchBase() {
    const QString branch = witnessBranch(job_->participant);
    git(inRepo({QStringLiteral("fetch"), QStringLiteral("--quiet"), QStringLiteral("--no-tags"),
                QStringLiteral("--"), remote_, branch + QLatin1Char(':') + branch}),
        {}, [this](const GitResult& r) {
            if (!r.ok()) return failed(r.reason());
            readHead();
        });
}

// Writes the bytes from head.logEnd to the log's last whole line as one commit. With 500 bytes
// published and whole lines up to 800, the commit holds the 300 bytes from 500 on.
void WitnessPublisher::commit(const Head& head) {
    const auto log = logWholeEnd(job_->logPath);
    if (!log) return failed(QStringLiteral("the log %1 cannot be read").arg(job_->logPath));
    if (log->size < head.logEnd)
        return failed(QStringLiteral("the log %1 is shorter than what the witness holds of it "
                                     "(%2 bytes): it was cut or replaced")
                          .arg(job_->logPath)
                          .arg(head.logEnd));
    if (log->end <= head.logEnd) {
        // Nothing new: push what waits, if anything does.
        const auto pushed = pushed_.find(job_->participant);
        // A commit made before a failed push is found here on the next try: pushed_ has no
        // matching entry, so it is pushed without a second commit. Only an end already pushed by
        // this object skips the push.
        if (pushed != pushed_.end() && pushed->second == head.logEnd) return succeeded(head.logEnd);
        return push(head.logEnd);
    }
    const QByteArray message =
        witnessMessage(logName(job_->logPath), head.logEnd, log->end, log->lastSeal.left(16));
    const QDateTime now = clock_.now();
    // Input for git fast-import, where "data" gives an exact count of the bytes that follow; the
    // sizes must therefore be taken from the byte arrays and not from text in characters.
    QByteArray stream = "commit " + witnessBranch(job_->participant).toUtf8() +
                        "\ncommitter K.O.B.U. ESP <esp@localhost> " +
                        QByteArray::number(now.toSecsSinceEpoch()) + " +0000\ndata " +
                        QByteArray::number(message.size()) + "\n" + message;
    // fast-import starts a commit without a parent if "from" is missing, even where the branch
    // exists in the repository. The chain of parents is what puts the parts in order.
    if (!head.commit.isEmpty()) stream += "from " + head.commit.toLatin1() + "\n";
    stream += "deleteall\nM 100644 inline " + QByteArray(kWitnessPartFile) + "\ndata " +
              QByteArray::number(log->end - head.logEnd) + "\n";
    // The log's bytes go between the stream's head and its tail. The range ends at log->end, so
    // lines added meanwhile do not upset the announced count. With --done, git treats a stream
    // that breaks off before "done" as an error.
    GitInput input{stream, job_->logPath, head.logEnd, log->end, "\ndone\n"};
    const qint64 end = log->end;
    git(inRepo(
            {QStringLiteral("fast-import"), QStringLiteral("--quiet"), QStringLiteral("--done")}),
        input, [this, end](const GitResult& r) {
            if (!r.ok()) return failed(r.reason());
            push(end);
        });
}

void WitnessPublisher::push(qint64 end) {
    const QString branch = witnessBranch(job_->participant);
    // The refspec has no leading '+', so git does not force the update: a remote branch that has
    // gone another way is refused, not overwritten.
    git(inRepo({QStringLiteral("push"), QStringLiteral("--quiet"), QStringLiteral("--porcelain"),
                QStringLiteral("--"), remote_, branch + QLatin1Char(':') + branch}),
        {}, [this, end](const GitResult& r) {
            if (r.ok()) return succeeded(end);
            // The porcelain line of a refused ref says why: "!\tref\t[rejected] (why)".
            for (const QByteArray& line : r.out.split('\n'))
                if (line.startsWith('!'))
                    return failed(QStringLiteral("the witness refused the push: ") +
                                  QString::fromUtf8(line.mid(line.lastIndexOf('\t') + 1)));
            failed(r.reason());
        });
}

void WitnessPublisher::succeeded(qint64 end) {
    note_.failures = 0;
    note_.reason.clear();
    note_.publishedEnd = end;
    // Recorded per participant, so commit() can tell an end that was pushed from one that was only
    // committed.
    pushed_[job_->participant] = end;
    // Many small commits make many small packs: git packs them when there
    // are enough. What it says does not matter.
    git(inRepo({QStringLiteral("gc"), QStringLiteral("--auto"), QStringLiteral("--quiet")}), {},
        [this](const GitResult&) {
            // job_ is released only after gc has ended, which keeps the next job's git calls from
            // running beside it.
            job_.reset();
            setState(queue_.empty() ? WitnessNote::State::Published : WitnessNote::State::Sending);
            next();
        });
}

// Puts the job back at the front, built anew from path and participant, so a retry begins again at
// readHead.
void WitnessPublisher::failed(const QString& reason) {
    // Tried again later, from the start: the log is what it is by then.
    queue_.push_front({job_->logPath, job_->participant});
    job_.reset();
    note_.reason = reason;
    ++note_.failures;
    setState(WitnessNote::State::Waiting);
    int wait = kFirstRetryMs;
    // The wait doubles with each failure in a row: kFirstRetryMs after the first, twice that after
    // the second, four times after the third, up to kMaxRetryMs. A success sets the count back to
    // 0.
    for (int i = 1; i < note_.failures && wait < kMaxRetryMs; ++i)
        wait *= 2;
    retry_.setInterval(std::min(wait, kMaxRetryMs));
    retry_.setEnabled(true);
}

void WitnessPublisher::setState(WitnessNote::State s) {
    // Stored before the callback is called, so a listener that reads the note sees the new state.
    note_.state = s;
    if (changed) changed();
}

} // namespace esp
