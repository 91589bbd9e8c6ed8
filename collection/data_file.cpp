#include "collection/data_file.h"

#include "collection/dos_text.h"
#include "collection/record_store.h"

#include <cstring>
#include <filesystem>

#include "collection/safe_write.h"
#include "platform/file_names.h"

char suppletter[4] = {};

bool records_left_unread = false;
bool read_cut_at_limit = false;

namespace {

// The file the store comes from: where it is, how it was when it was read
// or written, and whether the store holds only its first part.
struct StoreFile {
    std::string path; // empty: no file
    FileStamp stamp;
    bool in_part = false;
};
StoreFile store_file;

// The host path of the named file of the current directory.
std::string path_here(const char *name) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::current_path(ec);
    return ec ? std::string() : (dir / host_resolve(name)).string();
}

// Lengths the old reader gave fgets, the newline counting among them: a
// longer line is split and its rest read as the next field. A line of
// exactly this length is read whole, so that the piece of a split line that
// a save wrote reads back as it was, instead of being followed by an empty
// field that moves the rest of the record down a line at each save.
constexpr int LETTER_LINE_CHARS = 5;
constexpr int TEXT_LINE_CHARS = 22;
constexpr int COMMENT_LINE_CHARS = 59;

void read_text_field(DosText &in, char *field, int chars) {
    char line[COMMENT_LINE_CHARS + 1];
    if (dos_text_field(in, line, chars + 1))
        std::strcpy(field, line);
}

void put_text(std::string &out, const char *text, std::size_t size) {
    out.append(text, strnlen(text, size));
    out += "\r\n";
}

} // namespace

int read_data_text(DosText &in) {
    if (type == nullptr && allocate_record_store() == 0)
        return 0;
    char line[LETTER_LINE_CHARS + 1];
    std::memset(suppletter, 0, sizeof suppletter);
    if (dos_text_field(in, line, LETTER_LINE_CHARS + 1)) {
        // Only the first character is the type letter; a line too long for
        // the buffer keeps just that one.
        if (std::strlen(line) < sizeof suppletter)
            std::strcpy(suppletter, line);
        else
            suppletter[0] = line[0];
    }
    int count = 0;
    records_left_unread = false;
    while (!in.eof && count < MAX_RECORDS_READ) {
        // What a record cut short does not read keeps the blank record's
        // values, and so does a number that does not parse.
        blank_record(count);
        read_text_field(in, type[count], TEXT_LINE_CHARS);
        read_text_field(in, desc[count], TEXT_LINE_CHARS);
        read_text_field(in, mfg[count], TEXT_LINE_CHARS);
        read_text_field(in, loc[count], TEXT_LINE_CHARS);
        read_text_field(in, comment[count], COMMENT_LINE_CHARS);
        dos_text_int(in, mfgyear[count]);
        dos_text_int(in, period[count]);
        dos_text_int(in, date[count]);
        dos_text_float(in, pct_org[count]);
        dos_text_int(in, cond[count]);
        dos_text_float(in, stock[count]);
        dos_text_float(in, price[count]);
        dos_text_float(in, value[count]);
        ++count;
    }
    // Anything but white space after the last record read is a record the
    // store had no room for.
    if (count == MAX_RECORDS_READ && !in.eof)
        records_left_unread = in.text.find_first_not_of(" \t\n\r\f\v", in.pos) != std::string::npos;
    // What lies beyond the most bytes a file gives was never looked at.
    read_cut_at_limit = in.cut;
    if (in.cut)
        records_left_unread = true;
    // A file without even its letter line ended before the first record: it
    // reads, like a file of the letter line alone, as one blank record.
    if (count == 0) {
        blank_record(0);
        count = 1;
    }
    filecount = static_cast<std::int16_t>(count - 1);
    return count;
}

int read_data_bytes(const char *bytes, std::size_t size) {
    DosText in;
    dos_text_from_bytes(bytes, size, in);
    return read_data_text(in);
}

void put_record_lines(std::string &out, int slot) {
    put_text(out, type[slot], TEXT_FIELD_SIZE);
    put_text(out, desc[slot], TEXT_FIELD_SIZE);
    put_text(out, mfg[slot], TEXT_FIELD_SIZE);
    put_text(out, loc[slot], TEXT_FIELD_SIZE);
    put_text(out, comment[slot], COMMENT_SIZE);
    dos_printf(out, " %d \r\n", mfgyear[slot]);
    dos_printf(out, " %d \r\n", period[slot]);
    dos_printf(out, " %d \r\n", date[slot]);
    dos_printf(out, " %f \r\n", static_cast<double>(pct_org[slot]));
    dos_printf(out, " %d \r\n", cond[slot]);
    dos_printf(out, " %f \r\n", static_cast<double>(stock[slot]));
    dos_printf(out, " %f \r\n", static_cast<double>(price[slot]));
    dos_printf(out, " %f \r\n", static_cast<double>(value[slot]));
}

std::string data_file_bytes() {
    std::string out;
    out.reserve(static_cast<std::size_t>(filecount + 2) * 140);
    put_text(out, suppletter, sizeof suppletter);
    if (type == nullptr)
        return out;
    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    for (int slot = 0; slot <= last; ++slot) {
        if (!record_present(slot))
            continue;
        put_record_lines(out, slot);
    }
    return out;
}

bool read_data_file_here(const char *name, FileBytes &file) {
    if (!read_file_bytes(name, file))
        return false;
    DosText in;
    dos_text_from_bytes(file.bytes.data(), file.bytes.size(), in);
    in.cut = file.cut;
    read_data_text(in);
    store_file = {path_here(name), file.stamp, records_left_unread};
    return true;
}

std::int16_t write_data_file_here(const char *name, bool of_store) {
    FileStamp written;
    const std::int16_t result = safe_write_file(name, data_file_bytes(), &written);
    if (result == 1 && of_store)
        store_file = {path_here(name), written, false};
    return result;
}

ReplaceRisk replace_risk_here(const char *name) {
    const std::string path = path_here(name);
    const FileStamp now = stamp_at(path);
    // Nothing there, nothing to lose; and what is not a regular file is
    // never replaced (the write fails and says so).
    if (!now.known || !now.regular)
        return ReplaceRisk::none;
    const bool same_place = !store_file.path.empty() && path == store_file.path;
    if (!same_place && !same_file(now, store_file.stamp))
        return ReplaceRisk::another_file;
    if (store_file.in_part)
        return ReplaceRisk::read_in_part;
    return unchanged(now, store_file.stamp) ? ReplaceRisk::none : ReplaceRisk::changed;
}

void forget_read_file() {
    store_file = {};
}
