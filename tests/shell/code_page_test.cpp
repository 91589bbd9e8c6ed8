// Letters of the user's keyboard layout beyond ASCII (é ü ß ñ ø å æ £ ...):
// every entry of a record text or a name takes them, also as its first key,
// and stores them as their code page 850 bytes; the screens show their
// glyphs, also in the other program; a typed file name stays ASCII; and no
// screen takes such a letter for a key of its own. Both programs run
// headless with scripts in UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp850.h"
#include "platform/fonts.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

// The program directory of the shell tests with descriptions beyond ASCII
// in COINS.ZDB: "Münze" on the first record and "MÜNZE" on the second.
std::string coins_dir(const std::string &tag) {
    std::string dir = make_progdir(tag);
    std::string coins = fixture("COINS.ZDB");
    coins.replace(coins.find("Indian Head"), 11, "M\x81nze");
    coins.replace(coins.find("Buffalo"), 7, "M\x9ANZE");
    th::write_file(dir + "/COINS.ZDB", coins);
    return dir;
}

std::string arrange_dir(const std::string &tag) {
    std::string dir = th::scratch_dir(tag);
    th::copy_fixture("arrange/basic", dir);
    return dir;
}

const std::string kOpen = kLogo + "key F\nkey O\nkey Enter\n";
const std::string kSaveAndQuit = "key F\nkey S\nkey Enter\n" + kQuit;
// arrange: the type editor on the first existing type, and its way out
// through the pick list, which saves the type.
const std::string kTypeEditor = kLogo + "key t\nkey e\nkey Enter\n";
const std::string kSaveType = "click 237 410\nclick 230 310\nkey x\nkey x\n";

// The characters 128 to 255 as one UTF-8 text.
std::string every_letter_beyond_ascii() {
    std::string text;
    for (int c = 128; c < 256; ++c)
        text += cp850::to_utf8(std::string(1, static_cast<char>(c)));
    return text;
}

} // namespace

TEST(CodePage850, EveryTextEntryTakesTheLettersOfTheLayout) {
    const struct {
        const char *name;
        bool arrange;
        std::string script;
        const char *file;
        std::string holds; // a part of the file's bytes
    } cases[] = {
        {"record editor, a text row", false,
         kOpen +
             "key V\nkey E\nkey Down\ntype M\xC3\xBCnze Fran\xC3\xA7"
             "aise\nkey Enter\n"
             "key Esc\nkey Esc\n" +
             kSaveAndQuit,
         "COINS.ZDB",
         "\r\nPenny\r\nM\x81nze Fran\x87"
         "aise\r\n"},
        {"record editor, the first key", false,
         kOpen +
             "key V\nkey E\ntype \xC3\x89"
             "cu d'or\nkey Enter\nkey Esc\nkey Esc\n" +
             kSaveAndQuit,
         "COINS.ZDB",
         "A\r\n\x90"
         "cu d'or\r\nM\x81nze\r\n"},
        {"record editor, the comment row", false,
         kOpen +
             "key V\nkey E\nkey Up\ntype \xC3\xB8re \xC2\xA3 \xC3\x9F \xC3\xB1 \xC3\xA5 "
             "\xC3\xA6 \xC2\xBD\nkey Enter\nkey Esc\nkey Esc\n" +
             kSaveAndQuit,
         "COINS.ZDB", "\r\n\x9Bre \x9C \xE1 \xA4 \x86 \x91 \xAB\r\n 1901 \r\n"},
        {"printout header, the first key and later ones", false,
         kOpen +
             "key U\nkey P\ntype \xC3\x89"
             "cus de Zo\xC3\xA9\nkey Enter\nkey Enter\n"
             "key Esc\nkey Esc\n" +
             kQuit,
         "COLLNAME.DBS",
         "\x90"
         "cus de Zo\x82\r\n"},
        {"a typed file name takes ASCII only", false,
         kOpen + "key F\nkey V\ntype T\xC3\xA9st\nkey Enter\nkey Enter\n" + kQuit, "TST.ZDB",
         "A\r\nPenny\r\nM\x81nze\r\n"},
        {"arrange, a field label", true,
         kTypeEditor +
             "click 260 200\ntype Ann\xC3\xA9"
             "e \xC3\xA0 voir\nkey Enter\n" +
             kSaveType,
         "FIELDS.00A",
         "\r\nKind\r\nAnn\x82"
         "e \x85 voir\r\n"},
        {"arrange, the type name as the first key", true,
         kTypeEditor +
             "click 200 165\ntype \xC3\x89"
             "cus du monde\nkey Enter\n" +
             kSaveType,
         "FIELDS.00A",
         "[ Field 4 ]\r\n\x90"
         "cus du monde\r\n"},
        {"arrange, a new spelling", true,
         kTypeEditor + "click 237 410\nclick 230 190\ntype \xC3\x96re W\xC3\xBCrzburg\n"
                       "key Enter\nclick 230 310\nkey x\nkey x\n",
         "support.00A", "4\r\nIndian Head\r\nLincoln\r\nBuffalo\r\n\x99re W\x81rzburg\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = c.arrange ? arrange_dir(c.name) : coins_dir(c.name);
        const auto r =
            th::run_headless(c.arrange ? th::arrange_bin() : th::hoardix_bin(), dir, c.script);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string bytes = th::read_file(dir + "/" + c.file);
        EXPECT_NE(bytes.find(c.holds), std::string::npos) << bytes;
    }
}

// The search prompt takes the letters too, and its match does not care
// about their case: "ünz" finds "Münze" and "MÜNZE", not "Mint" nor the
// dime's "Mercury".
TEST(CodePage850, TheSearchPromptFindsLettersBeyondAsciiInEitherCase) {
    const std::string dir = coins_dir("");
    const auto r = th::run_headless(
        th::hoardix_bin(), dir,
        kOpen +
            "key S\nkey Down\nkey Enter\nkey Enter\ntype \xC3\xBCnz\nkey Enter\nkey Esc\n"
            "key P\nkey L\nkey Esc\n" +
            kQuit,
        {{"HOARDIX_PRINTER", dir + "/printer.txt"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string printed = th::read_file(dir + "/printer.txt");
    EXPECT_NE(printed.find("M\x81nze"), std::string::npos) << printed;
    EXPECT_NE(printed.find("M\x9ANZE"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Mercury"), std::string::npos) << printed;
}

// What one program stores beyond ASCII, both show with the font's glyphs:
// hoardix the record typed in its editor, and the labels arrange typed.
TEST(CodePage850, TheScreensShowTheGlyphsOfWhatWasTyped) {
    const std::string dir = arrange_dir("");
    auto r = th::run_headless(th::arrange_bin(), dir,
                              kTypeEditor +
                                  "click 200 165\ntype \xC3\x89"
                                  "cus du monde\n"
                                  "key Enter\nclick 260 200\ntype Ann\xC3\xA9"
                                  "e\n"
                                  "key Enter\n" +
                                  kSaveType);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string shot = snap_file(dir, "card.png");
    r = th::run_headless(th::hoardix_bin(), dir,
                         kOpen +
                             "key V\nkey E\nkey Down\ntype M\xC3\xBCnze Fran\xC3\xA7"
                             "aise\n"
                             "key Enter\nkey Esc\nsnap " +
                             shot + "\n");
    ASSERT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(shot, s));
    constexpr int kBlack = 0, kBlue = 1, kWhite = 15;
    EXPECT_TRUE(th::text_shown(s, 180, 160,
                               "M\x81nze Fran\x87"
                               "aise",
                               kBlue));
    EXPECT_TRUE(th::text_shown(s, 40, 93,
                               "\x90"
                               "cus du monde",
                               kWhite));
    EXPECT_TRUE(th::text_shown(s, 40, 160,
                               "Ann\x82"
                               "e",
                               kBlack));
    // The check itself tells the glyphs apart.
    EXPECT_FALSE(th::text_shown(s, 180, 160, "Munze Francaise", kBlue));
}

// A letter beyond ASCII has no scan code and no letter of a button: every
// screen that reads keys for its own ends up as it was.
TEST(CodePage850, NoScreenTakesALetterBeyondAsciiForAKeyOfItsOwn) {
    const std::string letters = "type " + every_letter_beyond_ascii() + "\n";
    const struct {
        const char *name;
        bool arrange;
        std::string reach;
    } screens[] = {
        {"the main loop", false, kLogo},
        {"the File menu", false, kLogo + "key F\n"},
        {"the file chooser", false, kLogo + "key F\nkey O\n"},
        {"the list box", false, kLogo + "key F\nkey O\nkey Down\n"},
        {"the browser", false, kOpen + "key V\n"},
        {"the search fields", false, kOpen + "key S\n"},
        {"the criteria window", false, kOpen + "key S\nkey Down\nkey Enter\n"},
        {"the Print menu", false, kOpen + "key P\n"},
        {"the Utilities menu", false, kOpen + "key U\n"},
        {"the clipboard", false, kOpen + "key V\nkey C\n"},
        {"help", false, kLogo + "key ?\n"},
        {"the unsaved-changes question", false,
         kOpen + "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey Esc\nkey F\nkey Q\n"},
        {"arrange's main screen", true, kLogo},
        {"arrange's type editor", true, kLogo + "key t\n"},
        {"arrange's type window", true, kTypeEditor},
    };
    for (const auto &sc : screens) {
        SCOPED_TRACE(sc.name);
        const std::string dir = sc.arrange ? arrange_dir(sc.name) : coins_dir(sc.name);
        const std::string before = snap_file(dir, "before.png"),
                          after = snap_file(dir, "after.png");
        const auto r =
            th::run_headless(sc.arrange ? th::arrange_bin() : th::hoardix_bin(), dir,
                             sc.reach + "snap " + before + "\n" + letters + "snap " + after + "\n");
        EXPECT_EQ(r.status, 3) << r.err;
        th::Snapshot a, b;
        ASSERT_TRUE(th::read_snapshot(before, a));
        ASSERT_TRUE(th::read_snapshot(after, b));
        EXPECT_TRUE(a.pixels == b.pixels);
    }
}
