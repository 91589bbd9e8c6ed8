#include <cstdio>

#include "arrange/fatal.h"
#include "arrange/sort.h"
#include "arrange/text_lines.h"
#include "collection/data_file.h"
#include "scroll/listbox.h"

std::int16_t ChooseField() {
    for (auto &row : list1)
        row[0] = '\0';
    char name[16];
    std::snprintf(name, sizeof name, "FIELDS.00%c", suppletter[0]);
    DosText in;
    if (!open_text_file(name, in)) {
        char message[64];
        std::snprintf(message, sizeof message, "Error reading support file %s\n", name);
        fatal_exit(1, message);
    }
    char line[80];
    for (int skip = 0; skip < 3; ++skip)
        dos_text_gets(in, line, sizeof line);
    int labels = 0;
    while (labels < 100 && dos_text_gets(in, line, sizeof line)) {
        keep_text(list1[labels], sizeof list1[labels], line, 22);
        ++labels;
    }
    listboxlen = static_cast<std::int16_t>(labels - 1);
    // Fewer than two labels leave nothing to choose from.
    if (labels < 2)
        return 102;
    return static_cast<std::int16_t>(ListBox(200, 200) + 1);
}
