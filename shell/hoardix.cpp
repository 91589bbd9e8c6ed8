// The main program: start-up checks, the main screen, then the main loop.
#include <cstdio>
#include <string>

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "print/print.h"
#include "scroll/hoardix_drives.h"
#include "scroll/hoardix_file_chooser.h"
#include "scroll/hoardix_menus.h"
#include "scroll/logo.h"
#include "scroll/menus.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "search/search.h"
#include "shell/file_menu.h"
#include "shell/help.h"
#include "shell/main_loop.h"
#include "shell/main_screen.h"
#include "shell/open_given.h"
#include "utils/utils.h"
#include "viewedit/viewedit.h"

namespace hoardix {

namespace {

// The routines that lower layers call up to, handed down before anything
// runs: the help of the toolkit's dialogs, the entries of the menus that
// MenuPop steps through, and the hit list that follows a delete.
void hand_down_routines() {
    lend_help_to_toolkit();
    set_menu_entries(UTILS_MENU, UtilOpsMenu);
    set_menu_entries(STATS_MENU, UtilOpsStatsMenu);
    set_menu_entries(COPY_MENU, UtilOpsCopyMenu);
    set_menu_entries(PRINT_MENU, PrintOpsMenu);
    set_menu_entries(FILE_MENU, FileOpsMenu);
    before_records_close_up = HitsFollowCompaction;
}

} // namespace

} // namespace hoardix

// The programs of old took no argument; hoardix takes one, a collection to
// open (the file manager's double click), and starts as before without it.
int main(int argc, char **argv) {
    // The program's own routines and state are hoardix's; main, the entry,
    // stays outside.
    using namespace hoardix;
    hand_down_routines();
    platform_init("Hoardix!");
    // Closing the window is Quit, answered at once wherever the user is.
    platform_on_close(answer_window_close);
    // Changes not saved yet: what Quit would ask about (a page in the
    // browser has the browser ask before it is closed).
    platform_on_unsaved([] { return editflag == 1; });
    // Device errors need no handler: the platform's file and directory
    // services fail such an operation with an error result and never stop
    // to ask the user, and each caller's failure path applies.
    // A program directory whose path is too long for the system leaves no
    // file of the program within reach: no type, no help, nothing saved.
    if (dos_drive_too_long(dos_getdisk()))
        fatal_exit(6, "Hoardix! cannot run here: the path of this directory is too long (over " +
                          std::to_string(DOS_LONGEST_FOLDER_PATH) + " bytes).\n");
    init_data_directories();
    autobackup = 0;
    reset_print_settings();
    reset_scroll_bar();
    reset_utilities();
    if (!allocate_record_store())
        complain();

    init_graphics();
    if (MaxY < 460)
        fatal_exit(2, "Hoardix! requires 640x480x16 VGA to run...\n");
    Zemlan();
    drawmain();
    if (mouse_installed() == 0)
        fatal_exit(1, "Mouse must be installed to run Hoardix!\n");

    {
        const PointerHidden hidden;
        load_mask();
        load_collname();
        maxdisk = HighestDriveLetter();
        showfield(40, 120, 1);
    }

    fileloaded = 0;
    filecount = 0;
    reset_scroll_bar();
    if (argc > 1) {
        const PointerHidden hidden;
        open_given_collection(argv[1]);
    }
    platform_main_screen_drawn();
    doit();
}
