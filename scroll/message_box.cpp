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
SavedScreen open_box(const char *text, int y) {
    SavedScreen saved = save_under(MESSAGE_BOX);
    diag_window(MESSAGE_BOX);
    setcolor(BLACK);
    const TextJustified centred(CENTER_TEXT, TOP_TEXT);
    char shown[kMostShown + 1] = {};
    if (text)
        std::strncpy(shown, text, kMostShown);
    outtextxy(320, static_cast<std::int16_t>(y), shown);
    return saved;
}

} // namespace

std::int16_t wait_yes_no(const Rect &yes, const Rect &no) {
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
            if (mhit(yes)) {
                ButtonPress(yes, "Yes", BUTTON_LABEL);
                return 1;
            }
            if (mhit(no)) {
                ButtonPress(no, "No", BUTTON_LABEL);
                return 0;
            }
        }
    }
}

std::int16_t question_box(const char *question, const char *line2) {
    const SavedScreen saved = open_box(question, 145);
    {
        const TextJustified centred(CENTER_TEXT, TOP_TEXT);
        outtextxy(320, 160, line2);
    }
    draw_ms_button(QUESTION_YES_BUTTON, "Yes", BUTTON_LABEL);
    draw_ms_button(QUESTION_NO_BUTTON, "No", BUTTON_LABEL);
    MouseState(1);
    return wait_yes_no(QUESTION_YES_BUTTON, QUESTION_NO_BUTTON);
}

void message_box(const char *message) {
    const SavedScreen saved = open_box(message, 160);
    draw_ms_button(MESSAGE_OK_BUTTON, "OK", BUTTON_LABEL);
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the message box");
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == keycode::EnterChar || c == keycode::EscChar)
                return;
        } else if (mouse_query() && mhit(MESSAGE_OK_BUTTON)) {
            ButtonPress(MESSAGE_OK_BUTTON, "OK", BUTTON_LABEL);
            return;
        }
    }
}
