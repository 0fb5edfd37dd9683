// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command run as a user runs it, for the benchmarks that time whole
// processes: started with its output to a file, its wall time and its peak
// memory (VmHWM, the kernel's count when it exits). A spawned child's count
// starts from its parent's resident memory at the spawn, so the heap the
// benchmark freed is handed back first; what remains (Qt and the
// benchmark's own pages, some 10 MiB) is in every peak, the floor's too.
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace esp::bench {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
    int exitCode = -1;
};

// Starts `args` (the program's full path first) with its output to `out`
// and waits for it.
inline Run runProgram(const std::vector<std::string>& args, const QString& out) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, QFile::encodeName(out).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    malloc_trim(0);
    Run r;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = double(t.nsecsElapsed()) / 1e9;
    r.peakMiB = double(usage.ru_maxrss) / 1024.0; // KiB
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The run of median time, with the highest peak memory of all.
inline Run median(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Run m = runs[runs.size() / 2];
    for (const Run& r : runs)
        m.peakMiB = std::max(m.peakMiB, r.peakMiB);
    return m;
}

} // namespace esp::bench
