/*
 * Waits for a key or a mouse press and hands control to one of the five menus or to the help
 * viewer. Both kinds of input in doit lead to the same openers, which share open_menu, so a button
 * moves alike for either. A menu runs to its end before polling resumes.
 */
#include "shell/main_loop.h"

#include <cstdint>

#include "collection/record_store.h"
#include "platform/test_hooks.h"
#include "print/print.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "search/search.h"
#include "shell/file_menu.h"
#include "shell/help.h"
#include "shell/main_screen.h"
#include "utils/utils.h"
#include "viewedit/viewedit.h"

namespace {

// Presses menu button n (left edge left, the bar's buttons are 100 by 35),
// runs the menu and raises the button again.
void open_menu(std::int16_t n, std::int16_t left, void (*run)()) {
    const auto right = static_cast<std::int16_t>(left + 100);
    // The pointer is off while the button is drawn and on again before the menu runs; doit expects
    // it shown at the top of its loop.
    MouseState(0);
    // The button is drawn with an empty text, so DrawMainMenu must follow to put the label on it,
    // here and when it is raised again.
    push_ms_button(left, 25, right, 60, "", BUTTON_LABEL);
    DrawMainMenu(n, 1);
    Mwait();
    if (n == MENU_VIEW)
        DrawOpsButtons(1);
    MouseState(1);

    run();

    MouseState(0);
    draw_ms_button(left, 25, right, 60, "", BUTTON_LABEL);
    DrawMainMenu(n, 0);
    if (n == MENU_VIEW)
        DrawOpsButtons(0);
    MouseState(1);
}

} // namespace

void MainMenuFileOps() {
    // The left edge 30 is repeated in the click test of doit and in menu_left of the main screen,
    // and the three must agree; likewise for the other openers.
    open_menu(MENU_FILE, 30, fileops);
}

void MainMenuViewOps() {
    if (fileloaded == 0)
        return;
    open_menu(MENU_VIEW, 150, ViewOps);
}

void MainMenuSearchOps() {
    if (fileloaded == 0)
        return;
    open_menu(MENU_SEARCH, 270, SearchOps);
}

void MainMenuPrintOps() {
    if (fileloaded == 0)
        return;
    open_menu(MENU_PRINT, 390, printops);
}

void MainMenuUtilOps() {
    if (fileloaded == 0)
        return;
    open_menu(MENU_UTILS, 510, UtilOps);
}

void doit() {
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the main loop");
        key = getkey();
        if (key) {
            int c = key & 0xFF;
            // Folds small letters to capitals: 'f' is 102 and becomes 70, 'F'; '?' is 63 and
            // stays.
            if (c > 96)
                c -= 32;
            switch (c) {
            case 'F':
                MainMenuFileOps();
                break;
            case 'V':
                MainMenuViewOps();
                break;
            case 'S':
                MainMenuSearchOps();
                break;
            case 'P':
                MainMenuPrintOps();
                break;
            case 'U':
                MainMenuUtilOps();
                break;
            case '?':
                Help(1);
                break;
            default:
                break;
            }
        } else if (mouse_query()) {
            // Each test reads the pointer where the menu opened before it
            // last read it, so a menu left with the pointer over another
            // button opens that one too.
            if (mhit(30, 130, 25, 60))
                MainMenuFileOps();
            // Print is tested before View, so leaving Print with the pointer over View opens View
            // in this pass, but not the reverse.
            if (mhit(390, 490, 25, 60))
                MainMenuPrintOps();
            if (mhit(150, 250, 25, 60))
                MainMenuViewOps();
            if (mhit(270, 370, 25, 60))
                MainMenuSearchOps();
            if (mhit(510, 610, 25, 60))
                MainMenuUtilOps();
            HelpCheck(1);
        }
    }
}
