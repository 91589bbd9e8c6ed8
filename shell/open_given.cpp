// A collection given on the command line (a double click in the file
// manager): opened after the logo as File, Open opens the one chosen, with
// its folder as the data directory.
#include "shell/open_given.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "collection/text_copy.h"
#include "platform/dos.h"
#include "platform/file_names.h"
#include "platform/input.h"
#include "scroll/datafiles.h"
#include "scroll/hoardix_file_chooser.h"
#include "scroll/hoardix_messages.h"
#include "scroll/services.h"
#include "shell/file_menu.h"

namespace hoardix {

namespace {

// The name as a message shows it: whole when it fits beside the words.
std::string shown_name(const std::string &name) {
    return name.size() <= 12 ? name : name.substr(0, 9) + "...";
}

void tell(const std::string &message) {
    const PointerShown shown;
    MsgDialog(message.c_str());
}

// True when the file begins as a collection does: its type letter alone on
// the first line.
bool begins_as_collection(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    char head[3] = {};
    in.read(head, sizeof head);
    const std::streamsize n = in.gcount();
    const auto letter = static_cast<unsigned char>(head[0]);
    const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return n >= 1 && is_letter &&
           (n == 1 || head[1] == '\n' || (head[1] == '\r' && (n == 2 || head[2] == '\n')));
}

} // namespace

void open_given_collection(const std::string &given_path) {
    namespace fs = std::filesystem;
    // The name is matched without regard to case, as every file name of
    // the programs is.
    std::string path = given_path;
    {
        const fs::path p(given_path);
        const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
        const std::string found = host_find_entry(folder, p.filename().string(), false);
        if (!found.empty())
            path = (p.has_parent_path() ? p.parent_path() / found : fs::path(found)).string();
    }
    const fs::path given(path);
    const std::string name = given.filename().string();
    // Only a name that the file chooser lists: 1 to 8 characters and .ZDB.
    if (name.empty() || name[0] == '.' || !dos_listed_data_file_name(name)) {
        tell("Not a collection name (1-8 letters, then .ZDB)");
        return;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        tell("File " + shown_name(name) + " not found");
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        tell(shown_name(name) + " is a folder, not a collection");
        return;
    }
    if (!S_ISREG(st.st_mode) || !begins_as_collection(path)) {
        tell(shown_name(name) + " is not a collection file");
        return;
    }
    std::error_code ec;
    const fs::path folder = fs::absolute(given, ec).parent_path();
    int drive = 0;
    std::string dir;
    if (ec || !dos_drive_for_folder(folder.string(), DIR_SIZE, drive, dir)) {
        tell("The folder of " + shown_name(name) + " cannot be used");
        return;
    }
    // The data directory is the file's folder, as if chosen in the file
    // chooser, and the file one that the chooser lists there.
    const std::uint8_t old_disk = altdisk;
    char old_dir[DIR_SIZE];
    std::memcpy(old_dir, altdir, sizeof old_dir);
    altdisk = static_cast<std::uint8_t>(drive);
    copy_text(altdir, sizeof altdir, dir.c_str());
    bool listed = false;
    if (enter_data_directory() == 1) {
        const std::vector<std::string> names = data_file_names();
        listed = std::find(names.begin(), names.end(), name) != names.end();
        leave_data_directory();
    }
    if (!listed) {
        altdisk = old_disk;
        std::memcpy(altdir, old_dir, sizeof altdir);
        tell("File " + shown_name(name) + " cannot be opened");
        return;
    }
    char old_name[FILENAME_SIZE];
    copy_text(old_name, sizeof old_name, filename);
    copy_text(filename, sizeof filename, name.substr(0, name.size() - 4).c_str());
    copy_text(chosen_data_file, sizeof chosen_data_file, name.c_str());
    open_chosen_collection(old_name);
    if (fileloaded != 1)
        tell("File " + shown_name(name) + " cannot be opened");
}

} // namespace hoardix
