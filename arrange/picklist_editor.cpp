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
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/listbox.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace arrange {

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
    SavedScreen under = save_under(PICK_WINDOW);
    menu_window(PICK_WINDOW);
    draw_ms_button(PICK_ADD_BUTTON, "Add New Name", BUTTON_LABEL);
    draw_ms_button(PICK_EDIT_BUTTON, "Edit Existing Name", BUTTON_LABEL);
    draw_ms_button(PICK_REMOVE_BUTTON, "Remove Existing", BUTTON_LABEL);
    draw_ms_button(PICK_DONE_BUTTON, "DONE", BUTTON_LABEL);
    draw_ms_button(PICK_VIEW_BUTTON, "VIEW", BUTTON_LABEL);
    outtextxy(140, 160, "EDIT Spelling Pick List");
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the pick-list editor");
        if (!mouse_query())
            continue;
        // Only the first area hit acts: a dialog closed over another button
        // leaves the pointer there, and that must not start a second action.
        if (mhit(PICK_ADD_BUTTON))
            add_name();
        else if (mhit(PICK_DONE_BUTTON))
            break;
        else if (mhit(PICK_EDIT_BUTTON))
            edit_name();
        else if (mhit(PICK_VIEW_BUTTON))
            ListBox(150, 150);
        else if (mhit(PICK_REMOVE_BUTTON))
            remove_name();
    }
    const PointerHidden hidden;
    SaveSupports(name);
    under.put_back();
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

} // namespace arrange
