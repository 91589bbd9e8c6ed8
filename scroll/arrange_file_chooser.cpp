#include "scroll/arrange_file_chooser.h"
#include "collection/text_copy.h"
#include "platform/keycodes.h"

#include "collection/arrange_data_file.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/datafiles.h"
#include "scroll/listbox.h"
#include "scroll/services.h"
#include "scroll/windows.h"

// arrange's chooser: the current directory only, no drives, no help, and no
// way out but the close box.
std::int16_t GetDataFile() {
    std::int16_t result = 0;
    void *saved = save_under(225, 300, 520, 450);
    menu_window(225, 300, 520, 450);
    setcolor(BLACK);
    outtextxy(230, 380, "FILENAME:");
    outtextxy(230, 430, "PATH:");
    char path[66];
    dos_getcwd(path, sizeof path);
    setcolor(PALETTE_LIGHTRED);
    outtextxy(280, 430, shown_path(path).c_str());
    setcolor(BLACK);
    draw_ms_button(440, 400, 500, 420, "LIST", BUTTON_LABEL);
    draw_ms_button(450, 340, 490, 360, "OK", BUTTON_LABEL);

    scan_data_files();
    std::int16_t selection = 0;
    setcolor(PALETTE_LIGHTRED);
    outtextxy(320, 380, list1[selection]);
    setcolor(BLACK);
    MouseState(1);

    for (;;) {
        platform_expect_pointer_shown("the file chooser");
        key = getkey();
        if (key) {
            if ((key & 0xFF) == keycode::EnterChar) {
                kbwait();
                if (listboxlen >= 0) {
                    result = 1;
                    break;
                }
            }
            continue;
        }
        if (!mouse_query())
            continue;
        if (WinClose(225, 300))
            break;
        if (mhit(440, 500, 400, 420)) {
            ButtonPress(440, 400, 500, 420, "LIST", BUTTON_LABEL);
            std::int16_t chosen = ListBox(200, 150);
            if (chosen == 101 || chosen < 0 || chosen > 99)
                chosen = 0;
            MouseState(0);
            setcolor(PALETTE_WHITE);
            outtextxy(320, 380, list1[selection]);
            selection = chosen;
            setcolor(PALETTE_LIGHTRED);
            outtextxy(320, 380, list1[selection]);
            setcolor(BLACK);
            MouseState(1);
        }
        if (mhit(450, 490, 340, 360)) {
            ButtonPress(450, 340, 490, 360, "OK", BUTTON_LABEL);
            if (listboxlen >= 0) {
                result = 1;
                break;
            }
        }
    }

    // The file exactly as it is spelled on disk, so that of two names that
    // differ only in case the chosen one is read and written. Without any
    // file the name is the empty row's, ".ZDB".
    const char *name = scanned_file_name(selection);
    copy_text(filename, sizeof filename, *name != '\0' ? name : ".ZDB");
    restore_under(225, 300, saved);
    return result;
}
