// The mouse driver's visibility count.
#include "platform/input.h"

#include <gtest/gtest.h>

namespace {

TEST(MouseDriver, VisibilityCountNests) {
    mouse_reset();
    EXPECT_FALSE(mouse_visible()); // hidden after a reset
    mouse_show();
    EXPECT_TRUE(mouse_visible());
    // A show that no hide preceded changes nothing.
    mouse_show();
    mouse_hide();
    EXPECT_FALSE(mouse_visible());
    mouse_show();
    EXPECT_TRUE(mouse_visible());
    // Two hides need two shows.
    mouse_hide();
    mouse_hide();
    mouse_show();
    EXPECT_FALSE(mouse_visible());
    mouse_show();
    EXPECT_TRUE(mouse_visible());
    // One hide is undone by the first of two shows.
    mouse_hide();
    mouse_show();
    mouse_show();
    EXPECT_TRUE(mouse_visible());
    mouse_hide();
    EXPECT_FALSE(mouse_visible());
}

} // namespace
