#include <cstdio>
#include <unistd.h>

#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "shell/file_menu.h"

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

// A close that a dialog met and left for the loops that act on it.
bool close_left_by_dialog = false;

} // namespace

bool window_close_requested() {
    const bool closed = platform_close_requested() || close_left_by_dialog;
    close_left_by_dialog = false;
    return closed;
}

void remember_window_close() {
    close_left_by_dialog = true;
}

void quit_program() {
    // A changed collection is left only once it was written.
    if (editflag == 1 && EditDecision() != 1)
        return;
    restorecrtmode();
    write_exit_banner();
    platform_exit(0);
}
