// The sort and type utility: sorts a collection data file by one field and
// maintains the collection types and their spelling pick lists.
#include <cstdio>
#include <string>

#include "arrange/shell.h"
#include "collection/record_store.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/logo.h"
#include "scroll/services.h"

int main() {
    platform_init("Arrange");
    // Every file is written at once when the user saves, so a close of the
    // window loses nothing that EXIT would keep: it ends the program there.
    platform_on_close([] { platform_exit(0); });
    // A program directory whose path is too long for the system leaves no
    // file within reach: no type, no collection, nothing saved.
    if (dos_drive_too_long(dos_getdisk()))
        fatal_exit(6, "Arrange Utility cannot run here: the path of this directory is too long "
                      "(over " +
                          std::to_string(DOS_LONGEST_FOLDER_PATH) + " bytes).\n");
    if (!allocate_record_store())
        fatal_exit(1, "Not enough free RAM to work with\n");
    init_graphics();
    if (MaxY < 460)
        fatal_exit(2, "Hoardix! requires 640x480x16 VGA to run...\n");
    Zemlan();
    arrange::drawmain();
    if (!mouse_installed())
        fatal_exit(1, "Mouse must be installed to run Arrange Utility...\n");
    MouseState(1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    platform_main_screen_drawn();
    arrange::doit();
    restorecrtmode();
    platform_exit(0);
}
