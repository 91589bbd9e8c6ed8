// Framed windows, the save-under rule every window follows, the one-button
// message dialog and the out-of-memory exit.
#pragma once

#include <cstdint>

#include "platform/rect.h"
#include "platform/saved_screen.h"

// The white dialog window with its dark grey frame.
void diag_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
// The window with a close box at (left+5, top+5)-(left+25, top+25). hoardix's
// has a dark grey title bar with the title in white; arrange's has no title.
void menu_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                 const char *title);
void menu_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
// The same windows over a named rectangle.
void diag_window(const Rect &area);
void menu_window(const Rect &area, const char *title);
void menu_window(const Rect &area);
// The close box of a window opened at (left, top).
constexpr Rect close_box(std::int16_t left, std::int16_t top) {
    return rect_of(left + 5, top + 5, left + 25, top + 25);
}
// 1 when the last mouse position lies strictly inside the close box of a
// window opened at (left, top); the click is then animated.
std::int16_t WinClose(std::int16_t left, std::int16_t top);
// The same for the window over a named rectangle.
inline std::int16_t WinClose(const Rect &window) {
    return WinClose(window.left, window.top);
}

// Shows one line of text with an OK button until Enter, Escape or OK; the
// screen beneath is put back exactly. hoardix calls it MsgDialog
// (scroll/hoardix_messages.h).
void message_box(const char *message);
// The window of the message and of the question below, and their buttons.
constexpr Rect MESSAGE_BOX{120, 100, 520, 230};
constexpr Rect MESSAGE_OK_BUTTON{300, 190, 340, 210};
constexpr Rect QUESTION_YES_BUTTON{260, 190, 300, 210};
constexpr Rect QUESTION_NO_BUTTON{340, 190, 380, 210};

// A question in the same window, in two lines (the second short, such as
// "Overwrite?"), with the buttons Yes and No: 1 for Yes (Enter, Y), 0 for
// No (Escape, N, or a close of the program's window).
std::int16_t question_box(const char *question, const char *line2);
// The answer loop of a question whose Yes and No buttons are drawn over yes
// and no: 1 for Yes, 0 for No, as question_box.
std::int16_t wait_yes_no(const Rect &yes, const Rect &no);

// Leaves graphics, prints the out-of-memory message and ends the program
// with status 0.
[[noreturn]] void complain();

// Save-under of a window: hides the pointer, saves the rectangle and turns it
// black, ready for the window to be drawn. Never holds nothing: a buffer that
// cannot be had ends the program through complain. The caller shows the
// pointer once the window is drawn. The screen comes back when the value goes
// out of scope or at its put_back (platform/saved_screen.h): a hide and a
// show of its own, so the pointer comes back as it was only when the window
// showed it after save_under. The buffers held count in window_memory_used
// and window_buffers_open, against window_memory_limit.
SavedScreen save_under(const Rect &area);
SavedScreen save_under(std::int16_t left, std::int16_t top, std::int16_t right,
                       std::int16_t bottom);
