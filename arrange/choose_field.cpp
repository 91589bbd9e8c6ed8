#include <cstdio>

#include "arrange/readers.h"
#include "arrange/sort.h"
#include "arrange/text_lines.h"
#include "collection/data_file.h"
#include "platform/platform.h"
#include "scroll/listbox.h"

namespace arrange {

std::int16_t ChooseField() {
    char name[16];
    DosText in;
    open_field_file(name, in);
    const int labels = read_field_list(in);
    // Fewer than two labels leave nothing to choose from.
    if (labels < 2)
        return 102;
    return static_cast<std::int16_t>(ListBox(200, 200) + 1);
}

} // namespace arrange
