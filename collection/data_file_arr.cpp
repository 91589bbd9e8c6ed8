/*
 * Fills the record store from the file that the global filename names, and writes the store under
 * a name the caller gives. A failed load ends the program, whereas a failed save is reported
 * through the result.
 */
#include "collection/data_file.h"

#include "collection/data_file_reader.h"
#include "collection/dos_text.h"
#include "collection/safe_write.h"
#include "platform/graphics.h"
#include "platform/platform.h"

#include <cstdio>

char filename[FILENAME_SIZE] = {};

void load_data_file() {
    DosText in;
    if (!plain_file_name(filename) || !dos_text_open(filename, in)) {
        restorecrtmode();
        std::printf("...Filename Error!\n\n");
        std::fflush(stdout);
        platform_exit(1);
    }
    read_data_text(in);
}

std::int16_t save_data_file(const char *name) {
    if (!plain_file_name(name))
        return 0;
    return safe_write_file(name, data_file_bytes());
}
