/*
 * Turns small text files into the globals that describe the open collection's type, and answers
 * lookups in them. Each format has one parser working on a DosText, which is filled either from a
 * file or from bytes in memory, so both ways follow the same rules. A file that cannot be opened
 * leaves the globals as they were. A pick list must be read before spelling_text finds anything,
 * since maxsupport starts at 0.
 */
#include "collection/hoardix_support_files.h"
#include "collection/support_files.h"
#include "platform/file_names.h"

#include "collection/dos_text.h"
#include "collection/number_rules.h"

#include <cstring>

namespace hoardix {

char dtype[DTYPE_SIZE] = "No Database";
char field[FIELD_COUNT][FIELD_LABEL_SIZE] = {"default", "default", "default", "default", "default",
                                             "default", "default", "default", "default", "default",
                                             "default", "default", "default"};
char support[SUPPORT_ENTRIES][SUPPORT_ENTRY_SIZE] = {};
std::int16_t maxsupport = 0;
char collname[COLLNAME_SIZE] = {};

namespace {

// Line lengths of the old reads (fgets sizes): they decide where a long line
// is split.
constexpr int FIELDS_SKIP_SIZE = 60;
constexpr int PICK_LINE_SIZE = 30;
constexpr int COLLNAME_LINE_SIZE = 78;
constexpr int CHOOSER_SKIP_SIZE = 80;

bool open_support(const char *name, DosText &in) {
    return dos_plain_name(name) && dos_text_open(name, in);
}

void read_fieldtype_text(DosText &in) {
    // A name or label the file does not reach keeps its value.
    read_type_head(in, FIELDS_SKIP_SIZE, dtype, DTYPE_SIZE);
    for (auto &label : field)
        dos_text_line(in, label, FIELD_LABEL_SIZE);
}

void read_support_text(DosText &in) {
    // Cleared first so that a shorter list leaves no old texts behind, and so that the copies
    // below, which stop one byte short of an entry's end, find their NUL already in place.
    std::memset(support, 0, sizeof support);
    char line[PICK_LINE_SIZE];
    int entry = 0;
    while (entry < SUPPORT_ENTRIES && dos_text_line(in, line, sizeof line)) {
        std::memcpy(support[entry], line, strnlen(line, SUPPORT_ENTRY_SIZE - 1));
        ++entry;
    }
    // The count as the file states it, held within the entries there are:
    // nothing past entry 59 is ever looked at.
    int used = parse_decimal(support[0], Blanks::any_space, Beyond16::held) + 1;
    // With "12" on the first line used is 13: the count's own entry and 12 spellings. A count of
    // 70000 is held at 32767, gives 32768 in an int and is cut here, before the narrowing to 16
    // bits.
    if (used > SUPPORT_ENTRIES)
        used = SUPPORT_ENTRIES;
    // A count of -5 gives -4 and is raised to 1, which leaves entry 0 alone and no spelling to
    // find.
    if (used < 1)
        used = 1;
    maxsupport = static_cast<std::int16_t>(used);
}

void read_collname_text(DosText &in) {
    char line[COLLNAME_LINE_SIZE];
    if (dos_text_line(in, line, sizeof line))
        std::strcpy(collname, line);
}

void read_type_name_text(DosText &in, char *name) {
    name[0] = '\0';
    read_type_head(in, CHOOSER_SKIP_SIZE, name, TYPE_NAME_SIZE);
}

int read_type_letters_text(DosText &in, char *letters) {
    letters[0] = '\0';
    if (!dos_text_word(in, letters, MAX_TYPES + 1))
        letters[0] = '\0';
    // The word was read into room for MAX_TYPES letters and a NUL, so this count also stays within
    // the caller's array of names.
    return static_cast<int>(std::strlen(letters));
}

} // namespace

void load_fieldtype(const char *name) {
    DosText in;
    if (open_support(name, in))
        read_fieldtype_text(in);
}

std::int16_t load_support_file(const char *name) {
    DosText in;
    if (!open_support(name, in))
        return 0;
    read_support_text(in);
    return 1;
}

void load_collname() {
    DosText in;
    if (open_support("COLLNAME.DBS", in))
        read_collname_text(in);
}

int read_collection_types(char *letters, char (*names)[TYPE_NAME_SIZE]) {
    letters[0] = '\0';
    DosText in;
    const int n = open_support("SUPPORT.000", in) ? read_type_letters_text(in, letters) : 0;
    for (int k = 0; k < n; ++k) {
        // The type's letter ends the name of its field-name file: B leads to FIELDS.00B.
        const char name[] = {'F', 'I', 'E', 'L', 'D', 'S', '.', '0', '0', letters[k], '\0'};
        DosText type_file;
        std::memset(names[k], 0, TYPE_NAME_SIZE);
        if (open_support(name, type_file))
            read_type_name_text(type_file, names[k]);
    }
    return n;
}

const char *spelling_text(std::int16_t number) {
    // Only the spellings of the loaded list are read; entry 0 holds the
    // list's count, not a spelling.
    if (number < 1 || number >= maxsupport || number >= SUPPORT_ENTRIES)
        return "";
    // The pointer leads into the shared list, so the next pick list read changes the text under
    // it.
    return support[number];
}

const char *condition_word(std::int16_t grade) {
    if (grade < 1 || grade > CONDITION_GRADES)
        return "NA";
    return CONDITION_WORDS[grade - 1];
}

void read_fieldtype_bytes(const char *bytes, std::size_t size) {
    DosText in;
    dos_text_from_bytes(bytes, size, in);
    read_fieldtype_text(in);
}

void read_support_bytes(const char *bytes, std::size_t size) {
    DosText in;
    dos_text_from_bytes(bytes, size, in);
    read_support_text(in);
}

void read_collname_bytes(const char *bytes, std::size_t size) {
    DosText in;
    dos_text_from_bytes(bytes, size, in);
    read_collname_text(in);
}

// Writes only to the caller's buffer, as read_type_name does, so a type list can be examined
// without disturbing the open collection's globals.
int read_type_letters(const char *bytes, std::size_t size, char *letters) {
    DosText in;
    dos_text_from_bytes(bytes, size, in);
    return read_type_letters_text(in, letters);
}

void read_type_name(const char *bytes, std::size_t size, char *name) {
    DosText in;
    dos_text_from_bytes(bytes, size, in);
    read_type_name_text(in, name);
}

} // namespace hoardix
