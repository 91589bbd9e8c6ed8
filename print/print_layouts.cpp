// The printed text of a record in the three layouts, the page header with the
// printer check, and the page counting with its form feeds.
#include <algorithm>
#include <cstring>

#include "collection/data_file.h"
#include "collection/hoardix_data_file.h"
#include "collection/hoardix_fields.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "collection/support_files.h"
#include "collection/text_copy.h"
#include "platform/input.h"
#include "platform/printer.h"
#include "print/print.h"
#include "scroll/hoardix_messages.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "viewedit/viewedit.h"

namespace hoardix {

std::int16_t numlines = 0;
std::int16_t printpos = 0;

namespace {

// Printer lines end with line feed first, then carriage return.
constexpr char LF = 0x0A;
constexpr char CR = 0x0D;

void line_end() {
    const char end[2] = {LF, CR};
    prn_write(end, sizeof end);
}

// Spaces, a text of known length and, when asked, the line end, cut at 255
// bytes as prn_printf cuts: the bytes of "%*s%.*s" without the cost of
// formatting, which decides the time of a long print job.
void put_indented(int indent, const char *text, std::size_t length, bool end_line) {
    char line[256];
    constexpr std::size_t room = sizeof line - 1;
    std::size_t n = indent > 0 ? std::min<std::size_t>(static_cast<std::size_t>(indent), room) : 0;
    std::memset(line, ' ', n);
    const std::size_t take = std::min(length, room - n);
    std::memcpy(line + n, text, take);
    n += take;
    if (end_line)
        for (char c : {LF, CR})
            if (n < room)
                line[n++] = c;
    prn_write(line, n);
}

bool is_slot(std::int16_t slot) {
    return slot >= 0 && slot < STORE_SLOTS;
}

// Length of a text held in a fixed buffer, never reading past the buffer.
template <std::size_t N> std::size_t text_length(const char (&buffer)[N]) {
    return strnlen(buffer, N);
}

// The label of a field number, or an empty text for a number outside 1 to 13.
const char *field_name(std::int16_t field_number, std::size_t &length) {
    if (field_number < 1 || field_number > 13) {
        length = 0;
        return "";
    }
    length = text_length(field[field_number - 1]);
    return field[field_number - 1];
}

// The text of a field's value as the horizontal and two-column layouts print
// it, and the vertical layout after its indent. A slot outside the store has
// no record: every value is then empty.
void value_text(std::int16_t slot, std::int16_t field_number, char (&out)[80]) {
    out[0] = '\0';
    if (is_slot(slot))
        copy_text(out, sizeof out, field_text(slot_fields(slot), field_number).c_str());
}

// Spaces before a field's name and before its value in the vertical layout.
constexpr int vertical_name_indent[13] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6};
constexpr int vertical_value_indent[13] = {5, 5, 4, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6};

void vertical_output(std::int16_t slot, std::int16_t field_number) {
    if (formatPbyte & PRINT_NAMES) {
        std::size_t length = 0;
        const char *name = field_name(field_number, length);
        put_indented(vertical_name_indent[field_number - 1], name, length, false);
    }
    char text[80];
    value_text(slot, field_number, text);
    put_indented(vertical_value_indent[field_number - 1], text, std::strlen(text), true);
    CheckLines();
}

// The first count characters of a text, cut in a cell of 50 bytes.
void print_cut(const char *text, int count, const char *format) {
    char cell[50];
    if (count < 0)
        count = 0;
    if (count > static_cast<int>(sizeof cell) - 1)
        count = sizeof cell - 1;
    std::snprintf(cell, sizeof cell, "%.*s", count, text);
    prn_printf(format, cell);
}

} // namespace

void printer_problem() {
    const PointerShown shown;
    MsgDialog("Printer Problem -- Please Repair.");
}

std::int16_t PrinterOK() {
    // The job is named after the collection's file.
    printer_job_title(currentdatafile);
    if (prn_ready()) {
        prn_printf("%c%c%c%c%.*s%c%c%c%c", LF, CR, LF, CR, static_cast<int>(text_length(collname)),
                   collname, LF, CR, LF, CR);
        numlines = 5;
        return 1;
    }
    printer_problem();
    return 0;
}

void CheckLines() {
    ++numlines;
    if (numlines >= maxprnlines) {
        prn_printf("%c%c%c", 0x0C, LF, CR);
        numlines = 1;
    }
}

void AddSpaces(std::int16_t count) {
    for (int i = 0; i < count; ++i)
        prn_printf("%c", ' ');
}

void HorizOutput(const char *text, std::int16_t field_number) {
    if (!text)
        text = "";
    if (formatPbyte & PRINT_NAMES) {
        std::size_t length = 0;
        const char *name = field_name(field_number, length);
        const int w = static_cast<int>(length) + 3;
        // The name counts three columns more than it prints.
        if (printpos + w < 79) {
            prn_printf("   %.*s", static_cast<int>(length), name);
            printpos = static_cast<std::int16_t>(printpos + w + 3);
        } else {
            line_end();
            CheckLines();
            printpos = static_cast<std::int16_t>(w + 3);
            prn_printf("   %.*s", static_cast<int>(length), name);
        }
    }
    const int v = static_cast<int>(std::strlen(text));
    if (printpos + v + 3 < 79) {
        prn_printf("   %s", text);
        printpos = static_cast<std::int16_t>(printpos + v + 3);
    } else {
        // An item longer than the line is written whole on a line of its own.
        line_end();
        CheckLines();
        prn_printf("   %s", text);
        printpos = static_cast<std::int16_t>(v + 3);
    }
}

void TwoColOutput(const char *left, const char *right, std::int16_t field_number) {
    if (!left)
        left = "";
    const bool names = (formatPbyte & PRINT_NAMES) != 0;
    std::size_t name_length = 0;
    const char *name = field_name(field_number, name_length);
    const int nl = static_cast<int>(name_length);

    printpos = 0;
    if (names && nl < 40) {
        prn_printf("%.*s", nl, name);
        printpos = static_cast<std::int16_t>(nl);
    }
    const int lv = static_cast<int>(std::strlen(left));
    if (printpos + lv < 40) {
        prn_printf("%s", left);
        printpos = static_cast<std::int16_t>(printpos + lv);
        AddSpaces(static_cast<std::int16_t>(41 - printpos));
    } else {
        print_cut(left, 39 - printpos, "%s ");
    }

    printpos = 41;
    // Without a right-hand record the right column stays blank.
    if (right) {
        if (names && 41 + nl < 79) {
            prn_printf("%.*s", nl, name);
            printpos = static_cast<std::int16_t>(41 + nl);
        }
        print_cut(right, 78 - printpos, "%s");
    }
    line_end();
    CheckLines();
    printpos = 0;
}

void PrintRecord(std::int16_t first, std::int16_t second, std::int16_t mask_mode) {
    printpos = 0;
    for (std::int16_t n = 1; n <= 13; ++n) {
        if (mask_mode == 1 && maskdata[n - 1] != 1)
            continue;
        if (formatPbyte & PRINT_VERTICAL) {
            vertical_output(first, n);
        } else if (formatPbyte & PRINT_TWOCOLUMN) {
            char left[80];
            char right[80];
            value_text(first, n, left);
            value_text(second, n, right);
            TwoColOutput(left, is_slot(second) ? right : nullptr, n);
        } else if (formatPbyte & PRINT_HORIZONTAL) {
            char text[80];
            value_text(first, n, text);
            HorizOutput(text, n);
        }
    }
    line_end();
    CheckLines();
    line_end();
    CheckLines();
}

} // namespace hoardix
