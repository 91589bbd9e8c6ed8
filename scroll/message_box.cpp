// The one-line message window with its OK button, which both programs show.
#include <cstring>

#include "platform/graphics.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace {

// The most characters that fit inside the window's frame (x 124 to 516). A
// longer line is cut so that nothing is drawn outside the saved rectangle.
constexpr std::size_t kMostShown = 49;

} // namespace

void message_box(const char *message) {
    void *saved = save_under(120, 100, 520, 230);
    diag_window(120, 100, 520, 230);
    setcolor(0);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    char shown[kMostShown + 1] = {};
    if (message)
        std::strncpy(shown, message, kMostShown);
    outtextxy(320, 160, shown);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    draw_ms_button(300, 190, 340, 210, "OK", BUTTON_LABEL);
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the message box");
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == 13 || c == 27)
                break;
        } else if (mouse_query() && mhit(300, 340, 190, 210)) {
            ButtonPress(300, 190, 340, 210, "OK", BUTTON_LABEL);
            break;
        }
    }
    restore_under(120, 100, saved);
}
