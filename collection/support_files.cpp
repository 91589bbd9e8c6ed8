#include "collection/support_files.h"

#include "collection/dos_text.h"

#include <cstring>

namespace {
constexpr const char *ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int LETTER_LINE_SIZE = 30;
constexpr int LABEL_BUFFER = 40;
// The longest lines the readers of both programs take whole, the line end
// among the characters they read: 39 for the type name and the labels, 29
// for a pick-list entry. A longer line would be split, and its end read as
// the next label or entry, shifting every one after it (and the entry
// numbers the records hold) at each save.
constexpr std::size_t LONGEST_NAME_LINE = LABEL_BUFFER - 2;
constexpr std::size_t LONGEST_ENTRY_LINE = 28;

void put_cut_line(std::string &out, const char *text, std::size_t longest) {
    out.append(text, strnlen(text, longest));
    out += "\r\n";
}
} // namespace

bool read_type_head(DosText &in, int piece, char *name, int size) {
    char skip[80];
    const int taken = piece < static_cast<int>(sizeof skip) ? piece : static_cast<int>(sizeof skip);
    dos_text_gets(in, skip, taken);
    dos_text_gets(in, skip, taken);
    return dos_text_line(in, name, size);
}

void read_letter_line(const char *bytes, std::size_t size, char *letters) {
    std::memset(letters, 0, LETTER_LINE_SIZE);
    DosText in;
    dos_text_from_bytes(bytes, size, in);
    dos_text_line(in, letters, LETTER_LINE_SIZE);
}

char first_free_letter(char *letters) {
    letters[LETTER_LINE_SIZE - 1] = '\0';
    for (char *p = letters; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
    for (const char *l = ALPHABET; *l; ++l)
        if (std::strchr(letters, *l) == nullptr)
            return *l;
    return 0;
}

void put_letter_at_end(char *letters, char letter) {
    for (int p = 0; p < 26; ++p) {
        const unsigned char c = static_cast<unsigned char>(letters[p]);
        if (c < 32 || c > 127) {
            letters[p] = letter;
            break;
        }
    }
    letters[LETTER_LINE_SIZE - 1] = '\0';
}

std::string field_file_bytes(const char *type_name, const char (*labels)[40]) {
    std::string out;
    dos_put_line(out, FIELDS_LINE1);
    dos_put_line(out, FIELDS_LINE2);
    put_cut_line(out, type_name, LONGEST_NAME_LINE);
    for (int k = 0; k < FIELD_COUNT; ++k)
        put_cut_line(out, labels[k], LONGEST_NAME_LINE);
    return out;
}

std::string pick_list_bytes(const char (*entries)[40], int last) {
    if (last < -1)
        last = -1;
    if (last > 99)
        last = 99;
    std::string out;
    dos_printf(out, "%d\r\n", last + 1);
    for (int k = 0; k <= last; ++k)
        put_cut_line(out, entries[k], LONGEST_ENTRY_LINE);
    return out;
}
