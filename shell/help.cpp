#include "shell/help.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/help_hooks.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace hoardix {

char helpc[60][80] = {};

namespace {

constexpr int kMostReads = 50;
constexpr int kRowChars = 67;
// The text area runs from x 55 to the scroll bar at x 515: 57 characters.
// Longer rows are cut there so that they never cover the scroll buttons.
constexpr int kShownChars = 57;

const char *topic_file(int topic) {
    switch (topic) {
    case 2:
        return "FILEMAIN.HLP";
    case 3:
        return "FILEOPEN.HLP";
    case 5:
        return "VIEWEDIT.HLP";
    case 6:
        return "EDITOR.HLP";
    case 7:
        return "SEARCH.HLP";
    case 8:
        return "PRINT.HLP";
    case 9:
        return "MASK.HLP";
    case 10:
        return "UTILS.HLP";
    default:
        return "MAIN.HLP";
    }
}

// The help file in the program directory, whatever directory is current;
// the name is matched without regard to case, as on the old file system.
// Only a regular file is read: a FIFO or a device of that name counts as
// missing, so that opening it cannot wait for ever.
std::FILE *open_regular(const std::string &path) {
    const int fd = dos_open_regular(path.c_str());
    if (fd < 0)
        return nullptr;
    std::FILE *f = ::fdopen(fd, "rb");
    if (f == nullptr)
        ::close(fd);
    return f;
}

std::FILE *open_help(const char *name) {
    namespace fs = std::filesystem;
    const fs::path dir = dos_program_dir();
    if (std::FILE *f = open_regular(dir / name))
        return f;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(dir, ec)) {
        if (!dos_same_name(entry.path().filename().string(), name))
            continue;
        if (!entry.is_regular_file(ec))
            continue;
        if (std::FILE *f = open_regular(entry.path()))
            return f;
    }
    return nullptr;
}

// The start of a help file: enough bytes for every row the viewer can read
// (50 reads of 67 characters and their line ends), so that a huge file costs
// nothing more.
constexpr std::size_t kMostBytes = kMostReads * (kRowChars + 2) + 2;

struct Text {
    char bytes[kMostBytes];
    std::size_t size = 0, at = 0;
    int get() { return at < size ? static_cast<unsigned char>(bytes[at++]) : EOF; }
    int peek() const { return at < size ? static_cast<unsigned char>(bytes[at]) : EOF; }
};

// One read: at most 67 characters into row, the line end (when it follows)
// taken with them; a line end ends the row's text. True when the read met
// the end of the file.
bool read_row(Text &t, char *row) {
    int n = 0;
    for (;;) {
        const int c = t.get();
        if (c == EOF) {
            row[n] = '\0';
            return true;
        }
        if (c == '\n')
            break;
        if (c == '\r' && t.peek() == '\n') {
            t.get();
            break;
        }
        // A carriage return alone is a line-end character too: the row's
        // text ends there, and the read goes on to the line feed.
        row[n++] = c == '\r' ? '\0' : static_cast<char>(c);
        if (n == kRowChars) {
            // A longer line goes on in the next row; a line end right here
            // belongs to this one.
            if (t.peek() == '\r' && t.at + 1 < t.size && t.bytes[t.at + 1] == '\n')
                t.get();
            if (t.peek() == '\n')
                t.get();
            break;
        }
    }
    row[n] = '\0';
    return false;
}

} // namespace

int read_help_text(const char *bytes, std::size_t size) {
    static Text text;
    text.size = size < kMostBytes ? size : kMostBytes;
    std::memcpy(text.bytes, bytes, text.size);
    text.at = 0;
    int n = 0;
    while (n < kMostReads) {
        const bool end = read_row(text, helpc[n]);
        ++n;
        if (end)
            break;
    }
    return n;
}

namespace {

void draw_rows(int top, int colour) {
    setcolor(colour);
    for (int i = 0; i < 4; ++i) {
        char shown[kShownChars + 1];
        const char *row = helpc[top + i];
        const std::size_t n = strnlen(row, kShownChars);
        std::memcpy(shown, row, n);
        shown[n] = '\0';
        outtextxy(HELP_TEXT_X, HELP_TEXT_Y + 17 * i, shown);
    }
}

void move_by(int &top, int d) {
    draw_rows(top, PALETTE_WHITE);
    top += d;
    draw_rows(top, BLACK);
}

} // namespace

void Help(std::int16_t topic) {
    const SavedScreen saved = save_under(HELP_WINDOW);
    for (int r = 0; r <= 58; ++r)
        std::memset(helpc[r], 0, 78);
    const char *file = topic_file(topic);
    const std::string title = std::string("HELP:  ") + file;
    menu_window(HELP_WINDOW, title.c_str());
    draw_ms_button(HELP_UP_BUTTON, "", BUTTON_UP);
    draw_ms_button(HELP_DOWN_BUTTON, "", BUTTON_DOWN);
    fill_in(LIGHTGRAY, HELP_TRACK);

    int n = 0;
    if (std::FILE *f = open_help(file)) {
        static char bytes[kMostBytes];
        const std::size_t size = std::fread(bytes, 1, sizeof bytes, f);
        std::fclose(f);
        n = read_help_text(bytes, size);
    }
    const int last = n - 1;
    int top = 0;
    draw_rows(top, BLACK);
    MouseState(1);

    // Up and Down arrows: one line.
    auto arrow = [&](int scan) {
        kbwait();
        const PointerHidden hidden;
        if (scan == keycode::UpScan && top > 0)
            move_by(top, -1);
        else if (scan == keycode::DownScan && top < last)
            move_by(top, 1);
    };
    for (;;) {
        platform_expect_pointer_shown("the help viewer");
        key = getkey();
        if (key) {
            const int c = key & 0xFF, scan = key >> 8;
            if (scan == keycode::UpScan || scan == keycode::DownScan) {
                arrow(scan);
            } else if (c == keycode::EscChar) {
                kbwait();
                return;
            }
            continue;
        }
        if (!mouse_query()) {
            // The wheel scrolls as the arrow keys do.
            while ((key = wheel_key()) != 0)
                arrow(key >> 8);
            continue;
        }
        if (WinClose(HELP_WINDOW))
            return;
        if (mhit(HELP_UP_BUTTON)) {
            ButtonPress(HELP_UP_BUTTON, "", BUTTON_UP);
            const PointerHidden hidden;
            if (top >= 4)
                move_by(top, -4);
        } else if (mhit(HELP_DOWN_BUTTON)) {
            ButtonPress(HELP_DOWN_BUTTON, "", BUTTON_DOWN);
            const PointerHidden hidden;
            if (top + 4 < last + 2)
                move_by(top, 4);
        }
    }
}

void HelpCheck(std::int16_t topic) {
    if (!mhit(HELP_BUTTON))
        return;
    {
        const PointerHidden hidden;
        push_ms_button(HELP_BUTTON, "HELP ?", BUTTON_LABEL);
    }
    Help(topic);
    const PointerHidden hidden;
    draw_ms_button(HELP_BUTTON, "HELP ?", BUTTON_LABEL);
}

void lend_help_to_toolkit() {
    toolkit_help = Help;
    toolkit_help_check = HelpCheck;
}

} // namespace hoardix
