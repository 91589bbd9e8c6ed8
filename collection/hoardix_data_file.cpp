#include "collection/hoardix_data_file.h"

#include "collection/dos_text.h"
#include "collection/safe_write.h"
#include "platform/dos.h"

#include <cstring>

char filename[FILENAME_SIZE] = "None";
char currentdatafile[20] = {};
std::uint8_t autobackup = 0;
bool backup_not_written = false;
std::uint8_t maindisk = 0;
char maindir[DIR_SIZE] = {};
std::uint8_t altdisk = 0;
char altdir[DIR_SIZE] = {};

void init_data_directories() {
    maindisk = static_cast<std::uint8_t>(dos_getdisk());
    if (dos_getcwd(maindir, DIR_SIZE) != 1)
        maindir[0] = '\0';
    altdisk = maindisk;
    std::memcpy(altdir, maindir, DIR_SIZE);
}

std::int16_t enter_data_directory() {
    dos_setdisk(altdisk);
    // A drive without a disk leaves the old drive current: the operation
    // then fails instead of using the wrong directory.
    if (dos_getdisk() != altdisk || dos_chdir(altdir) != 0) {
        leave_data_directory();
        return 0;
    }
    return 1;
}

void leave_data_directory() {
    dos_setdisk(maindisk);
    dos_chdir(maindir);
}

std::string backup_name(const char *name) {
    const std::size_t length = strnlen(name, 64);
    if (length <= 4)
        return {};
    // At most 17 characters: the base is cut so that ".BAK" stays whole.
    return std::string(name, length - 4 > 13 ? 13 : length - 4) + ".BAK";
}

std::int16_t load_data_file(const char *name) {
    backup_not_written = false;
    if (!dos_plain_name(name))
        return 0;
    if (!enter_data_directory())
        return 0;
    FileBytes file;
    if (!read_data_file_here(name, file)) {
        leave_data_directory();
        return 0;
    }
    const std::string backup = backup_name(name);
    if (autobackup == 1 && !backup.empty()) {
        // The backup is the file as it is on disk, byte for byte, whatever
        // part of it the store could take.
        const std::int16_t written = file.cut ? safe_copy_file(backup.c_str(), name, file.stamp)
                                              : safe_write_file(backup.c_str(), file.bytes);
        // The user counts on the backup being there: the caller says when
        // it is not.
        backup_not_written = written != 1;
    }
    leave_data_directory();
    return 1;
}

std::int16_t save_data_file(const char *name) {
    if (!dos_plain_name(name))
        return 0;
    if (!enter_data_directory())
        return 0;
    const std::int16_t written =
        write_data_file_here(name, std::strcmp(name, currentdatafile) == 0);
    leave_data_directory();
    return written;
}

ReplaceRisk replace_risk(const char *name) {
    if (!dos_plain_name(name) || !enter_data_directory())
        return ReplaceRisk::none; // no file can be written there either
    const ReplaceRisk risk = replace_risk_here(name);
    leave_data_directory();
    return risk;
}
