// What Save writes, Open reads back unchanged: for any file, Open then Save
// then Open then Save writes the same bytes the second time as the first,
// and every record the editor can make survives Save and Open as it was
// shown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "collection/data_file.h"
#include "collection/record_store.h"
#include "collection_env.h"
#include "support/harness.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

using th::dos;

namespace {

std::string numbers(const char *year = " 1901 ") {
    return std::string(year) +
           "\n 2 \n 1985 \n 0.000000 \n 4 \n 1.000000 \n 2.500000 \n 4.000000 \n";
}

// A record's lines with the given texts.
std::string rec(const std::string &type, const std::string &desc = "d",
                const std::string &mfg = "m", const std::string &loc = "l",
                const std::string &comment = "c", const std::string &nums = numbers()) {
    return type + "\n" + desc + "\n" + mfg + "\n" + loc + "\n" + comment + "\n" + nums;
}

// Open and Save on bytes: read into the store, written as Save writes.
std::string open_and_save(const std::string &bytes) {
    read_data_bytes(bytes.data(), bytes.size());
    erase_data_file(static_cast<std::int16_t>(filecount + 1));
    return data_file_bytes();
}

// One record as the panel shows it.
struct Shown {
    std::string type, desc, mfg, loc, comment;
    int mfgyear, period, date, cond;
    float pct_org, stock, price, value;
    bool operator==(const Shown &) const = default;
};

Shown shown(int slot) {
    return {type[slot],    desc[slot],   mfg[slot],  loc[slot],  comment[slot],
            mfgyear[slot], period[slot], date[slot], cond[slot], pct_org[slot],
            stock[slot],   price[slot],  value[slot]};
}

std::string text(const Shown &s) {
    return "[" + s.type + "][" + s.desc + "][" + s.mfg + "][" + s.loc + "][" + s.comment + "] " +
           std::to_string(s.mfgyear) + " " + std::to_string(s.price);
}

} // namespace

TEST(Reopen, TheSecondSaveWritesWhatTheFirstWrote) {
    ct::fresh_program_dir();
    const std::string t30(30, 'T'), t22(22, 'T'), d40(40, 'D'), c70(70, 'C'), c59(59, 'C');
    const struct {
        const char *what;
        std::string file;
    } cases[] = {
        {"a plain file", rec("Penny") + rec("Nickel")},
        {"a type line longer than its field", rec("Penny") + rec(t30) + rec("Dime")},
        {"a type line of the field's length", rec("Penny") + rec(t22) + rec("Dime")},
        {"a description of twice the field", rec("Penny", d40) + rec("Dime")},
        {"a comment longer than its field", rec("Penny", "d", "m", "l", c70) + rec("Dime")},
        {"a comment of the field's length", rec("Penny", "d", "m", "l", c59) + rec("Dime")},
        {"every text too long", rec(t30, d40, d40, d40, c70) + rec(t30, d40, d40, d40, c70)},
        {"a later type with leading blanks", rec("Penny") + rec("  Coin") + rec("Dime")},
        {"a later type of two blanks, empty description",
         rec("Penny") + rec("  ", "") + rec("Dime")},
        {"the first type with a leading blank", rec(" Zed") + rec("Dime")},
        {"the first type of two blanks", rec("  ") + rec("Dime")},
        {"empty lines between records", rec("Penny") + "\n\n" + rec("Dime")},
        {"numbers without their spaces",
         rec("Penny", "d", "m", "l", "c", "1901\n2\n1985\n0\n4\n1\n2.5\n4\n")},
        {"a file cut short inside a record", rec("Penny") + "Dime\nd\nm\n"},
        {"a letter line of five characters", rec("Penny")},
        {"numbers beyond their kinds",
         rec("Penny", "d", "m", "l", "c",
             " 70000 \n -70000 \n 1985 \n 0.0000004 \n 4 \n 16777217 \n 3.5e38 \n -1e-7 \n")},
        {"a lone carriage return and a tab in texts", rec("Pen\rny", "d\tx", "m\r", "\tl")},
        {"a one-letter type", rec("Penny") + rec("Z") + rec("Dime")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string letter =
            std::string(c.what) == "a letter line of five characters" ? "ABCDE\n" : "A\n";
        const std::string first = open_and_save(dos(letter + c.file));
        const std::string second = open_and_save(first);
        EXPECT_EQ(second, first);
        EXPECT_EQ(open_and_save(second), first);
    }
}

TEST(Reopen, EveryRecordTheEditorMakesSurvivesSaveAndOpen) {
    ct::fresh_program_dir();
    const struct {
        const char *what;
        int slot; // 0 the first record, 1 the second, 2 the blank slot
        int row;
        std::string typed;
    } cases[] = {
        {"a type with a leading blank", 1, 1, " Zed"},
        {"a one-letter type after a blank", 1, 1, " Z"},
        {"a type of two blanks", 1, 1, "  "},
        {"a type of two blanks, first record", 0, 1, "  "},
        {"a type with leading blanks, first record", 0, 1, "   Coin"},
        {"a type in the blank slot", 2, 1, " New"},
        {"a type of twenty characters", 1, 1, std::string(20, 'T')},
        {"a description of twenty characters", 1, 2, std::string(20, 'D')},
        {"an empty description", 1, 2, ""},
        {"a description of blanks", 1, 2, "   "},
        {"a maker with a leading blank", 1, 5, " Mint"},
        {"a location of blanks", 1, 11, "  "},
        {"a comment of fifty characters", 1, 13, std::string(50, 'C')},
        {"a comment with leading blanks", 1, 13, "   nice"},
        {"a year beyond 16 bits", 1, 3, "70000"},
        {"an amount of many digits", 1, 9, "12.3456789"},
        {"an amount beyond single precision", 1, 10, "1e39"},
        {"a tiny amount", 1, 12, "0.0000004"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dos("A\n" + rec("Penny") + rec("Nickel", "Buffalo"));
        read_data_bytes(file.data(), file.size());
        erase_data_file(static_cast<std::int16_t>(filecount + 1));
        RecordNum = static_cast<std::int16_t>(c.slot);
        AssignField(c.typed.c_str(), static_cast<std::int16_t>(c.row));
        if (c.slot == 2 && record_present(2))
            filecount = 2; // leaving the editor admits it
        const Shown before = shown(c.slot);
        const bool present = record_present(c.slot);
        int records = 0;
        for (int i = 0; i <= filecount; ++i)
            records += record_present(i) ? 1 : 0;
        const std::string saved = data_file_bytes();

        read_data_bytes(saved.data(), saved.size());
        erase_data_file(static_cast<std::int16_t>(filecount + 1));
        // Every present record comes back; one that is not (its type shows
        // fewer than two characters) is no record and is not saved.
        EXPECT_EQ(filecount + 1, records);
        if (present) {
            // The records before it are all present, so it keeps its slot.
            EXPECT_EQ(shown(c.slot), before)
                << text(shown(c.slot)) << " instead of " << text(before);
        }
        EXPECT_EQ(data_file_bytes(), saved);
    }
}

// Through the program: a type typed with leading blanks on the second record,
// saved, then opened and saved again in a second run: the same bytes, and
// the record is still there.
TEST(Reopen, TheProgramSavesWhatItReadsBack) {
    const std::string dir = th::scratch_dir();
    th::copy_fixture("shell/progdir", dir);
    const std::string edit = "key Enter\nkey F\nkey O\nkey Enter\nkey V\nkey Down\nkey E\n"
                             "type   Cent\nkey Enter\nkey Esc\nkey Esc\nkey F\nkey S\nkey Esc\n"
                             "key F\nkey Q\n";
    const auto first = th::run_headless(th::hoardix_bin(), dir, edit);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string saved = th::read_file(dir + "/COINS.ZDB");
    EXPECT_NE(saved.find("\r\nCent\r\n"), std::string::npos);
    const auto second = th::run_headless(
        th::hoardix_bin(), dir,
        "key Enter\nkey F\nkey O\nkey Enter\nkey F\nkey S\nkey Esc\nkey F\nkey Q\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), saved);
}
