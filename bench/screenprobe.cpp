// SPDX-License-Identifier: GPL-3.0-or-later
// Black-box screen timing for bench/paint.py: sends keys with XTest and
// reads the screen through XShm until its pixels change. Commands on stdin,
// one per line, answers on stdout:
//   rect X Y W H     poll only this part of the screen (default: all of it)
//   key NAME         wait until the screen is still, send the key (press and
//                    release), answer the ms from the press to the first
//                    changed pixel, or -1 after 3 s
//   watch MS         answer the CLOCK_MONOTONIC ns of the next change, or -1
//   poll             answer the ms one screen read takes
//   quit
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class ScreenReader {
public:
    explicit ScreenReader(Display* d) : d_(d) {
        const int s = DefaultScreen(d);
        root_ = RootWindow(d, s);
        w_ = DisplayWidth(d, s);
        h_ = DisplayHeight(d, s);
        img_ = XShmCreateImage(d, DefaultVisual(d, s), unsigned(DefaultDepth(d, s)), ZPixmap,
                               nullptr, &shm_, unsigned(w_), unsigned(h_));
        shm_.shmid =
            shmget(IPC_PRIVATE, size_t(img_->bytes_per_line) * size_t(h_), IPC_CREAT | 0600);
        shm_.shmaddr = img_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(d, &shm_);
        XSync(d, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
        setRect(0, 0, w_, h_);
    }
    ~ScreenReader() {
        XShmDetach(d_, &shm_);
        shmdt(shm_.shmaddr);
    }
    void setRect(int x, int y, int w, int h) {
        x_ = std::max(0, x);
        y_ = std::max(0, y);
        rw_ = std::min(w, w_ - x_);
        rh_ = std::min(h, h_ - y_);
    }
    // Reads the poll rectangle into `out`.
    void read(std::vector<char>& out) {
        XShmGetImage(d_, root_, img_, 0, 0, AllPlanes);
        const size_t row = size_t(rw_) * 4;
        out.resize(row * size_t(rh_));
        for (int j = 0; j < rh_; ++j)
            std::memcpy(out.data() + row * size_t(j),
                        img_->data + size_t(y_ + j) * size_t(img_->bytes_per_line) + size_t(x_) * 4,
                        row);
    }

private:
    Display* d_;
    Window root_;
    int w_, h_, x_ = 0, y_ = 0, rw_ = 0, rh_ = 0;
    XImage* img_;
    XShmSegmentInfo shm_{};
};

// Waits until two reads 30 ms apart agree; leaves the last read in `base`.
void settle(ScreenReader& s, std::vector<char>& base) {
    std::vector<char> next;
    s.read(base);
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        s.read(next);
        if (next == base) return;
        base.swap(next);
    }
}

} // namespace

int main() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "screenprobe: no display\n");
        return 1;
    }
    int ev, err, major, minor;
    if (!XShmQueryExtension(d) || !XTestQueryExtension(d, &ev, &err, &major, &minor)) {
        std::fprintf(stderr, "screenprobe: XShm and XTest are needed\n");
        return 1;
    }
    ScreenReader screen(d);
    std::vector<char> base, now;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        if (cmd == "quit") break;
        if (cmd == "rect") {
            int x, y, w, h;
            in >> x >> y >> w >> h;
            screen.setRect(x, y, w, h);
            std::cout << "ok" << std::endl;
        } else if (cmd == "poll") {
            const auto t = Clock::now();
            for (int i = 0; i < 20; ++i)
                screen.read(now);
            std::cout << msSince(t) / 20 << std::endl;
        } else if (cmd == "key") {
            std::string name;
            in >> name;
            const KeyCode kc = XKeysymToKeycode(d, XStringToKeysym(name.c_str()));
            settle(screen, base);
            const auto t = Clock::now();
            XTestFakeKeyEvent(d, kc, True, 0);
            XTestFakeKeyEvent(d, kc, False, 0);
            XFlush(d);
            double got = -1;
            while (msSince(t) < 3000) {
                screen.read(now);
                if (now != base) {
                    got = msSince(t);
                    break;
                }
            }
            std::cout << got << std::endl;
        } else if (cmd == "watch") {
            double limit = 0;
            in >> limit;
            screen.read(base);
            const auto t = Clock::now();
            long long at = -1;
            while (msSince(t) < limit) {
                screen.read(now);
                if (now != base) {
                    at = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             Clock::now().time_since_epoch())
                             .count();
                    break;
                }
            }
            std::cout << at << std::endl;
        } else {
            std::cout << "?" << std::endl;
        }
    }
    XCloseDisplay(d);
    return 0;
}
