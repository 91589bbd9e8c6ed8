/*
 * Writes a small collection's files into a scratch directory, runs a caller's body on the loaded
 * collection in a child process, and carries the results back to the test. Child and test share no
 * memory: the child writes key=value lines through one report stream, and run() parses them into
 * the outcome's map once the child has ended. The bytes of the record store travel separately, in
 * store.txt. The screen checks that read live pixels need the child's open graphics, while the
 * star search works on a snapshot and can run in the test process.
 */
#include "scenario.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "scroll/fill.h"
#include "scroll/services.h"
#include "support/harness.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

namespace vt {

namespace {

// Null until run() sets it in the child, to a stream local to the child's function; while it is
// null, report() does nothing.
std::ofstream *report_out = nullptr;

std::vector<std::string> split(const std::string &s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    // getline yields no part after a final separator, so "a|b|" would give two parts; the empty
    // third is added here. An empty string gives no parts at all.
    if (!s.empty() && s.back() == sep)
        parts.push_back("");
    return parts;
}

// The areas of the main screen that the view-and-edit routines draw on.
void background() {
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(7);
    fill_rows(0, 0, 639, 479);
    setcolor(15);
    fill_rows(172, 130, 348, 400);
    fill_rows(348, 372, 600, 400);
    setcolor(14);
    fill_rows(500, 200, 610, 370);
    setcolor(0);
}

// Runs after the body, so a body that ends the process early leaves none of these keys.
void report_store() {
    report("RecordNum", RecordNum);
    report("filecount", filecount);
    report("editflag", editflag);
    report("ScrollY", ScrollY);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", filevalue);
    report("filevalue", text);
    std::snprintf(text, sizeof text, "%.2f", paidout);
    report("paidout", text);
    report("ctype", ctype);
    // Taken from the store in memory, not from COINS.ZDB, so a test can compare unsaved edits with
    // the file. Binary mode keeps the line ends as they are.
    std::ofstream("store.txt", std::ios::binary) << data_file_bytes();
}

} // namespace

std::vector<std::string> five_coins() {
    return {
        "Penny|Indian Head|Mint|Box 1||1901|2|1985|0|4|1|2.5|4",
        "Nickel|Buffalo|Mint|Box 1|worn rim|1913|1|1986|0|3|1|10|15",
        "Dime|Mercury|Mint|Box 2||1916|3|1987|0|5|2|20|50",
        "Quarter|Standing|Mint|Box 2||1917|1|1988|0|2|1|40|30",
        "Half|Walking|Mint|Box 3||1920|2|1990|0|1|1|100|150",
    };
}

std::vector<std::string> numbered(int n) {
    std::vector<std::string> records;
    records.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        records.push_back("Coin" + std::to_string(i) + "|d|m|l||1900|1|1990|0|3|1|" +
                          std::to_string(i + 1) + "|" + std::to_string(2 * i + 2));
    return records;
}

// Each record becomes thirteen lines. Texts go out bare, whole numbers between blanks, and
// fractions with six decimals: the first of the five coins gives "Penny", " 1901 " and, for its
// price 2.5, " 2.500000 ". A record with fewer than thirteen fields makes at() throw.
std::string data_file(const std::vector<std::string> &records, const std::string &letter) {
    std::string out = letter + "\r\n";
    for (const std::string &r : records) {
        const std::vector<std::string> f = split(r, '|');
        // Panel order in, file order out: type desc mfg loc comment mfgyear
        // period date pct_org cond stock price value.
        for (int i = 0; i < 5; ++i)
            out += f.at(i) + "\r\n";
        for (int i = 5; i < 8; ++i)
            out += " " + f.at(i) + " \r\n";
        char num[64];
        std::snprintf(num, sizeof num, " %f \r\n", std::atof(f.at(8).c_str()));
        out += num;
        out += " " + f.at(9) + " \r\n";
        for (int i = 10; i < 13; ++i) {
            std::snprintf(num, sizeof num, " %f \r\n", std::atof(f.at(i).c_str()));
            out += num;
        }
    }
    return out;
}

std::string pick_list(const std::vector<std::string> &spellings) {
    std::string out = std::to_string(spellings.size()) + "\r\n";
    for (const std::string &s : spellings)
        out += s + "\r\n";
    return out;
}

// Three heading lines, then thirteen labels whose order is not that of a record's fields.
std::string field_names() {
    std::string out = "To Edit Field4 or Condition Press F1\r\n[ Field 4 ]\r\nCoins\r\n";
    const char *labels[] = {"Coin",   "Design", "Year",  "Mint mark", "Mint",  "Pct",    "Grade",
                            "Bought", "Paid",   "Worth", "Where",     "Stock", "Remarks"};
    for (const char *l : labels)
        out += std::string(l) + "\r\n";
    return out;
}

std::string Outcome::file(const std::string &name) const {
    return th::read_file(dir + "/" + name);
}

// A missing key gives -99999, which a test can tell from a reported 0. Parsing stops at the first
// character that is not a digit, so "2.50" reads as 2; amounts are better compared as text from
// the map.
long Outcome::num(const std::string &name) const {
    auto it = state.find(name);
    return it == state.end() ? -99999 : std::strtol(it->second.c_str(), nullptr, 10);
}

// The flush after each line keeps what was reported even if the child leaves through _exit, which
// does not flush streams.
void report(const std::string &key, const std::string &value) {
    if (report_out)
        *report_out << key << "=" << value << "\n" << std::flush;
}

void report(const std::string &key, long value) {
    report(key, std::to_string(value));
}

// The box is 8 pixels wide per character and 8 high. Its pixels are remembered first, because the
// comparison draws over them.
bool text_shown(int x, int y, const char *text, int colour) {
    const int w = 8 * static_cast<int>(std::strlen(text));
    std::vector<int> before;
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < w; ++i)
            before.push_back(getpixel(x + i, y + j));
    // The glyph pixels are found by drawing the text once more in a colour
    // that no scene uses, then the screen is put back.
    const int marker = 13;
    const int old = getcolor();
    setcolor(marker);
    outtextxy(x, y, text);
    setcolor(old);
    bool same = true;
    std::size_t k = 0;
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < w; ++i, ++k) {
            // A mismatch counts both ways: a glyph pixel not in the colour, or a pixel around the
            // glyph that is. Text standing on a ground of its own colour therefore fails.
            const bool glyph = getpixel(x + i, y + j) == marker;
            if (glyph != (before[k] == colour))
                same = false;
            putpixel(x + i, y + j, before[k]);
        }
    return same;
}

// Borrows the screen's top left 8 by 8 pixels and puts them back; the drawing colour is 0
// afterwards.
std::vector<int> star_glyph() {
    int saved[8][8];
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            saved[j][i] = getpixel(i, j);
    setcolor(15);
    fill_rows(0, 0, 7, 7);
    setcolor(0);
    outtextxy(0, 0, "*");
    std::vector<int> rows(8, 0);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            // Column 0 sets 0x80 and column 7 sets 0x01, the same order in which stars_at() tests
            // the bits.
            if (getpixel(i, j) == 0)
                rows[j] |= 0x80 >> i;
            putpixel(i, j, saved[j][i]);
        }
    return rows;
}

// The right limit applies to a star's left edge, so the star itself may reach 7 pixels past it.
// The caller must keep rows y to y + 3 inside the snapshot.
std::vector<int> stars_at(const th::Snapshot &snap, const std::vector<int> &glyph, int y, int left,
                          int right) {
    std::vector<int> found;
    if (glyph.size() < 4)
        return found;
    // The scale's ticks reach up into the star's lower rows.
    for (int x = left; x <= right && x + 7 < snap.width; ++x) {
        bool match = true;
        for (int j = 0; j < 4 && match; ++j)
            for (int i = 0; i < 8 && match; ++i)
                if ((snap.at(x + i, y + j) == 0) != ((glyph[j] & (0x80 >> i)) != 0))
                    match = false;
        if (match)
            found.push_back(x);
    }
    return found;
}

std::string script(const std::vector<std::string> &lines) {
    std::string out;
    for (const std::string &l : lines)
        out += l + "\n";
    return out;
}

// The script, error and report files lie beside the program directory, not in it, so the program
// sees none of them among its data files.
Outcome run(const Scene &scene, const std::string &script, const std::function<void()> &body) {
    Outcome outcome;
    outcome.dir = th::scratch_dir();
    const std::string &dir = outcome.dir;
    th::write_file(dir + "/COINS.ZDB", scene.data);
    th::write_file(dir + "/FIELDS.00A", field_names());
    th::write_file(dir + "/support.00A", scene.spellings);
    const std::string script_path = dir + ".input.txt";
    const std::string err_path = dir + ".err.txt";
    const std::string report_path = dir + ".report.txt";
    th::write_file(script_path, script);

    // Exit codes 91 and 92 tell a failed store allocation from a failed load. The store must exist
    // before the load fills it.
    outcome.status = th::run_in_child(dir, script_path, err_path, [&] {
        std::ofstream out(report_path);
        report_out = &out;
        platform_init("hoardix");
        init_graphics();
        if (allocate_record_store() != 1)
            _exit(91);
        init_data_directories();
        background();
        std::strcpy(filename, "COINS");
        std::strcpy(currentdatafile, "COINS.ZDB");
        if (load_data_file(currentdatafile) != 1)
            _exit(92);
        // filecount is the index of the last record, so five coins give 4 and slot 5, the blank
        // one after them, is passed.
        erase_data_file(static_cast<std::int16_t>(filecount + 1));
        load_fieldtype("fields.00A");
        load_support_file("support.00A");
        fileloaded = 1;
        editflag = 0;
        // Set after the load and before the drawing, so that the view starts on the scene's slot.
        RecordNum = static_cast<std::int16_t>(scene.start_slot);
        draw_view(true, true);
        mouse_installed();
        body();
        report_store();
        out.close();
    });
    outcome.err = th::read_file(err_path);
    std::istringstream in(th::read_file(report_path));
    std::string line;
    // The first "=" splits the line, so a value may contain more of them. A key reported twice
    // keeps its last value.
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            outcome.state[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return outcome;
}

} // namespace vt
