// A window start without any display ends at once with status 5 and says
// why, for both programs, instead of running on where nothing is shown.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace {

TEST(NoDisplay, WindowStartEndsWithStatusFive) {
    for (const std::string &program : {th::hoardix_bin(), th::arrange_bin()}) {
        const std::string dir = th::scratch_dir();
        th::RunResult r = th::run_headless(program, dir, "",
                                           {{"HOARDIX_VIDEO", "window"},
                                            {"DISPLAY", ""},
                                            {"WAYLAND_DISPLAY", ""},
                                            {"SDL_VIDEODRIVER", ""}},
                                           30);
        EXPECT_EQ(r.status, 5) << program << "\n" << r.err;
        EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << program << "\n"
                                                                         << r.err;
    }
}

} // namespace
