// The utility's screens compared pixel for pixel with their golden pictures.
#include <gtest/gtest.h>

#include <string>

#include "arrange/picklist_editor.h"
#include "arrange/type_editor.h"
#include "support/harness.h"

using namespace arrange;

namespace {

TEST(ArrangeScreens, MatchTheirGoldens) {
    // Each script ends its run from the screen it shows; the moves give the
    // screen a few polls to settle before the snapshot.
    const std::string settle = "move 600 470\nmove 601 470\n";
    const struct {
        const char *golden;
        std::string script;
    } cases[] = {
        {"arrange_main.png", "key Enter\n" + settle + "snap shot.png\nkey x\n"},
        {"arrange_type_window.png", "key Enter\nkey t\nkey e\nkey Enter\n" + settle +
                                        "snap shot.png\nkey Esc\nkey x\nkey x\n"},
        {"arrange_picklist.png", "key Enter\nkey t\nkey e\nkey Enter\n" +
                                     th::click(TYPE_SAVE_BUTTON) + settle + "snap shot.png\n" +
                                     th::click(PICK_DONE_BUTTON) + "key x\nkey x\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string dir = th::scratch_dir(c.golden);
        th::copy_fixture("arrange/basic", dir);
        const auto r = th::run_headless(th::arrange_bin(), dir, c.script, {}, 30);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(th::compare_golden(dir + "/shot.png", c.golden), "");
    }
}

} // namespace
