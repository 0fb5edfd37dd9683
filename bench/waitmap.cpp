// SPDX-License-Identifier: GPL-3.0-or-later
// Black-box start-up of a windowed program: starts it, stops the clock when
// the X server maps its window with the given title, reads the process's
// peak resident memory (VmHWM) at that moment, and ends it. One X
// connection watches every run, so nothing is polled and no helper process
// runs beside the measured one.
//
//   waitmap TITLE -- COMMAND...                  one run: ms=... hwm_kib=...
//   waitmap --runs N TITLE -- CMD... [::: TITLE -- CMD...]...
//                  the programs alternate, N runs each after one warm-up,
//                  medians and the ratios against the first program.
//
// Needs DISPLAY. A window manager may be running: windows it reparents are
// followed too.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One command with the window title it is known by. ms and hwm grow together, one pair for each
// counted run, so equal indexes belong to the same run; the warm-up adds nothing to them.
struct Program {
    std::string title;
    std::vector<std::string> argv;
    std::vector<double> ms;
    std::vector<long> hwm;
};

// A failed fork, a program that ends early and a timeout all come back with shown false; the
// numbers mean something only when it is true.
struct Run {
    bool shown = false;
    double ms = 0;
    long hwmKib = 0;
};

// Set once in main before the first measure; the helpers below all use this one connection and
// these atoms.
Display* dpy = nullptr;
Atom netWmName, netWmPid, utf8;

// Must be called while the process still runs, so before stop. From "VmHWM:   51200 kB" strtol
// skips the blanks after the six-character label and halts at the unit, giving 51200 KiB. No such
// line, or no such process, gives 0.
long readHwm(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Asks for the UTF-8 _NET_WM_NAME first and falls back to the older WM_NAME when that is absent or
// empty. The length of 1024 counts 32-bit units, so up to 4096 bytes of title are compared.
std::string windowTitle(Window w) {
    std::string title;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The window's _NET_WM_PID, or 0 when it has none.
long windowPid(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        // Xlib hands out format 32 items as C longs, whatever their size, hence the cast to
        // unsigned long and not to a 32-bit type.
        if (count == 1 && format == 32) pid = long(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// The title must match exactly. A window that states a pid must also name the child itself, which
// keeps out another program's window of the same title; one started through a wrapper that forks
// will not match. A window without a pid passes on its title alone.
bool isOurs(Window w, const std::string& title, pid_t child) {
    if (windowTitle(w) != title) return false;
    const long pid = windowPid(w);
    return pid == 0 || pid == child;
}

// Windows come and go while a run is watched; errors about vanished ones
// mean nothing.
int ignoreErrors(Display*, XErrorEvent*) {
    // Xlib's default handler would end the program; the value returned here is ignored.
    return 0;
}

// Follows a new top-level window: its own map and, once a window manager
// has reparented it, the client inside the frame.
void follow(Window w) {
    XSelectInput(dpy, w, StructureNotifyMask | SubstructureNotifyMask);
}

// IsViewable asks that the window and all its ancestors are mapped, so a client inside a frame
// still hidden does not count. A window already gone gives false.
bool viewable(Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

pid_t start(const std::vector<std::string>& args, bool quiet) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Closes only the child's copy of the socket. XCloseDisplay would talk to the server over
        // the connection the parent still uses.
        close(ConnectionNumber(dpy));
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
        }
        // Returns only on failure. _exit then skips the exit handlers and stdio buffers copied
        // from the parent, and measure sees a child that ended early.
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "waitmap: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// Allows 200 waits of 10 ms, about 2 s, for a polite end before SIGKILL. Either way the child is
// reaped before the next run starts.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

Run measure(const Program& prog, double timeoutS, bool quiet) {
    // Brings in what the server still has to report and throws it away, so late events of the
    // previous program cannot be taken for this one's.
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }
    Run run;
    // Taken before the fork, so process creation and exec are part of the measured time.
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = start(prog.argv, quiet);
    if (pid < 0) return run;
    const Clock::time_point deadline =
        t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutS));
    // The clock is read first, which keeps the reading of /proc out of the time.
    auto shown = [&] {
        run.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        run.hwmKib = readHwm(pid);
        run.shown = true;
    };
    while (!run.shown) {
        // Xlib may already have queued events that poll on the socket would not see, so the queue
        // is asked before sleeping.
        if (!XPending(dpy)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            // An event wakes this at once, so the 50 ms cap adds nothing to the timing; it only
            // bounds how late an early exit or the deadline is noticed.
            poll(&fd, 1, int(std::min<long>(left.count(), 50)));
            // This reaps the child, so the return below skips stop: the pid is no longer ours to
            // signal.
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                std::fprintf(stderr, "waitmap: %s ended before its window was shown\n",
                             prog.argv[0].c_str());
                return run;
            }
            if (!XPending(dpy)) continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == CreateNotify) {
            follow(e.xcreatewindow.window);
            // It may have been mapped before we listened to it.
            if (viewable(e.xcreatewindow.window) && isOurs(e.xcreatewindow.window, prog.title, pid))
                shown();
        } else if (e.type == ReparentNotify) {
            follow(e.xreparent.window);
            if (viewable(e.xreparent.window) && isOurs(e.xreparent.window, prog.title, pid))
                shown();
        } else if (e.type == MapNotify) {
            // The same map can arrive through the window's own mask and its parent's. The first
            // match ends the loop, and the next measure discards the rest.
            if (isOurs(e.xmap.window, prog.title, pid)) shown();
        }
    }
    if (!run.shown)
        std::fprintf(stderr, "waitmap: no window titled '%s' within %.0f s\n", prog.title.c_str(),
                     timeoutS);
    stop(pid);
    return run;
}

// The q-quantile, interpolated between neighbours.
double quantile(std::vector<double> v, double q) {
    // Needs at least one value. For 10, 20, 30, 40 and q = 0.25 the position is 0.75, giving 10 +
    // 10 * 0.75 = 17.5; q = 0.5 gives 25.
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const std::size_t i = std::size_t(at);
    return i + 1 < v.size() ? v[i] + (v[i + 1] - v[i]) * (at - double(i)) : v[i];
}

double median(const std::vector<double>& v) {
    return quantile(v, 0.5);
}

int usage() {
    std::fprintf(stderr, "usage: waitmap [--runs N] [--timeout S] [--verbose] TITLE -- COMMAND...\n"
                         "               [::: TITLE -- COMMAND...]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 0;
    double timeoutS = 30;
    bool quiet = true;
    std::vector<Program> programs;
    int i = 1;
    // A bare "--" fails the argv[i][2] test and ends the options, as does the first word without
    // leading dashes, which is the first title.
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2]; ++i) {
        const std::string opt = argv[i];
        if (opt == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (opt == "--timeout" && i + 1 < argc)
            timeoutS = std::atof(argv[++i]);
        else if (opt == "--verbose")
            quiet = false;
        else
            return usage();
    }
    while (i < argc) {
        Program p;
        p.title = argv[i++];
        if (i >= argc || std::strcmp(argv[i], "--") != 0) return usage();
        // Everything up to ":::" or the end belongs to the command, its own dashed options
        // included.
        for (++i; i < argc && std::strcmp(argv[i], ":::") != 0; ++i)
            p.argv.push_back(argv[i]);
        if (p.argv.empty()) return usage();
        programs.push_back(std::move(p));
        if (i < argc) ++i; // past ":::"
    }
    if (programs.empty() || runs < 0) return usage();

    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "waitmap: cannot open display '%s'\n", display ? display : "");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    // Selected before any program starts, so no top-level window can be created unseen. Unlike
    // redirection, this mask may be held by several clients, so a window manager can run
    // alongside.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);

    // Without --runs there is no warm-up, and further programs on the command line are not
    // started.
    if (runs == 0) { // one run of the first program
        const Run r = measure(programs[0], timeoutS, quiet);
        if (!r.shown) return 1;
        std::printf("ms=%.1f hwm_kib=%ld\n", r.ms, r.hwmKib);
        return 0;
    }
    for (Program& p : programs)
        measure(p, timeoutS, quiet); // warm the file cache
    // Going round the programs spreads a drift of the machine over all of them. One failed run
    // ends the whole comparison, so every program printed below has exactly `runs` samples.
    for (int r = 0; r < runs; ++r)
        for (Program& p : programs) {
            const Run run = measure(p, timeoutS, quiet);
            if (!run.shown) return 1;
            p.ms.push_back(run.ms);
            p.hwm.push_back(run.hwmKib);
        }
    std::printf("method: fork/exec to the X MapNotify of the window titled as given (one X "
                "client watching), VmHWM read at that moment; programs alternate, %d runs each "
                "after one warm-up; medians\n",
                runs);
    // The first program is the base: its own ratios are 1.00, and a median of 120 ms against its
    // 80 ms prints as 1.50.
    const double floorMs = median(programs[0].ms);
    const double floorHwm =
        median(std::vector<double>(programs[0].hwm.begin(), programs[0].hwm.end()));
    for (const Program& p : programs) {
        const double ms = median(p.ms);
        const double hwm = median(std::vector<double>(p.hwm.begin(), p.hwm.end()));
        std::printf("%-16s n=%zu ms=%.1f (quartiles %.1f-%.1f) hwm_kib=%.0f ratio_ms=%.2f "
                    "ratio_hwm=%.2f  %s\n",
                    ("'" + p.title + "'").c_str(), p.ms.size(), ms, quantile(p.ms, 0.25),
                    quantile(p.ms, 0.75), hwm, ms / floorMs, hwm / floorHwm, p.argv[0].c_str());
    }
    return 0;
}
