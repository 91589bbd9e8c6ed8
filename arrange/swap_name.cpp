#include <cstring>

#include "arrange/name_entry.h"
#include "arrange/type_editor.h"
#include "platform/graphics.h"
#include "scroll/services.h"
#include "scroll/windows.h"

const char *SwapName(const char *old) {
    static char result[40];
    std::strcpy(result, "Default");
    SavedScreen under = save_under(20, 200, 300, 280);
    menu_window(20, 200, 300, 280);
    outtextxy(25, 240, old);
    outtextxy(25, 250, "CHANGE TO:");
    MouseState(1);
    enter_name(result, sizeof result);
    under.put_back();
    return result;
}
