// Copy to File, Move to File, Modem File and DBF File Create run headless:
// the files they write, byte for byte, what is left of the collection, and
// the files that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "utils_fixture.h"

using namespace ut;
namespace fs = std::filesystem;

namespace {

Rec coin(const char *type, const char *desc, double price, int cond) {
    Rec r;
    r.type = type;
    r.desc = desc;
    r.mfg = "Mint";
    r.loc = "Box";
    r.mfgyear = 1900;
    r.period = 2;
    r.date = 1985;
    r.cond = cond;
    r.stock = 1;
    r.price = price;
    r.value = price * 2;
    return r;
}

// Two eagles, the second with a one-character type, which the collection
// file still holds as a record.
std::vector<Rec> four() {
    return {coin("Coin", "Eagle A", 1, 3), coin("Coin", "Penny", 2, 1), coin("X", "Eagle B", 3, 5),
            coin("Coin", "Dime", 4, 2)};
}

std::string zdb_of(const std::vector<int> &slots) {
    std::vector<Rec> recs;
    recs.reserve(slots.size());
    for (int s : slots)
        recs.push_back(four()[static_cast<std::size_t>(s)]);
    return zdb(recs);
}

// A search on the description; two hits or none end the dialog, Escape
// leaves the stepping through the hits.
std::string search(const std::string &text) {
    return "key S\nkey Down\nkey Enter\nkey Enter\ntype " + text + "\nkey Enter\nkey Esc\n";
}

// The Copy/Paste sub-menu from the main loop.
const std::string kCopyMenu = "key U\nkey C\n";
// Leaves the sub-menu and the Utilities menu.
const std::string kLeave = "key Esc\nkey Esc\n";

std::set<std::string> listing(const std::string &dir) {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

std::string modem_lines(const Rec &r, const char *condition) {
    // The fixture's mask selects type, desc, field 4, condition and price.
    char price[16];
    std::snprintf(price, sizeof price, "%10.2f", r.price);
    return "Type " + r.type + "\r\nDesc " + r.desc + "\r\nFinish Uncirculated\r\nCondition " +
           condition + "\r\nPrice " + price + "\r\n\r\n\r\n";
}

th::Snapshot read(const std::string &path) {
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(path, s)) << path;
    return s;
}

} // namespace

TEST(CopyToFile, WritesTheHitsOfTheLastSearchAndTheModemFileToo) {
    const struct {
        const char *name;
        std::string search;
        std::string copy;
        std::string modem;
    } cases[] = {
        // Every hit is copied, the one-character type too.
        {"two eagles", search("eagle"), zdb_of({0, 2}),
         modem_lines(four()[0], "Good") + modem_lines(four()[2], "Excellent")},
        {"nothing found", search("zzz"), "A\r\n", ""},
        // Before any search the hit list names the first record.
        {"no search", "", zdb_of({0}), modem_lines(four()[0], "Good")},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir(four(), c.name);
        // An old modem file of the same name is replaced without asking.
        th::write_file(dir + "/SENT.MOD", "old\r\n");
        const std::string saved = snap_file(dir, "saved.png");
        const auto r =
            run(dir, kOpen + c.search + kCopyMenu + "key C\ntype cop\nkey Enter\nsnap " + saved +
                         "\nkey Enter\nkey f\ntype sent\nkey Enter\nkey Enter\n" + kLeave + kQuit);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(th::read_file(dir + "/COP.ZDB"), c.copy) << c.name;
        EXPECT_EQ(th::read_file(dir + "/SENT.MOD"), c.modem) << c.name;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), zdb(four())) << c.name;
        EXPECT_TRUE(message_shown(read(saved), "File COP.ZDB saved to disk...")) << c.name;
    }
}

TEST(MoveToFile, TheRecordsLeaveTheCollectionWhenTheMenuCloses) {
    const std::string dir = make_progdir(four());
    const std::string before = snap_file(dir, "before.png");
    const std::string after = snap_file(dir, "after.png");
    const std::string again = snap_file(dir, "again.png");
    // The statistics before the menu closes still count the moved records'
    // slots; after the reload only the other two records are left.
    const auto r =
        run(dir, kOpen + search("eagle") + kCopyMenu + "key m\ntype new\nkey Enter\nkey Enter\n" +
                     "key Esc\nkey S\nkey B\nsnap " + before + "\nkey Enter\nkey Esc\nkey Esc\n" +
                     "snap " + after + "\nkey U\nkey S\nkey B\nsnap " + again +
                     "\nkey Enter\nkey Esc\nkey Esc\n" + kQuit);
    // Quit asks nothing: the reloaded collection counts as unchanged.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(dir + "/NEW.ZDB"), zdb_of({0, 2}));
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), zdb_of({1, 3}));

    EXPECT_TRUE(text_shown(read(before), 320, 230, "AVG Price :        2.50", BLACK));
    const th::Snapshot s = read(after);
    EXPECT_TRUE(text_shown(s, 180, 160, "Penny", BLUE));
    EXPECT_TRUE(text_shown(s, 433, 103, "2", LIGHTBLUE)) << "records";
    EXPECT_TRUE(text_shown(s, 433, 117, "1", LIGHTBLUE)) << "current";
    EXPECT_TRUE(text_shown(read(again), 320, 230, "AVG Price :        3.00", BLACK));
}

TEST(DbfFileCreate, ExportsThePresentRecordsUnderTheCollectionsName) {
    const std::string dir = make_progdir(four());
    const std::string saved = snap_file(dir, "saved.png");
    // After the export, a Move (of the first record, no search made) still
    // writes the collection to COINS.ZDB.
    const auto r =
        run(dir, kOpen + kCopyMenu + "key d\nsnap " + saved +
                     "\nkey Enter\nkey M\ntype new\nkey Enter\nkey Enter\n" + kLeave + kQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(dir + "/COINS.DBF"),
              "\"Coin\",\"Eagle A\",\"Mint\",\"Box\",\"\",1900,2,1985,   0.00,3,   1.00,   1.00,"
              "   2.00\r\n"
              "\"Coin\",\"Penny\",\"Mint\",\"Box\",\"\",1900,2,1985,   0.00,1,   1.00,   2.00,"
              "   4.00\r\n"
              "\"Coin\",\"Dime\",\"Mint\",\"Box\",\"\",1900,2,1985,   0.00,2,   1.00,   4.00,"
              "   8.00\r\n");
    EXPECT_TRUE(message_shown(read(saved), "File COINS.DBF saved to Disk"));
    EXPECT_EQ(th::read_file(dir + "/NEW.ZDB"), zdb_of({0}));
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), zdb_of({1, 3}));
}

TEST(CopyMenu, GivingUpTheNameWritesNothing) {
    for (const char *item : {"key C\n", "key M\n", "key F\n"}) {
        const std::string dir = make_progdir(four(), std::string(1, item[4]));
        const auto before = listing(dir);
        const std::string after = snap_file(dir, "after.png");
        const auto r = run(dir, kOpen + kCopyMenu + item + "key Esc\n" + kLeave + "snap " + after +
                                    "\n" + kQuit);
        ASSERT_EQ(r.status, 0) << item << r.err;
        EXPECT_EQ(listing(dir), before) << item;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), zdb(four())) << item;
        EXPECT_TRUE(text_shown(read(after), 433, 103, "4", LIGHTBLUE)) << item;
    }
}

TEST(CopyMenu, AFileThatCannotBeWrittenIsSaidAndNothingIsRemoved) {
    const struct {
        const char *name;
        const char *blocked; // a directory of this name stands in the way
        bool read_only_collection;
        const char *keys;
        const char *message;
        const char *written; // the one file that is written, if any
    } cases[] = {
        {"copy", "NEW.ZDB", false, "key C\ntype new\nkey Enter\n",
         "File NEW.ZDB could not be written", nullptr},
        {"move", "NEW.ZDB", false, "key M\ntype new\nkey Enter\n",
         "File NEW.ZDB could not be written", nullptr},
        {"modem", "NEW.MOD", false, "key F\ntype new\nkey Enter\n",
         "File NEW.MOD could not be written", nullptr},
        {"dbf", "COINS.DBF", false, "key D\n", "File COINS.DBF could not be written", nullptr},
        // The new file holds the record, but the collection cannot be
        // rewritten without it: the record stays, the new file is a copy.
        {"move, collection read-only", nullptr, true, "key M\ntype new\nkey Enter\n",
         "File COINS.ZDB could not be written", "NEW.ZDB"},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir(four(), c.name);
        if (c.blocked)
            fs::create_directory(dir + "/" + c.blocked);
        if (c.read_only_collection)
            fs::permissions(dir + "/COINS.ZDB",
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const auto before = listing(dir);
        const std::string said = snap_file(dir, "said.png");
        const std::string after = snap_file(dir, "after.png");
        const auto r = run(dir, kOpen + kCopyMenu + c.keys + "snap " + said + "\nkey Enter\n" +
                                    kLeave + "snap " + after + "\n" + kQuit);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_TRUE(message_shown(read(said), c.message)) << c.name;
        auto expected = before;
        if (c.written)
            expected.insert(c.written);
        EXPECT_EQ(listing(dir), expected) << c.name;
        if (c.written) {
            EXPECT_EQ(th::read_file(dir + "/" + c.written), zdb_of({0})) << c.name;
        }
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), zdb(four())) << c.name;
        const th::Snapshot s = read(after);
        EXPECT_TRUE(text_shown(s, 433, 103, "4", LIGHTBLUE)) << c.name << ": records";
        EXPECT_TRUE(text_shown(s, 180, 140, "Coin", BLUE)) << c.name << ": the first record";
    }
}
