#include "arrange/shell.h"

#include <cstdio>

#include "arrange/notice.h"
#include "arrange/sort.h"
#include "arrange/type_editor.h"
#include "arrange/type_files.h"
#include "collection/arrange_data_file.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/arrange_file_chooser.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/listbox.h"
#include "scroll/logo.h"
#include "scroll/services.h"

namespace arrange {

namespace {

void draw_sort_button() {
    draw_ms_button(SORT_BUTTON, "Sort", BUTTON_LABEL);
    text_in(PALETTE_LIGHTRED, 65, 67, "S");
}

void draw_type_button() {
    draw_ms_button(TYPE_EDITOR_BUTTON, "Type Editor", BUTTON_LABEL);
    text_in(PALETTE_LIGHTRED, 147, 67, "T");
}

std::int16_t press_sort() {
    const PointerHidden hidden;
    push_ms_button(SORT_BUTTON, "Sort", BUTTON_LABEL);
    return 1;
}

std::int16_t press_type_editor() {
    const PointerHidden hidden;
    push_ms_button(TYPE_EDITOR_BUTTON, "Type Editor", BUTTON_LABEL);
    return 2;
}

std::int16_t press_exit() {
    const PointerHidden hidden;
    draw_ms_button(ARRANGE_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
    return 3;
}

// The Sort function: choose a file, read it, choose a field, sort, write it
// back over itself.
void sort_a_file() {
    std::int16_t f = 0;
    if (GetDataFile()) {
        load_data_file();
        if (records_left_unread) {
            // The store holds the first 1999 records only: writing them
            // back would lose the rest of the file.
            char message[60];
            std::snprintf(message, sizeof message,
                          read_cut_at_limit ? "%.14s is over 64 MiB: not sorted"
                                            : "%.14s has over 1999 records: not sorted",
                          filename);
            NoticeDialog(message);
        } else if ((f = ChooseField()) == 102) {
            // A type with fewer than two labels offers no field to sort by;
            // the file is left exactly as it is.
            char message[60];
            std::snprintf(message, sizeof message, "FIELDS.00%c has too few labels to sort by",
                          suppletter[0]);
            NoticeDialog(message);
            f = 0;
        } else {
            {
                const PointerHidden hidden;
                setcolor(BLACK);
                outtextxy(100, 90, "Sorting By:");
                if (f >= 1 && f <= 13)
                    outtextxy(100, 100, list1[f - 1]);
            }
            sort_records(f);
            // Another program may have written the file while the field was
            // chosen: its records are not thrown away for an older sort.
            if (replace_risk(filename) != ReplaceRisk::none) {
                char message[60];
                std::snprintf(message, sizeof message, "%.14s changed meanwhile: not sorted",
                              filename);
                NoticeDialog(message);
            } else if (!save_data_file(filename)) {
                // The file on disk stays as it was; say so rather than leave
                // the user believing it sorted.
                char message[60];
                std::snprintf(message, sizeof message, "File %.14s could not be written", filename);
                NoticeDialog(message);
            }
        }
    }
    const PointerHidden hidden;
    draw_sort_button();
    const DrawingColour erased(LIGHTGRAY);
    outtextxy(100, 90, "Sorting By:");
    if (f >= 1 && f <= 13)
        outtextxy(100, 100, list1[f - 1]);
}

} // namespace

void drawmain() {
    // The logo has left no pixel of colour 1, so the fill covers the screen.
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    rectangle(SCREEN_EDGE);
    floodfill(200, 200, BLUE);
    setcolor(BLACK);
    rectangle(MAIN_SCREEN_FRAME);
    rectangle(SCREEN_EDGE);
    outtextxy(320, 9, "Hoardix!   Intelligent Collection Management");
    draw_sort_button();
    draw_type_button();
    draw_ms_button(ARRANGE_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
    text_in(PALETTE_LIGHTRED, 293, 67, "X");
}

std::int16_t MainMenu() {
    for (;;) {
        platform_expect_pointer_shown("arrange's main loop");
        key = getkey();
        if (key) {
            switch (key & 0xFF) {
            case 's':
            case 'S':
                return press_sort();
            case 't':
            case 'T':
                return press_type_editor();
            case 'x':
            case 'X':
            case keycode::EscChar:
                return press_exit();
            default:
                break;
            }
        } else if (mouse_query()) {
            if (mhit(SORT_BUTTON))
                return press_sort();
            if (mhit(TYPE_EDITOR_BUTTON))
                return press_type_editor();
            if (mhit(ARRANGE_EXIT_BUTTON))
                return press_exit();
        }
    }
}

void doit() {
    for (;;) {
        switch (MainMenu()) {
        case 1:
            sort_a_file();
            break;
        case 2: {
            TypeEditor();
            const PointerHidden hidden;
            draw_type_button();
            break;
        }
        default:
            return;
        }
    }
}

} // namespace arrange
