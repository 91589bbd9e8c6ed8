#include "collection/hoardix_data_file.h"

#include "collection/dos_text.h"
#include "collection/safe_write.h"
#include "platform/dos.h"

#include <cctype>
#include <cstring>

namespace hoardix {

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

bool data_directory_too_long() {
    return dos_drive_too_long(altdisk);
}

std::string backup_name(const char *name) {
    const std::size_t length = strnlen(name, 64);
    if (length <= 4)
        return {};
    // At most 17 characters: the base is cut so that ".BAK" stays whole.
    return std::string(name, length - 4 > 13 ? 13 : length - 4) + ".BAK";
}

namespace {

// The data file whose backup holds it as it was before this opening's
// rewrites ("" when none): the data directory and the name, in upper case.
std::string backed_up;

std::string file_key(const char *name) {
    std::string key(1, static_cast<char>('A' + altdisk));
    key += ':';
    key.append(altdir, strnlen(altdir, sizeof altdir));
    key += '\\';
    for (const char *c = name; *c != '\0'; ++c)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return key;
}

// Writes the backup of the named file of the current directory: its bytes
// as they were read, or, when the read stopped at its limit, a whole copy
// of the file on disk. True when written (or when the name has no backup).
bool write_backup(const char *name, const FileBytes &file) {
    const std::string backup = backup_name(name);
    if (backup.empty())
        return true;
    const std::int16_t written = file.cut ? safe_copy_file(backup.c_str(), name, file.stamp)
                                          : safe_write_file(backup.c_str(), file.bytes);
    return written == 1;
}

// The reader of Open and of the read back after a rewrite.
std::int16_t read_into_store(const char *name, bool with_backup) {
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
    if (with_backup) {
        backed_up.clear();
        if (autobackup == 1) {
            // The backup is the file as it is on disk, byte for byte,
            // whatever part of it the store could take. The user counts on
            // it being there: the caller says when it is not.
            backup_not_written = !write_backup(name, file);
            if (!backup_not_written)
                backed_up = file_key(name);
        }
    }
    leave_data_directory();
    return 1;
}

} // namespace

std::int16_t load_data_file(const char *name) {
    return read_into_store(name, true);
}

std::int16_t reload_data_file(const char *name) {
    return read_into_store(name, false);
}

std::int16_t backup_before_rewrite(const char *name) {
    backup_not_written = false;
    if (autobackup != 1 || !dos_plain_name(name))
        return 1;
    // Where the data directory cannot be reached, the rewrite fails too.
    if (!enter_data_directory())
        return 1;
    const std::string key = file_key(name);
    // The backup already holds this file as it was before this opening's
    // first rewrite, and the file is still the one the store was read from
    // or last wrote: a later Delete or Move keeps that backup. A file that
    // another program changed meanwhile is backed up as it is now, since
    // the rewrite is about to replace it.
    if (key == backed_up && replace_risk_here(name) == ReplaceRisk::none) {
        leave_data_directory();
        return 1;
    }
    FileBytes file;
    bool kept = true;
    if (read_file_bytes(name, file))
        kept = write_backup(name, file);
    else
        // Nothing there (a new collection not saved yet) leaves nothing to
        // keep; a file there that cannot be read cannot be backed up.
        kept = !stamp_at(host_resolve(name)).known;
    leave_data_directory();
    if (!kept) {
        backup_not_written = true;
        return 0;
    }
    backed_up = key;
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

} // namespace hoardix
