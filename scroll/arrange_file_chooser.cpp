#include "scroll/arrange_file_chooser.h"
#include "collection/text_copy.h"
#include "platform/keycodes.h"

#include "collection/arrange_data_file.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/datafiles.h"
#include "scroll/fill.h"
#include "scroll/listbox.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace arrange {

// arrange's chooser: the current directory only, no drives, no help, and no
// way out but the close box.
std::int16_t GetDataFile() {
    std::int16_t result = 0;
    const SavedScreen saved = save_under(ARRANGE_CHOOSER_WINDOW);
    menu_window(ARRANGE_CHOOSER_WINDOW);
    setcolor(BLACK);
    outtextxy(230, ARRANGE_CHOOSER_NAME_Y, "FILENAME:");
    outtextxy(230, ARRANGE_CHOOSER_PATH_Y, "PATH:");
    char path[66];
    dos_getcwd(path, sizeof path);
    text_in(PALETTE_LIGHTRED, ARRANGE_CHOOSER_PATH_X, ARRANGE_CHOOSER_PATH_Y,
            shown_path(path).c_str());
    draw_ms_button(ARRANGE_CHOOSER_LIST_BUTTON, "LIST", BUTTON_LABEL);
    draw_ms_button(ARRANGE_CHOOSER_OK_BUTTON, "OK", BUTTON_LABEL);

    scan_data_files();
    std::int16_t selection = 0;
    text_in(PALETTE_LIGHTRED, ARRANGE_CHOOSER_NAME_X, ARRANGE_CHOOSER_NAME_Y, list1[selection]);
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
        if (WinClose(ARRANGE_CHOOSER_WINDOW))
            break;
        if (mhit(ARRANGE_CHOOSER_LIST_BUTTON)) {
            ButtonPress(ARRANGE_CHOOSER_LIST_BUTTON, "LIST", BUTTON_LABEL);
            std::int16_t chosen = ListBox(200, 150);
            if (chosen == 101 || chosen < 0 || chosen > 99)
                chosen = 0;
            const PointerHidden hidden;
            setcolor(PALETTE_WHITE);
            outtextxy(ARRANGE_CHOOSER_NAME_X, ARRANGE_CHOOSER_NAME_Y, list1[selection]);
            selection = chosen;
            text_in(PALETTE_LIGHTRED, ARRANGE_CHOOSER_NAME_X, ARRANGE_CHOOSER_NAME_Y,
                    list1[selection]);
        }
        if (mhit(ARRANGE_CHOOSER_OK_BUTTON)) {
            ButtonPress(ARRANGE_CHOOSER_OK_BUTTON, "OK", BUTTON_LABEL);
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
    return result;
}

} // namespace arrange
