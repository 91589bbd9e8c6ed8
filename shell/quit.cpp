#include <cstdio>
#include <unistd.h>

#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "scroll/services.h"
#include "shell/file_menu.h"
#include "viewedit/viewedit.h"

namespace hoardix {

namespace {

constexpr const char *BANNER_TITLE = "          Hoardix! VGA GRAPHICS Version 2.0\n\r";
constexpr const char *BANNER_THANKS = " We hope you enjoyed this program and can use it.\n\r";

// The two lines of the text screen: the title in light red on black, the
// thanks in light grey on black. Colours only reach a terminal; a file or a
// pipe gets the plain text.
void write_exit_banner() {
    const bool terminal = isatty(fileno(stdout)) == 1;
    if (terminal)
        std::fputs("\x1b[0;1;31;40m", stdout);
    std::fputs(BANNER_TITLE, stdout);
    if (terminal)
        std::fputs("\x1b[0;37;40m", stdout);
    std::fputs(BANNER_THANKS, stdout);
    if (terminal)
        std::fputs("\x1b[0m", stdout);
    std::fflush(stdout);
}

} // namespace

void quit_program() {
    // A changed collection is left only once it was written.
    if (editflag == 1 && EditDecision() != 1)
        return;
    restorecrtmode();
    write_exit_banner();
    platform_exit(0);
}

void answer_window_close() {
    // The loop that the close came into reads these again afterwards.
    const std::uint16_t kept_key = key;
    const std::int16_t kept_x = mouseX, kept_y = mouseY;
    const std::uint16_t kept_buttons = mouseB;
    // What is typed into the record editor's open entry is in the record
    // the question saves.
    store_open_entry();
    // A record typed into the blank slot after the last one (the record
    // editor is open on it) is admitted when the editor is left; Yes saves
    // it too.
    const std::int16_t kept_count = filecount;
    if (editflag == 1 && fileloaded == 1 && filecount + 1 < STORE_SLOTS &&
        record_present(filecount + 1))
        ++filecount;
    quit_program();
    filecount = kept_count;
    key = kept_key;
    mouseX = kept_x;
    mouseY = kept_y;
    mouseB = kept_buttons;
}

} // namespace hoardix
