// The one-line message window with its OK button, which both programs show.
#include <cstring>

#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace {

// The most characters that fit inside the window's frame (x 124 to 516). A
// longer line is cut so that nothing is drawn outside the saved rectangle.
constexpr std::size_t kMostShown = 49;

// The window of the message and the question, with one line of text centred
// at y.
void *open_box(const char *text, int y) {
    void *saved = save_under(120, 100, 520, 230);
    diag_window(120, 100, 520, 230);
    setcolor(BLACK);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    char shown[kMostShown + 1] = {};
    if (text)
        std::strncpy(shown, text, kMostShown);
    outtextxy(320, static_cast<std::int16_t>(y), shown);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    return saved;
}

} // namespace

std::int16_t wait_yes_no(std::int16_t yes_left, std::int16_t no_left, std::int16_t top) {
    const std::int16_t bottom = static_cast<std::int16_t>(top + 20);
    const std::int16_t yes_right = static_cast<std::int16_t>(yes_left + 40);
    const std::int16_t no_right = static_cast<std::int16_t>(no_left + 40);
    for (;;) {
        platform_expect_pointer_shown("a question");
        // While a close of the window waits, no key or click comes through.
        // Closing the window again here answers No: nothing is lost, and
        // the program goes on.
        if (platform_close_requested())
            return 0;
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == keycode::EnterChar || c == 'Y' || c == 'y')
                return 1;
            if (c == keycode::EscChar || c == 'N' || c == 'n')
                return 0;
        } else if (mouse_query()) {
            if (mhit(yes_left, yes_right, top, bottom)) {
                ButtonPress(yes_left, top, yes_right, bottom, "Yes", BUTTON_LABEL);
                return 1;
            }
            if (mhit(no_left, no_right, top, bottom)) {
                ButtonPress(no_left, top, no_right, bottom, "No", BUTTON_LABEL);
                return 0;
            }
        }
    }
}

std::int16_t question_box(const char *question, const char *line2) {
    void *saved = open_box(question, 145);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(320, 160, line2);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    draw_ms_button(260, 190, 300, 210, "Yes", BUTTON_LABEL);
    draw_ms_button(340, 190, 380, 210, "No", BUTTON_LABEL);
    MouseState(1);
    const std::int16_t yes = wait_yes_no(260, 340, 190);
    restore_under(120, 100, saved);
    return yes;
}

void message_box(const char *message) {
    void *saved = open_box(message, 160);
    draw_ms_button(300, 190, 340, 210, "OK", BUTTON_LABEL);
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the message box");
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == keycode::EnterChar || c == keycode::EscChar)
                break;
        } else if (mouse_query() && mhit(300, 340, 190, 210)) {
            ButtonPress(300, 190, 340, 210, "OK", BUTTON_LABEL);
            break;
        }
    }
    restore_under(120, 100, saved);
}
