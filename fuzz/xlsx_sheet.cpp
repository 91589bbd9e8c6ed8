// The workbook reader of hoardix-sheet on any bytes: whatever it takes
// gives a sheet in order (rows and columns rising, each cell once, inside
// the sheet's bounds); what the import takes without a problem comes out as
// a workbook that reads back to the very same collection file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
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
        "Description\r\nYear Minted\r\nMint Mark\r\nCountry\r\nSilver Pct.\r\nGrade\r\nYear "
        "Bought\r\nPrice Paid\r\nCurrent Value\r\nLocation\r\nQuantity\r\nComment\r\n";
    static const std::string picks = "3\r\nNo Mark\r\nD - Branch Mint\r\nS\xE9\r\n";
    read_fieldtype_bytes(fields.data(), fields.size());
    read_support_bytes(picks.data(), picks.size());
    suppletter[0] = 'A';
}

std::string read_all(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The first byte chooses whether the sheet has a header row.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    load_type();
    const bool header = size == 0 || (data[0] & 1) == 0;
    const std::string bytes(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                            size > 0 ? size - 1 : 0);
    Sheet sheet;
    std::vector<TableNote> problems, notes;
    if (!sheet_from_workbook(bytes, sheet, problems)) {
        must(!problems.empty());
        return 0;
    }
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const SheetRow &row = sheet.rows[r];
        must(row.row >= 1 && row.row <= 1048576);
        must(r == 0 || sheet.rows[r - 1].row < row.row);
        must(!row.cells.empty());
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            must(row.cells[c].column >= 1 && row.cells[c].column <= 16384);
            must(c == 0 || row.cells[c - 1].column < row.cells[c].column);
        }
    }
    const int records = sheet_to_store(sheet, header, problems, notes);
    must(filecount >= 0 && filecount < MAX_RECORDS_READ);
    for (int slot = 0; slot < STORE_SLOTS; ++slot) {
        must_end_inside(type[slot], TEXT_FIELD_SIZE);
        must_end_inside(comment[slot], COMMENT_SIZE);
    }
    if (!problems.empty() || !header)
        return 0;
    must(records <= MAX_RECORDS_READ);
    const std::string file = data_file_bytes();

    // Out as a workbook and in again: the very same file.
    char folder[] = "/tmp/fuzz-xlsx-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 0;
    const std::string path = std::string(folder) + "/t.xlsx";
    std::vector<TableNote> out_notes;
    std::string why;
    const bool written = workbook_from_store(path, "Fuzz", out_notes, why);
    const std::string book = read_all(path);
    unlink(path.c_str());
    rmdir(folder);
    must(written);
    Sheet back;
    std::vector<TableNote> again, again_notes;
    must(sheet_from_workbook(book, back, again));
    sheet_to_store(back, true, again, again_notes);
    must(again.empty());
    must(data_file_bytes() == file);
    return 0;
}
