// The Utilities menu, the automatic backup switch and the reload of the
// collection after records were moved out of it.
#include "utils/utils.h"

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/fill.h"
#include "scroll/hoardix_menus.h"
#include "scroll/menus.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "shell/help.h"
#include "utils/util_internal.h"
#include "viewedit/viewedit.h"

namespace hoardix {

std::uint8_t copyflag = 0;

void reset_utilities() {
    copyflag = 0;
}

namespace {

constexpr std::int16_t UTILS_ITEMS = 4;
constexpr std::int16_t UTILS_HELP = 10;

void run_item(std::int16_t item) {
    switch (item) {
    case 1:
        SwapCollname();
        break;
    case 2:
        StatsUtil();
        break;
    case 3:
        AutoBackupToggle();
        break;
    case 4:
        CopyUtil();
        break;
    default:
        break;
    }
}

// The moved records still sit in their slots with an empty type: the
// collection is read back from its file, which no longer holds them.
void reload_collection() {
    ShowRecord(RecordNum, 0, 0);
    {
        const PointerHidden hidden;
        ShowRecordNum(0);
        ShowFinanceData(0);
        ShowFileInfo(filename, 0);
        // The erase above drew the cleared type as nothing; its old text
        // goes with the row painted white.
        fill_in(PALETTE_WHITE, Rect{180, 140, 340, 149});
    }

    // The read back leaves the backup as it is: it holds the file as it
    // was before the move.
    reload_data_file(currentdatafile);
    erase_data_file(static_cast<std::int16_t>(filecount + 1));

    RecordNum = 0;
    {
        const PointerHidden hidden;
        draw_view(true, true);
    }
    fileloaded = 1;
    editflag = 0;
}

} // namespace

void UtilOpsMenu(std::int16_t item, std::int16_t highlighted) {
    switch (item) {
    case 1:
        DrawMenuItem(330, 110, "Printout Header", 1, highlighted);
        break;
    case 2:
        DrawMenuItem(330, 130, "Statistics", 1, highlighted);
        break;
    case 3:
        DrawMenuItem(330, 150, autobackup == 1 ? "Auto Backup ON" : "Auto Backup OFF", 1,
                     highlighted);
        break;
    case 4:
        DrawMenuItem(330, 170, "Copy/Cut/Paste", 1, highlighted);
        break;
    default:
        break;
    }
}

std::int16_t UM_MenuChange(std::int16_t old_item, std::int16_t new_item) {
    const PointerHidden hidden;
    UtilOpsMenu(old_item, 0);
    UtilOpsMenu(new_item, 1);
    return new_item;
}

void AutoBackupToggle() {
    autobackup = autobackup == 1 ? 0 : 1;
    const PointerHidden hidden;
    UtilOpsMenu(3, 1);
}

void UtilOps() {
    copyflag = 0;
    SavedScreen under = save_under(UTILS_WINDOW);
    menu_window(UTILS_WINDOW, "Utilities");
    UtilOpsMenu(1, 1);
    for (std::int16_t item = 2; item <= UTILS_ITEMS; ++item)
        UtilOpsMenu(item, 0);
    MouseState(1);

    std::int16_t item = 1;
    for (;;) {
        platform_expect_pointer_shown("the Utilities menu");
        key = getkey();
        if (key) {
            // Each test reads the shared key afresh: an action's dialog may
            // leave its own last key for the tests after it.
            const int scan = key >> 8;
            if (scan == keycode::UpScan || scan == keycode::DownScan)
                item = MenuPop(UTILS_MENU, item, static_cast<std::int16_t>(scan), UTILS_ITEMS);
            if ((key & 0xFF) > 0x60)
                key = static_cast<std::uint16_t>(key - 0x20);
            if ((key & 0xFF) == keycode::EscChar)
                break;
            if ((key & 0xFF) == '?')
                Help(UTILS_HELP);
            if ((key & 0xFF) == 'A') {
                kbwait();
                item = UM_MenuChange(item, 3);
                AutoBackupToggle();
            }
            if ((key & 0xFF) == 'P') {
                item = UM_MenuChange(item, 1);
                SwapCollname();
            }
            if ((key & 0xFF) == 'C') {
                item = UM_MenuChange(item, 4);
                CopyUtil();
            }
            if ((key & 0xFF) == 'S') {
                item = UM_MenuChange(item, 2);
                StatsUtil();
            }
            if ((key & 0xFF) == keycode::EnterChar) {
                kbwait();
                run_item(item);
            }
        } else if (mouse_query()) {
            if (WinClose(UTILS_WINDOW))
                break;
            // Likewise each row test reads the pointer position afresh.
            if (mhit(utils_item_area(1))) {
                item = UM_MenuChange(item, 1);
                SwapCollname();
            }
            if (mhit(utils_item_area(3))) {
                item = UM_MenuChange(item, 3);
                Mwait();
                AutoBackupToggle();
            }
            if (mhit(utils_item_area(2))) {
                item = UM_MenuChange(item, 2);
                StatsUtil();
            }
            if (mhit(utils_item_area(4))) {
                item = UM_MenuChange(item, 4);
                CopyUtil();
            }
            HelpCheck(UTILS_HELP);
        }
    }
    under.put_back();

    if (copyflag == 1)
        reload_collection();
}

} // namespace hoardix
