#include "collection/data_file.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "shell/file_menu.h"

std::int16_t EditDecision() {
    void *saved = save_under(300, 170, 500, 330);
    diag_window(300, 170, 500, 330);
    setcolor(0);
    outtextxy(320, 180, "File Not Saved!");
    outtextxy(360, 200, "Save?");
    draw_ms_button(340, 240, 380, 260, "Yes", BUTTON_LABEL);
    draw_ms_button(420, 240, 460, 260, "No", BUTTON_LABEL);
    MouseState(1);

    bool yes = false;
    for (;;) {
        platform_expect_pointer_shown("the unsaved-changes question");
        // Closing the window again while the question is open answers No:
        // nothing is lost, and the program goes on.
        if (platform_close_requested())
            break;
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == 13 || c == 'Y' || c == 'y') {
                yes = true;
                break;
            }
            if (c == 27 || c == 'N' || c == 'n')
                break;
        } else if (mouse_query()) {
            if (mhit(340, 380, 240, 260)) {
                ButtonPress(340, 240, 380, 260, "Yes", BUTTON_LABEL);
                yes = true;
                break;
            }
            if (mhit(420, 460, 240, 260)) {
                ButtonPress(420, 240, 460, 260, "No", BUTTON_LABEL);
                break;
            }
        }
    }

    MouseState(0);
    std::int16_t result = 0;
    // A collection that cannot be written keeps its changes marked, and the
    // answer counts as No.
    const bool failed = yes && !save_data_file(currentdatafile);
    if (yes && !failed) {
        editflag = 0;
        result = 1;
    }
    // The hide above is matched here: restore_under hides and shows the
    // pointer by itself.
    MouseState(1);
    restore_under(300, 170, saved);
    // Silence would leave the user believing the changes are on disk.
    if (failed)
        tell_not_written(currentdatafile);
    return result;
}
