#include <cstring>

#include "arrange/text_lines.h"
#include "arrange/type_editor.h"
#include "platform/graphics.h"
#include "scroll/dataedit.h"
#include "scroll/services.h"
#include "scroll/windows.h"

const char *SwapName(const char *old) {
    static char result[40];
    std::strcpy(result, "Default");
    void *under = save_under(20, 200, 300, 280);
    menu_window(20, 200, 300, 280);
    outtextxy(25, 240, old);
    outtextxy(25, 250, "CHANGE TO:");
    MouseState(1);
    for (;;) {
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == 27 || c == 8 || c == 13)
                break;
            // A key without a character (an arrow, a function key) would put
            // an invisible zero at the start of the text: it is ignored.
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
