// Names that differ only in case are different files: the file chosen in
// either program's chooser is the one read, and the one written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

// A copy of a data file with its second line (the first record's type)
// changed, so that the two files tell apart.
std::string twin_of(const std::string &bytes, const std::string &type) {
    std::string twin = bytes;
    const std::size_t at = twin.find("\r\n") + 2;
    twin.replace(at, twin.find("\r\n", at) - at, type);
    return twin;
}

// The description (third line of a record) of every record.
std::vector<std::string> descriptions(const std::string &bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    std::vector<std::string> out;
    for (std::size_t i = 2; i < lines.size(); i += 13)
        out.push_back(lines[i]);
    return out;
}

} // namespace

TEST(CaseNames, TheChosenFileIsReadAndWritten) {
    // The chooser lists COINS, OTHER and coins, in name order. Down opens
    // the list, Down moves in it, Enter takes the row, Enter is OK.
    const struct {
        const char *what;
        std::string choose;
        const char *chosen, *other;
        std::string after; // what follows the Open
        bool saves;        // the chosen file is written back
    } cases[] = {
        {"COINS, Save As", "key Enter\n", "COINS.ZDB", "coins.zdb",
         "key F\nkey V\ntype COPY\nkey Enter\nkey Enter\nkey Esc\n", false},
        {"coins, Save As", "key Down\nkey Down\nkey Down\nkey Enter\nkey Enter\n", "coins.zdb",
         "COINS.ZDB", "key F\nkey V\ntype COPY\nkey Enter\nkey Enter\nkey Esc\n", false},
        {"COINS, edit and Save", "key Enter\n", "COINS.ZDB", "coins.zdb",
         "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey Esc\nkey F\nkey S\nkey Esc\n", true},
        {"coins, edit and Save", "key Down\nkey Down\nkey Down\nkey Enter\nkey Enter\n",
         "coins.zdb", "COINS.ZDB",
         "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey Esc\nkey F\nkey S\nkey Esc\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = shelltest::make_progdir(c.what);
        const std::string upper = shelltest::fixture("COINS.ZDB");
        const std::string lower = twin_of(upper, "Copper");
        th::write_file(dir + "/coins.zdb", lower);
        const auto r = shelltest::run(dir, shelltest::kLogo + "key F\nkey O\n" + c.choose +
                                               c.after + shelltest::kQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string chosen_before = std::string(c.chosen) == "COINS.ZDB" ? upper : lower;
        const std::string other_before = std::string(c.chosen) == "COINS.ZDB" ? lower : upper;
        EXPECT_EQ(th::read_file(dir + "/" + c.other), other_before)
            << "the other file is untouched";
        if (c.saves) {
            std::string edited = twin_of(chosen_before, "Cent");
            EXPECT_EQ(th::read_file(dir + "/" + c.chosen), edited);
        } else {
            EXPECT_EQ(th::read_file(dir + "/COPY.ZDB"), chosen_before)
                << "Open read the chosen file";
            EXPECT_EQ(th::read_file(dir + "/" + c.chosen), chosen_before);
        }
    }
}

TEST(CaseNames, ArrangeSortsTheChosenFile) {
    // The chooser lists COINS and coins; its LIST button opens the list
    // box, where Down and Enter take the second row; OK; then the second
    // label (the description) is the field to sort by.
    const struct {
        const char *what;
        std::string choose;
        const char *chosen, *other;
    } cases[] = {
        {"COINS", "key Enter\n", "COINS.ZDB", "coins.zdb"},
        {"coins", "click 470 410\nkey Down\nkey Enter\nclick 470 350\n", "coins.zdb", "COINS.ZDB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = th::scratch_dir(c.what);
        th::copy_fixture("arrange/basic", dir);
        const std::string original = th::read_file(dir + "/COINS.ZDB");
        th::write_file(dir + "/coins.zdb", original);
        const auto r =
            th::run_headless(th::arrange_bin(), dir,
                             "key Enter\nkey s\n" + c.choose + "key Down\nkey Enter\nkey x\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(th::read_file(dir + "/" + c.other), original) << "the other file is untouched";
        const std::string sorted = th::read_file(dir + "/" + c.chosen);
        EXPECT_EQ(descriptions(sorted),
                  (std::vector<std::string>{"Buffalo", "Indian Head", "Lincoln", "Mercury"}));
    }
}
