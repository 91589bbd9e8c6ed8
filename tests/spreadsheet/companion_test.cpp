// What hoardix-csv is made of, and its character-set rules on their own.
#include <gtest/gtest.h>

#include <string>

#include "csv_fixture.h"
#include "spreadsheet/hoardix_csv_spreadsheet.h"

using namespace csvt;
using namespace hoardix::spreadsheet;

// Runs nm on the built command and searches its symbol listing, demangled by -C so that plain C++
// names can be found as substrings. The status is asserted first: an empty listing would satisfy
// every check for an absent name.
TEST(CsvCompanion, CarriesTheCollectionCodeButNothingOfTheScreen) {
    const auto nm = run_in(th::scratch_dir(), "nm", {"-C", csv_bin()});
    ASSERT_EQ(nm.status, 0) << nm.err;
    for (const char *own : {"safe_write_file", "read_data_text", "read_fieldtype_bytes",
                            "read_support_bytes", "csv_parse"})
        EXPECT_NE(nm.out.find(own), std::string::npos) << own;
    for (const char *screen : {"initgraph", "platform_init", "outtextxy", "SDL_", "png_"})
        EXPECT_EQ(nm.out.find(screen), std::string::npos) << screen;
}

// Only the equality of two folded texts is checked, not what the folded form looks like. Blanks at
// the ends do not count, but one inside does: "Pr oof" stays different from "Proof".
TEST(CsvCompanion, LettersAreComparedWithoutRegardToCase) {
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"Very Good", "very good", true},
        {"  Proof\t", "PROOF", true},
        // E acute (0x90 capital, 0x82 small) and O umlaut (0x99, 0x94).
        {"\x90t\x99", "\x82T\x94", true},
        {"Proof", "Proofs", false},
        {"Pr oof", "Proof", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(folded_cp850(c.a) == folded_cp850(c.b), c.same) << c.a << " / " << c.b;
}

// The text converted first is fed back, so both directions must agree on é (0x82) and ½ (0xAB). A
// well-formed letter without a place is handed back in letter, while a sequence cut short, as in
// "ab\xC3", counts as not UTF-8.
TEST(CsvCompanion, UTF8AndCodePage850) {
    std::string out;
    char32_t letter = 0;
    EXPECT_EQ(utf8_to_cp850("Caf\xC3\xA9 \xC2\xBD", out, letter), Cp850Result::ok);
    EXPECT_EQ(out, "Caf\x82 \xAB");
    EXPECT_EQ(cp850_to_utf8(out), "Caf\xC3\xA9 \xC2\xBD");
    EXPECT_EQ(utf8_to_cp850("\xE2\x82\xAC", out, letter), Cp850Result::no_place);
    EXPECT_EQ(letter, U'\u20AC');
    EXPECT_EQ(utf8_to_cp850("ab\xC3", out, letter), Cp850Result::not_utf8);
    EXPECT_EQ(utf8_to_cp850("\xFF", out, letter), Cp850Result::not_utf8);
}
