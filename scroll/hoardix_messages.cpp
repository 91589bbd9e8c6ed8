/*
 * Puts what the data layer reports into words for the user. Text is built in a local buffer or
 * string and shown in a box that waits for an answer; where the caller must decide something, the
 * outcome goes back as its return value.
 */
#include "scroll/hoardix_messages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "collection/hoardix_data_file.h"
#include "scroll/windows.h"

namespace hoardix {

void MsgDialog(const char *message) {
    message_box(message);
}

void tell_not_written(const char *name) {
    // The longest text is 5 + 19 + 27 = 51 characters, so it fits with its terminator.
    char message[64];
    // Every file these messages name lives in the data directory.
    if (data_directory_too_long())
        std::snprintf(message, sizeof message, "File %.19s not written: path too long", name);
    else
        std::snprintf(message, sizeof message, "File %.19s could not be written", name);
    MsgDialog(message);
}

void tell_path_too_long(int drive) {
    char message[64];
    // Drives count from 0: 2 gives C:.
    std::snprintf(message, sizeof message, "The path of drive %c:'s folder is too long",
                  static_cast<char>('A' + drive));
    MsgDialog(message);
}

std::int16_t may_replace(const char *name) {
    // Reads at most 12 characters, so a name filling its field needs no terminator.
    const std::string file(name, strnlen(name, 12));
    std::string question;
    switch (replace_risk(name)) {
    case ReplaceRisk::none:
        return 1;
    case ReplaceRisk::read_in_part:
        MsgDialog((file + " was read only in part: use Save As").c_str());
        return 0;
    case ReplaceRisk::changed:
        question = file + " was changed since it was opened.";
        break;
    case ReplaceRisk::another_file: {
        // The data directory may have moved since the collection was opened
        // (to a drive chosen and then left in the file chooser): name it
        // when it fits.
        std::string dir(altdir, strnlen(altdir, sizeof altdir));
        if (!dir.empty() && dir.back() != '\\')
            dir += '\\';
        // At most 14 + 12 + 23 = 49 characters, just what the question box shows of a line.
        question = (dir.size() <= 14 ? dir : std::string()) + file + " is another collection.";
        break;
    }
    }
    return question_box(question.c_str(), "Overwrite?");
}

std::int16_t load_data_file_told(const char *name) {
    const std::int16_t read = load_data_file(name);
    // Looked at only after the read; a failed backup leaves the read's result unchanged.
    if (backup_not_written)
        tell_not_written(backup_name(name).c_str());
    return read;
}

std::int16_t backup_before_rewrite_told(const char *name) {
    const std::int16_t may = backup_before_rewrite(name);
    // The user is told here, so on 0 the caller need only stop.
    if (!may)
        tell_not_written(backup_name(name).c_str());
    return may;
}

} // namespace hoardix
