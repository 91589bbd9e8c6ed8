#include <cctype>
#include <cstring>

#include "collection/data_file.h"
#include "collection/hoardix_data_file.h"
#include "collection/text_copy.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "scroll/datafiles.h"
#include "scroll/fill.h"
#include "scroll/hoardix_dataedit.h"
#include "scroll/hoardix_file_chooser.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace hoardix {

namespace {

// The upper-cased base names of the data directory's files, entries 1 to 78.
char names[80][15];

// The window, and the line of the entry with its message below.
constexpr Rect NAME_WINDOW{300, 170, 500, 330};
constexpr Rect ENTRY_LINE{320, 220, 480, 249};

void clear_entry_line() {
    fill_in(PALETTE_WHITE, ENTRY_LINE);
}

// Whether the name is taken: by an entry of the names table, or by any
// other data file of the directory beyond the table's 78 entries.
bool already_exists(const char *upper, int count) {
    for (int i = 1; i < count; ++i)
        if (std::strcmp(names[i], upper) == 0)
            return true;
    for (const std::string &base : data_file_bases())
        if (dos_same_name(base, upper))
            return true;
    return false;
}

} // namespace

const char *UserFilename() {
    static char answer[15];
    SavedScreen saved = save_under(NAME_WINDOW);
    diag_window(NAME_WINDOW);
    setcolor(BLACK);
    outtextxy(320, 180, "Enter a File Name or");
    outtextxy(320, 190, "Press ESCAPE to EXIT");

    dos_setdisk(altdisk);
    dos_chdir(altdir);
    std::memset(names, 0, sizeof names);
    int count = 1;
    for (const std::string &base : data_file_bases()) {
        copy_text(names[count], sizeof names[count], base.c_str());
        for (char *p = names[count]; *p; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        ++count;
        if (count > 78)
            break;
    }

    for (;;) {
        clear_entry_line();
        std::memset(answer, 0, sizeof answer);
        const int c = kb_wait() & 0xFF;
        if (c < 33 || c > 127) {
            copy_text(answer, sizeof answer, "***");
            break;
        }
        char text[15];
        copy_text(text, sizeof text,
                  FileNameEdit(ENTRY_LINE.left, ENTRY_LINE.top,
                               static_cast<std::int16_t>(TYPED_BASE_MOST),
                               static_cast<std::int16_t>(c)));
        if (std::strlen(text) < TYPED_BASE_FEWEST) {
            copy_text(answer, sizeof answer, "***");
            break;
        }
        // A character a DOS name cannot hold is refused as a dot is, so
        // that a typed name never names a path.
        bool refused = false;
        for (const char *p = text; *p; ++p)
            refused = refused || !dos_name_character(*p);
        if (refused)
            continue;
        for (char *p = text; *p; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        if (already_exists(text, count)) {
            clear_entry_line();
            outtextxy(ENTRY_LINE.left, ENTRY_LINE.top, text);
            outtextxy(320, 240, "ALREADY EXISTS!");
            dos_sleep(1);
            continue;
        }
        copy_text(answer, sizeof answer, text);
        break;
    }

    // The pointer stayed hidden while the name was asked for.
    MouseState(1);
    saved.put_back();
    dos_setdisk(maindisk);
    dos_chdir(maindir);
    return answer;
}

} // namespace hoardix
