// The main program: start-up checks, the main screen, then the main loop.
#include <cstdio>

#include "collection/data_file.h"
#include "collection/record_store.h"
#include "collection/support_files.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "print/print.h"
#include "scroll/filechooser.h"
#include "scroll/logo.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "shell/file_menu.h"
#include "shell/main_loop.h"
#include "shell/main_screen.h"
#include "shell/settings.h"
#include "viewedit/viewedit.h"

int main() {
    platform_init("Hoardix!");
    // Closing the window is Quit, answered at once wherever the user is.
    platform_on_close(answer_window_close);
    // Device errors need no handler: the platform's file and directory
    // services fail such an operation with an error result and never stop
    // to ask the user, and each caller's failure path applies.
    init_data_directories();
    autobackup = 0;
    reset_program_settings();
    if (!allocate_record_store())
        complain();

    init_graphics();
    if (MaxY < 460)
        fatal_exit(2, "Hoardix! requires 640x480x16 VGA to run...\n");
    Zemlan();
    drawmain();
    if (mouse_installed() == 0)
        fatal_exit(1, "Mouse must be installed to run Hoardix!\n");

    MouseState(0);
    load_mask();
    load_collname();
    maxdisk = HighestDriveLetter();
    showfield(40, 120, 1);
    MouseState(1);

    fileloaded = 0;
    filecount = 0;
    ScrollY = 418;
    ScrollPctg = 10;
    platform_main_screen_drawn();
    doit();
}
