#include "shell/file_menu.h"

#include <cstdio>
#include <cstring>

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "collection/support_files.h"
#include "collection/text_copy.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/hoardix_file_chooser.h"
#include "scroll/hoardix_menus.h"
#include "scroll/hoardix_messages.h"
#include "scroll/hoardix_type_chooser.h"
#include "scroll/menus.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "search/search.h"
#include "shell/about_box.h"
#include "shell/help.h"
#include "viewedit/viewedit.h"

namespace hoardix {

namespace {

struct FileEntry {
    const char *label;
    std::int16_t hot;
};

constexpr FileEntry file_entries[6] = {
    {"Open", 1},    {"New (Create)", 1},  {"Save", 1},
    {"Save As", 3}, {"Quit Hoardix!", 1}, {"About", 1},
};

// Entry n stands at y = 90 + 20n; its mouse area runs from 3 above to 11
// below that line, across the window.
constexpr std::int16_t entry_y(int n) {
    return static_cast<std::int16_t>(90 + 20 * n);
}
constexpr Rect entry_area(int n) {
    return rect_of(36, entry_y(n) - 3, FILE_MENU_WINDOW.right, entry_y(n) + 11);
}

// What the menu loop does after an entry's action: go on, or return a result.
constexpr std::int16_t KEEP_OPEN = -1;

std::int16_t act_on_entry(int entry) {
    switch (entry) {
    case 1:
        return F_Open();
    case 2:
        F_New();
        return 2;
    case 3:
        F_Save();
        break;
    case 4:
        F_SaveAs();
        break;
    case 5:
        F_Quit();
        break;
    case 6:
        F_About();
        break;
    default:
        break;
    }
    return KEEP_OPEN;
}

// Hot letters of the entries, in entry order.
constexpr char entry_letters[7] = "ONSVQA";

int entry_of_letter(int c) {
    for (int n = 0; n < 6; ++n)
        if (entry_letters[n] == c)
            return n + 1;
    return 0;
}

// "fields.00" or "support.00" followed by the type letter. Only a letter
// names a type; anything else the data file's first line held (a path
// separator, a dot) must not turn into another file's name, so no support
// file is read then and the loaded labels and pick list stay, as when the
// files are missing.
bool type_file_name(char *out, std::size_t size, const char *stem) {
    const unsigned char letter = static_cast<unsigned char>(suppletter[0]);
    const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!is_letter)
        return false;
    std::snprintf(out, size, "%s%c", stem, letter);
    return true;
}

// The labels, type name and pick list of the collection's type.
void load_type_files() {
    char name[16];
    showfield(40, 120, 0);
    if (type_file_name(name, sizeof name, "fields.00"))
        load_fieldtype(name);
    showfield(40, 120, 1);
    if (type_file_name(name, sizeof name, "support.00"))
        load_support_file(name);
}

// Erases what the main screen shows of the open collection, while the state
// that drew it is still in place. The file name drawn is the one kept when
// the menu opened.
void erase_collection_view(const char *shown_name) {
    if (fileloaded == 1) {
        ShowRecord(RecordNum, 0, 0);
        ShowRecordNum(0);
        ShowFinanceData(0);
    }
    ShowFileInfo(shown_name, 0);
}

// True for the cancel mark of the file-name entry: a "*" in the second,
// third or fourth character.
bool is_cancel_mark(const char *name) {
    const std::size_t n = std::strlen(name);
    for (std::size_t i = 1; i <= 3 && i < n; ++i)
        if (name[i] == '*')
            return true;
    return false;
}

// Name followed by ".ZDB" into a 20-byte buffer; false when it does not fit
// (a cut name would be another file).
bool with_extension(char (&out)[20], const char *base) {
    const int n = std::snprintf(out, sizeof out, "%s.ZDB", base);
    return n > 0 && static_cast<std::size_t>(n) < sizeof out;
}

// Asks for the base name of a new data file: false when the entry was left
// or the name does not fit with its ".ZDB".
bool ask_file_name(char (&name)[20], char (&datafile)[20]) {
    copy_text(name, sizeof name, UserFilename());
    return !is_cancel_mark(name) && with_extension(datafile, name);
}

// Open, once the chooser left the chosen name in filename.
void open_collection(const char *old_name) {
    char old_datafile[20];
    std::memcpy(old_datafile, currentdatafile, sizeof old_datafile);

    erase_collection_view(old_name);
    // Exactly the file chosen, as it is spelled on disk: beside it may be
    // another whose name differs only in case.
    const bool fits = with_extension(currentdatafile, filename);
    const std::size_t chosen = std::strlen(chosen_data_file);
    if (fits && chosen > 4) {
        const std::size_t base = chosen - 4;
        if (base == std::strlen(filename) && std::strncmp(chosen_data_file, filename, base) == 0)
            std::memcpy(currentdatafile, chosen_data_file, sizeof currentdatafile);
    }
    bool read = false;
    {
        // The read may tell of a backup it could not write; its message
        // needs the pointer shown.
        const PointerShown shown;
        read = fits && load_data_file_told(currentdatafile);
    }
    if (!read) {
        // Nothing was read: the collection open before stays, shown again.
        copy_text(filename, sizeof filename, old_name);
        std::memcpy(currentdatafile, old_datafile, sizeof currentdatafile);
        if (fileloaded == 1) {
            ShowRecord(RecordNum, 1, 0);
            ShowRecordNum(1);
            ShowFinanceData(1);
            ShowFileInfo(filename, 1);
        }
        return;
    }
    erase_data_file(static_cast<std::int16_t>(filecount + 1));
    load_type_files();
    ForgetSearch();
    RecordNum = 0;
    // The new state of the open collection: record, file, totals, thumb.
    draw_view(true, true);
    fileloaded = 1;
    editflag = 0;
    // A save would write back only what the store could take.
    if (records_left_unread) {
        const PointerShown shown;
        MsgDialog(read_cut_at_limit ? "Only the first 64 MiB of the file were read"
                                    : "Only the first 1999 records were read");
    }
}

// New: a collection of a chosen type that lives in memory until saved.
void new_collection(const char *old_name) {
    // Unsaved changes are not thrown away: New goes on only when they were
    // written, as Quit does. The question needs the pointer shown.
    if (editflag == 1) {
        std::int16_t written = 0;
        {
            const PointerShown shown;
            written = EditDecision();
        }
        if (written != 1)
            return;
    }
    char name[20];
    char datafile[20];
    if (!ask_file_name(name, datafile))
        return;

    char letter = 0;
    {
        const PointerShown shown;
        letter = GetDataBases();
    }
    // Without a type nothing changes; the open collection keeps its letter.
    if (letter == 0)
        return;

    erase_collection_view(old_name);
    forget_read_file();
    std::memset(suppletter, 0, sizeof suppletter);
    suppletter[0] = letter;
    copy_text(filename, sizeof filename, name);
    std::memcpy(currentdatafile, datafile, sizeof currentdatafile);
    erase_data_file(0);
    load_type_files();
    ForgetSearch();
    RecordNum = 0;
    filecount = 0;
    // The new state of the open collection: record, file, totals, thumb.
    draw_view(true, true);
    fileloaded = 1;
    editflag = 0;
}

// Moves the menu's highlight to an entry.
void highlight_entry(std::uint8_t entry) {
    const PointerHidden hidden;
    FileOpsMenu(menupointer, 0);
    menupointer = entry;
    FileOpsMenu(menupointer, 1);
}

} // namespace

void open_chosen_collection(const char *old_name) {
    open_collection(old_name);
}

void FileOpsMenu(std::int16_t item, std::int16_t selected) {
    if (item < 1 || item > 6)
        return;
    const FileEntry &e = file_entries[item - 1];
    DrawMenuItem(40, entry_y(item), e.label, e.hot, selected);
}

void fileops() {
    SavedScreen saved = save_under(FILE_MENU_WINDOW);
    menu_window(FILE_MENU_WINDOW, "File Operations");
    char old_name[FILENAME_SIZE];
    copy_text(old_name, sizeof old_name, filename);
    FileOpsMenu(1, 1);
    for (std::int16_t n = 2; n <= 6; ++n)
        FileOpsMenu(n, 0);
    MouseState(1);
    menupointer = 1;

    const std::int16_t result = interpret_f();

    saved.put_back();
    const PointerHidden hidden;
    if (result == 1) {
        open_collection(old_name);
    } else {
        // The chooser leaves the row selected last in filename even when it
        // was closed without a choice; the open collection keeps its name.
        copy_text(filename, sizeof filename, old_name);
        if (result == 2)
            new_collection(old_name);
    }
}

std::int16_t interpret_f() {
    for (;;) {
        platform_expect_pointer_shown("the File menu");
        key = getkey();
        if (key) {
            const int scan = key >> 8;
            if (scan == keycode::UpScan || scan == keycode::DownScan)
                menupointer = static_cast<std::uint8_t>(MenuPop(FILE_MENU, menupointer, scan, 6));
            int c = key & 0xFF;
            if (c > 96)
                c -= 32;
            if (c == keycode::EscChar)
                return 0;
            if (c == '?') {
                Help(2);
                continue;
            }
            int entry = entry_of_letter(c);
            if (c == keycode::EnterChar) {
                kbwait();
                entry = menupointer;
            }
            if (entry) {
                const std::int16_t r = act_on_entry(entry);
                if (r != KEEP_OPEN)
                    return r;
            }
        } else if (mouse_query()) {
            if (WinClose(FILE_MENU_WINDOW))
                return 0;
            HelpCheck(2);
            for (int n = 1; n <= 6; ++n) {
                if (mhit(entry_area(n))) {
                    Mwait();
                    const std::int16_t r = act_on_entry(n);
                    if (r != KEEP_OPEN)
                        return r;
                }
            }
        }
    }
}

std::int16_t F_Open() {
    highlight_entry(1);
    if (editflag == 1) {
        // The user saves or not, then chooses Open again.
        EditDecision();
        return 0;
    }
    return GetDataFile();
}

void F_New() {
    highlight_entry(2);
}

void F_Save() {
    highlight_entry(3);
    if (fileloaded != 1)
        return;
    if (!may_replace(currentdatafile))
        return;
    if (save_data_file(currentdatafile))
        editflag = 0;
    else
        tell_not_written(currentdatafile);
}

void F_SaveAs() {
    highlight_entry(4);
    if (fileloaded == 0)
        return;
    char name[20];
    char datafile[20];
    if (!ask_file_name(name, datafile))
        return;
    if (save_data_file(datafile)) {
        char message[48];
        std::snprintf(message, sizeof message, "File %s Saved to Disk", datafile);
        MsgDialog(message);
        editflag = 0;
    } else {
        tell_not_written(datafile);
    }
}

void F_Quit() {
    highlight_entry(5);
    quit_program();
}

void F_About() {
    highlight_entry(6);
    about_box();
}

} // namespace hoardix
