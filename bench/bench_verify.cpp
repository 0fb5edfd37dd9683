// SPDX-License-Identifier: GPL-3.0-or-later
// esp --verify on a sealed log of some 300 MB, as a user runs it: the
// program started on the file, its time per log line and its peak memory
// (VmHWM, from the kernel's count when it exits), against the floor of
// sha256sum reading the same warm file in the same run. Goals: the whole log
// is checked, within 2x the floor's time, with peak memory under 64 MiB.
#include "results/logformat.h"
#include "wholerun.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace esp;
using namespace esp::bench;

namespace {

constexpr qint64 kTargetBytes = 300LL * 1000 * 1000;
constexpr int kRuns = 3;
constexpr double kGoalMiB = 64;
constexpr double kGoalRatio = 2;

struct Generated {
    qint64 lines = 0, bytes = 0;
    int sets = 0;
};

// Covered Letters sets of 3, 5, 10 and 20 items as the program writes them:
// a commitment before each guess, the reveals, the review and the summary
// with the hits the guesses and targets give, the chain through all.
Generated writeLog(const QString& path) {
    Generated g;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return g;
    QByteArray prev = chainStart();
    QByteArray buffer;
    auto add = [&](const QString& kind, const QList<QPair<QString, QString>>& fields) {
        const QByteArray line = formatLogLine(kind, fields, prev).toUtf8();
        prev = chainHashOfUtf8(line);
        buffer += line + "\r\n";
        ++g.lines;
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    };
    add(QString::fromLatin1(kLogFormat), {{"version", QString::number(kLogVersion)},
                                          {"participant", "ESP_USER"},
                                          {"created", "1996-03-12T14:05:33+00:00"},
                                          {"commit", "sha256(set|item|image|colour|salt)"}});
    QDateTime start(QDate(1996, 3, 12), QTime(14, 5, 33), Qt::UTC);
    static constexpr int sizes[] = {3, 5, 10, 20};
    quint32 seed = 1;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(n));
    };
    while (file.size() + buffer.size() < kTargetBytes) {
        const int items = sizes[g.sets % 4];
        const QString id = start.toString("yyyyMMdd'T'HHmmss'Z'") +
                           QStringLiteral("-%1").arg(g.sets, 8, 16, QLatin1Char('0'));
        add("set", {{"id", id},
                    {"started", isoWithOffset(start)},
                    {"test", "LETTERS"},
                    {"range", "A-E"},
                    {"items", QString::number(items)},
                    {"colour", "1"},
                    {"cover", "1"},
                    {"bars", "0"},
                    {"limit_s", "0"}});
        std::vector<std::pair<QString, int>> targets;
        std::vector<QByteArray> salts;
        int letterHits = 0, colourHits = 0;
        for (int i = 1; i <= items; ++i) {
            const QString target(QChar('A' + next(5)));
            const int colour = 1 + next(8);
            const QByteArray salt = QCryptographicHash::hash(id.toUtf8() + QByteArray::number(i),
                                                             QCryptographicHash::Md5)
                                        .toHex();
            targets.push_back({target, colour});
            salts.push_back(salt);
            add("commit",
                {{"set", id},
                 {"item", QString::number(i)},
                 {"sha256", QString::fromLatin1(commitment(id, i, target, colour, salt))}});
            const QString guess(QChar('A' + next(5)));
            const int guessColour = 1 + next(8);
            letterHits += guess == target;
            colourHits += guessColour == colour;
            add("guess", {{"set", id},
                          {"item", QString::number(i)},
                          {"image", guess},
                          {"colour", QString::number(guessColour)},
                          {"end", "answer"},
                          {"rt_ms", QString::number(800 + next(3000))}});
        }
        for (int i = 1; i <= items; ++i)
            add("reveal", {{"set", id},
                           {"item", QString::number(i)},
                           {"image", targets[i - 1].first},
                           {"colour", QString::number(targets[i - 1].second)},
                           {"salt", QString::fromLatin1(salts[i - 1])}});
        add("review", {{"set", id}});
        add("summary", {{"set", id},
                        {"items", QString::number(items)},
                        {"letter", QString::number(letterHits)},
                        {"colour", QString::number(colourHits)},
                        {"record", "none"}});
        ++g.sets;
        start = start.addSecs(40);
    }
    file.write(buffer);
    g.bytes = file.size();
    return g;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string esp =
        QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/../esp"))
            .toStdString();
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("ESP_USER.log"));
    const QString out = dir.filePath(QStringLiteral("verify.txt"));
    QElapsedTimer made;
    made.start();
    // Written by a child of its own: the memory it takes is not in the
    // peak of the programs this process starts afterwards (see wholerun.h);
    // what it wrote comes back through a pipe.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    const pid_t writer = fork();
    if (writer == 0) {
        const Generated written = writeLog(log);
        const bool sent = write(pipeEnds[1], &written, sizeof written) == sizeof written;
        _exit(sent && written.sets > 0 ? 0 : 1);
    }
    Generated g;
    const bool received = writer > 0 && read(pipeEnds[0], &g, sizeof g) == sizeof g;
    int status = 0;
    if (!received || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return 1;
    std::printf("log: %d sets, %lld lines, %.1f MB, written in %.1f s\n", g.sets, g.lines,
                double(g.bytes) / 1e6, double(made.elapsed()) / 1e3);
    const std::string path = QFile::encodeName(log).toStdString();
    std::vector<Run> ours, floor;
    runProgram({"/usr/bin/sha256sum", path}, out); // the file into the page cache
    for (int i = 0; i < kRuns; ++i) {
        floor.push_back(runProgram({"/usr/bin/sha256sum", path}, out));
        ours.push_back(runProgram({esp, "--verify", path}, out));
    }
    const Run f = median(floor), o = median(ours);
    QFile printed(out);
    printed.open(QIODevice::ReadOnly);
    const QByteArray text = printed.readAll();
    const int setLines = int(text.count("\nset ")) + (text.startsWith("set ") ? 1 : 0);
    const bool whole = o.exitCode == 0 && text.endsWith("everything holds\n") && setLines == g.sets;
    auto perLine = [&](const Run& r) { return r.seconds * 1e9 / double(g.lines); };
    const double ratio = o.seconds / f.seconds;
    std::printf("method: whole processes on the warm file, medians of %d runs each, "
                "alternating\n",
                kRuns);
    std::printf("floor (sha256sum):  %6.2f s  %7.0f ns a line  peak %6.1f MiB\n", f.seconds,
                perLine(f), f.peakMiB);
    std::printf("esp --verify:       %6.2f s  %7.0f ns a line  peak %6.1f MiB  ratio %.2f / %.1f\n",
                o.seconds, perLine(o), o.peakMiB, ratio, o.peakMiB / f.peakMiB);
    std::printf("whole log checked (exit %d, %d of %d sets, everything holds): %s\n", o.exitCode,
                setLines, g.sets, whole ? "yes" : "NO");
    std::printf("goal within %.0fx sha256sum: %s\n", kGoalRatio,
                ratio <= kGoalRatio ? "met" : "MISSED");
    std::printf("peak memory goal < %.0f MiB: %s\n", kGoalMiB,
                o.peakMiB < kGoalMiB ? "met" : "MISSED");
    return whole && ratio <= kGoalRatio && o.peakMiB < kGoalMiB ? 0 : 1;
}
