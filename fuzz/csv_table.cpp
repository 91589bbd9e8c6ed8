// The spreadsheet-table reader of hoardix-csv on any bytes, in every
// dialect: whatever it takes without a problem comes out as a table (in the
// dialect asked for) that reads back to the very same collection file, and
// that file reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "collection/data_file.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "fuzz_checks.h"
#include "spreadsheet/hoardix_csv_spreadsheet.h"

using namespace hoardix;
using namespace hoardix::spreadsheet;

namespace {

void load_type() {
    static const std::string fields =
        "To Edit Field4 or Condition Press F1\r\n[ Field 4 ]\r\nCoins\r\nDenomination\r\n"
        "Description\r\nYear\r\nMint Mark\r\nCountry\r\nPct\r\nGrade\r\nBought\r\nPrice\r\n"
        "Value\r\nPlace\r\nQuantity\r\nComment\r\n";
    static const std::string picks = "3\r\nNo Mark\r\nD\r\nS\xE9\r\n";
    read_fieldtype_bytes(fields.data(), fields.size());
    read_support_bytes(picks.data(), picks.size());
    suppletter[0] = 'A';
}

bool eight_bit(TableEncoding e) {
    return e == TableEncoding::windows1252 || e == TableEncoding::latin1;
}

} // namespace

// The first byte chooses the dialect: bit 0 a header row; bits 1 and 2 the
// separator (found, comma, semicolon, tab); bit 3 a decimal comma; bits 4
// to 6 the character set (found, UTF-8, UTF-16LE, UTF-16BE, Windows-1252,
// Latin-1; 6 and 7 found).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    load_type();
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    const bool header = (choice & 1) != 0;
    TableFormat format;
    constexpr char separators[] = {0, ',', ';', '\t'};
    format.separator = separators[(choice >> 1) & 3];
    format.decimal_comma = (choice & 8) != 0;
    const int encoding = (choice >> 4) & 7;
    format.encoding = encoding <= 5 ? static_cast<TableEncoding>(encoding) : TableEncoding::detect;
    const std::string bytes(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                            size > 0 ? size - 1 : 0);

    std::vector<TableNote> problems, notes;
    const int records = table_to_store(bytes, header, format, problems, notes);
    must(records >= 0);
    must(filecount >= 0 && filecount < MAX_RECORDS_READ);
    for (int slot = 0; slot < STORE_SLOTS; ++slot) {
        must_end_inside(type[slot], TEXT_FIELD_SIZE);
        must_end_inside(desc[slot], TEXT_FIELD_SIZE);
        must_end_inside(mfg[slot], TEXT_FIELD_SIZE);
        must_end_inside(loc[slot], TEXT_FIELD_SIZE);
        must_end_inside(comment[slot], COMMENT_SIZE);
    }
    for (const TableNote &n : problems)
        must(!n.text.empty());
    if (!problems.empty())
        return 0;
    must(records <= MAX_RECORDS_READ);
    const std::string file = data_file_bytes();

    // Out in the same dialect (a found separator or character set: the
    // default), or in UTF-8 where an 8-bit character set cannot carry a
    // letter.
    TableFormat out = format;
    if (out.encoding == TableEncoding::detect)
        out.encoding = TableEncoding::utf8;
    std::vector<TableNote> out_problems, out_notes;
    std::string text = table_from_store(out, out_problems, out_notes);
    must(out_notes.empty());
    if (!out_problems.empty()) {
        must(eight_bit(out.encoding));
        out.encoding = TableEncoding::utf8;
        out_problems.clear();
        text = table_from_store(out, out_problems, out_notes);
        must(out_problems.empty() && out_notes.empty());
    }
    std::string table;
    char32_t letter = 0;
    must(utf8_in_encoding(text, out.encoding, true, table, letter));

    // In again, the separator found, the character set named: the very
    // same file, without a note.
    TableFormat back = out;
    back.separator = 0;
    std::vector<TableNote> again, again_notes;
    table_to_store(table, true, back, again, again_notes);
    must(again.empty());
    must(again_notes.empty());
    must(data_file_bytes() == file);

    // What a collection file of the store holds reads back as itself.
    read_data_bytes(file.data(), file.size());
    must(data_file_bytes() == file);
    return 0;
}
