// Real prints through CUPS: hoardix prints to the default printer, a PDF
// printer queue of a CUPS scheduler of the test's own, and the PDF files that
// come out are read: their pages follow the form feeds and the page length,
// and they show the records' texts, accented letters as letters. Where the
// scheduler cannot start (not root, CUPS or the PDF printer not installed)
// the tests are skipped with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "print_support.h"
#include "support/harness.h"
#include "support/private_cups.h"

namespace fs = std::filesystem;

namespace {

// A record of a collection file, its texts given in UTF-8 and stored in the
// file's code page.
std::string record(const std::string &type, const std::string &desc, const std::string &mfg,
                   const std::string &loc, const std::string &comment) {
    std::string r;
    for (const auto &text : {type, desc, mfg, loc, comment})
        r += th::recoded(text, "UTF-8", "CP850") + "\r\n";
    // Year made, pick-list entry, year bought, then pct_org, condition,
    // stock, price and value.
    return r + " 1921 \r\n 2 \r\n 1985 \r\n 0.000000 \r\n 4 \r\n 1.000000 \r\n 12.500000 \r\n"
               " 20.000000 \r\n";
}

// Seven records full of accented letters; three are of the kind "Pièce".
const std::string kCollection =
    "A\r\n" +
    record("Pièce", "Écu d'or", "Hôtel des Monnaies", "Coffre à Paris",
           "Très rare, frappe fraîche") +
    record("Médaille", "Fête de la Bière", "Müller & Söhne", "Tiroir été", "Reçue en cadeau") +
    record("Billet", "Cent francs", "Banque de France", "Album", "Plié une fois") +
    record("Pièce", "Ducat", "Königliche Münze", "Boîte n°2", "Ñandú del año") +
    record("Timbre", "Marianne", "La Poste", "Classeur", "Oblitéré à Noël") +
    record("Jeton", "Café du Commerce", "Inconnu", "Bocal", "Déjà vu") +
    record("Pièce", "Thaler", "Zürich", "Vitrine", "Über schön, größer");

// Texts that must reach the pages of each job (All, Current, Last Search),
// accents included, and one that Last Search must not print.
const std::vector<std::vector<std::string>> kTexts = {
    {"Pièce", "Écu d'or", "Müller & Söhne", "Ñandú del año", "Über schön, größer"},
    {"Pièce", "Écu d'or", "Très rare, frappe fraîche"},
    {"Pièce", "Ñandú del año", "Über schön, größer"}};
const std::string kNotFound = "Müller & Söhne";

// Open the collection; page length 20 (46 clicks on the down arrow from 66;
// Escape closes the dialog and the menu); All; Current Record; a search for
// "Pi" in the first field (the three kinds "Pièce"; Escape closes the
// search window, a second one leaves the hits), then Last Search.
std::string three_jobs_script() {
    std::string s = "key Space\nkey f\nkey o\nkey Enter\nkey p\nkey F\n";
    for (int i = 0; i < 46; ++i)
        s += "click 280 320\n";
    s += "key Esc\nkey p\nkey a\nsnap all.png\nkey c\nsnap current.png\nkey Esc\n"
         "key s\nkey Enter\nkey Enter\ntype Pi\nkey Enter\nkey Esc\nkey Esc\nkey p\nkey l\n"
         "snap search.png\nkey Esc\n";
    return s;
}

// The pages a job takes: the header's 4 lines count as 5, every printed line
// adds one, and at the page length a form feed starts the next page; the
// job's last form feed ends the last page.
int pages_for(int printed_lines, int page_length) {
    int lines = 5, pages = 1;
    for (int i = 0; i < printed_lines; ++i)
        if (++lines >= page_length) {
            ++pages;
            lines = 1;
        }
    return pages;
}

int page_count(const std::string &pdf) {
    std::string info;
    th::run_shell("pdfinfo '" + pdf + "'", &info);
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The pages of a PDF drawn in grey at 50 dots per inch, one image each.
std::vector<std::string> pages_of(const std::string &pdf) {
    const std::string prefix = pdf + ".page";
    std::string out;
    EXPECT_EQ(th::run_shell("pdftoppm -r 50 -gray '" + pdf + "' '" + prefix + "'", &out), 0) << out;
    std::vector<std::string> files;
    for (const auto &e : fs::directory_iterator(fs::path(pdf).parent_path()))
        if (e.path().string().rfind(prefix, 0) == 0)
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> pages;
    for (const auto &f : files) {
        pages.push_back(th::read_file(f));
        fs::remove(f);
    }
    return pages;
}

// Dark pixels of a grey page image.
long ink(const std::string &pgm) {
    // The header: "P5", width, height, the largest value, one blank each.
    std::size_t at = 0;
    for (int field = 0; field < 4 && at != std::string::npos; ++field)
        at = pgm.find_first_of(" \n", at + 1);
    if (at == std::string::npos)
        return 0;
    return std::count_if(pgm.begin() + static_cast<long>(at) + 1, pgm.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// The printer's bytes as the text a user would have typed: code page 850
// read as UTF-8 (or kept, for the control), each line end a line feed.
std::string as_text(const std::string &printer_bytes, bool convert_letters) {
    std::string text;
    for (std::size_t i = 0; i < printer_bytes.size(); ++i) {
        text += printer_bytes[i];
        if (printer_bytes[i] == '\n' && i + 1 < printer_bytes.size() &&
            printer_bytes[i + 1] == '\r')
            ++i;
    }
    return convert_letters ? th::recoded(text, "CP850", "UTF-8") : text;
}

class CupsPrint : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!cups_.start(why))
            GTEST_SKIP() << "CUPS cannot start here: " << why;
        for (const char *tool : {"pdfinfo", "pdftoppm"})
            ASSERT_EQ(th::run_shell(std::string("command -v ") + tool), 0) << tool << " is missing";
        queue_ = cups_.add_pdf_queue("pdf", "", why);
        ASSERT_FALSE(queue_.empty()) << why;
        dir_ = th::scratch_dir();
        th::copy_fixture("print", dir_);
        th::write_file(dir_ + "/PR.ZDB", kCollection);
    }
    // Runs hoardix with the script; the printer is the default one (LPDEST
    // names the queue) unless printer says otherwise.
    th::RunResult run(const std::string &script, const std::string &printer = "",
                      const std::string &lpdest = "") {
        std::map<std::string, std::string> env = cups_.client_env();
        env["HOARDIX_PRINTER"] = printer;
        env["LPDEST"] = lpdest.empty() && printer.empty() ? queue_ : lpdest;
        env["PRINTER"] = "";
        th::RunResult r = th::run_headless(th::hoardix_bin(), dir_,
                                           pt::with_snapshots_beside(script, dir_), env, 120);
        // Every script runs out while the program waits for input.
        EXPECT_EQ(r.status, 3) << r.err;
        return r;
    }
    // Prints UTF-8 text through the queue with lp, as the program's jobs are
    // printed; the PDF it makes.
    std::string print_with_lp(const std::string &text, const std::string &name) {
        const auto before = cups_.pdfs(queue_).size();
        const std::string file = dir_ + "/" + name + ".txt";
        th::write_file(file, text);
        std::string out;
        EXPECT_EQ(cups_.client("lp -d " + queue_ + " -t " + name +
                                   " -o document-format=text/plain -o '" + printer_text_options() +
                                   "' '" + file + "'",
                               &out),
                  0)
            << out;
        EXPECT_TRUE(cups_.wait_until_idle(queue_));
        const auto pdfs = cups_.pdfs(queue_);
        return pdfs.size() == before + 1 ? pdfs.back() : "";
    }
    th::PrivateCups cups_;
    std::string queue_;
    std::string dir_;
};

TEST_F(CupsPrint, AllCurrentAndLastSearchComeOutAsPagesOfText) {
    // The bytes of the three jobs, each to a file of its own through a
    // command.
    run(three_jobs_script(), "|n=$(ls job-*.prn 2>/dev/null | wc -l); cat > job-$n.prn");
    std::vector<std::string> bytes;
    bytes.reserve(3);
    for (int i = 0; i < 3; ++i)
        bytes.push_back(th::read_file(dir_ + "/job-" + std::to_string(i) + ".prn"));
    for (const auto &b : bytes)
        ASSERT_FALSE(b.empty());

    // The same jobs to the default printer.
    run(three_jobs_script());
    for (const char *snap : {"all.png", "current.png", "search.png"})
        EXPECT_FALSE(pt::printer_message_shown(pt::snapshot(dir_, snap))) << snap;
    ASSERT_TRUE(cups_.wait_until_idle(queue_));
    const auto pdfs = cups_.pdfs(queue_);
    ASSERT_EQ(pdfs.size(), 3u);

    // Records take 15 lines each (13 fields, 2 empty lines): All prints 7,
    // Current 1 (which fills its first page exactly, so the last form feed
    // ejects a page holding one empty line), Last Search the 3 of the kind "Pièce".
    // A page holds 15 lines after the header, later pages 19 after their
    // empty first line.
    const int page_length = 20;
    const std::vector<int> printed_lines = {7 * 15, 15, 3 * 15};
    const std::vector<int> expected_pages = {6, 2, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(pdfs[i]);
        ASSERT_EQ(pages_for(printed_lines[i], page_length), expected_pages[i]);
        EXPECT_EQ(std::count(bytes[i].begin(), bytes[i].end(), '\f'), expected_pages[i]);
        EXPECT_EQ(page_count(pdfs[i]), expected_pages[i]);
        // The job is named after the collection.
        EXPECT_NE(fs::path(pdfs[i]).filename().string().find("PR"), std::string::npos);

        // The pages show the job's text: they are the pages of the same text
        // printed with lp, accented letters and all.
        const std::string text = as_text(bytes[i], true);
        for (const auto &t : kTexts[i])
            EXPECT_NE(text.find(t), std::string::npos) << t;
        if (i == 2) {
            EXPECT_EQ(text.find(kNotFound), std::string::npos);
        }
        const auto pages = pages_of(pdfs[i]);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(expected_pages[i]));
        EXPECT_GT(ink(pages[0]), 200) << "a blank first page";
        const std::string reference = print_with_lp(text, "reference-" + std::to_string(i));
        ASSERT_FALSE(reference.empty());
        EXPECT_TRUE(pages_of(reference) == pages) << "the pages differ from the job's text";
        if (i == 0) {
            // The comparison sees the letters: the same text with its
            // accented letters left in code page 850 prints otherwise.
            const std::string control = print_with_lp(as_text(bytes[i], false), "control");
            ASSERT_FALSE(control.empty());
            EXPECT_FALSE(pages_of(control) == pages);
        }
    }
}

TEST_F(CupsPrint, APrinterThatIsMissingOrRefusesTheJobIsTold) {
    std::string why;
    const std::string closed = cups_.add_pdf_queue("closed", "", why);
    ASSERT_FALSE(closed.empty()) << why;
    ASSERT_EQ(cups_.client("cupsreject " + closed), 0);
    // A quota that one job of more than a kilobyte fills.
    const std::string quota =
        cups_.add_pdf_queue("quota", "-o job-k-limit=1 -o job-quota-period=86400", why);
    ASSERT_FALSE(quota.empty()) << why;
    th::write_file(dir_ + "/big.txt", std::string(4000, 'q') + "\n");
    ASSERT_EQ(cups_.client("lp -d " + quota + " " + dir_ + "/big.txt"), 0);
    ASSERT_TRUE(cups_.wait_until_idle(quota));

    struct Case {
        const char *why;
        std::string printer, lpdest;
        bool told;
        std::string queue; // where a PDF comes out, if any
    };
    const std::vector<Case> cases = {
        {"the default printer", "", "", false, queue_},
        {"a queue named in the setting", "cups:" + queue_, "", false, queue_},
        {"a default printer that does not exist", "", "hx_none", true, ""},
        {"a queue that does not exist", "cups:hx_none", "", true, ""},
        {"a queue that rejects jobs", "cups:" + closed, "", true, ""},
        {"a job over the quota", "cups:" + quota, "", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const auto before = c.queue.empty() ? 0 : cups_.pdfs(c.queue).size();
        run("key Space\nkey f\nkey o\nkey Enter\nkey p\nkey a\nsnap after.png\nkey Esc\n",
            c.printer, c.lpdest);
        EXPECT_EQ(pt::printer_message_shown(pt::snapshot(dir_, "after.png")), c.told);
        if (!c.queue.empty()) {
            EXPECT_TRUE(cups_.wait_until_idle(c.queue));
            EXPECT_EQ(cups_.pdfs(c.queue).size(), before + 1);
        }
    }
    EXPECT_TRUE(cups_.pdfs(closed).empty());
    // Only the job that filled the quota.
    EXPECT_EQ(cups_.pdfs(quota).size(), 1u);
}

} // namespace
