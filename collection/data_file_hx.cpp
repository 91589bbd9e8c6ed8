#include "collection/data_file.h"

#include "collection/data_file_reader.h"
#include "collection/dos_text.h"
#include "collection/safe_write.h"
#include "platform/dos.h"
#include "scroll/windows.h"

#include <cstring>

char filename[FILENAME_SIZE] = "None";
char currentdatafile[20] = {};
std::uint8_t autobackup = 0;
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
    if (!plain_file_name(name))
        return 0;
    if (!enter_data_directory())
        return 0;
    DosText in;
    if (!dos_text_open(name, in)) {
        leave_data_directory();
        return 0;
    }
    read_data_text(in);
    if (autobackup == 1) {
        const std::string backup = backup_name(name);
        // The user counts on the backup being there: say when it is not.
        if (!backup.empty() && !save_data_file(backup.c_str()))
            tell_not_written(backup.c_str());
    }
    leave_data_directory();
    return 1;
}

std::int16_t save_data_file(const char *name) {
    if (!plain_file_name(name))
        return 0;
    if (!enter_data_directory())
        return 0;
    const std::int16_t written = safe_write_file(name, data_file_bytes());
    leave_data_directory();
    return written;
}
