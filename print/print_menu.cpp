// The Print menu: its entries, its loop, the three print jobs and the mask
// switch.
#include "collection/record_store.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "print/print.h"
#include "scroll/hoardix_menus.h"
#include "scroll/menus.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "search/search.h"
#include "shell/help.h"

namespace hoardix {

namespace {

constexpr std::int16_t PRINT_HELP = 8;
constexpr std::int16_t PRINT_ITEMS = 6;

// Moves the highlight to an action's own item.
void highlight_item(std::int16_t item) {
    const PointerHidden hidden;
    // menupointer still names the old item here, so that one is drawn plain before the new one is
    // stored. When both are the same item, the second call leaves it highlighted.
    PrintOpsMenu(menupointer, 0);
    menupointer = static_cast<std::uint8_t>(item);
    PrintOpsMenu(menupointer, 1);
}

void run_item(std::int16_t item) {
    switch (item) {
    case 1:
        P_All();
        break;
    case 2:
        P_Current();
        break;
    case 3:
        P_LastSearch();
        break;
    case 4:
        P_Setup();
        break;
    case 5:
        P_Format();
        break;
    case 6:
        P_MCKchange();
        break;
    default:
        break;
    }
}

// The step through the records: pairs in the two-column layout.
int record_step() {
    // A step of 2 goes with printing slots i and i + 1 side by side: 0 and 1, then 2 and 3. In the
    // other layouts PrintRecord does not print its second record, so the step must be 1 or records
    // would be skipped.
    return (formatPbyte & PRINT_TWOCOLUMN) ? 2 : 1;
}

// A hit-list entry; past the last hit there is no record, even before the
// first search, when every entry still holds slot 0.
std::int16_t hit(int index) {
    // sba is the index of the last hit, not a count. With sba at 2 the last pair asks for entries
    // 2 and 3, and entry 3 comes back as SEARCH_EMPTY, which leaves the right-hand column blank.
    if (index < 0 || index > sba || index >= SEARCH_BASE_SIZE)
        return SEARCH_EMPTY;
    return searchbase[index];
}

} // namespace

void PrintOpsMenu(std::int16_t item, std::int16_t highlighted) {
    switch (item) {
    case 1:
        DrawMenuItem(210, 100, "All (Entire File)", 1, highlighted);
        break;
    case 2:
        DrawMenuItem(210, 120, "Current Record", 1, highlighted);
        break;
    case 3:
        DrawMenuItem(210, 140, "Last Search", 1, highlighted);
        break;
    case 4:
        DrawMenuItem(210, 160, "Setup Mask", 1, highlighted);
        break;
    case 5:
        DrawMenuItem(210, 180, "Formatting", 1, highlighted);
        break;
    case 6:
        DrawMenuItem(210, 200, maskcheck == 1 ? "Mask Condition ON" : "Mask Condition OFF", 1,
                     highlighted);
        break;
    default:
        break;
    }
}

void printops() {
    const SavedScreen under = save_under(PRINT_MENU_WINDOW);
    menu_window(PRINT_MENU_WINDOW, "Print");
    // Item 1 is drawn highlighted to agree with interpret_p, which starts with menupointer at 1.
    PrintOpsMenu(1, 1);
    for (std::int16_t item = 2; item <= PRINT_ITEMS; ++item)
        PrintOpsMenu(item, 0);
    MouseState(1);
    interpret_p();
}

void interpret_p() {
    menupointer = 1;
    for (;;) {
        platform_expect_pointer_shown("the Print menu");
        key = getkey();
        if (key) {
            // Each test reads the shared key afresh: a dialog opened by one
            // test leaves its own last key for the tests after it.
            const int scan = key >> 8;
            if (scan == keycode::UpScan || scan == keycode::DownScan)
                menupointer = static_cast<std::uint8_t>(
                    MenuPop(PRINT_MENU, menupointer, static_cast<std::int16_t>(scan), PRINT_ITEMS));
            // 'a' (0x61) becomes 'A' (0x41). The low byte is above 0x60 here, so the subtraction
            // never borrows from the scan code in the high byte.
            if ((key & 0xFF) > 0x60)
                key = static_cast<std::uint16_t>(key - 0x20);
            if ((key & 0xFF) == 'A')
                P_All();
            if ((key & 0xFF) == 'C')
                P_Current();
            if ((key & 0xFF) == 'L')
                P_LastSearch();
            if ((key & 0xFF) == 'S')
                P_Setup();
            if ((key & 0xFF) == 'F')
                P_Format();
            if ((key & 0xFF) == 'M') {
                kbwait();
                P_MCKchange();
            }
            if ((key & 0xFF) == '?')
                Help(PRINT_HELP);
            if ((key & 0xFF) == keycode::EnterChar) {
                kbwait();
                run_item(menupointer);
            }
            if ((key & 0xFF) == keycode::EscChar)
                return;
        } else if (mouse_query()) {
            // Likewise each row test reads the pointer position afresh.
            if (mhit(print_item_area(1))) {
                Mwait();
                P_All();
            }
            // The rows do not overlap, so one pointer position fits at most one of them: item 1
            // takes y 97 to 111, item 2 takes 117 to 131.
            if (mhit(print_item_area(2))) {
                Mwait();
                P_Current();
            }
            if (mhit(print_item_area(3))) {
                Mwait();
                P_LastSearch();
            }
            if (mhit(print_item_area(4))) {
                Mwait();
                P_Setup();
            }
            if (mhit(print_item_area(5))) {
                Mwait();
                P_Format();
            }
            if (mhit(print_item_area(6))) {
                Mwait();
                P_MCKchange();
            }
            if (WinClose(PRINT_MENU_WINDOW))
                return;
            HelpCheck(PRINT_HELP);
        }
    }
}

void P_All() {
    const PointerHidden hidden;
    highlight_item(1);
    // PrinterOK writes the page header and sets numlines to 5, so it has to come before the first
    // record. On 0 it has already told the user, and nothing is printed.
    if (PrinterOK()) {
        const int step = record_step();
        // filecount is the last slot, not a number of records: at 4 the single-record layouts
        // print slots 0 to 4. Below 0 no record is printed, but the header and the final form feed
        // still go out.
        for (int i = 0; i <= filecount; i += step)
            PrintRecord(static_cast<std::int16_t>(i), static_cast<std::int16_t>(i + 1), maskcheck);
        PrintJobEnd();
    }
}

void P_Current() {
    const PointerHidden hidden;
    highlight_item(2);
    if (PrinterOK()) {
        // A single record has no partner: it is printed in the vertical
        // layout, which stays chosen afterwards.
        if (formatPbyte & PRINT_TWOCOLUMN)
            formatPbyte = static_cast<std::uint8_t>((formatPbyte & PRINT_NAMES) | PRINT_VERTICAL);
        // The second argument has no effect here, since the two-column layout, the only one that
        // prints it, has just been ruled out.
        PrintRecord(RecordNum, RecordNum, maskcheck);
        PrintJobEnd();
    }
}

void P_LastSearch() {
    const PointerHidden hidden;
    highlight_item(3);
    if (PrinterOK()) {
        const int step = record_step();
        for (int i = 0; i <= sba && i < SEARCH_BASE_SIZE; i += step)
            PrintRecord(hit(i), hit(i + 1), maskcheck);
        PrintJobEnd();
    }
}

void P_Setup() {
    highlight_item(4);
    update_masking();
}

void P_MCKchange() {
    highlight_item(6);
    // Any value but 1 switches the mask on. The print jobs pass maskcheck to PrintRecord as its
    // mask mode, so the change counts from the next job.
    maskcheck = maskcheck == 1 ? 0 : 1;
    const PointerHidden hidden;
    // highlight_item drew the label with the old state; this second drawing puts the new ON or OFF
    // on the screen.
    PrintOpsMenu(6, 1);
}

} // namespace hoardix
