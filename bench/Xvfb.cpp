/*
 * Looks for Xvfb on the PATH, spawns it and waits on a pipe for the display number it reports. The
 * outcome is kept in one static object, which holds either a display or a problem, so a failed
 * start is not tried again. When that object is destroyed at exit, it ends the server and reaps
 * it.
 */
#include "Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace tavr::bench {

namespace {

std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

class Server {
public:
    Server() {
        const std::string binary = onPath("Xvfb");
        if (binary.empty()) {
            x_.problem = "Xvfb is not installed (tools/install-deps.sh installs the xvfb package)";
            std::fprintf(stderr, "%s: the X11 window is not measured\n", x_.problem.c_str());
            return;
        }
        // Made without close-on-exec, because the child must inherit the write end whose number it
        // gets as an argument.
        int ready[2];
        if (::pipe(ready) != 0) {
            x_.problem = "cannot start Xvfb";
            return;
        }
        // Xvfb takes a free display and writes its number to the descriptor once it accepts clients.
        std::string args[] = {binary, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1600x1200x24",
                              "-nolisten", "tcp"};
        // These pointers lead into args, which therefore has to outlive the spawn.
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                        args[5].data(), args[6].data(), args[7].data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool started = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        std::string number;
        // The parent has closed its write end, so a server that dies gives end of file instead of
        // a full wait. The 10 seconds apply to each byte; "99" and a newline become display ":99".
        pollfd p{ready[0], POLLIN, 0};
        for (char c = 0; started && ::poll(&p, 1, 10000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n';)
            number += c;
        ::close(ready[0]);
        // After a timeout the process may still be running; pid_ is kept, so the destructor stops
        // it.
        if (number.empty()) {
            x_.problem = "Xvfb did not start";
            return;
        }
        x_.display = ":" + number;
        std::fprintf(stderr, "Started Xvfb on display %s for the X11 window\n", x_.display.c_str());
    }
    ~Server() {
        // With a pid of 0, kill() would signal the benchmark's own process group.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    const XServer& x() const { return x_; }

private:
    XServer x_;
    pid_t pid_ = 0;
};

}  // namespace

// The first call blocks until the server answers or the wait ends, so it belongs outside timed
// code.
const XServer& xvfb() {
    static const Server server;
    return server.x();
}

}  // namespace tavr::bench
