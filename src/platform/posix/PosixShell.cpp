/*
 * Runs shell commands in a child process while the caller waits, tells local time, and sleeps for
 * a time or until a descriptor has input. The clock keeps its last UTC offset between calls, and
 * both kinds of sleep turn their seconds into a timespec through interval.
 */
#include "platform/posix/PosixShell.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace tavr {

int PosixShell::run(const std::string& commandLine) {
    // Ctrl-C and ctrl-\ at the terminal are meant for the command, not for the station waiting for it.
    struct sigaction ignore {}, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    // The signals are ignored before the fork, so the parent is never exposed; the child puts the
    // old handling back because ignored signals stay ignored across exec.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::sigaction(SIGINT, &oldInt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        if (commandLine.empty()) {
            const char* sh = std::getenv("SHELL");
            if (!sh || !*sh) sh = "/bin/sh";
            ::execl(sh, sh, "-i", static_cast<char*>(nullptr));
        } else {
            ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
        }
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    // A command ended by a signal, or a failed fork, gives -1; a shell that could not be started
    // gives 127.
    return pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double LocalClock::now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // With an offset of 7200, UTC second 1000 becomes 8200; later calls within that second reuse
    // the offset.
    if (ts.tv_sec != second_) {
        tm local{};
        ::localtime_r(&ts.tv_sec, &local);
        second_ = ts.tv_sec;
        offset_ = local.tm_gmtoff;
    }
    return static_cast<double>(ts.tv_sec + offset_) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

namespace {
timespec interval(double seconds) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    return ts;
}
}  // namespace

void sleepSeconds(double seconds) {
    if (seconds <= 0) return;
    timespec ts = interval(seconds);
    // nanosleep stores the time left in ts, so a sleep cut short by a signal resumes with the
    // remainder.
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void waitForInput(const std::vector<int>& descriptors, double seconds) {
    std::vector<pollfd> fds;
    fds.reserve(descriptors.size());
    for (const int fd : descriptors) fds.push_back({fd, POLLIN, 0});
    const timespec ts = interval(std::max(0.0, seconds));
    ::ppoll(fds.data(), fds.size(), &ts, nullptr);
}

}  // namespace tavr
