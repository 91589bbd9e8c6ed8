/*
 * Gives the utilities their common steps: turning search hits into usable slots, writing a file in
 * the data directory, reporting it and waiting for OK. The directory is changed only around a
 * single write, and the wait reads input through the shared key, where callers find its last
 * value.
 */
#include "platform/file_names.h"
#include "platform/keycodes.h"
#include "utils/util_internal.h"

#include <cstdio>

#include "collection/dos_text.h"
#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "collection/safe_write.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/hoardix_messages.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "search/search.h"

namespace hoardix {

namespace utl {

std::vector<int> hit_slots() {
    std::vector<int> slots;
    // sba is the index of the last hit, not a count: at -1 the loop does not run and the list is
    // empty, and a value past the table is capped at its last entry.
    const int last = sba < SEARCH_BASE_SIZE ? sba : SEARCH_BASE_SIZE - 1;
    for (int i = 0; i <= last; ++i) {
        const int slot = searchbase[i];
        if (slot >= 0 && slot < STORE_SLOTS)
            slots.push_back(slot);
    }
    return slots;
}

bool write_data_file(const char *name, const std::string &bytes) {
    if (!dos_plain_name(name))
        return false;
    if (!enter_data_directory())
        return false;
    const bool written = safe_write_file(name, bytes) == 1;
    // Reached after a failed write too, which is why the result is held in written until the
    // directory is changed back.
    leave_data_directory();
    return written;
}

void tell_saved(const char *name) {
    // The fixed words take 22 characters, so a name of up to 41 fits whole; with a longer one the
    // end of the message is cut.
    char message[64];
    std::snprintf(message, sizeof message, "File %s saved to disk...", name);
    MsgDialog(message);
}

void wait_for_ok(const Rect &ok) {
    for (;;) {
        platform_expect_pointer_shown("a window waiting for OK");
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == keycode::EnterChar || c == keycode::EscChar) {
                kbwait();
                return;
            }
        } else if (mouse_query() && mhit(ok)) {
            ButtonPress(ok, "OK", BUTTON_LABEL);
            return;
        }
    }
}

} // namespace utl

} // namespace hoardix
