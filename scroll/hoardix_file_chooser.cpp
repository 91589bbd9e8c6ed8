/*
 * Runs the file dialog in two nested loops. The outer one scans the current directory and shows
 * the first name; the inner one takes keys and clicks until the dialog ends or a drive icon is
 * clicked, which changes altdisk and altdir and leads to a new scan. The list box works on the
 * rows the scan left in list1, and the selected row number ties the shown name to its whole file
 * name. Every way out passes through the same closing steps, which fill the result buffers,
 * restore the screen and return to the program's directory.
 */
#include "scroll/hoardix_file_chooser.h"
#include "collection/text_copy.h"
#include "platform/keycodes.h"

#include "collection/hoardix_data_file.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/datafiles.h"
#include "scroll/fill.h"
#include "scroll/help_hooks.h"
#include "scroll/hoardix_drives.h"
#include "scroll/hoardix_messages.h"
#include "scroll/listbox.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace hoardix {

std::int16_t maxdisk = 0;
char chosen_data_file[20] = {};

namespace {

// The name box shows the selected base name in light red.
void show_name(int selection, int colour) {
    text_in(colour, CHOOSER_NAME_X, CHOOSER_NAME_Y, list1[selection]);
}

// Shows the button pressed while the list box is open, then replaces the shown name and raises the
// button.
void list_button(std::int16_t &selection) {
    {
        // The inner scope ends before ListBox, so the pointer is not held hidden while the user
        // picks a row.
        const PointerHidden hidden;
        push_ms_button(CHOOSER_LIST_BUTTON, "", BUTTON_DOWN);
    }
    std::int16_t chosen = ListBox(270, 160);
    // 101: a single file, which cannot be browsed; it stays selected.
    if (chosen == 101)
        chosen = 0;
    // An empty list gives back row 0, which holds no name.
    if (chosen < 0 || chosen > 99)
        chosen = 0;
    const PointerHidden hidden;
    // Writing the old name again in white erases it. This must come before selection changes,
    // since the row tells which letters to wipe.
    show_name(selection, PALETTE_WHITE);
    selection = chosen;
    show_name(selection, PALETTE_LIGHTRED);
    draw_ms_button(CHOOSER_LIST_BUTTON, "", BUTTON_DOWN);
}

} // namespace

std::int16_t GetDataFile() {
    std::int16_t result = 0;
    SavedScreen saved = save_under(CHOOSER_WINDOW);
    menu_window(CHOOSER_WINDOW, "Filename:");
    DriveIcon(CHOOSER_DRIVE_A.left, CHOOSER_DRIVE_A.top, DRIVE_ICON_A);
    // Disks count from 0, so a maxdisk of 1 adds drive B: and 2 or more adds the program's drive
    // too.
    if (maxdisk > 0)
        DriveIcon(CHOOSER_DRIVE_B.left, CHOOSER_DRIVE_B.top, DRIVE_ICON_B);
    if (maxdisk > 1)
        DriveIcon(CHOOSER_PROGRAM_DRIVE.left, CHOOSER_PROGRAM_DRIVE.top, DRIVE_ICON_PROGRAM);

    dos_setdisk(altdisk);
    dos_chdir(altdir);
    setcolor(BLACK);
    outtextxy(230, 230, "PATH:");
    char path[DIR_SIZE];
    dos_getcwd(path, sizeof path);
    char opened_in[DIR_SIZE];
    copy_text(opened_in, sizeof opened_in, path);
    text_in(PALETTE_LIGHTRED, CHOOSER_PATH_X, CHOOSER_PATH_Y, shown_path(path).c_str());
    draw_ms_button(CHOOSER_LIST_BUTTON, "", BUTTON_DOWN);
    draw_ms_button(CHOOSER_OK_BUTTON, "OK", BUTTON_LABEL);

    std::int16_t selection = 0;
    bool done = false;
    while (!done) {
        scan_data_files();
        // A row number from the previous directory means nothing in the new list. With no files,
        // row 0 is an empty text.
        selection = 0;
        setcolor(BLACK);
        rectangle(CHOOSER_NAME_BOX);
        show_name(selection, PALETTE_LIGHTRED);
        MouseState(1);
        // An empty list is not all the user is shown when the folder of the
        // drive is there but its path is too long for the system.
        if (data_directory_too_long())
            tell_path_too_long(altdisk);

        // The icon clicked (the kinds of DriveIcon): scan again there.
        int icon = 0;
        while (!done && icon == 0) {
            platform_expect_pointer_shown("the file chooser");
            key = getkey();
            if (key) {
                // The low byte of a key is its character and the high byte its scan code; the Down
                // key is told by its scan code.
                const int c = key & 0xFF, scan = key >> 8;
                if (scan == keycode::DownScan) {
                    list_button(selection);
                } else if (c == '?') {
                    toolkit_help(3);
                } else if (c == keycode::EnterChar) {
                    kbwait();
                    // With no files listboxlen is -1: Enter is then ignored and the dialog stays
                    // open.
                    if (listboxlen >= 0) {
                        result = 1;
                        done = true;
                    }
                } else if (c == keycode::EscChar) {
                    done = true;
                }
                continue;
            }
            // The mouse is asked only on a pass without a key, as each key ends its pass above.
            if (!mouse_query())
                continue;
            toolkit_help_check(3);
            if (WinClose(CHOOSER_WINDOW)) {
                dos_chdir(opened_in);
                done = true;
                break;
            }
            if (mhit(CHOOSER_LIST_BUTTON))
                list_button(selection);
            if (mhit(CHOOSER_OK_BUTTON)) {
                ButtonPress(CHOOSER_OK_BUTTON, "OK", BUTTON_LABEL);
                // On an empty list OK springs back and nothing is chosen, as with Enter.
                if (listboxlen >= 0) {
                    result = 1;
                    done = true;
                    break;
                }
            }
            // The drive tests repeat the conditions under which the icons were drawn, so an icon
            // that is not shown does not answer.
            if (mhit(CHOOSER_DRIVE_A))
                icon = DRIVE_ICON_A;
            else if (maxdisk > 0 && mhit(CHOOSER_DRIVE_B))
                icon = DRIVE_ICON_B;
            else if (maxdisk > 1 && mhit(CHOOSER_PROGRAM_DRIVE))
                icon = DRIVE_ICON_PROGRAM;
        }
        if (done)
            break;

        // A drive icon: that drive (or the program directory) becomes the
        // data directory.
        MouseState(0);
        if (icon == DRIVE_ICON_PROGRAM) {
            dos_setdisk(maindisk);
            dos_chdir(maindir);
            altdisk = maindisk;
        } else {
            // Kinds start at 1 and disks at 0: kind 2, drive B:, becomes disk 1. No directory is
            // set, so the one current on that drive is used.
            dos_setdisk(icon - DRIVE_ICON_A);
            altdisk = static_cast<std::uint8_t>(icon - DRIVE_ICON_A);
        }
        {
            // The old path and name are wiped while path and list1 still hold them; dos_getcwd and
            // the next scan replace both.
            const DrawingColour white(PALETTE_WHITE);
            outtextxy(CHOOSER_PATH_X, CHOOSER_PATH_Y, shown_path(path).c_str());
            outtextxy(CHOOSER_NAME_X, CHOOSER_NAME_Y, list1[selection]);
        }
        dos_getcwd(path, sizeof path);
        outtextxy(CHOOSER_PATH_X, CHOOSER_PATH_Y, shown_path(path).c_str());
        // Serves both branches above: whichever drive was taken, its current directory becomes the
        // data directory, and it stays so after the dialog closes.
        copy_text(altdir, sizeof altdir, path);
    }

    // Both names are copied even when the dialog was closed without a choice, so only the return
    // value tells whether a file was picked.
    copy_text(filename, sizeof filename, list1[selection]);
    copy_text(chosen_data_file, sizeof chosen_data_file, scanned_file_name(selection));
    saved.put_back();
    // The data directory was current throughout the dialog; the program's own drive and directory
    // take its place again.
    dos_setdisk(maindisk);
    dos_chdir(maindir);
    return result;
}

} // namespace hoardix
