// first-window [--line TEXT] [--timeout MS] program [args...]: starts the
// program on $DISPLAY and prints, in milliseconds from just before its exec,
// when its first top-level window was mapped and when something was first
// drawn into that window (the X server's first damage report for it), then
// ends the program. With --line it also waits for a line of the program's
// standard output that contains TEXT (the program's own "frame shown"
// report) and prints when it came, then that line.
// Prints "mapped M drawn D [line L]"; exit status 0 when all were seen.
//
// Damage is watched from the window's creation, so the map itself reports
// nothing: the first report is the program's own drawing. Override-redirect
// windows (menus, tooltips) do not count. The program runs in a process
// group of its own, which is ended with SIGTERM (then SIGKILL).
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Input-only windows cannot be watched; a window may also be gone before its
// damage object is made.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

void EndGroup(pid_t pid) {
    kill(-pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            break;
        usleep(10000);
    }
    // Whatever it left behind in its group.
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, WNOHANG);
}

} // namespace

int main(int argc, char** argv) {
    const char* line = nullptr;
    int timeoutMs = 30000;
    int first = 1;
    for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
        if (std::strcmp(argv[first], "--line") == 0)
            line = argv[first + 1];
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = std::atoi(argv[first + 1]);
        else
            break;
    }
    if (first >= argc || std::strncmp(argv[first], "--", 2) == 0) {
        std::fprintf(stderr, "usage: first-window [--line TEXT] [--timeout MS] program [args...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first-window: no display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first-window: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    int out[2] = {-1, -1};
    if (line && pipe(out) != 0)
        return 2;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (line) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
        }
        execvp(argv[first], argv + first);
        _exit(127);
    }
    setpgid(pid, pid);
    if (line)
        close(out[1]);

    double mapped = -1, drawn = -1, lineSeen = -1;
    Window shown = 0;
    std::string written;
    bool exited = false;
    const int xfd = ConnectionNumber(display);
    auto done = [&] { return drawn >= 0 && (!line || lineSeen >= 0); };
    while (!done() && MillisSince(start) < timeoutMs) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect && !shown) {
                shown = event.xmap.window;
                mapped = MillisSince(start);
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& damage = *reinterpret_cast<XDamageNotifyEvent*>(&event);
                if (shown && damage.drawable == shown && drawn < 0)
                    drawn = MillisSince(start);
                // Report again on the next drawing.
                XDamageSubtract(display, damage.damage, None, None);
            }
        }
        if (done())
            break;
        pollfd fds[2] = {{xfd, POLLIN, 0}, {line ? out[0] : -1, POLLIN, 0}};
        if (poll(fds, 2, 10) < 0 && errno != EINTR)
            break;
        if (line && out[0] >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
            char buffer[4096];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n > 0) {
                written.append(buffer, static_cast<size_t>(n));
                if (lineSeen < 0 && written.find(line) != std::string::npos)
                    lineSeen = MillisSince(start);
            } else if (n == 0) {
                close(out[0]);
                out[0] = -1;
            }
        }
        if (!exited && waitpid(pid, nullptr, WNOHANG) == pid) {
            exited = true;
            // Its last events may still be on their way: one more pass over them.
            XSync(display, False);
            if (!XPending(display))
                break;
        }
    }
    if (exited)
        kill(-pid, SIGKILL);
    else
        EndGroup(pid);
    std::printf("mapped %.1f drawn %.1f", mapped, drawn);
    if (line)
        std::printf(" line %.1f", lineSeen);
    std::printf("\n");
    if (const size_t at = line ? written.find(line) : std::string::npos; at != std::string::npos) {
        const size_t begin = written.rfind('\n', at);
        const size_t end = written.find('\n', at);
        const size_t from = begin == std::string::npos ? 0 : begin + 1;
        std::printf("%s\n", written.substr(from, end == std::string::npos ? std::string::npos : end - from).c_str());
    }
    XCloseDisplay(display);
    return done() ? 0 : 1;
}
