#include <cstring>

#include "arrange/picklist_editor.h"
#include "arrange/text_lines.h"
#include "platform/graphics.h"
#include "scroll/dataedit.h"
#include "scroll/services.h"
#include "scroll/windows.h"

const char *GetAName() {
    static char result[40];
    std::strcpy(result, "***");
    void *under = save_under(20, 200, 400, 280);
    menu_window(20, 200, 400, 280);
    outtextxy(60, 210, "Enter A Spelling Pick List Name");
    MouseState(1);
    for (;;) {
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == 27 || c == 8 || c == 13)
                break;
            // A key without a character would start the name with an
            // invisible zero: it is ignored.
            if (c < 32 || c > 126)
                continue;
            MouseState(0);
            const char *typed = DataEdit(25, 265, 24, static_cast<std::int16_t>(c));
            set_text(result, sizeof result, typed);
            MouseState(1);
            break;
        }
        if (mouse_query() && WinClose(20, 200))
            break;
    }
    restore_under(20, 200, under);
    return result;
}
