// What the shipped help files say about limits and rules, held against
// what the program does with the same shipped program directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/harness.h"
#include "utils/utils_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kShipped = std::string(PROJECT_SOURCE_DIR_PATH) + "/share/progdir";

// A help file's text with its line breaks and runs of blanks made single
// spaces, so that a sentence is found however it is wrapped.
std::string help_text(const std::string &name) {
    std::string out;
    for (char c : th::read_file(kShipped + "/" + name)) {
        const bool blank = c == ' ' || c == '\r' || c == '\n';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : c;
    }
    return out;
}

std::string fresh_progdir(const std::string &tag = "") {
    std::string dir = th::scratch_dir(tag);
    for (const auto &e : fs::directory_iterator(kShipped))
        fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
    return dir;
}

// Past the logo, File, Open, and the first file listed.
const std::string kOpenFirst = "key Enter\nkey f\nkey Enter\nkey Enter\n";

th::RunResult run(const std::string &dir, const std::string &script,
                  const std::map<std::string, std::string> &env = {}) {
    return th::run_headless(th::hoardix_bin(), dir, script, env);
}

th::Snapshot snap_of(const std::string &dir, const std::string &steps) {
    const std::string snap = dir + ".snap.png";
    const auto r = run(dir, steps + "snap " + snap + "\n");
    EXPECT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(snap, s));
    return s;
}

// The lines of a data file without their CR LF.
std::vector<std::string> lines_of(const std::string &bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    return lines;
}

// A collection of type A with one record per type text.
std::string collection(const std::vector<std::string> &types) {
    std::string out = "A\r\n";
    for (const std::string &t : types)
        out += t + "\r\n\r\n\r\n\r\n\r\n 0 \r\n 1 \r\n 0 \r\n 0.000000 \r\n 1 \r\n 0.000000 \r\n"
                   " 0.000000 \r\n 0.000000 \r\n";
    return out;
}

} // namespace

TEST(HelpFacts, TheHelpStatesTheRules) {
    const struct {
        const char *file, *says;
    } facts[] = {
        {"FILEMAIN.HLP", "File names have 2 to 7 characters and no dot"},
        {"FILEMAIN.HLP", "the open collection keeps its old name, so later saves still go to "
                         "the old file"},
        {"EDITOR.HLP", "Texts hold up to 20 characters, the comment 50."},
        {"EDITOR.HLP", "Whole numbers (years) take -32768 to 32767; larger numbers wrap around"},
        {"EDITOR.HLP", "A collection holds at most 1999 records."},
        {"MAIN.HLP", "of up to 1999 records"},
        {"UTILS.HLP", "A new header needs at least five characters"},
        {"PRINT.HLP", "Lines per page go from 10 to 66."},
        {"SEARCH.HLP", "The search ends by itself when two records or fewer are left"},
        {"FILEOPEN.HLP", "only the first 99 files fit in the list"},
        {"FILEOPEN.HLP", "Names longer than 8 letters are not listed"},
    };
    for (const auto &f : facts)
        EXPECT_NE(help_text(f.file).find(f.says), std::string::npos) << f.file << ": " << f.says;
    // What the help said before and the programs never did.
    EXPECT_EQ(help_text("FILEMAIN.HLP").find("up to 8 letters"), std::string::npos);
    EXPECT_EQ(help_text("FILEMAIN.HLP").find("later saves go to the new file"), std::string::npos);
}

TEST(HelpFacts, NamesTakeTwoToSevenCharactersAndSaveAsLeavesSaveOnTheOldFile) {
    const std::string dir = fresh_progdir();
    const std::string coins = th::read_file(dir + "/COINS.ZDB");
    // Save As with ten letters typed, then a one-letter name (which
    // cancels), then an edit of the first record and File, Save.
    const auto r = run(dir, kOpenFirst + "key f\nkey v\ntype ABCDEFGHIJ\nkey Enter\nkey Enter\n"
                                         "key v\ntype A\nkey Enter\nkey Esc\n"
                                         "key v\nkey e\ntype Coin\nkey Enter\nkey Esc\nkey Esc\n"
                                         "key f\nkey s\nkey Esc\n");
    ASSERT_EQ(r.status, 3) << r.err;
    EXPECT_TRUE(th::read_file(dir + "/ABCDEFG.ZDB") == coins) << "seven letters are taken";
    EXPECT_FALSE(fs::exists(dir + "/ABCDEFGH.ZDB"));
    EXPECT_FALSE(fs::exists(dir + "/A.ZDB"));
    const std::vector<std::string> saved = lines_of(th::read_file(dir + "/COINS.ZDB"));
    ASSERT_GT(saved.size(), 2u);
    EXPECT_EQ(saved[1], "Coin") << "Save wrote the old file";
}

TEST(HelpFacts, TheEditorTakesTwentyAndFiftyCharactersAndSixteenBitYears) {
    const std::string dir = fresh_progdir();
    // The blank card after the last record: row 1, row 3 and (up from row
    // 1, round to the last) row 13, then Save.
    const auto r =
        run(dir, kOpenFirst + "key v\nkey L\nkey Up\nkey e\ntype " + std::string(25, 'x') +
                     "\nkey Enter\nkey Down\nkey Down\ntype 40000\nkey Enter\n"
                     "key Up\nkey Up\nkey Up\ntype " +
                     std::string(55, 'c') + "\nkey Enter\nkey Esc\nkey Esc\nkey f\nkey s\n");
    ASSERT_EQ(r.status, 3) << r.err;
    const std::vector<std::string> lines = lines_of(th::read_file(dir + "/COINS.ZDB"));
    ASSERT_EQ(lines.size(), 1u + 37u * 13u);
    const std::size_t last = 1 + 36 * 13;
    EXPECT_EQ(lines[last], std::string(20, 'x'));
    EXPECT_EQ(lines[last + 4], std::string(50, 'c'));
    EXPECT_EQ(lines[last + 5], " -25536 ");
}

TEST(HelpFacts, ACollectionHoldsAtMost1999Records) {
    const std::string dir = fresh_progdir();
    th::write_file(dir + "/AAA.ZDB", collection(std::vector<std::string>(1999, "Coin")));
    const th::Snapshot s = snap_of(dir, kOpenFirst + "key v\nkey L\nkey Up\nkey e\n");
    EXPECT_TRUE(ut::message_shown(s, "A collection holds at most 1999 records"));
}

TEST(HelpFacts, APrintoutHeaderNeedsFiveCharacters) {
    const struct {
        const char *typed;
        const char *header;
    } cases[] = {{"Abcd", "My Collection\r\n"}, {"Abcde", "Abcde\r\n"}};
    for (const auto &c : cases) {
        const std::string dir = fresh_progdir(c.typed);
        const auto r =
            run(dir, kOpenFirst + "key u\nkey p\ntype " + c.typed + "\nkey Enter\nkey Esc\n");
        ASSERT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(th::read_file(dir + "/COLLNAME.DBS"), c.header) << c.typed;
    }
}

TEST(HelpFacts, LinesPerPageGoFromTenTo66) {
    // The lines/page arrows of the formatting dialog pressed past either
    // end; then All is printed. Each page after the first holds as many
    // line ends as the page has lines.
    const struct {
        const char *button;
        int clicks, lines;
    } cases[] = {{"click 280 300\n", 3, 66}, {"click 280 320\n", 70, 10}};
    for (const auto &c : cases) {
        const std::string dir = fresh_progdir(std::to_string(c.lines));
        std::string clicks;
        for (int i = 0; i < c.clicks; ++i)
            clicks += c.button;
        const std::string printer = dir + ".printer";
        const auto r = run(dir, kOpenFirst + "key p\nkey f\n" + clicks + "key Esc\nkey p\nkey a\n",
                           {{"HOARDIX_PRINTER", printer}});
        ASSERT_EQ(r.status, 3) << r.err;
        const std::string printed = th::read_file(printer);
        const std::size_t first = printed.find('\f');
        const std::size_t second = printed.find('\f', first + 1);
        ASSERT_NE(second, std::string::npos) << c.lines;
        int line_ends = 0;
        for (std::size_t i = first; i < second; ++i)
            line_ends += printed.compare(i, 2, "\n\r") == 0 ? 1 : 0;
        EXPECT_EQ(line_ends, c.lines);
    }
}

TEST(HelpFacts, TheSearchEndsWithTwoRecordsLeft) {
    const struct {
        std::vector<std::string> types;
        bool ended;
    } cases[] = {{{"Penny", "Dime", "Penny"}, true}, {{"Penny", "Penny", "Dime", "Penny"}, false}};
    for (const auto &c : cases) {
        const std::string dir = fresh_progdir(std::to_string(c.types.size()));
        th::write_file(dir + "/AAA.ZDB", collection(c.types));
        const th::Snapshot s =
            snap_of(dir, kOpenFirst + "key s\nkey Enter\nkey Enter\ntype Penny\nkey Enter\n");
        EXPECT_EQ(ut::text_shown(s, 124, 414, "Use Arrows (Icons or Keys) to Scroll 2 Records...",
                                 ut::kWhite),
                  c.ended);
        EXPECT_EQ(ut::text_shown(s, 250, 345, "Left: 3 of 4", ut::kBlack), !c.ended);
    }
}

TEST(HelpFacts, TheFileListHoldsTheFirst99Files) {
    const std::string dir = fresh_progdir();
    for (int i = 1; i <= 120; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "F%03d", i);
        th::write_file(dir + "/" + name + ".ZDB", collection({name}));
    }
    // A name of nine letters is not listed at all.
    th::write_file(dir + "/AAAAAAAAA.ZDB", collection({"Long"}));
    // The list opened with Down, and Down pressed far past its end: row 99
    // is the last, the 98th F file after COINS.
    std::string downs;
    for (int i = 0; i < 120; ++i)
        downs += "key Down\n";
    const th::Snapshot s =
        snap_of(dir, "key Enter\nkey f\nkey o\nkey Down\n" + downs + "key Enter\nkey Enter\n");
    EXPECT_TRUE(ut::text_shown(s, 180, 140, "F098", ut::kBlue))
        << ut::read_text(s, 180, 140, 6, ut::kBlue);
}
