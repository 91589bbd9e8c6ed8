#include <cstring>

#include "arrange/name_entry.h"
#include "arrange/picklist_editor.h"
#include "platform/graphics.h"
#include "scroll/services.h"
#include "scroll/windows.h"

const char *GetAName() {
    static char result[40];
    std::strcpy(result, "***");
    SavedScreen under = save_under(20, 200, 400, 280);
    menu_window(20, 200, 400, 280);
    outtextxy(60, 210, "Enter A Spelling Pick List Name");
    MouseState(1);
    enter_name(result, sizeof result);
    under.put_back();
    return result;
}
