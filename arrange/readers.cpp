#include "arrange/readers.h"

#include "arrange/text_lines.h"
#include "collection/arrange_support_files.h"
#include "collection/support_files.h"
#include "collection/text_copy.h"
#include "scroll/listbox.h"

namespace arrange {

namespace {

// Lines are read in pieces of at most 79 characters, as the old 80-byte
// line buffer took them: a longer line goes on as the next label.
constexpr int kLineBuffer = 80;

void clear_rows() {
    for (auto &row : list1)
        row[0] = '\0';
}

// Every line left is one label of at most 22 characters, into the rows from
// 0; listboxlen names the last. Returns the count.
int read_label_rows(DosText &in) {
    char line[kLineBuffer];
    int labels = 0;
    while (labels < kMostRows && dos_text_gets(in, line, sizeof line)) {
        keep_text(list1[labels], sizeof list1[labels], line, 22);
        ++labels;
    }
    listboxlen = static_cast<std::int16_t>(labels - 1);
    return labels;
}

} // namespace

void read_type_labels(DosText &in) {
    clear_rows();
    if (!read_type_head(in, kLineBuffer, dbtype, sizeof dbtype))
        dbtype[0] = '\0';
    read_label_rows(in);
}

int read_field_list(DosText &in) {
    clear_rows();
    // The type name is read past as a piece of a line, as the fixed lines are.
    char name[kLineBuffer];
    read_type_head(in, kLineBuffer, name, sizeof name);
    return read_label_rows(in);
}

void read_pick_list(DosText &in) {
    char count[kLineBuffer];
    dos_text_gets(in, count, sizeof count);
    char line[30];
    int entries = 0;
    while (entries < kMostRows && dos_text_gets(in, line, sizeof line)) {
        keep_text(list1[entries], sizeof list1[entries], line, 29);
        ++entries;
    }
    listboxlen = static_cast<std::int16_t>(entries - 1);
}

void start_default_pick_list() {
    clear_rows();
    for (int k = 0; k < 3; ++k)
        copy_text(list1[k], sizeof list1[k], "default");
    listboxlen = 2;
}

} // namespace arrange
