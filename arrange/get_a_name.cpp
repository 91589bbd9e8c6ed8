/*
 * Collects a pick-list name in a small window, with enter_name doing the typing.
 */
#include <cstring>

#include "arrange/name_entry.h"
#include "arrange/picklist_editor.h"
#include "platform/graphics.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace arrange {

const char *GetAName() {
    static char result[40];
    // Stays when enter_name returns with nothing typed; add_name skips a leading '*'.
    std::strcpy(result, "***");
    const SavedScreen under = save_under(GET_A_NAME_WINDOW);
    menu_window(GET_A_NAME_WINDOW);
    outtextxy(60, 210, "Enter A Spelling Pick List Name");
    MouseState(1);
    enter_name(result, sizeof result);
    return result;
}

} // namespace arrange
