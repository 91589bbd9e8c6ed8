// The printout header dialog: shows the header printed at the top of every
// print job and lets the user type a new one.
#include "utils/utils.h"

#include <cstring>

#include "collection/hoardix_support_files.h"
#include "collection/safe_write.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/fill.h"
#include "scroll/hoardix_dataedit.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "utils/util_internal.h"

namespace hoardix {

namespace {

// The new text of the dialog.
constexpr int NEW_TEXT_SIZE = 70;
// A new header needs more than this many characters.
constexpr std::size_t SHORTEST_KEPT = 4;

// Waits for a key or a press on the close box; true when the dialog ends.
// Other presses are ignored.
bool wait_for_key() {
    for (;;) {
        platform_expect_pointer_shown("the printout header window");
        key = getkey();
        if (key)
            return false;
        if (mouse_query() && WinClose(PRINTOUT_HEADER_WINDOW))
            return true;
    }
}

} // namespace

std::string collname_file_bytes(const char *header) {
    std::string out(header, strnlen(header, COLLNAME_SIZE));
    out += "\r\n";
    return out;
}

void SwapCollname() {
    char newtext[NEW_TEXT_SIZE] = {};
    const SavedScreen under = save_under(PRINTOUT_HEADER_WINDOW);
    menu_window(PRINTOUT_HEADER_WINDOW, "Printout Header");
    text_in(BLUE, 28, 240, collname);

    for (;;) {
        outtextxy(28, 250, "CHANGE TO:");
        MouseState(1);
        if (wait_for_key())
            break;
        // The closing key stays in key for the menu that opened the dialog.
        const int c = key & 0xFF;
        if (c == keycode::EscChar || c == keycode::BackspaceChar || c == keycode::EnterChar)
            break;
        MouseState(0);
        const char *typed = DataEdit(25, 265, 60, static_cast<std::int16_t>(key));
        std::memset(newtext, 0, sizeof newtext);
        std::strncpy(newtext, typed, sizeof newtext - 1);
    }

    // The pointer shows here; putting the screen back hides and shows it by
    // itself after this.
    const PointerHidden hidden;
    if (std::strlen(newtext) > SHORTEST_KEPT) {
        std::memset(collname, 0, COLLNAME_SIZE);
        std::strncpy(collname, newtext, COLLNAME_SIZE - 1);
        // The program directory is current. A file that cannot be written
        // leaves the new header in use for this run only.
        safe_write_file("COLLNAME.DBS", collname_file_bytes(collname));
    }
}

} // namespace hoardix
