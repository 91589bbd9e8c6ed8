// The record store as a workbook (.xlsx), written with libxlsxwriter: typed
// cells (texts as texts, whole numbers and amounts as numbers), the labels as
// a frozen header row with a filter, and columns as wide as what they hold.
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "collection/hoardix_fields.h"
#include "spreadsheet/hoardix_csv_spreadsheet.h"

namespace hoardix::spreadsheet {

namespace {

// The characters a text shows, for the width of its column: UTF-8 lead
// bytes, one per character.
std::size_t shown_characters(const std::string &text) {
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

bool hex_digit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// A text as a workbook's string holds it: a workbook reads "_xHHHH_" as the
// character U+HHHH, so a text that holds such letters itself has the
// underscore written as _x005F_, which reads back as the underscore.
std::string workbook_string(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && hex_digit(text[i + 2]) &&
            hex_digit(text[i + 3]) && hex_digit(text[i + 4]) && hex_digit(text[i + 5]) &&
            text[i + 6] == '_') {
            out += "_x005F_";
            continue;
        }
        out += text[i];
    }
    return out;
}

// The workbook being written; closed (and freed) whatever happens.
struct Book {
    lxw_workbook *book = nullptr;
    ~Book() {
        if (book != nullptr)
            workbook_close(book);
    }
    Book() = default;
    Book(const Book &) = delete;
    Book &operator=(const Book &) = delete;
};

// A sheet's name as workbooks take it: at most 31 characters, none of
// : \ / ? * [ ], not beginning or ending with an apostrophe.
std::string sheet_name_of(const std::string &wanted) {
    std::string name;
    for (const char c : wanted)
        if (std::strchr(":\\/?*[]'", c) == nullptr && static_cast<unsigned char>(c) >= 0x20 &&
            static_cast<unsigned char>(c) < 0x7F)
            name += c;
    if (name.size() > 31)
        name.resize(31);
    return name.empty() ? std::string("Collection") : name;
}

} // namespace

bool workbook_from_store(const std::string &path, const std::string &sheet_name,
                         std::vector<TableNote> &notes, std::string &why) {
    const std::vector<std::vector<TableValue>> rows = table_values(notes);

    Book b;
    lxw_workbook_options options{};
    b.book = workbook_new_opt(path.c_str(), &options);
    if (b.book == nullptr) {
        why = "the workbook cannot be made";
        return false;
    }
    const std::string name = sheet_name_of(sheet_name);
    lxw_worksheet *sheet = workbook_add_worksheet(b.book, name.c_str());
    lxw_format *label = workbook_add_format(b.book);
    lxw_format *text = workbook_add_format(b.book);
    lxw_format *whole = workbook_add_format(b.book);
    lxw_format *amount = workbook_add_format(b.book);
    if (sheet == nullptr || label == nullptr || text == nullptr || whole == nullptr ||
        amount == nullptr) {
        why = "not enough memory for the workbook";
        return false;
    }
    format_set_bold(label);
    // Texts keep the text format, so that a cell typed over later in the
    // spreadsheet stays a text too.
    format_set_num_format(text, "@");
    format_set_num_format(whole, "0");
    format_set_num_format(amount, "0.00");

    // Years and the stock are whole numbers; the other amounts show two
    // decimals. A stock that is not whole shows its decimals too.
    const auto format_of = [&](int f, const TableValue &v) -> lxw_format * {
        if (!v.number)
            return text;
        const FieldKind kind = field_info(f).kind;
        if (kind != FieldKind::amount)
            return whole;
        if (f == 12 && v.value == std::floor(v.value))
            return whole;
        return amount;
    };

    std::size_t width[FIELD_COUNT + 1] = {};
    lxw_error error = LXW_NO_ERROR;
    for (std::size_t r = 0; r < rows.size() && error == LXW_NO_ERROR; ++r) {
        for (int f = 1; f <= FIELD_COUNT && error == LXW_NO_ERROR; ++f) {
            const TableValue &v = rows[r][static_cast<std::size_t>(f - 1)];
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(f - 1);
            if (r == 0) {
                error =
                    worksheet_write_string(sheet, row, col, workbook_string(v.text).c_str(), label);
            } else if (v.number && std::isfinite(v.value)) {
                error = worksheet_write_number(sheet, row, col, v.value, format_of(f, v));
            } else if (v.text.empty()) {
                error = worksheet_write_blank(sheet, row, col, text);
            } else {
                error =
                    worksheet_write_string(sheet, row, col, workbook_string(v.text).c_str(), text);
            }
            std::size_t shown = shown_characters(v.text);
            if (r > 0 && v.number && format_of(f, v) == amount) {
                char two_decimals[64];
                std::snprintf(two_decimals, sizeof two_decimals, "%.2f", v.value);
                shown = std::strlen(two_decimals);
            }
            width[f] = std::max(width[f], shown);
        }
    }
    if (error != LXW_NO_ERROR) {
        why = lxw_strerror(error);
        return false;
    }
    // Each column as wide as its widest value or label (the label in bold
    // and with the filter's button beside it), within reason.
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        const double chars = static_cast<double>(std::clamp<std::size_t>(width[f], 6, 50));
        worksheet_set_column(sheet, static_cast<lxw_col_t>(f - 1), static_cast<lxw_col_t>(f - 1),
                             chars + 3, nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(rows.size() - 1),
                         static_cast<lxw_col_t>(FIELD_COUNT - 1));

    lxw_workbook *book = b.book;
    b.book = nullptr;
    error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        why = lxw_strerror(error);
        return false;
    }
    return true;
}

} // namespace hoardix::spreadsheet
