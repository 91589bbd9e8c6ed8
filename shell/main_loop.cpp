/*
 * Polls for input and turns it into menu runs. Each pass of doit takes a key first and asks for
 * the mouse only when there is none; a key opens at most one menu, while a mouse press is tested
 * against the menu buttons in turn and then handed to HelpCheck. Except for File, the openers do
 * nothing until fileloaded is set. All of them go through open_menu, which draws the button
 * pressed, runs the menu and draws it raised again.
 */
#include "shell/main_loop.h"

#include <cstdint>

#include "collection/record_store.h"
#include "platform/input.h"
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

namespace hoardix {

namespace {

// Presses the button of menu n, runs the menu and raises the button again.
void open_menu(std::int16_t n, void (*run)()) {
    const Rect button = menu_bar_button(n);
    {
        // The block ends this hiding before run(), so the menu starts with the pointer back; the
        // redraw afterwards hides it anew.
        const PointerHidden hidden;
        push_ms_button(button, "", BUTTON_LABEL);
        DrawMainMenu(n, 1);
        Mwait();
        if (n == MENU_VIEW)
            DrawOpsButtons(1);
    }

    run();

    const PointerHidden hidden;
    draw_ms_button(button, "", BUTTON_LABEL);
    DrawMainMenu(n, 0);
    if (n == MENU_VIEW)
        DrawOpsButtons(0);
}

} // namespace

void MainMenuFileOps() {
    open_menu(MENU_FILE, fileops);
}

void MainMenuViewOps() {
    if (fileloaded == 0)
        return;
    open_menu(MENU_VIEW, ViewOps);
}

void MainMenuSearchOps() {
    if (fileloaded == 0)
        return;
    open_menu(MENU_SEARCH, SearchOps);
}

void MainMenuPrintOps() {
    if (fileloaded == 0)
        return;
    open_menu(MENU_PRINT, printops);
}

void MainMenuUtilOps() {
    if (fileloaded == 0)
        return;
    open_menu(MENU_UTILS, UtilOps);
}

void doit() {
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the main loop");
        key = getkey();
        if (key) {
            int c = key & 0xFF;
            // Lower-case letters become capitals: 'f' is 102, and 102 - 32 = 70 is 'F'. '?' is 63
            // and stays as it is.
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
            if (mhit(menu_bar_button(MENU_FILE)))
                MainMenuFileOps();
            // fileloaded is read afresh in each opener, so a collection opened by the File menu
            // just above already counts here.
            if (mhit(menu_bar_button(MENU_PRINT)))
                MainMenuPrintOps();
            if (mhit(menu_bar_button(MENU_VIEW)))
                MainMenuViewOps();
            if (mhit(menu_bar_button(MENU_SEARCH)))
                MainMenuSearchOps();
            if (mhit(menu_bar_button(MENU_UTILS)))
                MainMenuUtilOps();
            HelpCheck(1);
        }
    }
}

} // namespace hoardix
