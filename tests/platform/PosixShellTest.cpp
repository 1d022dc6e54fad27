#include <gtest/gtest.h>

#include "platform/posix/PosixShell.h"

namespace tavr {
namespace {

TEST(PosixShell, CtrlCAtTheTerminalReachesTheCommandButNotTheStation) {
    PosixShell shell;
    // The command's own interrupt still ends it, as ctrl-C ends a command.
    EXPECT_EQ(shell.run("kill -INT $$; exit 0"), -1);
    // The same keys at the terminal also signal the waiting station, which must live on.
    EXPECT_EQ(shell.run("kill -INT $PPID; kill -QUIT $PPID; exit 4"), 4);
}

}  // namespace
}  // namespace tavr
