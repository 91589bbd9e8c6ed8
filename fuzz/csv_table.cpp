// The spreadsheet-table reader of hoardix-csv on any bytes: whatever it
// takes without a problem comes out as a table that reads back to the very
// same collection file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "collection/data_file.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "fuzz_checks.h"
#include "spreadsheet/hoardix_csv_spreadsheet.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    load_type();
    // The first byte chooses whether the table has a header row.
    const bool header = size > 0 && (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                            size > 0 ? size - 1 : 0);
    std::vector<TableNote> problems, notes;
    const int records = table_to_store(bytes, header, problems, notes);
    must(records >= 0);
    must(filecount >= 0 && filecount < MAX_RECORDS_READ);
    for (int slot = 0; slot < STORE_SLOTS; ++slot) {
        must_end_inside(type[slot], TEXT_FIELD_SIZE);
        must_end_inside(desc[slot], TEXT_FIELD_SIZE);
        must_end_inside(mfg[slot], TEXT_FIELD_SIZE);
        must_end_inside(loc[slot], TEXT_FIELD_SIZE);
        must_end_inside(comment[slot], COMMENT_SIZE);
    }
    if (!problems.empty())
        return 0;
    must(records <= MAX_RECORDS_READ);
    const std::string file = data_file_bytes();
    std::vector<TableNote> more;
    const std::string table = table_from_store(more);
    must(more.empty());
    std::vector<TableNote> again;
    table_to_store(table, true, again, more);
    must(again.empty());
    must(data_file_bytes() == file);
    return 0;
}
