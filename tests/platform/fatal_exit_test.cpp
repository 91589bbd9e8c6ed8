// The end of a program on a condition it cannot work past: graphics is left,
// the finished message goes to standard output exactly, and the status is
// the program's exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

struct FatalCase {
    const char *what;
    int status;
    std::string message;
    bool with_graphics;
};

const FatalCase kFatalCases[] = {
    {"one line", 1, "...Filename Error!\n\n", true},
    {"several lines", 2, "First line\nsecond line\nthird line\n", true},
    {"status zero", 0, "ended\n", true},
    {"before graphics", 1, "Not enough free RAM to work with\n", false},
    {"a percent sign is text", 1, "100% %s %d\n", true},
    {"empty message", 3, "", true},
    {"a NUL inside", 1, std::string("a\0b\n", 4), false},
};

} // namespace

TEST(FatalExit, LeavesGraphicsPrintsTheMessageAndEndsWithTheStatus) {
    setenv("HOARDIX_VIDEO", "headless", 1);
    for (const FatalCase &c : kFatalCases) {
        SCOPED_TRACE(c.what);
        const std::string out_path = th::scratch_dir("fatal") + "/stdout.txt";
        const auto end_here = [&] {
            if (!std::freopen(out_path.c_str(), "w", stdout))
                std::_Exit(99);
            platform_init("test_fatal_exit");
            if (c.with_graphics) {
                int driver = 0;
                int mode = 0;
                initgraph(&driver, &mode, "");
                if (graphresult() != 0)
                    std::_Exit(98);
            }
            fatal_exit(c.status, c.message);
        };
        EXPECT_EXIT(end_here(), ::testing::ExitedWithCode(c.status), "");
        EXPECT_EQ(th::read_file(out_path), c.message);
    }
}
