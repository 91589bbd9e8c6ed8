// The Copy/Paste sub-menu of the Utilities menu: copy, move and the two
// exports.
#include "utils/utils.h"

#include "collection/data_file.h"
#include "collection/hoardix_data_file.h"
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

// Runs a modal menu over the saved screen: CopyUtil draws the entries, then loops on keys and
// clicks until Escape or the close box. Arrows only move the highlight, while Enter, a hot letter
// or a clicked row ends in run_item, after which the loop goes on with the menu still open. The
// local item and the highlighted row must stay in step, since Enter runs whatever item holds. A
// further entry needs this count, both item switches, hot_item and the click tests changed
// together.
constexpr std::int16_t COPY_ITEMS = 4;

void run_item(std::int16_t item) {
    switch (item) {
    case 1:
        CopytoNewFile();
        break;
    case 2:
        MovetoNewFile();
        break;
    case 3:
        CopytoModemFile();
        break;
    case 4:
        // The result can be dropped because the export tells the user of success and failure
        // itself.
        SaveDBFDataFile(currentdatafile);
        break;
    default:
        break;
    }
}

// The item of a hot letter, 0 for any other key.
std::int16_t hot_item(int c) {
    switch (c) {
    case 'C':
        return 1;
    case 'M':
        return 2;
    case 'F':
        return 3;
    case 'D':
        return 4;
    default:
        return 0;
    }
}

} // namespace

void UtilOpsCopyMenu(std::int16_t item, std::int16_t highlighted) {
    switch (item) {
    case 1:
        DrawMenuItem(230, 180, "Copy to File", 1, highlighted);
        break;
    case 2:
        DrawMenuItem(230, 200, "Move to File", 1, highlighted);
        break;
    case 3:
        // 7 is the place of the F in "Modem File", counted from 1; hot_item already gives M to
        // Move to File.
        DrawMenuItem(230, 220, "Modem File", 7, highlighted);
        break;
    case 4:
        DrawMenuItem(230, 240, "DBF File Create", 1, highlighted);
        break;
    default:
        break;
    }
}

std::int16_t UC_MenuChange(std::int16_t old_item, std::int16_t new_item) {
    const PointerHidden hidden;
    // The old item is drawn first, so choosing the item that is already current still leaves it
    // highlighted.
    UtilOpsCopyMenu(old_item, 0);
    UtilOpsCopyMenu(new_item, 1);
    return new_item;
}

void CopyUtil() {
    const SavedScreen under = save_under(COPY_WINDOW);
    menu_window(COPY_WINDOW, "Copy/Paste");
    UtilOpsCopyMenu(1, 1);
    for (std::int16_t item = 2; item <= COPY_ITEMS; ++item)
        UtilOpsCopyMenu(item, 0);
    MouseState(1);

    std::int16_t item = 1;
    for (;;) {
        platform_expect_pointer_shown("the copy menu");
        // Each key or click runs at most one action.
        key = getkey();
        if (key) {
            const int scan = key >> 8;
            int c = key & 0xFF;
            if (scan == keycode::UpScan || scan == keycode::DownScan) {
                item = MenuPop(COPY_MENU, item, static_cast<std::int16_t>(scan), COPY_ITEMS);
            } else if (c == keycode::EnterChar) {
                kbwait();
                run_item(item);
            } else if (c == keycode::EscChar) {
                // UtilOps tests for Escape before it can call this menu, so an Escape left in the
                // shared key closes only this one.
                kbwait();
                break;
            } else {
                // Small letters become capitals, as m (0x6D) turns into M (0x4D); only the local c
                // changes, not key.
                if (c > 0x60)
                    c -= 0x20;
                const std::int16_t hot = hot_item(c);
                if (hot != 0) {
                    item = UC_MenuChange(item, hot);
                    run_item(item);
                }
            }
        } else if (mouse_query()) {
            if (WinClose(COPY_WINDOW))
                break;
            // The row is settled before any action runs, so where the pointer stands after a
            // dialog cannot choose a second row.
            std::int16_t row = 0;
            if (mhit(submenu_item_area(1)))
                row = 1;
            else if (mhit(submenu_item_area(2)))
                row = 2;
            else if (mhit(submenu_item_area(3)))
                row = 3;
            else if (mhit(submenu_item_area(4)))
                row = 4;
            if (row != 0) {
                item = UC_MenuChange(item, row);
                run_item(item);
            }
        }
    }
}

} // namespace hoardix
