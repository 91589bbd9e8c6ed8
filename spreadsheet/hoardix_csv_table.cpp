// The record store as a spreadsheet table and back, with libcsv.
#include <csv.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "collection/data_file.h"
#include "collection/hoardix_fields.h"
#include "collection/hoardix_support_files.h"
#include "collection/number_rules.h"
#include "collection/record_store.h"
#include "spreadsheet/hoardix_csv_spreadsheet.h"

namespace hoardix::spreadsheet {

namespace {

FieldKind field_kind(int field_number) {
    return field_info(field_number).kind;
}

std::int16_t &integer_field(int slot, int field_number) {
    return *slot_fields(slot).number[field_number];
}

float &amount_field(int slot, int field_number) {
    return *slot_fields(slot).amount[field_number];
}

// The most characters a text field takes: as many as the record editor
// lets the user type.
std::size_t most_chars(int field_number) {
    return field_number == 13 ? COMMENT_ENTRY_CHARS : TEXT_ENTRY_CHARS;
}

// The label of a field as the field-name file gives it (code page 850).
std::string label_cp850(int field_number) {
    return std::string(field[field_number - 1], strnlen(field[field_number - 1], FIELD_LABEL_SIZE));
}

std::string label_utf8(int field_number) {
    return cp850_to_utf8(label_cp850(field_number));
}

// Calls each(slot, row) for the present records of slots 0 to filecount,
// row being the record's row of a table whose first row is the header.
template <typename Each> void each_record(Each each) {
    int row = 1;
    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    for (int slot = 0; slot <= last; ++slot)
        if (record_present(slot))
            each(slot, ++row);
}

// ---- Writing --------------------------------------------------------------------

// A text between double quotes, a quote inside it doubled.
void put_quoted(std::string &out, const std::string &text) {
    std::string quoted(text.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
    out += quoted;
}

bool same_bits(float a, float b) {
    // The very same amount, to the bit (-0 is not 0 here).
    return std::memcmp(&a, &b, sizeof a) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

// An amount in plain decimals: the fewest digits that the editor's rule reads
// back as the very same amount and that stand within half a cent of it, so
// that the table shows to the cent what the collection holds (the shortest
// form of 1234567.875 would be 1234567.9).
std::string amount_text(float amount) {
    const auto fits = [amount](const std::string &text) {
        return same_bits(parse_amount(text.c_str()), amount) &&
               std::fabs(std::strtod(text.c_str(), nullptr) - static_cast<double>(amount)) < 0.005;
    };
    char buffer[128];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    std::string text(buffer, r.ptr);
    for (int digits = 0; digits <= 60 && !fits(text); ++digits) {
        r = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, digits);
        text.assign(buffer, r.ptr);
    }
    return text;
}

// The pick-list entry that a table cell naming the text of entry k reads
// back as: the first entry with the same text (blank texts name none).
int first_entry_like(const std::string &text) {
    const std::string wanted = folded_cp850(text);
    if (wanted.empty())
        return 0;
    for (int k = 1; k < maxsupport && k < SUPPORT_ENTRIES; ++k)
        if (folded_cp850(support[k]) == wanted)
            return k;
    return 0;
}

// The white space that the reader skips before a record's first line (the
// C locale's).
constexpr const char *READER_SPACE = " \t\n\v\f\r";

// An amount as a table cell, with the format's decimal mark.
std::string amount_cell(float amount, bool decimal_comma) {
    std::string text = amount_text(amount);
    if (decimal_comma)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A value of a record as a cell: its text (an amount with the format's
// decimal mark); number tells that the table holds a number there (a whole
// number, an amount, or a spelling or grade written as its number). mark:
// texts carry the apostrophe that marks a text (delimited text).
std::string cell_of(int slot, int field_number, int row, const TableFormat &format, bool mark,
                    std::vector<TableNote> &notes, bool &number) {
    number = false;
    const auto note = [&](const std::string &text) {
        notes.push_back({row, field_number, label_utf8(field_number), text});
    };
    switch (field_kind(field_number)) {
    case FieldKind::text: {
        const char *field_text = slot_fields(slot).text[field_number];
        const auto size = static_cast<std::size_t>(field_info(field_number).size);
        const std::string text(field_text, strnlen(field_text, size));
        // What import would not give back is told here, where the record
        // is known.
        if (text.size() > most_chars(field_number))
            note(std::to_string(text.size()) + " characters: import takes back the first " +
                 std::to_string(most_chars(field_number)) + ", as many as the record editor takes");
        if (field_number == 1 && !text.empty() && std::strchr(READER_SPACE, text[0]))
            note("begins with a blank, which import drops from the first field");
        return cell_from_cp850(text, mark);
    }
    case FieldKind::whole:
        number = true;
        return std::to_string(integer_field(slot, field_number));
    case FieldKind::amount:
        number = true;
        return amount_cell(amount_field(slot, field_number), format.decimal_comma);
    case FieldKind::spelling: {
        const int k = period[slot];
        const std::string text = spelling_text(period[slot]);
        if (k >= 1 && k < maxsupport && first_entry_like(text) == k)
            return cell_from_cp850(text, mark);
        number = true;
        if (k < 1 || k >= maxsupport)
            note("spelling number " + std::to_string(k) +
                 " is not in the pick list: written as the number");
        else
            note("spelling " + std::to_string(k) + " \"" + cp850_to_utf8(text) +
                 "\" reads back as an earlier entry of the same text: written as the number");
        return std::to_string(k);
    }
    case FieldKind::condition: {
        const int grade = cond[slot];
        if (grade >= 1 && grade <= CONDITION_GRADES)
            return condition_word(cond[slot]);
        number = true;
        note("condition " + std::to_string(grade) +
             " is none of the five grades: written as the number");
        return std::to_string(grade);
    }
    }
    return {};
}

// ---- Reading --------------------------------------------------------------------

using Row = std::vector<std::string>;

struct Parsed {
    std::vector<Row> rows;
    Row cells;
};

void end_of_cell(void *bytes, std::size_t size, void *data) {
    static_cast<Parsed *>(data)->cells.emplace_back(static_cast<const char *>(bytes), size);
}

void end_of_row(int, void *data) {
    Parsed &p = *static_cast<Parsed *>(data);
    p.rows.push_back(std::move(p.cells));
    p.cells.clear();
}

// Spaces belong to a field, as the standard says: none is dropped.
int no_space(unsigned char) {
    return 0;
}

bool blank(const std::string &cell) {
    return cell.find_first_not_of(" \t") == std::string::npos;
}

std::string trimmed(const std::string &cell) {
    const std::size_t first = cell.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

std::string code_point(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// One table being read into the store.
struct Import {
    std::vector<TableNote> &problems;
    std::vector<TableNote> &notes;
    // Amounts may have a decimal comma.
    bool decimal_comma = false;
    // The text at hand may carry the apostrophe that marks a text.
    bool marks = true;
    // The cells are delimited text (not a workbook's).
    bool delimited = true;
    int row = 0;
    int column = 0;
    std::string column_name;

    void problem(const std::string &text) { problems.push_back({row, column, column_name, text}); }
    void note(const std::string &text) { notes.push_back({row, column, column_name, text}); }

    // The text of a cell in code page 850, as the export writes it (control
    // pictures, the apostrophe of a text); false (told) when it cannot be.
    bool cp850(const std::string &cell, std::string &out) {
        char32_t letter;
        switch (cell_to_cp850(cell, out, letter, marks)) {
        case Cp850Result::ok:
            return true;
        case Cp850Result::not_utf8:
            problem("the text is not UTF-8 (save the table as UTF-8, or give --encoding)");
            return false;
        case Cp850Result::no_place:
            if (letter == PICTURE_FIRST || letter == PICTURE_FIRST + '\n')
                problem("\"" + utf8_letter(letter) + "\" (" + code_point(letter) +
                        ") stands for a " + (letter == PICTURE_FIRST ? "zero byte" : "line feed") +
                        ", which no text of a collection holds");
            else
                problem("the letter \"" + utf8_letter(letter) + "\" (" + code_point(letter) +
                        ") has no place in code page 850");
            return false;
        }
        return false;
    }

    void text(int slot, int field_number, const std::string &cell) {
        if (cell.find_first_of("\r\n") != std::string::npos) {
            problem("a line break inside a field (a data file keeps one line per field)");
            return;
        }
        // A control character stands in a table as its picture; one that
        // stands there itself came from somewhere else. A workbook holds
        // them as themselves (written as _xHHHH_): all but the zero byte,
        // which no text holds, are taken.
        for (unsigned char c : cell) {
            if (c == 0 && !delimited) {
                problem("a zero byte (U+0000) inside the text, which no text of a collection "
                        "holds");
                return;
            }
            if ((c < 0x20 || c == 0x7F) && delimited) {
                const char32_t picture = c == 0x7F ? PICTURE_DELETE : PICTURE_FIRST + c;
                problem("a control character (" + code_point(c) +
                        ") inside the text; a table gives it as its picture \"" +
                        utf8_letter(picture) + "\" (" + code_point(picture) + ")");
                return;
            }
        }
        std::string text;
        if (!cp850(cell, text))
            return;
        // The reader drops blanks at the start of a record's first line.
        if (field_number == 1)
            text.erase(0, text.find_first_not_of(READER_SPACE));
        if (text.size() > most_chars(field_number)) {
            text.resize(most_chars(field_number));
            note("cut to " + std::to_string(most_chars(field_number)) + " characters: \"" +
                 cp850_to_utf8(text) + "\"");
        }
        std::memcpy(slot_fields(slot).text[field_number], text.c_str(), text.size() + 1);
    }

    void integer(int slot, int field_number, const std::string &cell) {
        const std::string t = trimmed(cell);
        if (t.empty()) {
            integer_field(slot, field_number) = 0;
            return;
        }
        long long n = 0;
        const char *digits = t.c_str() + (t[0] == '+' ? 1 : 0);
        const auto r = std::from_chars(digits, t.c_str() + t.size(), n);
        if (integer_length(t.c_str()) != t.size()) {
            problem("\"" + cell + "\" is not a whole number");
            return;
        }
        if (r.ec != std::errc() || n < INT16_MIN || n > INT16_MAX) {
            problem("\"" + cell + "\" lies outside -32768 to 32767");
            return;
        }
        integer_field(slot, field_number) = parse_integer(t.c_str());
    }

    void amount(int slot, int field_number, const std::string &cell) {
        const std::string t = trimmed(cell);
        if (t.empty()) {
            amount_field(slot, field_number) = 0.0f;
            return;
        }
        std::string number = t;
        const std::size_t comma = t.find(',');
        if (comma != std::string::npos) {
            if (!decimal_comma) {
                problem("\"" + cell +
                        "\" is not a number in plain decimals (such as 12.50): a "
                        "decimal comma is taken where the cells are separated by "
                        "semicolons or tabs, or with --decimal-comma");
                return;
            }
            if (t.find(',', comma + 1) != std::string::npos || t.find('.') != std::string::npos) {
                problem("\"" + cell +
                        "\" is not a number in plain decimals (such as 12,50): "
                        "write amounts without a thousands separator");
                return;
            }
            number[comma] = '.';
        }
        if (amount_length(number.c_str()) != number.size()) {
            problem("\"" + cell + "\" is not a number in plain decimals (such as " +
                    (comma != std::string::npos ? "12,50" : "12.50") + ")");
            return;
        }
        // What the cell says, as near as a double holds it, and what the
        // file keeps: a single-precision amount with six decimals.
        const double said = std::strtod(number.c_str(), nullptr);
        if (!(std::fabs(said) <= FLT_MAX)) {
            problem("\"" + cell + "\" is beyond the largest amount a collection file holds " +
                    "(about 3.4e38)");
            return;
        }
        const float kept = parse_amount(number.c_str());
        const std::string shown = amount_cell(kept, comma != std::string::npos);
        if (said != 0 && kept == 0)
            note("\"" + cell + "\" is kept as 0: amounts keep six decimals");
        else if (std::fabs(static_cast<double>(kept) - said) >= 0.005)
            note("\"" + cell + "\" is not kept to the cent: an amount holds about seven " +
                 "digits, and this one is kept as " + shown);
        amount_field(slot, field_number) = kept;
    }

    // A whole number from 1 to most in the cell, or 0.
    static int small_number(const std::string &t, int most) {
        int n = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || n < 1 || n > most)
            return 0;
        return n;
    }

    void spelling(int slot, const std::string &cell) {
        const std::string t = trimmed(cell);
        if (t.empty())
            return; // the blank record's first entry
        std::string text;
        if (!cp850(t, text))
            return;
        const int spellings = maxsupport - 1;
        int k = first_entry_like(text);
        if (k == 0)
            k = small_number(t, spellings);
        if (k == 0) {
            std::string list;
            for (int e = 1; e <= spellings && e < SUPPORT_ENTRIES; ++e)
                list += (e > 1 ? ", " : "") + cell_from_cp850(support[e]);
            problem("unknown spelling \"" + cell + "\"; the pick list holds " +
                    (list.empty() ? std::string("no entry") : list));
            return;
        }
        period[slot] = static_cast<std::int16_t>(k);
    }

    void condition(int slot, const std::string &cell) {
        const std::string t = trimmed(cell);
        if (t.empty())
            return; // the blank record's grade
        const std::string wanted = folded_cp850(t);
        int grade = 0;
        for (int g = 1; g <= CONDITION_GRADES && grade == 0; ++g)
            if (folded_cp850(CONDITION_WORDS[g - 1]) == wanted)
                grade = g;
        if (grade == 0)
            grade = small_number(t, CONDITION_GRADES);
        if (grade == 0) {
            problem("unknown condition \"" + cell +
                    "\"; the conditions are Poor, Fair, Good, Very Good and Excellent (or 1 to "
                    "5)");
            return;
        }
        cond[slot] = static_cast<std::int16_t>(grade);
    }

    void cell(int slot, int field_number, const SheetCell &c, bool text_marks) {
        marks = text_marks && c.kind == CellKind::text;
        const std::string &value = c.text;
        if (c.kind == CellKind::error) {
            problem("the cell holds the error value " + value + ", not a value");
            return;
        }
        if (c.kind == CellKind::date) {
            const FieldKind kind = field_kind(field_number);
            if (kind == FieldKind::whole) {
                // A year given as a date: its year, said.
                note("the date " + value + " gives its year " + std::to_string(c.year));
                integer(slot, field_number, std::to_string(c.year));
                return;
            }
            if (kind == FieldKind::amount) {
                problem("the date " + value + " is not an amount");
                return;
            }
        }
        switch (field_kind(field_number)) {
        case FieldKind::text:
            text(slot, field_number, value);
            break;
        case FieldKind::whole:
            integer(slot, field_number, value);
            break;
        case FieldKind::amount:
            amount(slot, field_number, value);
            break;
        case FieldKind::spelling:
            spelling(slot, value);
            break;
        case FieldKind::condition:
            condition(slot, value);
            break;
        }
    }

    // The field each column of the header names (0: a column without a
    // label, to be left empty). False when the header cannot be used.
    // field_of and name_of are by column (entry 0 unused).
    bool columns_from_header(const SheetRow &header, char separator, bool text_marks,
                             std::vector<int> &field_of, std::vector<std::string> &name_of) {
        bool taken[FIELD_COUNT + 1] = {};
        row = header.row;
        bool ok = true;
        const int last = header.cells.empty() ? 0 : header.cells.back().column;
        field_of.assign(static_cast<std::size_t>(last) + 1, 0);
        name_of.assign(static_cast<std::size_t>(last) + 1, std::string());
        for (const SheetCell &c : header.cells) {
            column = c.column;
            column_name = c.text;
            name_of[static_cast<std::size_t>(c.column)] = c.text;
            int &f_of = field_of[static_cast<std::size_t>(c.column)];
            if (blank(c.text))
                continue;
            marks = text_marks && c.kind == CellKind::text;
            std::string label;
            if (!cp850(c.text, label)) {
                ok = false;
                continue;
            }
            const std::string wanted = folded_cp850(label);
            for (int f = 1; f <= FIELD_COUNT && f_of == 0; ++f)
                if (!taken[f] && folded_cp850(field[f - 1]) == wanted)
                    f_of = f, taken[f] = true;
            if (f_of == 0) {
                std::string labels;
                for (int f = 1; f <= FIELD_COUNT; ++f)
                    labels += (f > 1 ? ", " : "") + label_utf8(f);
                // A table whose cells are separated by another character
                // than the one given reads as one column.
                std::string other;
                for (const char *s : {",comma", ";semicolon", "\ttab"})
                    if (separator != 0 && s[0] != separator && header.cells.size() == 1 &&
                        c.text.find(s[0]) != std::string::npos && other.empty())
                        other = s + 1;
                problem("\"" + c.text + "\" is not one of the type's labels " +
                        (std::string(suppletter) + " (") + labels + "), or it stands twice; " +
                        (!other.empty() ? "the cells seem to be separated by another character: "
                                          "give --separator " +
                                              other
                                        : "give --no-header if the table has no header row"));
                ok = false;
            }
        }
        if (!taken[1]) {
            column = 0;
            column_name.clear();
            problem("no column is labelled \"" + label_utf8(1) +
                    "\", the field that every record needs");
            ok = false;
        }
        return ok;
    }
};

// A cell as the table writes it: texts between double quotes (a quote
// inside doubled), numbers as they are unless they hold the separator.
void put_cell(std::string &out, const std::string &cell, bool quoted, char separator) {
    if (quoted || cell.find(separator) != std::string::npos)
        put_quoted(out, cell);
    else
        out += cell;
}

char separator_of(const TableFormat &format) {
    return format.separator == 0 ? ',' : format.separator;
}

} // namespace

char detected_separator(std::string_view text) {
    constexpr char candidates[] = {',', ';', '\t'};
    std::size_t counts[3] = {};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted; // a doubled quote turns it twice
        else if (!quoted && (c == '\r' || c == '\n'))
            break;
        else if (!quoted)
            for (int k = 0; k < 3; ++k)
                counts[k] += c == candidates[k] ? 1 : 0;
    }
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (counts[k] > counts[best])
            best = k;
    return candidates[best];
}

std::string table_from_store(const TableFormat &format, std::vector<TableNote> &problems,
                             std::vector<TableNote> &notes) {
    const char separator = separator_of(format);
    std::string out;
    // A text that an 8-bit character set cannot hold is told with its row
    // and column.
    const auto check = [&](const std::string &cell, int row, int f) {
        if (format.encoding == TableEncoding::detect || format.encoding == TableEncoding::utf8 ||
            format.encoding == TableEncoding::utf16le || format.encoding == TableEncoding::utf16be)
            return;
        std::string bytes;
        char32_t letter = 0;
        if (!utf8_in_encoding(cell, format.encoding, false, bytes, letter)) {
            const bool picture = letter >= PICTURE_FIRST && letter <= PICTURE_DELETE;
            problems.push_back(
                {row, f, label_utf8(f),
                 std::string(picture ? "a control character (its picture " : "the letter (") +
                     code_point(letter) + ") has no place in " + encoding_name(format.encoding) +
                     ": export the table in UTF-8 or UTF-16"});
        }
    };
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        if (f > 1)
            out += separator;
        const std::string label = cell_from_cp850(label_cp850(f));
        check(label, 1, f);
        put_cell(out, label, true, separator);
    }
    out += "\r\n";
    if (type == nullptr)
        return out;
    each_record([&](int slot, int row) {
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            if (f > 1)
                out += separator;
            bool number = false;
            const std::string cell = cell_of(slot, f, row, format, true, notes, number);
            const FieldKind kind = field_kind(f);
            if (kind == FieldKind::text || kind == FieldKind::spelling)
                check(cell, row, f);
            put_cell(out, cell,
                     kind == FieldKind::text || kind == FieldKind::spelling ||
                         kind == FieldKind::condition,
                     separator);
        }
        out += "\r\n";
    });
    return out;
}

int table_to_store(const std::string &bytes, bool header, const TableFormat &format,
                   std::vector<TableNote> &problems, std::vector<TableNote> &notes) {
    Import in{problems, notes, false, true, true, 0, 0, {}};
    if (type == nullptr && allocate_record_store() == 0) {
        in.problem("not enough memory for the records");
        return 0;
    }
    erase_data_file(0);
    filecount = 0;

    std::string text;
    if (!table_text_in_utf8(bytes, format.encoding, text, problems, notes))
        return 0;
    const char separator = format.separator != 0 ? format.separator : detected_separator(text);

    Parsed parsed;
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        in.problem("not enough memory to read the table");
        return 0;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, no_space);
    const bool parsed_all = csv_parse(&parser, text.data(), text.size(), end_of_cell, end_of_row,
                                      &parsed) == text.size();
    const int stop_row = static_cast<int>(parsed.rows.size()) + 1;
    const int stop_column = static_cast<int>(parsed.cells.size()) + 1;
    const bool ended = parsed_all && csv_fini(&parser, end_of_cell, end_of_row, &parsed) == 0;
    csv_free(&parser);
    if (!ended) {
        in.row = stop_row;
        in.column = stop_column;
        const std::string name = separator == ','   ? "commas"
                                 : separator == ';' ? "semicolons"
                                                    : "tabs";
        in.problem(parsed_all ? "the table ends inside a field that opens with a double quote"
                              : "a double quote out of place: a field holding quotes, " + name +
                                    " or line breaks stands between double quotes, and a quote "
                                    "inside it is written twice");
        return 0;
    }

    // Every cell of delimited text is a text; the rows stand as they came.
    Sheet sheet;
    sheet.text_marks = true;
    sheet.decimal_comma = format.decimal_comma || separator != ',';
    sheet.separator = separator;
    sheet.rows.reserve(parsed.rows.size());
    for (std::size_t r = 0; r < parsed.rows.size(); ++r) {
        SheetRow row;
        row.row = static_cast<int>(r + 1);
        row.cells.reserve(parsed.rows[r].size());
        for (std::size_t j = 0; j < parsed.rows[r].size(); ++j)
            row.cells.push_back(
                {static_cast<int>(j + 1), CellKind::text, std::move(parsed.rows[r][j]), 0});
        sheet.rows.push_back(std::move(row));
    }
    parsed.rows.clear();
    return sheet_to_store(sheet, header, problems, notes);
}

std::string column_letters(int column) {
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

int sheet_to_store(const Sheet &sheet, bool header, std::vector<TableNote> &problems,
                   std::vector<TableNote> &notes) {
    Import in{problems, notes, sheet.decimal_comma, sheet.text_marks, sheet.text_marks, 0, 0, {}};
    if (type == nullptr && allocate_record_store() == 0) {
        in.problem("not enough memory for the records");
        return 0;
    }
    erase_data_file(0);
    filecount = 0;

    // The field of each column (0: none), and the name the header gives it.
    std::vector<int> field_of;
    std::vector<std::string> name_of;
    std::size_t first_row = 0;
    if (header && !sheet.rows.empty()) {
        if (!in.columns_from_header(sheet.rows[0], sheet.separator, sheet.text_marks, field_of,
                                    name_of))
            return 0;
        first_row = 1;
    } else {
        for (int f = 0; f <= FIELD_COUNT; ++f)
            field_of.push_back(f);
    }
    // The column of the first field, for the message of a record without one.
    int first_field_column = 1;
    for (std::size_t k = 1; k < field_of.size(); ++k)
        if (field_of[k] == 1) {
            first_field_column = static_cast<int>(k);
            break;
        }

    int records = 0;
    for (std::size_t r = first_row; r < sheet.rows.size(); ++r) {
        const std::vector<SheetCell> &cells = sheet.rows[r].cells;
        in.row = sheet.rows[r].row;
        in.column = 0;
        in.column_name.clear();
        bool empty = true;
        for (const SheetCell &c : cells)
            empty = empty && blank(c.text);
        if (empty)
            continue;
        ++records;
        if (records == MAX_RECORDS_READ + 1)
            in.problem("more than " + std::to_string(MAX_RECORDS_READ) +
                       " records: a collection holds at most " + std::to_string(MAX_RECORDS_READ));
        // Rows past the most a collection holds are still checked, in the
        // last slot, which a collection never uses.
        const int slot = records <= MAX_RECORDS_READ ? records - 1 : STORE_SLOTS - 1;
        blank_record(slot);
        bool type_told = false;
        for (const SheetCell &c : cells) {
            in.column = c.column;
            const auto j = static_cast<std::size_t>(c.column);
            const int f = j < field_of.size() ? field_of[j] : 0;
            in.column_name =
                header ? (j < name_of.size() ? name_of[j] : "") : (f > 0 ? label_utf8(f) : "");
            if (f == 0) {
                if (!blank(c.text))
                    in.problem(header ? "a value in a column without a label"
                                      : "a value past the thirteenth column");
                continue;
            }
            const std::size_t before = problems.size();
            in.cell(slot, f, c, sheet.text_marks);
            type_told = type_told || (f == 1 && problems.size() > before);
        }
        if (!record_present(slot) && !type_told) {
            in.column = first_field_column;
            in.column_name = label_utf8(1);
            in.problem("the first field needs at least two characters (a record with fewer is "
                       "an empty one, which is never saved)");
        }
    }
    if (records > MAX_RECORDS_READ)
        blank_record(STORE_SLOTS - 1);
    filecount =
        static_cast<std::int16_t>(records > 0 ? std::min(records, MAX_RECORDS_READ) - 1 : 0);
    return records;
}

std::vector<std::vector<TableValue>> table_values(std::vector<TableNote> &notes) {
    std::vector<std::vector<TableValue>> rows(1);
    for (int f = 1; f <= FIELD_COUNT; ++f)
        rows[0].push_back({false, cell_from_cp850(label_cp850(f), false), 0});
    if (type == nullptr)
        return rows;
    const TableFormat plain;
    each_record([&](int slot, int row) {
        std::vector<TableValue> values;
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            bool number = false;
            std::string text = cell_of(slot, f, row, plain, false, notes, number);
            const double value = number ? std::strtod(text.c_str(), nullptr) : 0;
            values.push_back({number, std::move(text), value});
        }
        rows.push_back(std::move(values));
    });
    return rows;
}

} // namespace hoardix::spreadsheet
