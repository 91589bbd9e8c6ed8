#include "arrange/picklist_editor.h"

#include <cstdio>
#include <cstring>

#include "arrange/readers.h"
#include "arrange/text_lines.h"
#include "arrange/type_editor.h"
#include "arrange/type_files.h"
#include "collection/arrange_support_files.h"
#include "collection/data_file.h"
#include "collection/support_files.h"
#include "collection/text_copy.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/listbox.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace {

void set_entry(int k, const char *text) {
    copy_text(list1[k], sizeof list1[k], text);
}

void add_name() {
    const char *name = GetAName();
    if (name[0] != '*' && listboxlen < kMostRows - 1) {
        ++listboxlen;
        set_entry(listboxlen, name);
    }
}

void edit_name() {
    const std::int16_t k = ListBox(150, 150);
    // 101: a list of one entry, which the box cannot show; an empty list
    // has no entry to edit.
    if (k < 0 || k > listboxlen)
        return;
    char renamed[40];
    copy_text(renamed, sizeof renamed, SwapName(list1[k]));
    set_entry(k, renamed);
}

void remove_name() {
    if (listboxlen < 0)
        return;
    std::int16_t k = ListBox(150, 150);
    if (k == 101)
        k = 0;
    if (k < 0 || k > listboxlen)
        return;
    for (int i = k; i < listboxlen; ++i)
        std::memcpy(list1[i], list1[i + 1], sizeof list1[i]);
    list1[listboxlen][0] = '\0';
    --listboxlen;
}

// The pick-list window: mouse only, written back when DONE is clicked.
void edit_pick_list(const char *name) {
    SavedScreen under = save_under(100, 150, 360, 370);
    menu_window(100, 150, 360, 370);
    draw_ms_button(130, 180, 330, 200, "Add New Name", BUTTON_LABEL);
    draw_ms_button(130, 220, 330, 240, "Edit Existing Name", BUTTON_LABEL);
    draw_ms_button(130, 260, 330, 280, "Remove Existing", BUTTON_LABEL);
    draw_ms_button(130, 300, 330, 320, "DONE", BUTTON_LABEL);
    draw_ms_button(130, 340, 330, 360, "VIEW", BUTTON_LABEL);
    outtextxy(140, 160, "EDIT Spelling Pick List");
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the pick-list editor");
        if (!mouse_query())
            continue;
        // Only the first area hit acts: a dialog closed over another button
        // leaves the pointer there, and that must not start a second action.
        if (mhit(130, 330, 180, 200))
            add_name();
        else if (mhit(130, 330, 300, 320))
            break;
        else if (mhit(130, 330, 220, 240))
            edit_name();
        else if (mhit(130, 330, 340, 360))
            ListBox(150, 150);
        else if (mhit(130, 330, 260, 280))
            remove_name();
    }
    MouseState(0);
    SaveSupports(name);
    under.put_back();
    MouseState(1);
}

} // namespace

void EditExistingSuppList() {
    char name[16];
    std::snprintf(name, sizeof name, "support.00%c", suppletter[0]);
    DosText in;
    if (open_text_file(name, in))
        read_pick_list(in);
    else if (no_such_file(name))
        // A type without its pick list (left so by an older run that ended
        // in the pick-list window): the list starts as a new type's does,
        // and DONE writes it.
        start_default_pick_list();
    else
        fatal_exit(1, "Error opening support file....\n");
    edit_pick_list(name);
}

void EditNewSuppList() {
    start_default_pick_list();
    char name[16];
    std::snprintf(name, sizeof name, "support.00%c", newletter);
    edit_pick_list(name);
}
