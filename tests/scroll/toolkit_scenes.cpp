// Scenes: each opens the headless screen, draws a busy background, runs one
// toolkit routine as its callers do and prints what came back as
// "name=value" lines. Snapshots "before.png" and "after.png" are written
// into the program directory around the routine.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "collection/hoardix_data_file.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/hoardix_dataedit.h"
#include "scroll/hoardix_drives.h"
#include "scroll/hoardix_file_chooser.h"
#include "scroll/hoardix_messages.h"
#include "scroll/scroll.h"
#include "shell/help.h"

using namespace hoardix;

namespace {

int setting(const char *name, int fallback) {
    const char *v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string text_setting(const char *name, const char *fallback) {
    const char *v = std::getenv(name);
    return v ? v : fallback;
}

void snap(const char *file) {
    write_snapshot((dos_program_dir() + "/" + file).c_str());
}

// Stripes of every colour, so that anything a window leaves behind shows.
void background() {
    for (int y = 0; y <= MaxY; ++y) {
        setcolor(y / 3 % 16);
        line(0, y, MaxX, y);
    }
    setcolor(0);
}

std::string cwd() {
    char path[66];
    dos_getcwd(path, sizeof path);
    return path;
}

// TOOLKIT_WHEEL=N: the wheel turns N steps (up positive) as the routine
// opens; its first mouse query sees them.
void turn_wheel() {
    platform_turn_wheel(setting("TOOLKIT_WHEEL", 0));
}

void print_windows() {
    std::printf("buffers=%d\nused=%zu\nvisible=%d\n", window_buffers_open, window_memory_used,
                mouse_visible() ? 1 : 0);
}

int listbox() {
    const int rows = setting("TOOLKIT_ROWS", 26);
    std::memset(list1, 0, sizeof list1);
    const bool wide = setting("TOOLKIT_WIDE", 0) != 0;
    for (int i = 0; i < rows && i < 100; ++i)
        std::snprintf(list1[i], 40, wide ? "ROW %02d 45678901234567890123456789012345" : "ROW %02d",
                      i);
    listboxlen = static_cast<std::int16_t>(setting("TOOLKIT_LEN", rows - 1));
    snap("before.png");
    turn_wheel();
    const int r = ListBox(200, 150);
    snap("after.png");
    std::printf("result=%d\nkey=%u\n", r, key);
    print_windows();
    return 0;
}

int dataedit() {
    diag_window(50, 50, 590, 150);
    const int first = kb_wait() & 0xFF;
    const std::string text =
        DataEdit(100, 100, static_cast<std::int16_t>(setting("TOOLKIT_MAX", 7)),
                 static_cast<std::int16_t>(first));
    std::printf("text=[%s]\nkey=%u\ncolour=%d\n", text.c_str(), key, getcolor());
    snap("after.png");
    // The key that follows the entry in the script, to show that keys typed
    // ahead were thrown away.
    if (setting("TOOLKIT_NEXT", 0))
        std::printf("next=%u\n", kb_wait());
    return 0;
}

// The data directory on another drive, as the file chooser's drive icons
// leave it.
void data_drive() {
    const int drive = setting("TOOLKIT_DATA_DRIVE", -1);
    if (drive < 0)
        return;
    dos_setdisk(drive);
    altdisk = static_cast<std::uint8_t>(drive);
    dos_getcwd(altdir, sizeof altdir);
    dos_setdisk(maindisk);
    dos_chdir(maindir);
}

int userfilename() {
    init_data_directories();
    data_drive();
    snap("before.png");
    const std::string answer = UserFilename();
    snap("after.png");
    std::printf("answer=[%s]\ncwd=%s\n", answer.c_str(), cwd().c_str());
    print_windows();
    return 0;
}

int getdatafile() {
    const std::string start = text_setting("TOOLKIT_CHDIR", "");
    if (!start.empty())
        dos_chdir(start.c_str());
    init_data_directories();
    maxdisk = HighestDriveLetter();
    // The main screen's help button stays beside the chooser.
    draw_ms_button(HELP_BUTTON, "HELP ?", BUTTON_LABEL);
    snap("before.png");
    turn_wheel();
    const int r = GetDataFile();
    snap("after.png");
    std::printf("result=%d\nfilename=[%s]\nlistboxlen=%d\naltdisk=%d\naltdir=%s\ncwd=%s\n", r,
                filename, listboxlen, altdisk, altdir, cwd().c_str());
    std::printf("maxdisk=%d\n", maxdisk);
    print_windows();
    return 0;
}

int help() {
    const std::string dir = text_setting("TOOLKIT_CHDIR", "");
    if (!dir.empty())
        dos_chdir(dir.c_str());
    snap("before.png");
    turn_wheel();
    Help(static_cast<std::int16_t>(setting("TOOLKIT_TOPIC", 1)));
    snap("after.png");
    std::printf("cwd=%s\n", cwd().c_str());
    print_windows();
    return 0;
}

int msgdialog() {
    snap("before.png");
    const int count = setting("TOOLKIT_COUNT", 1);
    const std::string message = text_setting("TOOLKIT_MESSAGE", "File TEST.ZDB Saved to Disk");
    for (int i = 0; i < count; ++i)
        MsgDialog(message.c_str());
    snap("after.png");
    print_windows();
    return 0;
}

int budget() {
    window_memory_limit = static_cast<std::size_t>(setting("TOOLKIT_LIMIT", 1000));
    MsgDialog("never shown");
    std::printf("returned\n");
    return 0;
}

int winclose() {
    menu_window(100, 100, 300, 200, "Window");
    const int presses = setting("TOOLKIT_PRESSES", 1);
    for (int i = 0; i < presses; ++i) {
        while (!mouse_query()) {
        }
        const int closed = WinClose(100, 100);
        std::printf("close%d=%d\n", i, closed);
        // A hit has waited for the release already.
        if (!closed)
            Mwait();
    }
    return 0;
}

int logo() {
    Zemlan();
    std::printf("colour=%d\n", getcolor());
    snap("after.png");
    return 0;
}

} // namespace

int run_toolkit_scene(const char *name) {
    static const std::map<std::string, std::function<int()>> scenes = {
        {"listbox", listbox},         {"dataedit", dataedit}, {"userfilename", userfilename},
        {"getdatafile", getdatafile}, {"help", help},         {"msgdialog", msgdialog},
        {"budget", budget},           {"winclose", winclose}, {"logo", logo},
    };
    const auto it = scenes.find(name);
    if (it == scenes.end()) {
        std::fprintf(stderr, "no scene %s\n", name);
        return 99;
    }
    platform_init("toolkit scene");
    // The dialogs show hoardix's help, as in the program.
    lend_help_to_toolkit();
    init_graphics();
    if (!mouse_installed())
        return 98;
    // The logo comes right after start-up, with the text still centred;
    // every other routine is called from screens that left it at left/top.
    if (std::string(name) != "logo") {
        settextjustify(LEFT_TEXT, TOP_TEXT);
        background();
    }
    const int status = it->second();
    std::fflush(stdout);
    platform_exit(status);
}
