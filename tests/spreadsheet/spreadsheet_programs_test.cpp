// hoardix-csv with real spreadsheet programs: Gnumeric's ssconvert (always
// installed by scripts/deps.sh) and LibreOffice Calc headless (skipped with
// a message where it is missing). Tables they save in a German locale
// (semicolons, decimal commas), in Windows-1252 and in UTF-16 import to the
// very same collection; texts that look like formulas open as texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "csv_fixture.h"

using namespace csvt;

namespace {

namespace fs = std::filesystem;

bool have(const std::string &program) {
    return run_in(th::scratch_dir("which"), "sh", {"-c", "command -v " + program}).status == 0;
}

// A folder holding the German locale de_DE.UTF-8, made with localedef from
// the system's locale sources, for LOCPATH: the tests need no locale
// installed in the system. Empty when it cannot be made.
std::string german_locales() {
    static const std::string dir = [] {
        const std::string d = std::string(TEST_WORK_DIR) + "/locales." + std::to_string(getpid());
        fs::create_directories(d);
        const auto r = run_in(d, "localedef", {"-i", "de_DE", "-f", "UTF-8", d + "/de_DE.UTF-8"});
        return r.status == 0 || fs::exists(d + "/de_DE.UTF-8/LC_NUMERIC") ? d : std::string();
    }();
    return dir;
}

const std::map<std::string, std::string> &german() {
    static const std::map<std::string, std::string> env = {
        {"LOCPATH", german_locales()}, {"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}};
    return env;
}

// Runs a spreadsheet program in dir, for two minutes at most.
th::RunResult program(const std::string &dir, const std::string &name,
                      const std::vector<std::string> &args,
                      const std::map<std::string, std::string> &env = {}) {
    std::vector<std::string> all = {"120", name};
    all.insert(all.end(), args.begin(), args.end());
    return run_in(dir, "timeout", all, env);
}

// The shipped sample collection, and the sample with records of letters
// beyond ASCII that Windows-1252 has too (e acute, O umlaut, sharp s, n
// tilde, pound, one half, degree), so that a table in Windows-1252 differs
// from one in UTF-8.
struct Collection {
    const char *name;
    std::string bytes;
};
std::vector<Collection> collections() {
    const std::string letters =
        zdb('A', {{.type = "Caf\x82 \x99l", .desc = "\xE1 \xA4 \x9C \xAB \xF8", .price = 1.5f},
                  {.type = "Stra\xE1"
                           "e",
                   .comment = "G\x81nther's \"best\"; 1,5",
                   .value = 2}});
    return {{"COINS.ZDB", shipped("COINS.ZDB")},
            {"LETTERS.ZDB", shipped("COINS.ZDB") + letters.substr(3)}};
}

// Texts that a spreadsheet evaluates or acts on when a table holds them
// raw, each in the Description of its own record.
const std::vector<std::string> kHostile = {
    "=1+1", "+A", "-2", "@SUM(A1)", "\tTab", "a\tb", "\x1b[31mred", "'quoted", "=HYPERLINK(\"x\")"};

std::string hostile_collection() {
    std::vector<Rec> recs;
    recs.reserve(kHostile.size());
    for (const std::string &t : kHostile)
        recs.push_back({.type = "Coin", .desc = t});
    return zdb('A', recs);
}

std::string xml_escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Imports table into BACK.ZDB of dir; the messages.
std::string import_back(const std::string &dir, const std::string &table,
                        const std::vector<std::string> &options, const std::string &expected,
                        const std::string &what) {
    std::vector<std::string> args = {"import", table, "BACK.ZDB", "--type", "A", "--replace"};
    args.insert(args.end(), options.begin(), options.end());
    const auto in = csv(dir, args);
    EXPECT_EQ(in.status, 0) << what << "\n" << in.err;
    EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), expected) << what << "\n" << in.err;
    return in.err;
}

// A table as a spreadsheet saves it: one of the dialects of the tests.
struct Dialect {
    const char *name;
    std::vector<std::string> options;        // the program's own
    std::map<std::string, std::string> env;  // the program's environment
    std::vector<std::string> import_options; // what import is told
    std::string shows;                       // bytes the saved table holds (the dialect's mark)
};

} // namespace

TEST(CsvSpreadsheetPrograms, GnumericTablesOfEveryDialectImportToTheSameBytes) {
    ASSERT_TRUE(have("ssconvert")) << "ssconvert is missing: bash scripts/deps.sh installs it "
                                      "(Debian package gnumeric)";
    ASSERT_FALSE(german_locales().empty())
        << "localedef cannot make de_DE.UTF-8: bash scripts/deps.sh installs the Debian package "
           "locales";
    const std::vector<Dialect> dialects = {
        {"German: semicolons and decimal commas",
         {"-O", "separator=; locale=de_DE.UTF-8"},
         german(),
         {},
         "246,7"},
        {"German in Windows-1252",
         {"-O", "separator=; locale=de_DE.UTF-8 charset=WINDOWS-1252"},
         german(),
         {},
         ";"},
        {"UTF-16 with its mark, tabs",
         {"-T", "Gnumeric_stf:stf_assistant", "-O", "separator=\"\t\" charset=UTF-16"},
         {},
         {},
         "\xFF\xFE"},
        {"UTF-16, big end first, without a mark (named)",
         {"-T", "Gnumeric_stf:stf_assistant", "-O", "separator=; charset=UTF-16BE"},
         {},
         {"--encoding", "utf-16be"},
         std::string("\0;", 2)},
    };
    for (const Collection &c : collections()) {
        const std::string dir = shipped_progdir(c.name);
        th::write_file(dir + "/" + c.name, c.bytes);
        ASSERT_EQ(csv(dir, {"export", c.name, "ours.csv"}).status, 0);
        for (const Dialect &d : dialects) {
            std::vector<std::string> args = d.options;
            args.insert(args.end(), {"ours.csv", "saved.txt"});
            fs::remove(dir + "/saved.txt");
            const auto r = program(dir, "ssconvert", args, d.env);
            ASSERT_EQ(r.status, 0) << d.name << "\n" << r.err;
            const std::string saved = th::read_file(dir + "/saved.txt");
            if (std::string(c.name) == "COINS.ZDB") {
                EXPECT_NE(saved.find(d.shows), std::string::npos) << d.name << "\n"
                                                                  << saved.substr(0, 400);
            }
            const std::string told =
                import_back(dir, "saved.txt", d.import_options, c.bytes, d.name);
            if (std::string(c.name) == "LETTERS.ZDB" &&
                std::string(d.name).find("1252") != std::string::npos) {
                EXPECT_NE(told.find("read as Windows-1252"), std::string::npos) << told;
            }
        }
    }
}

TEST(CsvSpreadsheetPrograms, GnumericShowsTextsThatLookLikeFormulasAsTexts) {
    ASSERT_TRUE(have("ssconvert")) << "ssconvert is missing: bash scripts/deps.sh installs it "
                                      "(Debian package gnumeric)";
    const std::string dir = shipped_progdir();
    const std::string file = hostile_collection();
    th::write_file(dir + "/HOST.ZDB", file);
    ASSERT_EQ(csv(dir, {"export", "HOST.ZDB", "host.csv"}).status, 0);

    // Opened by Gnumeric and saved in its own format: every such cell is a
    // text (value type 60) holding the text itself, with the tab and the
    // escape as their pictures, and no cell is a formula or a number.
    ASSERT_EQ(
        program(dir, "ssconvert", {"-T", "Gnumeric_XmlIO:sax:0", "host.csv", "host.xml"}).status,
        0);
    const std::string xml = th::read_file(dir + "/host.xml");
    const std::string tab = "\xE2\x90\x89", escape = "\xE2\x90\x9B";
    for (std::size_t k = 0; k < kHostile.size(); ++k) {
        std::string shown;
        for (char ch : kHostile[k])
            shown += ch == '\t' ? tab : ch == '\x1b' ? escape : std::string(1, ch);
        const std::string cell = "<gnm:Cell Row=\"" + std::to_string(k + 1) +
                                 "\" Col=\"1\" ValueType=\"60\">" + xml_escaped(shown) +
                                 "</gnm:Cell>";
        const std::string cell_raw_quote = "<gnm:Cell Row=\"" + std::to_string(k + 1) +
                                           "\" Col=\"1\" ValueType=\"60\">" + shown + "</gnm:Cell>";
        EXPECT_TRUE(xml.find(cell) != std::string::npos ||
                    xml.find(cell_raw_quote) != std::string::npos)
            << kHostile[k] << "\n"
            << xml.substr(xml.find("<gnm:Cells>"), 3000);
    }
    // Saved by Gnumeric as a table again (it drops the mark of a text) and
    // imported: the same collection.
    ASSERT_EQ(program(dir, "ssconvert", {"host.csv", "again.csv"}).status, 0);
    import_back(dir, "again.csv", {}, file, "Gnumeric's table");
}

TEST(CsvSpreadsheetPrograms, ErrorsInATableGnumericSavedNameRowAndColumn) {
    ASSERT_TRUE(have("ssconvert")) << "ssconvert is missing: bash scripts/deps.sh installs it";
    ASSERT_FALSE(german_locales().empty()) << "localedef cannot make de_DE.UTF-8";
    const std::string dir = shipped_progdir();
    th::write_file(dir + "/mine.csv", "Denomination,Year Minted,Grade,Price Paid\r\n"
                                      "Penny,1944,Good,1.5\r\n"
                                      "Dime,19x4,Good,2.25\r\n"
                                      "Cent,1901,Mint,1e308\r\n");
    ASSERT_EQ(program(dir, "ssconvert",
                      {"-O", "separator=; locale=de_DE.UTF-8", "mine.csv", "saved.txt"}, german())
                  .status,
              0);
    const auto r = csv(dir, {"import", "saved.txt", "NEW.ZDB", "--type", "A"});
    EXPECT_EQ(r.status, 1) << r.err;
    for (const char *told :
         {"saved.txt: row 3, column 2 (Year Minted): \"19x4\" is not a whole number",
          "saved.txt: row 4, column 3 (Grade): unknown condition \"Mint\"",
          "saved.txt: row 4, column 4 (Price Paid): ", "is beyond the largest amount",
          "hoardix-csv: 3 problems: nothing was written"})
        EXPECT_NE(r.err.find(told), std::string::npos) << told << "\n" << r.err;
    EXPECT_FALSE(fs::exists(dir + "/NEW.ZDB"));
}

namespace {

// LibreOffice headless, with a profile of its own in dir so that runs side
// by side do not meet.
th::RunResult calc(const std::string &dir, const std::vector<std::string> &args,
                   const std::map<std::string, std::string> &env = {}) {
    std::vector<std::string> all = {"-env:UserInstallation=file://" + dir + "/profile",
                                    "--headless", "--norestore"};
    all.insert(all.end(), args.begin(), args.end());
    return program(dir, "soffice", all, env);
}

bool have_calc() {
    return have("soffice");
}
const char *const kNoCalc = "LibreOffice (soffice) is missing: install the Debian package "
                            "libreoffice-calc-nogui to run this test";

} // namespace

TEST(CsvSpreadsheetPrograms, LibreOfficeTablesOfEveryDialectImportToTheSameBytes) {
    if (!have_calc())
        GTEST_SKIP() << kNoCalc;
    ASSERT_FALSE(german_locales().empty()) << "localedef cannot make de_DE.UTF-8";
    // The filter's tokens: separator, quote, character set (76 UTF-8, 1
    // Windows-1252, 65535 UTF-16), first line, cell formats, language
    // (1033 English, 1031 German).
    const std::string in = "--infilter=CSV:44,34,76,1,,1033";
    const std::vector<Dialect> dialects = {
        {"German: semicolons and decimal commas",
         {in, "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76,1,,1031"},
         german(),
         {},
         "246,7"},
        {"German in Windows-1252",
         {in, "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,1,1,,1031"},
         german(),
         {},
         ";"},
        {"UTF-16 with its mark",
         {in, "--convert-to", "csv:Text - txt - csv (StarCalc):9,34,65535,1,,1033"},
         {},
         {},
         "\xFF\xFE"},
    };
    for (const Collection &c : collections()) {
        const std::string dir = shipped_progdir(c.name);
        th::write_file(dir + "/" + c.name, c.bytes);
        ASSERT_EQ(csv(dir, {"export", c.name, "ours.csv"}).status, 0);
        for (const Dialect &d : dialects) {
            std::vector<std::string> args = d.options;
            args.insert(args.end(), {"--outdir", dir + "/saved", "ours.csv"});
            fs::remove_all(dir + "/saved");
            const auto r = calc(dir, args, d.env);
            ASSERT_EQ(r.status, 0) << d.name << "\n" << r.err;
            const std::string saved = th::read_file(dir + "/saved/ours.csv");
            ASSERT_FALSE(saved.empty()) << d.name << "\n" << r.out << r.err;
            if (std::string(c.name) == "COINS.ZDB") {
                EXPECT_NE(saved.find(d.shows), std::string::npos) << d.name << "\n"
                                                                  << saved.substr(0, 400);
            }
            import_back(dir, "saved/ours.csv", d.import_options, c.bytes, d.name);
        }
    }
}

TEST(CsvSpreadsheetPrograms, LibreOfficeShowsTextsThatLookLikeFormulasAsTexts) {
    if (!have_calc())
        GTEST_SKIP() << kNoCalc;
    const std::string dir = shipped_progdir();
    const std::string file = hostile_collection();
    th::write_file(dir + "/HOST.ZDB", file);
    ASSERT_EQ(csv(dir, {"export", "HOST.ZDB", "host.csv"}).status, 0);

    // Opened by Calc and saved as a flat document: the cells are texts that
    // show the mark of a text, and there is no formula.
    const std::string utf8 = "--infilter=CSV:44,34,76,1";
    ASSERT_EQ(
        calc(dir, {utf8, "--convert-to", "fods", "--outdir", dir + "/flat", "host.csv"}).status, 0);
    const std::string flat = th::read_file(dir + "/flat/host.fods");
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(flat.find("table:formula"), std::string::npos);
    const std::string tab = "\xE2\x90\x89", escape = "\xE2\x90\x9B";
    for (const std::string &t : kHostile) {
        std::string shown =
            t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@' || t[0] == '\t' || t[0] == '\''
                ? "'"
                : "";
        for (char ch : t)
            shown += ch == '\t' ? tab : ch == '\x1b' ? escape : std::string(1, ch);
        EXPECT_NE(flat.find("<text:p>" + xml_escaped(shown) + "</text:p>"), std::string::npos) << t;
    }
    // Saved by Calc as a table again and imported: the same collection.
    ASSERT_EQ(calc(dir, {utf8, "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1",
                         "--outdir", dir + "/again", "host.csv"})
                  .status,
              0);
    import_back(dir, "again/host.csv", {}, file, "Calc's table");
}

// ---- Workbooks (.xlsx) ------------------------------------------------------------

namespace {

// The first data row of the sample as its cells: the type each program
// gives them (Gnumeric's value types: 40 a number, 60 a text) and their
// values.
struct SampleCell {
    int col; // 0 = A
    bool number;
    const char *value;
};
const std::vector<SampleCell> kFirstRecord = {
    {0, false, "Trade Dollar"},    {1, false, "Seated"},   {2, true, "1880"},
    {3, false, "D - Branch Mint"}, {4, false, "Eastmark"}, {5, true, "90"},
    {6, false, "Excellent"},       {7, true, "1980"},      {8, true, "246.7"},
    {9, true, "662.15"},           {10, false, "Safe"},    {11, true, "2"},
};

} // namespace

TEST(CsvSpreadsheetPrograms, GnumericOpensOurWorkbookWithTheSameValuesAndTypes) {
    ASSERT_TRUE(have("ssconvert")) << "ssconvert is missing: bash scripts/deps.sh installs it";
    for (const Collection &c : collections()) {
        SCOPED_TRACE(c.name);
        const std::string dir = shipped_progdir(c.name);
        th::write_file(dir + "/" + c.name, c.bytes);
        ASSERT_EQ(csv(dir, {"export", c.name, "ours.xlsx"}).status, 0);
        // Its values: the table Gnumeric makes of it imports to the very
        // same collection.
        ASSERT_EQ(program(dir, "ssconvert", {"ours.xlsx", "theirs.csv"}).status, 0);
        import_back(dir, "theirs.csv", {}, c.bytes, "Gnumeric's table of our workbook");
        // Its types, in Gnumeric's own format.
        ASSERT_EQ(program(dir, "ssconvert", {"-T", "Gnumeric_XmlIO:sax:0", "ours.xlsx", "ours.xml"})
                      .status,
                  0);
        const std::string xml = th::read_file(dir + "/ours.xml");
        for (const SampleCell &s : kFirstRecord) {
            const std::string cell = "<gnm:Cell Row=\"1\" Col=\"" + std::to_string(s.col) +
                                     "\" ValueType=\"" + (s.number ? "40" : "60") + "\"";
            const std::size_t at = xml.find(cell);
            ASSERT_NE(at, std::string::npos) << cell;
            const std::size_t from = xml.find('>', at) + 1;
            const std::string value = xml.substr(from, xml.find('<', from) - from);
            if (s.number) {
                // Gnumeric keeps its numbers in long doubles: 246.7 is
                // 246.699999999999999997 there.
                EXPECT_NEAR(std::strtod(value.c_str(), nullptr), std::strtod(s.value, nullptr),
                            1e-9)
                    << cell << value;
            } else {
                EXPECT_EQ(value, s.value) << cell;
            }
        }
        // The amounts shown with two decimals, the years and the stock whole.
        ASSERT_EQ(program(dir, "ssconvert",
                          {"-T", "Gnumeric_stf:stf_assistant", "-O", "format=preserve", "ours.xlsx",
                           "shown.csv"})
                      .status,
                  0);
        const std::string shown = th::read_file(dir + "/shown.csv");
        EXPECT_NE(shown.find("1880,\"D - Branch Mint\",Eastmark,90.00,Excellent,1980,246.70,662.15,"
                             "Safe,2,"),
                  std::string::npos)
            << shown.substr(0, 600);
    }
}

TEST(CsvSpreadsheetPrograms, WorkbooksGnumericSavesImport) {
    ASSERT_TRUE(have("ssconvert")) << "ssconvert is missing: bash scripts/deps.sh installs it";
    for (const Collection &c : collections()) {
        SCOPED_TRACE(c.name);
        const std::string dir = shipped_progdir(c.name);
        th::write_file(dir + "/" + c.name, c.bytes);
        ASSERT_EQ(csv(dir, {"export", c.name, "ours.csv"}).status, 0);
        ASSERT_EQ(csv(dir, {"export", c.name, "ours.xlsx"}).status, 0);
        // From our table, and our workbook saved again.
        for (const char *from : {"ours.csv", "ours.xlsx"}) {
            SCOPED_TRACE(from);
            fs::remove(dir + "/theirs.xlsx");
            ASSERT_EQ(program(dir, "ssconvert", {"-T", "Gnumeric_Excel:xlsx2", from, "theirs.xlsx"})
                          .status,
                      0);
            import_back(dir, "theirs.xlsx", {}, c.bytes, from);
        }
    }
    // Texts that look like formulas come back as themselves (Gnumeric takes
    // the apostrophe of our table as the mark of a text).
    const std::string dir = shipped_progdir("hostile");
    const std::string file = hostile_collection();
    th::write_file(dir + "/HOST.ZDB", file);
    ASSERT_EQ(csv(dir, {"export", "HOST.ZDB", "host.csv"}).status, 0);
    ASSERT_EQ(program(dir, "ssconvert", {"host.csv", "host.xlsx"}).status, 0);
    import_back(dir, "host.xlsx", {}, file, "Gnumeric's workbook of hostile texts");
}

TEST(CsvSpreadsheetPrograms, LibreOfficeOpensOurWorkbookWithTheSameValuesAndTypes) {
    if (!have_calc())
        GTEST_SKIP() << kNoCalc;
    for (const Collection &c : collections()) {
        SCOPED_TRACE(c.name);
        const std::string dir = shipped_progdir(c.name);
        th::write_file(dir + "/" + c.name, c.bytes);
        ASSERT_EQ(csv(dir, {"export", c.name, "ours.xlsx"}).status, 0);
        // As a table: the values shown, which import to the same collection.
        ASSERT_EQ(calc(dir, {"--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1",
                             "--outdir", dir + "/csv", "ours.xlsx"})
                      .status,
                  0);
        const std::string table = th::read_file(dir + "/csv/ours.csv");
        EXPECT_NE(table.find("1880,\"D - Branch Mint\",\"Eastmark\",90.00,\"Excellent\",1980,"
                             "246.70,662.15,\"Safe\",2,"),
                  std::string::npos)
            << table.substr(0, 600);
        import_back(dir, "csv/ours.csv", {}, c.bytes, "Calc's table of our workbook");
        // As a flat document: numbers are floats holding the amounts, texts
        // strings.
        ASSERT_EQ(
            calc(dir, {"--convert-to", "fods", "--outdir", dir + "/flat", "ours.xlsx"}).status, 0);
        const std::string flat = th::read_file(dir + "/flat/ours.fods");
        // The cell that shows a text, and how it shows.
        const auto cell_showing = [&](const std::string &text) {
            const std::size_t at = flat.find("<text:p>" + text + "</text:p>");
            if (at == std::string::npos)
                return std::string();
            const std::size_t start = flat.rfind("<table:table-cell", at);
            return flat.substr(start, flat.find('>', start) - start);
        };
        for (const SampleCell &s : kFirstRecord) {
            const std::string text = !s.number                          ? s.value
                                     : std::string(s.value) == "246.7"  ? "246.70"
                                     : std::string(s.value) == "662.15" ? "662.15"
                                     : std::string(s.value) == "90"     ? "90.00"
                                                                        : s.value;
            const std::string cell = cell_showing(text);
            EXPECT_NE(cell.find(s.number ? "office:value-type=\"float\" office:value=\"" +
                                               std::string(s.value) + "\""
                                         : "office:value-type=\"string\""),
                      std::string::npos)
                << text << ": " << cell;
        }
        EXPECT_EQ(flat.find("table:formula"), std::string::npos);
    }
}

TEST(CsvSpreadsheetPrograms, WorkbooksLibreOfficeSavesImport) {
    if (!have_calc())
        GTEST_SKIP() << kNoCalc;
    for (const Collection &c : collections()) {
        SCOPED_TRACE(c.name);
        const std::string dir = shipped_progdir(c.name);
        th::write_file(dir + "/" + c.name, c.bytes);
        ASSERT_EQ(csv(dir, {"export", c.name, "ours.csv"}).status, 0);
        ASSERT_EQ(csv(dir, {"export", c.name, "ours.xlsx"}).status, 0);
        // From our table, and our workbook saved again.
        for (const std::vector<std::string> &from :
             {std::vector<std::string>{"--infilter=CSV:44,34,76,1", "ours.csv"},
              std::vector<std::string>{"ours.xlsx"}}) {
            SCOPED_TRACE(from.back());
            fs::remove_all(dir + "/saved");
            std::vector<std::string> args = {"--convert-to", "xlsx:Calc MS Excel 2007 XML",
                                             "--outdir", dir + "/saved"};
            args.insert(args.end(), from.begin(), from.end());
            ASSERT_EQ(calc(dir, args).status, 0);
            import_back(dir, "saved/ours.xlsx", {}, c.bytes, from.back());
        }
    }
}
