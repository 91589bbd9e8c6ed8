// hoardix-csv both ways on real files: the shipped sample collection, tables
// written and read by python's csv module, and a table as spreadsheets save
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_fixture.h"
#include "utils/utils_fixture.h"

using namespace csvt;

TEST(CsvRoundTrip, TheSampleCollectionComesBackByteForByte) {
    const std::string dir = shipped_progdir();
    const auto out = csv(dir, {"export", "COINS.ZDB", "coins.csv"});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_NE(out.err.find("coins.csv: 36 records of type A (Coins) written"), std::string::npos)
        << out.err;
    const std::string table = th::read_file(dir + "/coins.csv");
    EXPECT_EQ(table.rfind(kCoinHeader, 0), 0u) << table.substr(0, 200);
    // The first record: spelling and grade as words, amounts as plain decimals.
    EXPECT_NE(table.find("\r\n\"Trade Dollar\",\"Seated\",1880,\"D - Branch Mint\",\"Eastmark\","
                         "90,\"Excellent\",1980,246.7,662.15,\"Safe\",2,\"\"\r\n"),
              std::string::npos);

    // Standard output carries the same table.
    const auto to_stdout = csv(dir, {"export", "coins.zdb"});
    ASSERT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.out, table);

    const auto in = csv(dir, {"import", "coins.csv", "AGAIN.ZDB", "--type", "A"});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(th::read_file(dir + "/AGAIN.ZDB"), shipped("COINS.ZDB"));
}

TEST(CsvRoundTrip, HardValuesComeBackByteForByte) {
    // Quotes, commas and letters beyond ASCII (code page 850: 0x82 e acute,
    // 0x99 O umlaut, 0xE1 sharp s), blanks at both ends, amounts of every
    // size and sign, the first and the last spelling, every grade.
    const std::vector<Rec> recs = {
        {.type = "Say \"hi\", then",
         .desc = "a,b,,c",
         .mfg = "\x82\x99\xE1",
         .loc = " two ends ",
         .comment = "\"",
         .mfgyear = 1850,
         .period = 1,
         .date = 1990,
         .cond = 1,
         .pct_org = 0.1f,
         .stock = 0.3f,
         .price = 1e-6f,
         .value = 3.4e38f},
        {.type = "Dollar",
         .comment = "comment",
         .mfgyear = -5,
         .period = 8,
         .cond = 2,
         .pct_org = -0.0f,
         .stock = -12.5f,
         .price = 1234.567f,
         .value = 16777217.0f},
        {.type = "Cent", .desc = "x", .period = 4, .date = 32767, .cond = 3},
        {.type = "Dime",
         .mfgyear = -32768,
         .period = 2,
         .date = 1,
         .cond = 4,
         .pct_org = 99.99f,
         .stock = 1,
         .price = 2,
         .value = 3},
        {.type = "Nickel", .period = 3, .cond = 5, .value = 1e-45f},
        {.type = "Quarter", .comment = std::string(50, 'w'), .value = 7e-5f},
    };
    const std::string dir = shipped_progdir();
    const std::string file = zdb('A', recs);
    th::write_file(dir + "/HARD.ZDB", file);
    const auto out = csv(dir, {"export", "HARD.ZDB", "hard.csv"});
    ASSERT_EQ(out.status, 0) << out.err;
    const std::string table = th::read_file(dir + "/hard.csv");
    EXPECT_NE(table.find("\r\n\"Say \"\"hi\"\", then\",\"a,b,,c\",1850,\"No Mark\",\"\xC3\xA9\xC3"
                         "\x96\xC3\x9F\",0.1,\"Poor\",1990,0.000001,"),
              std::string::npos)
        << table;
    const auto in = csv(dir, {"import", "hard.csv", "BACK.ZDB", "--type", "A"});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), file);
}

TEST(CsvRoundTrip, PythonReadsTheTableAndWritesOneThatComesBack) {
    const std::string dir = shipped_progdir();
    ASSERT_EQ(csv(dir, {"export", "COINS.ZDB", "coins.csv"}).status, 0);
    // Read with the csv module, checked, and written again in its own way:
    // quotes only where needed, LF line ends.
    th::write_file(dir + "/copy.py", R"(
import csv, sys
with open("coins.csv", newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
assert len(rows) == 37, len(rows)
assert rows[0][0] == "Denomination" and rows[0][12] == "Comment", rows[0]
assert all(len(r) == 13 for r in rows)
assert rows[1][:4] == ["Trade Dollar", "Seated", "1880", "D - Branch Mint"], rows[1]
assert float(rows[1][8]) == 246.7 and rows[1][6] == "Excellent"
with open("python.csv", "w", newline="", encoding="utf-8") as f:
    csv.writer(f, lineterminator="\n").writerows(rows)
)");
    const auto py = run_in(dir, "python3", {"copy.py"});
    ASSERT_EQ(py.status, 0) << py.err;
    const auto in = csv(dir, {"import", "python.csv", "PY.ZDB", "--type", "A"});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(th::read_file(dir + "/PY.ZDB"), shipped("COINS.ZDB"));
}

TEST(CsvRoundTrip, SpreadsheetStyleTablesAreRead) {
    // What spreadsheets save: a byte-order mark, quotes only where needed,
    // doubled quotes inside, commas inside quotes, CR LF or LF, the header in
    // its own spelling and order, some columns left out, spellings and
    // grades in any case or as numbers.
    const std::string body = "grade,DENOMINATION,price paid,Mint Mark,Description,Comment\n"
                             "very good,Penny,2.5,s - west mint,\"Indian Head, \"\"rare\"\"\",\n"
                             "3,Dime,\" 12 \",2,Plain,\"He said \"\"yes\"\"\"\n";
    for (const std::string &ends : {std::string("\n"), std::string("\r\n")}) {
        std::string table = "\xEF\xBB\xBF";
        for (char c : body)
            table += c == '\n' ? ends : std::string(1, c);
        const std::string dir = shipped_progdir(ends == "\n" ? "lf" : "crlf");
        th::write_file(dir + "/sheet.csv", table);
        const auto in = csv(dir, {"import", "sheet.csv", "SHEET.ZDB", "--type", "a"});
        ASSERT_EQ(in.status, 0) << in.err;
        const std::vector<Rec> expected = {
            {.type = "Penny",
             .desc = "Indian Head, \"rare\"",
             .period = 3,
             .cond = 4,
             .price = 2.5f},
            {.type = "Dime",
             .desc = "Plain",
             .comment = "He said \"yes\"",
             .period = 2,
             .cond = 3,
             .price = 12},
        };
        EXPECT_EQ(th::read_file(dir + "/SHEET.ZDB"), zdb('A', expected)) << in.err;
    }
}

TEST(CsvRoundTrip, ATableWithoutHeaderTakesTheCardsOrder) {
    const std::string dir = shipped_progdir();
    th::write_file(dir + "/plain.csv", "Penny,Indian Head,1901,O - River Mint,Mint,0,Very Good,"
                                       "1985,2.5,4,Box 3,1,\r\n");
    const auto in = csv(dir, {"import", "plain.csv", "PLAIN.ZDB", "--type", "A", "--no-header"});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(th::read_file(dir + "/PLAIN.ZDB"), zdb('A', {{.type = "Penny",
                                                            .desc = "Indian Head",
                                                            .mfg = "Mint",
                                                            .loc = "Box 3",
                                                            .mfgyear = 1901,
                                                            .period = 4,
                                                            .date = 1985,
                                                            .cond = 4,
                                                            .stock = 1,
                                                            .price = 2.5f,
                                                            .value = 4}}));
}

TEST(CsvRoundTrip, HoardixOpensAnImportedCollection) {
    const std::string dir = shipped_progdir();
    th::write_file(dir + "/one.csv", "Denomination,Description,Year Minted,Grade\r\n"
                                     "Penny,Wheat \xC3\xA9,1944,fair\r\n");
    // AONE comes before COINS in the file chooser: Enter takes it.
    ASSERT_EQ(csv(dir, {"import", "one.csv", "AONE.ZDB", "--type", "A"}).status, 0);
    const std::string snap = dir + ".open.png";
    const auto r = th::run_headless(th::hoardix_bin(), dir,
                                    "key Space\nkey F\nkey O\nkey Enter\nsnap " + snap + "\n");
    ASSERT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    // The record card's rows 1, 2, 3 and 7, in blue; the e acute is the code
    // page's letter 0x82.
    EXPECT_TRUE(ut::text_shown(s, 180, 140, "Penny", ut::kBlue));
    EXPECT_TRUE(ut::text_shown(s, 180, 160, "Wheat \x82", ut::kBlue));
    EXPECT_TRUE(ut::text_shown(s, 180, 180, "1944", ut::kBlue));
    EXPECT_TRUE(ut::text_shown(s, 180, 260, "Fair", ut::kBlue));
}

TEST(CsvRoundTrip, EveryLetterOfCodePage850GoesThereAndBack) {
    // Every byte that a text line can hold, through UTF-8 and back.
    std::string all;
    for (int b = 0x20; b < 0x100; ++b)
        if (b != 0x7F)
            all += static_cast<char>(b);
    std::vector<Rec> recs;
    for (std::size_t i = 0; i < all.size(); i += 20) {
        Rec r;
        r.type = "Coin";
        r.desc = all.substr(i, 20);
        recs.push_back(r);
    }
    const std::string dir = shipped_progdir();
    const std::string file = zdb('A', recs);
    th::write_file(dir + "/ALL.ZDB", file);
    ASSERT_EQ(csv(dir, {"export", "ALL.ZDB", "all.csv"}).status, 0);
    const auto in = csv(dir, {"import", "all.csv", "BACK.ZDB", "--type", "A"});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), file);
}
