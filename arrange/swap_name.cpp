/*
 * Shows the old text in a small window and lets enter_name collect its replacement.
 */
#include <cstring>

#include "arrange/name_entry.h"
#include "arrange/type_editor.h"
#include "platform/graphics.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace arrange {

const char *SwapName(const char *old) {
    static char result[40];
    // Remains the result when nothing is typed, so edit_name then stores "Default" over the entry.
    std::strcpy(result, "Default");
    const SavedScreen under = save_under(SWAP_NAME_WINDOW);
    menu_window(SWAP_NAME_WINDOW);
    outtextxy(25, 240, old);
    outtextxy(25, 250, "CHANGE TO:");
    MouseState(1);
    enter_name(result, sizeof result);
    return result;
}

} // namespace arrange
