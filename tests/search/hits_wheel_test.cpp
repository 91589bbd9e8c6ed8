// The mouse wheel in the browser of search hits: a step away from the user
// shows the next hit as the Up arrow does, a step towards the one before as
// the Down arrow does. The results run in a child process on the headless
// screen; the wheel is turned with the platform's test hook as they open,
// and the move that starts each script is applied at their first mouse
// query, which sees the steps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/services.h"
#include "search/search.h"
#include "search/search_dialog.h"
#include "support/harness.h"

using namespace hoardix;

namespace {

struct HitsRun {
    int status = -1;
    int record = -1; // RecordNum when the results were left
    std::string err;
    th::Snapshot at;
};

// Ten records, slots 0 to 9; the hits are slots 1, 3, 5, 7 and 9, the
// first of them shown when the results open.
HitsRun show_hits(const std::string &tag, int wheel, const std::string &steps) {
    HitsRun run;
    const std::string dir = th::scratch_dir(tag);
    const std::string script = dir + ".input.txt", err = dir + ".err.txt";
    const std::string report = dir + ".report.txt", snap = dir + "-at.png";
    th::write_file(script, "move 1 1\n" + steps + "snap " + snap + "\nkey Esc\n");
    run.status = th::run_in_child(dir, script, err, [&] {
        platform_init("hoardix");
        init_graphics();
        if (allocate_record_store() != 1)
            _exit(91);
        erase_data_file(0);
        for (int i = 0; i < 10; ++i)
            std::snprintf(type[i], TEXT_FIELD_SIZE, "Coin%d", i);
        filecount = 9;
        for (int i = 0; i < SEARCH_BASE_SIZE; ++i)
            searchbase[i] = SEARCH_EMPTY;
        for (int i = 0; i < 5; ++i)
            searchbase[i] = static_cast<std::int16_t>(2 * i + 1);
        sba = 4;
        mouse_installed();
        platform_turn_wheel(wheel);
        ShowSearchResults(0);
        FILE *out = std::fopen(report.c_str(), "w");
        if (out) {
            std::fprintf(out, "%d\n", RecordNum);
            std::fclose(out);
        }
    });
    run.err = th::read_file(err);
    const std::string shown = th::read_file(report);
    if (!shown.empty())
        run.record = std::atoi(shown.c_str());
    th::read_snapshot(snap, run.at);
    return run;
}

std::string arrows(int wheel) {
    std::string s;
    for (int i = 0; i < (wheel > 0 ? wheel : -wheel); ++i)
        s += wheel > 0 ? "key Up\n" : "key Down\n";
    return s;
}

bool same_pixels(const th::Snapshot &a, const th::Snapshot &b) {
    return a.width > 0 && a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST(HitsWheel, TheWheelStepsThroughTheHitsAsTheArrowKeysDo) {
    const struct {
        const char *name;
        int wheel;
        std::string after; // arrow keys typed once the steps are taken
        int record;
    } cases[] = {
        {"two steps up", 2, "", 5},
        {"up past the last hit", 9, "", 9},
        {"down at the first hit", -1, "", 1},
        {"three up, then the Down arrow", 3, "key Down\n", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const HitsRun turned = show_hits(std::string(c.name) + " turned", c.wheel, c.after);
        const HitsRun typed =
            show_hits(std::string(c.name) + " typed", 0, arrows(c.wheel) + c.after);
        ASSERT_EQ(turned.status, 0) << turned.err;
        ASSERT_EQ(typed.status, 0) << typed.err;
        EXPECT_EQ(typed.record, c.record);
        EXPECT_EQ(turned.record, c.record);
        EXPECT_TRUE(same_pixels(turned.at, typed.at));
        // The current record's number, one more than its slot.
        EXPECT_TRUE(
            th::text_shown(turned.at, 433, 117, std::to_string(c.record + 1) + " ", LIGHTBLUE))
            << th::read_text(turned.at, 433, 117, 3, 9);
    }
}

} // namespace
