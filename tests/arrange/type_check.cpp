/*
 * Splits and joins DOS text, and runs hoardix on a copy of a directory's type files to see what it
 * makes of them. A test takes the label and the pick-list entry from files arrange wrote, builds
 * the expected line with field4_line, and looks for it in the bytes hoardix_printout returns.
 */
#include "type_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace typecheck {

std::vector<std::string> dos_lines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only CR LF ends a line; a lone CR or LF stays in the text. "a\r\nb" returns just "a",
        // and the leftover "b" fails the calling test.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else {
            line += bytes[i];
        }
    }
    EXPECT_TRUE(line.empty()) << "the last line has its line end";
    return lines;
}

std::string dos_text(const std::vector<std::string> &lines) {
    std::string out;
    for (const auto &l : lines)
        out += l + "\r\n";
    return out;
}

std::string hoardix_printout(const std::string &dir, char letter, int period) {
    const std::string copy = th::scratch_dir("hoardix");
    for (const auto &entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        // Leaving out the other collections makes NEW.ZDB the only one the dialog can open.
        if (entry.is_regular_file() && ext != ".ZDB")
            fs::copy_file(entry.path(), fs::path(copy) / entry.path().filename());
    }
    th::write_file(copy + "/NEW.ZDB",
                   th::dos(std::string(1, letter) + "\nCoin\nPenny\nMint\nBox 3\nNice\n 1921 \n " +
                           std::to_string(period) +
                           " \n 1985 \n 0.000000 \n 4 \n 1.000000 \n 12.500000 \n 20.000000 \n"));
    // Open the only collection; the Print menu's formatting dialog turns the
    // field names on; then Current prints the record.
    const std::string printer = copy + "/printer.out";
    const auto r = th::run_headless(th::hoardix_bin(), copy,
                                    "key Space\nkey f\nkey o\nkey Enter\nkey p\nkey F\n"
                                    "click 310 273\nkey Esc\nkey p\nkey C\n",
                                    {{"HOARDIX_PRINTER", printer}}, 60);
    // The script stops without leaving the program, so the run ends with status 3, not 0.
    EXPECT_EQ(r.status, 3) << r.err;
    return th::read_file(printer);
}

std::string field4_line(const std::string &label, const std::string &entry) {
    return "\r     " + label + "     " + entry + "\n";
}

} // namespace typecheck
