// Closing the window, headless: the test setting HOARDIX_CLOSE_AT closes
// the window as its close button does when the script comes to a line. The
// close is answered at once wherever the user is: without unsaved changes
// the program ends as Quit does; with them the unsaved-changes question
// comes over whatever is open, No goes back there with the screen as it
// was, and Yes saves and ends.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "shell/file_menu.h"
#include "shell_fixture.h"

using namespace shelltest;
using namespace hoardix;

namespace {

// Marks the place of a close in a list of script parts.
const std::string kClose = "<close>";

// A script from its parts, each of one or more whole lines; a close comes
// before the line that follows each kClose.
struct Script {
    std::string text;
    std::string close_at; // the value of HOARDIX_CLOSE_AT
};
Script script(const std::vector<std::string> &parts) {
    Script s;
    int lines = 0;
    for (const std::string &part : parts) {
        if (part == kClose) {
            s.close_at += (s.close_at.empty() ? "" : ",") + std::to_string(lines + 1);
            continue;
        }
        s.text += part;
        for (char c : part)
            lines += c == '\n';
    }
    return s;
}

th::RunResult run_closing(const std::string &dir, const Script &s) {
    return run(dir, s.text, {{"HOARDIX_CLOSE_AT", s.close_at}, {"HOARDIX_POINTER_CHECK", "1"}});
}

const std::string kOpenCoins = "key F\nkey O\nkey Enter\n";
// Record 1's type becomes "Cent" in the record editor.
const std::string kEditFirstType = "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey Esc\n";
const std::string kSave = "key F\nkey S\nkey Esc\n";

std::string snap(const std::string &file) {
    return "snap " + file + "\n";
}

// The question's window: white inside its frame, its Yes and No buttons.
bool shows_question(const th::Snapshot &s) {
    return s.at(DECISION_WINDOW.left + 10, 230) == WHITE &&
           s.at(DECISION_YES_BUTTON.left + 5, DECISION_YES_BUTTON.top + 5) == LIGHTGRAY &&
           s.at(DECISION_NO_BUTTON.left + 5, DECISION_NO_BUTTON.top + 5) == LIGHTGRAY &&
           box_has(s, 320, 180, 8 * 15, 8, BLACK);
}

th::Snapshot read(const std::string &file) {
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(file, s)) << file;
    return s;
}

} // namespace

TEST(CloseButton, InTheSearchDialogWithoutChangesEndsAsQuit) {
    const std::string dir = make_progdir();
    // Were the close not answered there, the keys after it would run on and
    // the script would end (status 3).
    const auto r = run_closing(dir, script({kLogo, kOpenCoins, "key S\n", kClose, "key Esc\n"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kExitBanner);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
}

TEST(CloseButton, InTheSearchDialogWithChangesAsksOverItAndNoGoesBack) {
    const std::string dir = make_progdir();
    const std::string before = snap_file(dir, "before.png"), asked = snap_file(dir, "asked.png"),
                      after = snap_file(dir, "after.png");
    // After No the search dialog is still open: Escape leaves it, and the
    // File menu saves and quits.
    const auto r = run_closing(
        dir, script({kLogo, kOpenCoins, kEditFirstType, "key S\n", snap(before), kClose,
                     snap(asked), "key N\n", snap(after), "key Esc\n", kSave, "key F\nkey Q\n"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kExitBanner);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), coins_with_cent());

    const th::Snapshot b = read(before), q = read(asked), a = read(after);
    EXPECT_FALSE(shows_question(b));
    EXPECT_TRUE(shows_question(q)) << "the question comes at once";
    // Around the question the search window stays as it was.
    ASSERT_EQ(q.pixels.size(), b.pixels.size());
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 300; x += 7)
            ASSERT_EQ(q.at(x, y), b.at(x, y)) << "at " << x << "," << y;
    EXPECT_EQ(a.pixels, b.pixels) << "No puts back the screen the question covered";
}

TEST(CloseButton, YesSavesAndEnds) {
    const std::string dir = make_progdir();
    const auto r = run_closing(
        dir, script({kLogo, kOpenCoins, kEditFirstType, "key S\n", kClose, "key Y\nkey Esc\n"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kExitBanner);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), coins_with_cent());
}

TEST(CloseButton, EscapeAnswersNo) {
    const std::string dir = make_progdir();
    const auto r = run_closing(dir, script({kLogo, kOpenCoins, kEditFirstType, "key S\n", kClose,
                                            "key Esc\n", "key Esc\n", kSave, "key F\nkey Q\n"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), coins_with_cent());
}

TEST(CloseButton, ASecondCloseWhileTheQuestionIsOpenAnswersNo) {
    const std::string dir = make_progdir();
    const std::string before = snap_file(dir, "before.png"), asked = snap_file(dir, "asked.png"),
                      after = snap_file(dir, "after.png");
    const auto r = run_closing(dir, script({kLogo, kOpenCoins, kEditFirstType, "key S\n",
                                            snap(before), kClose, snap(asked), kClose, snap(after),
                                            "key Esc\n", "key F\nkey Q\nkey N\nkey Esc\n"}));
    // Quit's own question answered No: the program goes on until the
    // script ends, and nothing was written.
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
    EXPECT_TRUE(shows_question(read(asked)));
    EXPECT_EQ(read(after).pixels, read(before).pixels);
}

// The question over a text entry, which runs with the pointer hidden: No
// goes back into the entry, which takes the rest of the text.
TEST(CloseButton, NoGoesBackIntoATextEntry) {
    const std::string dir = make_progdir();
    const auto r = run_closing(
        dir, script({kLogo, kOpenCoins, "key V\nkey E\ntype Ce\n", kClose, "key N\n",
                     "type nt\nkey Enter\nkey Esc\nkey Esc\n", kSave, "key F\nkey Q\n"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), coins_with_cent());
}

// A record being added in the blank slot after the last one enters the
// file when the editor is left; a close's Yes saves it too.
TEST(CloseButton, YesInTheEditorSavesTheRecordBeingAdded) {
    const std::string dir = make_progdir();
    const auto r = run_closing(dir, script({kLogo, kOpenCoins, "key V\nkey L\nkey Up\nkey E\n",
                                            "type Dime\nkey Enter\n", kClose, "key Y\n"}));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string saved = th::read_file(dir + "/COINS.ZDB");
    EXPECT_EQ(saved.substr(0, fixture("COINS.ZDB").size()), fixture("COINS.ZDB"));
    EXPECT_NE(saved.find("\r\nDime\r\n"), std::string::npos);
}

// What is typed into the record editor's entry shows on the panel before
// Enter ends the entry: a close's Yes saves it with the record, in a text
// field, a number field and the record being added alike.
TEST(CloseButton, YesSavesWhatIsTypedIntoTheOpenEntry) {
    const std::string coins = fixture("COINS.ZDB");
    std::string year_1850 = coins;
    year_1850.replace(year_1850.find(" 1901 "), 6, " 1850 ");
    const struct {
        const char *what;
        std::string keys;
        std::string saved; // the file after; for the record being added, its start
    } cases[] = {
        {"a text", "key V\nkey E\ntype Cent\n", coins_with_cent()},
        {"a whole number", "key V\nkey E\nkey Down\nkey Down\ntype 1850\n", year_1850},
        {"the record being added", "key V\nkey L\nkey Up\nkey E\ntype Quarter\n",
         coins + "Quarter\r\n"},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir(c.what);
        const auto r = run_closing(dir, script({kLogo, kOpenCoins, c.keys, kClose, "key Y\n"}));
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, kExitBanner) << c.what;
        const std::string saved = th::read_file(dir + "/COINS.ZDB");
        if (std::string(c.what) == "the record being added")
            EXPECT_EQ(saved.substr(0, c.saved.size()), c.saved) << c.what;
        else
            EXPECT_EQ(saved, c.saved) << c.what;
    }
}

// Wherever the user is, a close without unsaved changes ends the program as
// Quit does.
TEST(CloseButton, InEveryKindOfWindowWithoutChangesEndsAsQuit) {
    const struct {
        const char *where;
        std::string keys;
    } cases[] = {
        {"the logo", ""},
        {"the main loop", ""},
        {"the File menu", "key F\n"},
        {"the file chooser", "key F\nkey O\n"},
        {"the list box", "key F\nkey O\nkey Down\n"},
        {"the About box", "key F\nkey A\n"},
        {"the file name entry", "key F\nkey O\nkey Enter\nkey F\nkey V\n"},
        {"the message box", "key F\nkey O\nkey Enter\nkey F\nkey V\ntype COPY\nkey Enter\n"},
        {"help", "key ?\n"},
        {"the record browser", "key F\nkey O\nkey Enter\nkey V\n"},
        {"the record editor", "key F\nkey O\nkey Enter\nkey V\nkey E\n"},
        {"the clipboard", "key F\nkey O\nkey Enter\nkey V\nkey C\n"},
        {"the criteria window", "key F\nkey O\nkey Enter\nkey S\nkey Enter\n"},
        {"a criteria prompt", "key F\nkey O\nkey Enter\nkey S\nkey Enter\nkey Enter\n"},
        {"the Print menu", "key F\nkey O\nkey Enter\nkey P\n"},
        {"the format dialog", "key F\nkey O\nkey Enter\nkey P\nkey F\n"},
        {"the mask dialog", "key F\nkey O\nkey Enter\nkey P\nkey S\n"},
        {"the Utilities menu", "key F\nkey O\nkey Enter\nkey U\n"},
        {"the printout header", "key F\nkey O\nkey Enter\nkey U\nkey P\n"},
        {"the statistics menu", "key F\nkey O\nkey Enter\nkey U\nkey S\n"},
        {"basic statistics", "key F\nkey O\nkey Enter\nkey U\nkey S\nkey B\n"},
        {"a plot", "key F\nkey O\nkey Enter\nkey U\nkey S\nkey P\n"},
        {"the copy menu", "key F\nkey O\nkey Enter\nkey U\nkey C\n"},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir(c.where);
        const bool logo = std::string(c.where) == "the logo";
        const auto r = run_closing(dir, script({logo ? "" : kLogo, c.keys, kClose, "key Esc\n"}));
        EXPECT_EQ(r.status, 0) << c.where << ": " << r.err;
        EXPECT_EQ(r.out, kExitBanner) << c.where;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB")) << c.where;
    }
}

// arrange writes each file when the user saves it: a close ends it at once
// in every one of its windows, as EXIT does, and nothing is written.
TEST(CloseButton, EndsArrangeInEveryWindow) {
    const struct {
        const char *where;
        std::string keys;
    } cases[] = {
        {"the logo", ""},
        {"the main loop", ""},
        {"the file chooser", "key s\n"},
        {"the field list", "key s\nkey Enter\n"},
        {"the type editor", "key t\n"},
        {"the type list", "key t\nkey e\n"},
        {"the type window", "key t\nkey e\nkey Enter\n"},
        {"the type name entry", "key t\nkey e\nkey Enter\nclick 200 165\n"},
        {"the pick-list editor", "key t\nkey e\nkey Enter\nclick 237 410\n"},
        {"the pick-list entry", "key t\nkey e\nkey Enter\nclick 237 410\nclick 230 190\n"},
        {"the pick list", "key t\nkey e\nkey Enter\nclick 237 410\nclick 230 350\n"},
    };
    for (const auto &c : cases) {
        const std::string dir = th::scratch_dir(c.where);
        th::copy_fixture("arrange/basic", dir);
        const std::string fields = th::read_file(dir + "/FIELDS.00A");
        const std::string list = th::read_file(dir + "/support.00A");
        const bool logo = std::string(c.where) == "the logo";
        // A key that no window of arrange answers: were the close not
        // answered, the script would end there (status 3).
        const Script s = script({logo ? "" : kLogo, c.keys, kClose, "key F10\n"});
        const auto r =
            th::run_headless(th::arrange_bin(), dir, s.text,
                             {{"HOARDIX_CLOSE_AT", s.close_at}, {"HOARDIX_POINTER_CHECK", "1"}});
        EXPECT_EQ(r.status, 0) << c.where << ": " << r.err;
        EXPECT_EQ(th::read_file(dir + "/FIELDS.00A"), fields) << c.where;
        EXPECT_EQ(th::read_file(dir + "/support.00A"), list) << c.where;
        EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), "AB\r\n") << c.where;
    }
}
