// Framed windows, the save-under rule every window follows, the one-button
// message dialog and the out-of-memory exit.
#pragma once

#include <cstddef>
#include <cstdint>

// The white dialog window with its dark grey frame.
void diag_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
// The window with a close box at (left+5, top+5)-(left+25, top+25). hoardix's
// has a dark grey title bar with the title in white; arrange's has no title.
void menu_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                 const char *title);
void menu_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
// 1 when the last mouse position lies strictly inside the close box of a
// window opened at (left, top); the click is then animated.
std::int16_t WinClose(std::int16_t left, std::int16_t top);

// Shows one line of text with an OK button until Enter, Escape or OK; the
// screen beneath is put back exactly. hoardix calls it MsgDialog
// (scroll/hoardix_messages.h).
void message_box(const char *message);

// A question in the same window, in two lines (the second short, such as
// "Overwrite?"), with the buttons Yes and No: 1 for Yes (Enter, Y), 0 for
// No (Escape, N, or a close of the program's window).
std::int16_t question_box(const char *question, const char *line2);
// The answer loop of a question whose Yes and No buttons (40 by 20) stand
// at yes_left and no_left, top: 1 for Yes, 0 for No, as question_box.
std::int16_t wait_yes_no(std::int16_t yes_left, std::int16_t no_left, std::int16_t top);

// Leaves graphics, prints the out-of-memory message and ends the program
// with status 0.
[[noreturn]] void complain();

// Save-under of a window: hides the pointer, saves the rectangle and turns it
// black, ready for the window to be drawn. Never returns null: a buffer that
// cannot be had ends the program through complain. The caller shows the
// pointer once the window is drawn.
void *save_under(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
// Hides the pointer, puts the saved rectangle back at (left, top), releases
// the buffer and shows the pointer: a hide and a show of its own, so the
// pointer comes back as it was only when the window showed it after
// save_under. Accepts null (nothing to put back).
void restore_under(std::int16_t left, std::int16_t top, void *buffer);

// The memory that save-under buffers may take together, in bytes (the old
// machine's free memory; by default no limit beyond what the system gives).
// A buffer that would go beyond it is refused as an allocation failure.
extern std::size_t window_memory_limit;
// Bytes and buffers held by the windows open at this moment.
extern std::size_t window_memory_used;
extern int window_buffers_open;
