// Amounts are single-precision numbers with six decimals in a collection
// file: import tells, with row and column, an amount the file does not keep
// to the cent or keeps as 0, and refuses one beyond what it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "csv_fixture.h"

using namespace csvt;

TEST(CsvAmounts, WhatTheFileCannotKeepIsTold) {
    const std::string note = "in.csv: row 2, column 2 (Price Paid): note: ";
    const struct {
        const char *name;
        std::string table;
        float kept;       // the amount the file holds
        std::string told; // "" no note
    } cases[] = {
        {"more digits than a single-precision number holds",
         "Denomination,Price Paid\r\nCoin,1234567.89\r\n", 1234567.875f,
         note + "\"1234567.89\" is not kept to the cent: an amount holds about seven digits, "
                "and this one is kept as 1234567.88"},
        {"the same with a decimal comma", "Denomination;Price Paid\r\nCoin;1234567,89\r\n",
         1234567.875f,
         note + "\"1234567,89\" is not kept to the cent: an amount holds about "
                "seven digits, and this one is kept as 1234567,88"},
        {"a whole number past 2 to the 24th", "Denomination,Price Paid\r\nCoin,16777217\r\n",
         16777216.0f,
         note + "\"16777217\" is not kept to the cent: an amount holds about seven "
                "digits, and this one is kept as 16777216"},
        {"a negative one", "Denomination,Price Paid\r\nCoin,-98765432.1\r\n", -98765432.0f,
         note + "\"-98765432.1\" is not kept to the cent"},
        {"a tiny exponent", "Denomination,Price Paid\r\nCoin,1e-50\r\n", 0.0f,
         note + "\"1e-50\" is kept as 0: amounts keep six decimals"},
        {"less than half a millionth", "Denomination,Price Paid\r\nCoin,0.0000004\r\n", 0.0f,
         note + "\"0.0000004\" is kept as 0: amounts keep six decimals"},
        // Kept to the cent: no note.
        {"cents of a large amount", "Denomination,Price Paid\r\nCoin,99999.99\r\n", 99999.99f, ""},
        {"more decimals than six", "Denomination,Price Paid\r\nCoin,0.1234567\r\n", 0.123457f, ""},
        {"an exponent", "Denomination,Price Paid\r\nCoin,2.5e3\r\n", 2500.0f, ""},
        {"the largest whole amount export writes",
         "Denomination,Price Paid\r\nCoin,339999995214436424907732413799364296704\r\n", 3.4e38f,
         ""},
    };
    for (const auto &c : cases) {
        const std::string dir = shipped_progdir();
        th::write_file(dir + "/in.csv", c.table);
        const auto r = csv(dir, {"import", "in.csv", "NEW.ZDB", "--type", "A"});
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        if (c.told.empty())
            EXPECT_EQ(r.err.find("note:"), std::string::npos) << c.name << "\n" << r.err;
        else
            EXPECT_NE(r.err.find(c.told), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_EQ(th::read_file(dir + "/NEW.ZDB"), zdb('A', {{.type = "Coin", .price = c.kept}}))
            << c.name;

        // The amount kept goes out and in again without a note.
        ASSERT_EQ(csv(dir, {"export", "NEW.ZDB", "again.csv"}).status, 0);
        const auto again = csv(dir, {"import", "again.csv", "AGAIN.ZDB", "--type", "A"});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.err.find("note:"), std::string::npos) << c.name << "\n" << again.err;
        EXPECT_EQ(th::read_file(dir + "/AGAIN.ZDB"), th::read_file(dir + "/NEW.ZDB")) << c.name;
    }
}

TEST(CsvAmounts, WhatASingleFloatCannotHoldIsRefused) {
    for (const std::string cell : {"1e308", "-1e39", "3.5e38", "1e400"}) {
        const std::string dir = shipped_progdir();
        th::write_file(dir + "/in.csv", "Denomination,Current Value\r\nCoin," + cell + "\r\n");
        const auto r = csv(dir, {"import", "in.csv", "NEW.ZDB", "--type", "A"});
        EXPECT_EQ(r.status, 1) << cell << "\n" << r.err;
        EXPECT_NE(r.err.find("in.csv: row 2, column 2 (Current Value): \"" + cell +
                             "\" is beyond the largest amount a collection file holds (about "
                             "3.4e38)"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir + "/NEW.ZDB")) << cell;
    }
}

TEST(CsvAmounts, ExportShowsAnAmountToTheCent) {
    // The shortest digits that read back as 1234567.875 would be 1234567.9,
    // and those of the largest amount 34 followed by 37 zeros: the table
    // shows the amount the collection holds, to the cent.
    const std::string dir = shipped_progdir();
    th::write_file(dir + "/X.ZDB",
                   zdb('A', {{.type = "Coin", .price = 1234567.875f, .value = 3.4e38f}}));
    const auto r = csv(dir, {"export", "X.ZDB"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(",1234567.88,339999995214436424907732413799364296704,"), std::string::npos)
        << r.out;
}
