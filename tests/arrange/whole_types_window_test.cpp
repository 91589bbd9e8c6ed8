// The real window under a virtual X server with a window manager: closing
// arrange's window while the pick-list window of a new type is open ends
// the program and leaves the type whole, which hoardix then reads. Skipped
// when Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <string>

#include "support/desktop.h"
#include "support/harness.h"
#include "type_check.h"

namespace {

using RealWindow = dt::DesktopTest;

TEST_F(RealWindow, ClosingInThePickListWindowOfANewTypeLeavesItWhole) {
    const std::string dir = th::scratch_dir("arrange");
    th::copy_fixture("arrange/basic", dir);
    dt::Program p = dt::start(th::arrange_bin(), dir, desktop.name);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::point_at(p, 320, 300);
    dt::press(p, "Return");    // the logo
    dt::press(p, "t");         // the type editor
    dt::press(p, "n");         // Add New
    dt::click_at(p, 260, 230); // the box of label 4
    dt::type_text(p, "Era");
    dt::press(p, "Return");
    dt::click_at(p, 237, 410); // Save: the pick-list window opens
    dt::click_at(p, 230, 190); // Add New Name, typed but never finished
    dt::type_text(p, "Whe");
    ASSERT_TRUE(dt::send_close(p));
    EXPECT_EQ(p.wait(), 0) << p.err();

    EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), "ABC\r\n");
    const auto fields = typecheck::dos_lines(th::read_file(dir + "/Fields.00C"));
    ASSERT_EQ(fields.size(), 16u);
    EXPECT_EQ(fields[2], "Default");
    EXPECT_EQ(fields[6], "Era");
    EXPECT_EQ(th::read_file(dir + "/support.00C"), "3\r\ndefault\r\ndefault\r\ndefault\r\n");
    const std::string printed = typecheck::hoardix_printout(dir, 'C', 1);
    EXPECT_NE(printed.find(typecheck::field4_line("Era", "default")), std::string::npos) << printed;
}

} // namespace
