#include "arrange/name_entry.h"

#include "arrange/text_lines.h"
#include "collection/text_copy.h"
#include "platform/cp850.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/arrange_dataedit.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace arrange {

void enter_name(char *result, int size) {
    for (;;) {
        platform_expect_pointer_shown("the name window");
        key = getkey();
        if (key) {
            const int c = key & 0xFF;
            if (c == keycode::EscChar || c == keycode::BackspaceChar || c == keycode::EnterChar)
                return;
            // A key without a character (an arrow, a function key) would put
            // an invisible zero at the start of the text: it is ignored.
            if (!cp850::is_text(c))
                continue;
            const PointerHidden hidden;
            copy_text(result, size, DataEdit(25, 265, 24, static_cast<std::int16_t>(c)));
            return;
        }
        if (mouse_query() && WinClose(SWAP_NAME_WINDOW))
            return;
    }
}

} // namespace arrange
