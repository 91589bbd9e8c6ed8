// The editor window of a type's name and labels, shared by the edit of an
// existing type and the creation of a new one.
#include <cstdio>
#include <cstring>

#include "arrange/picklist_editor.h"
#include "arrange/readers.h"
#include "arrange/text_lines.h"
#include "arrange/type_editor.h"
#include "arrange/type_files.h"
#include "collection/arrange_data_file.h"
#include "collection/arrange_support_files.h"
#include "collection/data_file.h"
#include "collection/support_files.h"
#include "collection/text_copy.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/arrange_file_chooser.h"
#include "scroll/buttons.h"
#include "scroll/listbox.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace arrange {

namespace {

// Shown beside the labels; fixed by the record layout, never stored.
const char *const kFieldKinds[13] = {"Text",     "Text",      "Integer", "SPELLING", "Text",
                                     "Floating", "CONDITION", "Integer", "Floating", "Floating",
                                     "Text",     "Floating",  "Text"};

// Opens the window with label rows 0 to n and runs it. True when Save was
// clicked: the window is then still open, its screen beneath held in under,
// with the pointer hidden and Save drawn pressed, for the caller to write the
// files and close it. False when it was closed without saving.
bool edit_labels(std::int16_t n, SavedScreen &under) {
    under = save_under(TYPE_WINDOW);
    menu_window(TYPE_WINDOW);
    draw_ms_button(TYPE_SAVE_BUTTON, "Save", BUTTON_LABEL);
    DispList(n, 1);
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the type window");
        key = getkey();
        if (key) {
            if ((key & 0xFF) == keycode::EscChar)
                break;
            continue;
        }
        if (!mouse_query())
            continue;
        if (WinClose(TYPE_WINDOW))
            break;
        if (mhit(TYPE_LABEL_BOXES)) {
            const int k = (mouseY - 180) / 15;
            char renamed[40];
            copy_text(renamed, sizeof renamed, SwapName(list1[k]));
            DispList(12, 0);
            copy_text(list1[k], sizeof list1[k], renamed);
            DispList(12, 1);
        } else if (mhit(TYPE_NAME_AREA)) {
            char renamed[40];
            copy_text(renamed, sizeof renamed, SwapName(dbtype));
            DispList(12, 0);
            copy_text(dbtype, sizeof dbtype, renamed);
            DispList(12, 1);
        } else if (mhit(TYPE_SAVE_BUTTON)) {
            // The pointer stays hidden for the caller, who closes the window.
            MouseState(0);
            push_ms_button(TYPE_SAVE_BUTTON, "Save", BUTTON_LABEL);
            return true;
        }
    }
    under.put_back();
    return false;
}

void filename_error() {
    fatal_exit(1, "...Filename Error!\n\n");
}

} // namespace

void DispList(std::int16_t n, std::int16_t flag) {
    const PointerHidden hidden;
    const DrawingColour in(flag == 1 ? BLACK : PALETTE_WHITE);
    const int last = n < 99 ? n : 99;
    for (int k = 0; k <= last; ++k) {
        const int y = 185 + 15 * k;
        outtextxy(110, y, list1[k]);
        rectangle(250, y - 5, 270, y + 5);
        if (k < 13)
            outtextxy(280, y, kFieldKinds[k]);
    }
    outtextxy(135, 160, dbtype);
}

void ExistingType() {
    if (!GetDataFile())
        return;
    DosText data;
    if (!open_text_file(filename, data))
        filename_error();
    char line[80];
    if (!dos_text_gets(data, line, sizeof line))
        line[0] = '\0';
    keep_text(suppletter, sizeof suppletter, line, 3);

    char name[16];
    DosText fields;
    open_field_file(name, fields);
    read_type_labels(fields);

    SavedScreen under;
    if (!edit_labels(listboxlen, under))
        return;
    SaveField(name);
    draw_ms_button(TYPE_SAVE_BUTTON, "Save", BUTTON_LABEL);
    under.put_back();
    MouseState(1);
    EditExistingSuppList();
}

void NewType() {
    getsuppletters();
    AssignNewLetter();
    copy_text(dbtype, sizeof dbtype, "Default");
    for (int k = 0; k < 13; ++k)
        copy_text(list1[k], sizeof list1[k], "Default");

    SavedScreen under;
    if (!edit_labels(12, under))
        return;
    // The type is written whole or not at all: its field-name file and its
    // pick list first, and only then its letter in the type list, which is
    // what makes it a type. Whatever ends the program before the letter is
    // written leaves no type (the next new type takes the same letter and
    // writes over the two files); after it, a whole one, whose pick list the
    // pick-list window then rewrites at DONE.
    char fields_name[16], list_name[16];
    std::snprintf(fields_name, sizeof fields_name, "Fields.00%c", newletter);
    std::snprintf(list_name, sizeof list_name, "support.00%c", newletter);
    SaveField(fields_name);
    start_default_pick_list();
    SaveSupports(list_name);
    append_newletter();
    writesuppletters();
    under.put_back();
    MouseState(1);
    EditNewSuppList();
}

} // namespace arrange
