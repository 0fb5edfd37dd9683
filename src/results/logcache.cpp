// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/logcache.h"

#include "platform/fileio.h"
#include "results/logreader.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace esp {

namespace {

// Keeps one reading of each log path in a map, so that the next request can go on where the last
// one ended. withKnownLog holds the one mutex while bringUp continues or restarts the reading and
// while the callbacks run; the mutex is not recursive, so neither callback may call back into
// these functions. The pointer to the sets is for use under that lock, whereas knownVerification
// copies its answer out.
struct Known {
    std::unique_ptr<LogFollow> follow; // none: nothing read, or it could not be read
    qint64 readTo = 0;                 // the bytes read
    std::map<long, RecordSetInfo> sets;
    int wholeReads = 0;
};

void noteSet(std::map<long, RecordSetInfo>& sets, const VerifiedSet& s) {
    if ((!s.plan.isEmpty() || s.mode != GuessMode::Clairvoyance) && s.recordFirst > 0)
        sets[s.recordFirst] = {s.plan, s.mode, -1, {}};
}

// Whether the file still holds the last line read where it was, and no less.
bool lastLineStands(QFile& file, const Known& k) {
    if (!k.follow || !k.follow->endsWhole() || file.size() < k.readTo) return false;
    if (!file.seek(k.follow->lastLineStart())) return false;
    LineReader reader(file);
    FileLine line;
    return reader.next(line) && line.ended && !line.tooLong && reader.pos() == k.readTo &&
           chainHashOfUtf8(line.bytes) == k.follow->lastHash();
}

// False when `progress` stopped the read.
bool bringUp(Known& k, const QString& path, const LogProgress& progress) {
    QFile file;
    if (!openRegularFile(file, path)) {
        k.follow.reset();
        return true;
    }
    bool stopped = false;
    const qint64 from = lastLineStands(file, k) ? k.readTo : 0;
    // Once stopped, progress is not asked again. It is told the bytes of this reading alone: going
    // on from 1000, position 1500 gives 500.
    const auto goOn = [&] {
        stopped = stopped || (progress && !progress(file.pos() - from));
        return !stopped;
    };
    if (from > 0) {
        // With the last line matched, an equal size means nothing new, and the kept reading serves
        // as it is.
        if (file.size() == k.readTo || !file.seek(k.readTo)) return true;
        k.follow->readOn(file, goOn);
        k.readTo = k.follow->readTo();
        return !stopped;
    }
    if (!file.seek(0)) {
        k.follow.reset();
        return true;
    }
    // Sets noted from the former content would otherwise stay under their record lines.
    k.sets.clear();
    ++k.wholeReads;
    // The callback holds k by reference, which stays good as more logs are added, since std::map
    // does not move its elements.
    k.follow = std::make_unique<LogFollow>(
        file, [&k](const VerifiedSet& s) { noteSet(k.sets, s); }, nullptr, goOn);
    k.readTo = k.follow->readTo();
    return !stopped;
}

QMutex& knownMutex() {
    static QMutex m;
    return m;
}

std::map<QString, Known>& knownLogs() {
    static std::map<QString, Known> logs;
    return logs;
}

} // namespace

void withKnownLog(const QString& path, const std::function<void(const KnownLog&)>& use,
                  const LogProgress& progress) {
    QMutexLocker lock(&knownMutex());
    Known& k = knownLogs()[path];
    KnownLog out;
    if (fileIsEmpty(path)) {
        k = Known{};
        out.empty = true;
        use(out);
        return;
    }
    if (!bringUp(k, path, progress)) return;
    if (k.follow) out.verification = k.follow->sofar();
    // A failed read is reported like a file that would not open, as nullopt.
    if (out.verification && out.verification->readFailed) out.verification.reset();
    if (out.verification && out.verification->lastSet) noteSet(k.sets, *out.verification->lastSet);
    out.sets = &k.sets;
    use(out);
}

std::optional<Verification> knownVerification(const QString& path, const LogProgress& progress) {
    std::optional<Verification> out;
    withKnownLog(
        path, [&](const KnownLog& k) { out = k.verification; }, progress);
    return out;
}

KnownLogReads knownLogReads(const QString& path) {
    QMutexLocker lock(&knownMutex());
    // find, unlike [], adds no entry for a path not asked for before.
    const auto it = knownLogs().find(path);
    if (it == knownLogs().end()) return {};
    return {it->second.readTo, it->second.wholeReads};
}

} // namespace esp
