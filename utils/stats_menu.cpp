// The Statistics sub-menu of the Utilities menu: the two plots and the box
// of averages.
#include "utils/utils.h"

#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/hoardix_menus.h"
#include "scroll/menus.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "utils/util_internal.h"

namespace hoardix {

namespace {

// Runs the statistics menu over the saved screen until Escape or the close box, each choice
// opening a box and coming back here afterwards. The tests in StatsUtil follow one another instead
// of excluding each other, and each looks at the shared key or the pointer again, so what a box
// leaves behind can be acted on in the same pass. The local item follows the highlight, so Enter
// repeats the last choice.
constexpr std::int16_t STATS_ITEMS = 3;

void run_item(std::int16_t item) {
    switch (item) {
    case 1:
        DataPlotP(0);
        break;
    case 2:
        DataPlotP(1);
        break;
    case 3:
        BasicStats();
        break;
    default:
        break;
    }
}

} // namespace

// Each y is 160 + 20 * item, the top edge of submenu_item_area, so drawing and clicking agree:
// item 3 is drawn at 220 and answers from 220 to 235.
void UtilOpsStatsMenu(std::int16_t item, std::int16_t highlighted) {
    switch (item) {
    case 1:
        DrawMenuItem(230, 180, "Purchasing", 1, highlighted);
        break;
    case 2:
        DrawMenuItem(230, 200, "Appreciation", 1, highlighted);
        break;
    case 3:
        DrawMenuItem(230, 220, "Basic Stats", 1, highlighted);
        break;
    default:
        break;
    }
}

std::int16_t US_MenuChange(std::int16_t old_item, std::int16_t new_item) {
    const PointerHidden hidden;
    UtilOpsStatsMenu(old_item, 0);
    UtilOpsStatsMenu(new_item, 1);
    return new_item;
}

void StatsUtil() {
    // Taken before the window is drawn, so that it holds the picture the window covers.
    const SavedScreen under = save_under(STATS_WINDOW);
    menu_window(STATS_WINDOW, "Statistics");
    UtilOpsStatsMenu(1, 1);
    for (std::int16_t item = 2; item <= STATS_ITEMS; ++item)
        UtilOpsStatsMenu(item, 0);
    MouseState(1);

    std::int16_t item = 1;
    for (;;) {
        platform_expect_pointer_shown("the statistics menu");
        key = getkey();
        if (key) {
            const int scan = key >> 8;
            if (scan == keycode::UpScan || scan == keycode::DownScan)
                item = MenuPop(STATS_MENU, item, static_cast<std::int16_t>(scan), STATS_ITEMS);
            if ((key & 0xFF) == keycode::EnterChar) {
                kbwait();
                // A plot ends in wait_for_ok, which overwrites key: closed with Escape, it leaves
                // that Escape for the next test, which then closes this menu too.
                run_item(item);
            }
            if ((key & 0xFF) == keycode::EscChar) {
                kbwait();
                break;
            }
            // The low byte is above 0x60 here, so the subtraction never borrows from the scan
            // code: 0x1970 (p) becomes 0x1950 (P).
            if ((key & 0xFF) > 0x60)
                key = static_cast<std::uint16_t>(key - 0x20);
            if ((key & 0xFF) == 'B') {
                item = US_MenuChange(item, 3);
                run_item(item);
            }
            // The plot leaves Enter, Escape or 0 in key, none of which the A test matches; the
            // Escape test is already past, so the menu stays open.
            if ((key & 0xFF) == 'P') {
                item = US_MenuChange(item, 1);
                run_item(item);
            }
            if ((key & 0xFF) == 'A') {
                item = US_MenuChange(item, 2);
                run_item(item);
            }
        } else if (mouse_query()) {
            if (WinClose(STATS_WINDOW))
                break;
            // Each row test reads the pointer position afresh, so a row
            // below may answer to where the last box left the pointer.
            if (mhit(submenu_item_area(1))) {
                item = US_MenuChange(item, 1);
                run_item(item);
            }
            if (mhit(submenu_item_area(2))) {
                item = US_MenuChange(item, 2);
                run_item(item);
            }
            if (mhit(submenu_item_area(3))) {
                item = US_MenuChange(item, 3);
                run_item(item);
            }
        }
    }
}

} // namespace hoardix
