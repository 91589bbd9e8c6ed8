// hoardix-sheet (also called hoardix-csv, its old name): moves a collection
// to a spreadsheet and back, as delimited text or as a workbook. It draws
// nothing and starts neither program; it reads and writes the files of the
// program directory, which is the current directory, as the programs do.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "collection/data_file.h"
#include "collection/dos_text.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "collection/safe_write.h"
#include "platform/file_names.h"
#include "spreadsheet/hoardix_csv_spreadsheet.h"

namespace hoardix::spreadsheet {

namespace {

// main returns these two numbers, and the closing lines of HELP promise them to scripts, so a
// change here needs a change there. Success is a plain 0.
constexpr int STATUS_PROBLEM = 1;
constexpr int STATUS_USAGE = 2;

// The name the command was called by: hoardix-sheet, or hoardix-csv.
std::string command_name = "hoardix-sheet";

// Built at call time instead of being a constant, because main may change command_name after the
// program has started.
std::string usage_text() {
    const std::string &n = command_name;
    return "Usage: " + n + " export NAME.ZDB [OUT.csv] [--replace] [FORMAT]\n" + "       " + n +
           " import IN.csv NAME.ZDB --type LETTER [--no-header] [--dry-run] [--replace] " +
           "[FORMAT]\n" + "       " + n + " --help\n" +
           "OUT.csv and IN.csv may be OUT.xlsx and IN.xlsx: the ending chooses the format.\n" +
           "FORMAT: [--separator comma|semicolon|tab] [--decimal-comma] [--encoding NAME]\n" +
           "        (delimited text only: a workbook's cells are typed)\n";
}

// Printed by --help after usage_text. It states rules that are kept elsewhere: the endings in
// table_file, the names in openable_name, the exit numbers above. A change to one of those needs a
// change here too.
constexpr const char *HELP =
    "Moves a collection to and from a spreadsheet: delimited text as RFC 4180 describes\n"
    "it, or a workbook (.xlsx), with a header row of the collection type's thirteen\n"
    "labels and one row per record. The columns stand in the order of the record card.\n"
    "Spellings are written as their pick-list texts, conditions as their words (Poor,\n"
    "Fair, Good, Very Good, Excellent), amounts as plain decimals.\n"
    "\n"
    "Run it in the program directory: the collection types (SUPPORT.000, FIELDS.00X,\n"
    "support.00X) are read from the current directory, as hoardix and arrange read them.\n"
    "\n"
    "The ending of the table's name, in any case, chooses its format: .csv, .tsv or\n"
    ".txt delimited text, .xlsx a workbook. A workbook's cells are typed: texts are\n"
    "texts (never formulas, without the apostrophe of delimited text), whole numbers\n"
    "and amounts are numbers (amounts shown with two decimals), the labels a frozen\n"
    "header row with a filter. Import reads the first sheet of a workbook, saved by\n"
    "any spreadsheet: its texts, numbers, booleans and dates (a date in a year's column\n"
    "gives its year, with a note), by the same rules as a table's cells.\n"
    "\n"
    "export NAME.ZDB [OUT.csv]\n"
    "    Writes the collection as a table to OUT.csv, or to standard output when OUT is\n"
    "    left out: by default separated by commas, with a decimal point, in UTF-8. A\n"
    "    table never goes over a collection: OUT is refused when it is the collection\n"
    "    itself (in any case, through a link too) or ends in .ZDB or .BAK.\n"
    "import IN.csv NAME.ZDB --type LETTER\n"
    "    Makes the collection NAME.ZDB of type LETTER from a table. NAME.ZDB is a name\n"
    "    that hoardix lists and opens: 2 to 7 letters, digits or signs (no blank and none\n"
    "    of . / \\ : * ? \" < > |), then .ZDB, such as NEWCOIN.ZDB. The columns are\n"
    "    matched by their labels, without regard to case and in any order; a column left\n"
    "    out leaves its field empty, but the first field must be there. Texts are cut to\n"
    "    what the record editor takes (20 characters, the comment 50); a spelling or a\n"
    "    condition may also be given by its number. Every problem is told with its row\n"
    "    and column, and then nothing is written.\n"
    "\n"
    "Tables of every country: import finds the separator (comma, semicolon or tab) in\n"
    "the first line, takes a decimal comma (246,7) where the cells are separated by\n"
    "semicolons or tabs, reads UTF-16 and UTF-8 by their byte-order marks, and a table\n"
    "that is not UTF-8 as Windows-1252 (with a note). Export writes what these options\n"
    "ask for; import takes them instead of what it finds:\n"
    "--separator S     comma, semicolon or tab between the cells\n"
    "--decimal-comma   amounts with a decimal comma (import: also in a table separated\n"
    "                  by commas, the amounts then between double quotes)\n"
    "--encoding NAME   utf-8, utf-16 (utf-16le), utf-16be, windows-1252 or latin-1;\n"
    "                  export writes UTF-16 with a byte-order mark\n"
    "\n"
    "Texts are never formulas: a text that begins with = + - @, a tab, a carriage\n"
    "return or an apostrophe is written with an apostrophe in front, which spreadsheets\n"
    "take as the mark of a text; import drops an apostrophe that stands before one of\n"
    "= + - @ ' (or a tab or a carriage return) and keeps any other. Control characters\n"
    "of a text are written as their Unicode pictures (a tab as U+2409, an escape as\n"
    "U+241B) and read back as the characters. So export then import gives the very\n"
    "same file; what it would not give back (a text longer than import takes, a\n"
    "letter the encoding cannot hold) is told with its row and column.\n"
    "\n"
    "Amounts are single-precision numbers with six decimals in the file: import tells\n"
    "with a note an amount that is not kept to the cent (1234567.89 is kept as\n"
    "1234567.88) or that is kept as 0 (1e-50), and refuses one beyond the largest a\n"
    "file holds (about 3.4e38, such as 1e308). Export writes each amount to the cent\n"
    "as the file holds it.\n"
    "\n"
    "--no-header   the table has no header row: its columns stand in the card's order\n"
    "--dry-run     only checks the table; nothing is written\n"
    "--replace     replaces OUT.csv or NAME.ZDB when it exists (never done otherwise)\n"
    "--help        shows this text\n"
    "\n"
    "Files are replaced all or nothing. Messages show the control characters of a file\n"
    "or a name escaped (an ESC as \\x1b), and so the bytes that are not UTF-8. Exit\n"
    "status: 0 done, 1 a problem (nothing was written), 2 a command line that cannot be\n"
    "used. hoardix-csv, the command's old name, is the same command.\n";

// Tells one message on standard error. Its texts come from files and the
// command line: what a terminal would take as a command is shown escaped.
void tell(const std::string &text) {
    // The message goes through "%s" and does not serve as the format itself, so a percent sign in
    // a file name is printed as it stands.
    std::fprintf(stderr, "%s: %s\n", command_name.c_str(), message_text(text).c_str());
}

// The ending of a table's name chooses its format.
enum class TableFile : std::uint8_t { text, workbook, unknown };

// Declared ahead of its body because table_file needs it first.
bool ends_in(const std::string &name, const char *extension);

// Judges by the name alone and does not open the file. "COINS.CSV" is text, and "coins.csv.xlsx"
// is a workbook because just the end counts.
TableFile table_file(const std::string &name) {
    if (ends_in(name, ".xlsx"))
        return TableFile::workbook;
    if (ends_in(name, ".csv") || ends_in(name, ".tsv") || ends_in(name, ".txt"))
        return TableFile::text;
    // Both callers answer this with the usage and ENDINGS_TAKEN, so that list must name the same
    // endings as the tests above.
    return TableFile::unknown;
}

const std::string ENDINGS_TAKEN = ".csv, .tsv or .txt (delimited text) or .xlsx (a workbook)";

// Messages about a workbook name its columns by letters, as spreadsheets do.
void tell(const std::string &file, const TableNote &n, bool is_note) {
    // Builds the place step by step. For row 3 and column 2 of in.csv the message begins "in.csv:
    // row 3, column 2", followed by the label in parentheses when there is one. A row of 0 means
    // that the message concerns the table as a whole.
    std::string where = file;
    if (n.row > 0)
        where += ": row " + std::to_string(n.row);
    // A column is named just together with its row; without a row it is left out even if it is
    // set.
    if (n.row > 0 && n.column > 0) {
        where += ", column " + (table_file(file) == TableFile::workbook ? column_letters(n.column)
                                                                        : std::to_string(n.column));
        if (!n.column_name.empty())
            where += " (" + n.column_name + ")";
    }
    // Hands over to the one-argument tell, which does the escaping, so cell texts and labels in
    // the message are covered as well.
    tell(where + ": " + (is_note ? "note: " : "") + n.text);
}

// The existing file a path names, its last part matched without regard to
// case; the path itself when there is none.
std::string resolved(const std::string &path) {
    // Splits at the last slash. The folder part is taken as typed, and the last part alone is
    // looked up without regard to case.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return host_resolve(path.c_str());
    // For a file directly under the root, such as /out.csv, the text before the slash is empty, so
    // the folder has to be spelled out as "/".
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    const std::string found = host_find_entry(dir, path.substr(slash + 1), false);
    // With NEW.ZDB on disk, "sub/new.zdb" becomes "sub/NEW.ZDB". When nothing is found the path
    // comes back unchanged, so a new file gets the name as it was typed.
    return found.empty() ? path : path.substr(0, slash + 1) + found;
}

// Looks through resolved, so a file whose name differs just in case counts as existing. When the
// system cannot answer, the error code takes the place of an exception and the result is false.
bool exists(const std::string &path) {
    std::error_code ec;
    return std::filesystem::exists(resolved(path), ec);
}

bool ends_in(const std::string &name, const char *extension) {
    const std::size_t n = std::strlen(extension);
    // The length is tested first, because name.size() - n is unsigned and would wrap round for a
    // name shorter than the ending.
    return name.size() >= n && dos_same_name(name.substr(name.size() - n), extension);
}

// The last part of a path.
std::string last_part(const std::string &path) {
    // A path that ends in a slash gives an empty last part.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when the two paths name one file: the same file on disk (through a
// symbolic or a hard link too), or the same name in the same folder
// without regard to case.
bool same_file(const std::string &a, const std::string &b) {
    struct stat sa {
    }, sb{};
    // Device and inode together identify a file, whatever it is called. stat follows symbolic
    // links, and hard links share the inode. Both files must exist for this test to succeed.
    if (::stat(resolved(a).c_str(), &sa) == 0 && ::stat(resolved(b).c_str(), &sb) == 0 &&
        sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
        return true;
    // Finds the folder of a path in a form that can be compared. absolute comes first because a
    // bare name such as coins.zdb has no parent part of its own.
    const auto folder = [](const std::string &path) {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::absolute(path, ec).parent_path();
        // Resolves links and ".." as far as the folder exists, so two spellings of one folder
        // compare equal. If that fails, the absolute path is compared as it is.
        const std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
        return ec ? p : c;
    };
    // This covers files that stat could not compare, such as an import target that does not exist
    // yet.
    return dos_same_name(last_part(a), last_part(b)) && folder(a) == folder(b);
}

// True when standard output is the file at path.
bool output_is(const std::string &path) {
    struct stat out {
    }, file{};
    // A redirection such as ">> COINS.ZDB" gives the program an open descriptor and no name, so
    // same_file cannot be used. Comparing device and inode still recognises the file.
    return ::fstat(STDOUT_FILENO, &out) == 0 && ::stat(resolved(path).c_str(), &file) == 0 &&
           out.st_dev == file.st_dev && out.st_ino == file.st_ino;
}

// What a table is never written as: a collection file or its backup.
bool collection_name(const std::string &path) {
    // Looks at the name alone, so it also holds for a file that does not exist yet. same_file
    // covers the opposite case, a collection reached through a link with a harmless name.
    return ends_in(path, ".ZDB") || ends_in(path, ".BAK");
}

// True when hoardix can choose and open a collection of this name: its file
// chooser lists it and its file-name entry takes it.
bool openable_name(const std::string &path) {
    const std::string name = last_part(path);
    // The order matters: the listing test must accept the name before four characters are taken
    // off, since the subtraction would wrap round for a shorter name. NEWCOIN.ZDB is then tested
    // as NEWCOIN.
    return dos_listed_data_file_name(name) &&
           dos_typed_base_name(std::string_view(name).substr(0, name.size() - 4));
}

// How the names that import writes look, for its message and the help.
const std::string NAMES_TAKEN = "2 to 7 letters, digits or signs (no blank and none of . / \\ : "
                                "* ? \" < > |), then .ZDB, such as NEWCOIN.ZDB";

// A support file of the current directory, read with the readers of the
// programs. False when it is not there.
bool read_support(const std::string &name, void (*reader)(const char *, std::size_t)) {
    // The buffer lives just as long as this call, so a reader must not keep the pointer it is
    // given.
    DosText in;
    if (!dos_text_open(name.c_str(), in))
        return false;
    reader(in.text.data(), in.text.size());
    // True says that the file was opened and handed over. The reader returns nothing, so its view
    // of the contents is not reported here.
    return true;
}

// Loads the labels and the pick list of type letter; false (told) when the
// current directory does not have them.
bool load_type(char letter) {
    // For type B these are FIELDS.00B and support.00B. The letter must already be a capital:
    // export tests it against A to Z, and import takes it from known_type, which raises it.
    const std::string fields = std::string("FIELDS.00") + letter;
    const std::string picks = std::string("support.00") + letter;
    if (!read_support(fields, read_fieldtype_bytes)) {
        tell("type " + std::string(1, letter) + " has no field-name file " + fields +
             " here: run " + command_name + " in the program directory");
        return false;
    }
    if (!read_support(picks, read_support_bytes)) {
        tell("type " + std::string(1, letter) + " has no pick list " + picks + " here: run " +
             command_name + " in the program directory");
        return false;
    }
    // What was read stays in shared state outside this code, not in a result. The type name that
    // records_of prints is there too, so this has to succeed before records_of is called.
    return true;
}

// "36 records of type A (Coins)", with the loaded type's name.
std::string records_of(int records, char letter) {
    // The type name is held in code page 850 and messages are UTF-8, hence the conversion.
    return std::to_string(records) + (records == 1 ? " record" : " records") + " of type " +
           std::string(1, letter) + " (" + cp850_to_utf8(dtype) + ")";
}

// Refuses to replace a file unless asked to.
bool may_write(const std::string &path, bool replace) {
    // With --replace the disk is not even looked at. This only asks; the writing comes later
    // through write_whole.
    if (!replace && exists(path)) {
        tell(path + " exists: give --replace to replace it");
        return false;
    }
    return true;
}

bool write_whole(const std::string &path, const std::string &bytes) {
    // The path is resolved again, so replacing out.csv where OUT.CSV exists writes to that file
    // and does not leave a second one beside it. A result other than 1 counts as failure.
    if (safe_write_file(resolved(path).c_str(), bytes) == 1)
        return true;
    tell("cannot write " + path +
         " (the folder or the file may not be writable, or the disk is full): nothing was "
         "written");
    return false;
}

// Tells the problems found; true when there was none.
bool none_of(const std::string &file, const std::vector<TableNote> &problems, int more = 0) {
    // Call this before writing, since its closing message promises that nothing was written.
    for (const TableNote &p : problems)
        tell(file, p, false);
    // more counts problems that were already told elsewhere. Two bad cells and a target that may
    // not be replaced give 2 + 1, so "3 problems".
    const std::size_t count = problems.size() + static_cast<std::size_t>(more);
    if (count == 0)
        return true;
    tell(std::to_string(count) + (count == 1 ? " problem" : " problems") + ": nothing was written");
    return false;
}

// True when the format asks for more than a workbook's typed cells know of.
bool dialect_given(const TableFormat &format) {
    // A separator of 0 and the encoding detect stand for "not given". Naming utf-8 outright
    // therefore counts as a dialect and is refused for a workbook.
    return format.separator != 0 || format.decimal_comma ||
           format.encoding != TableEncoding::detect;
}

// Declared here because export and import both end with it, and its body comes after them.
int usage(const std::string &why);

// Why a workbook takes none of the options of a dialect.
constexpr const char *DIALECT_OF_TEXT =
    "--separator, --decimal-comma and --encoding are for delimited text: a workbook's cells are "
    "typed";

// A new folder of its own for the workbook that libxlsxwriter writes by
// name; removed again with what is in it.
struct PrivateFolder {
    // Stays empty when the folder could not be made. The caller must test that before using it.
    std::string path;
    PrivateFolder() {
        // TMPDIR is used if it is an absolute path; a relative one is passed over in favour of
        // /tmp.
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/hoardix-sheet-XXXXXX";
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer. It
        // also creates the folder with access for its owner alone.
        if (::mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;
    ~PrivateFolder() {
        // The form with an error code keeps the destructor from throwing when the folder cannot be
        // removed.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

// The records as a workbook's bytes; false (told) when it cannot be made.
bool workbook_bytes(const std::string &source, const std::string &shown, std::string &bytes) {
    // Because the folder belongs to this object, it goes away on each return below, including the
    // failures.
    PrivateFolder folder;
    if (folder.path.empty()) {
        tell(std::string("cannot make a temporary folder for the workbook: ") +
             std::strerror(errno) + ": nothing was written");
        return false;
    }
    // The sheet is named after the collection without its ending: data/COINS.ZDB gives COINS.
    std::string sheet = last_part(source);
    if (ends_in(sheet, ".ZDB"))
        sheet.resize(sheet.size() - 4);
    std::vector<TableNote> notes;
    std::string why;
    // The library writes to a file by name. Going through a temporary file and back into memory
    // lets write_whole replace the real target all or nothing.
    const std::string path = folder.path + "/table.xlsx";
    const bool made = workbook_from_store(path, sheet, notes, why);
    // Notes are told before the result is tested, so they are seen even when the workbook could
    // not be made.
    for (const TableNote &n : notes)
        tell(shown, n, true);
    if (!made) {
        tell("the workbook cannot be written (" + why + "): nothing was written");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // Also catches a file that did not open, since the stream is then already in a failed state.
    if (!in || in.bad()) {
        tell("the workbook cannot be read back from its temporary folder: nothing was written");
        return false;
    }
    bytes = s.str();
    return true;
}

int export_collection(const std::string &source, const std::string &target, bool replace,
                      const TableFormat &format) {
    // These two refusals come before the collection is read and hold even with --replace, which
    // would otherwise overwrite the source.
    if (!target.empty() && same_file(source, target)) {
        tell(target + " is the collection file " + source +
             " itself: a table is never written over a collection");
        return STATUS_PROBLEM;
    }
    if (target.empty() && output_is(source)) {
        tell("standard output is the collection file " + source +
             " itself: a table is never written over a collection");
        return STATUS_PROBLEM;
    }
    // Standard output has no ending to judge by, so it gets delimited text.
    const TableFile kind = target.empty() ? TableFile::text : table_file(target);
    if (kind == TableFile::unknown)
        return usage(target + ": the name of a table ends in " + ENDINGS_TAKEN);
    if (kind == TableFile::workbook && dialect_given(format))
        return usage(DIALECT_OF_TEXT);
    DosText in;
    if (!dos_text_open(resolved(source).c_str(), in)) {
        tell("cannot read " + source + ": " + std::strerror(errno));
        return STATUS_PROBLEM;
    }
    // The store must exist before read_data_text fills it.
    if (allocate_record_store() == 0) {
        tell("not enough memory for the records");
        return STATUS_PROBLEM;
    }
    read_data_text(in);
    // Reading the collection leaves its type letter here. A file of some other kind is recognised
    // by having no capital letter in that place.
    const char letter = suppletter[0];
    if (letter < 'A' || letter > 'Z') {
        tell(source + " does not start with a type letter A to Z: it is no collection file");
        return STATUS_PROBLEM;
    }
    // Refused as a whole, because a table of just the records that fit would look complete and
    // lose the rest on import.
    if (records_left_unread) {
        tell(source + " holds more than " + std::to_string(MAX_RECORDS_READ) +
             " records, the most the programs read: nothing was exported");
        return STATUS_PROBLEM;
    }
    // Possible no earlier than here, as the type is known from the collection itself and not from
    // the command line.
    if (!load_type(letter))
        return STATUS_PROBLEM;
    if (!target.empty() && !may_write(target, replace))
        return STATUS_PROBLEM;

    const std::string shown = target.empty() ? "standard output" : target;
    int records = 0;
    // filecount is the last slot, not the number of slots, hence <=. With filecount 3 the slots 0
    // to 3 are looked at, and those without a record are not counted.
    for (int slot = 0; slot <= filecount; ++slot)
        records += record_present(slot) ? 1 : 0;
    if (kind == TableFile::workbook) {
        std::string book;
        // The workbook is complete in memory before the target is touched; if making it fails,
        // write_whole is not reached.
        if (!workbook_bytes(source, shown, book) || !write_whole(target, book))
            return STATUS_PROBLEM;
        tell(target + ": " + records_of(records, letter) + " written");
        return 0;
    }
    std::vector<TableNote> problems, notes;
    const std::string text = table_from_store(format, problems, notes);
    // Notes do not stop the export. Problems do, in none_of just below.
    for (const TableNote &n : notes)
        tell(shown, n, true);
    if (!none_of(shown, problems))
        return STATUS_PROBLEM;
    std::string table;
    char32_t letter_not_held = 0;
    // The whole table is converted before a byte goes out, so a letter that the encoding cannot
    // hold leaves no half-written output.
    if (!utf8_in_encoding(text, format.encoding, true, table, letter_not_held)) {
        tell(std::string("the table cannot be written in ") + encoding_name(format.encoding) +
             ": nothing was written");
        return STATUS_PROBLEM;
    }
    if (target.empty()) {
        // The flush is part of the test: output is buffered, and a full disk or a closed pipe may
        // show up no earlier than that.
        if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() ||
            std::fflush(stdout) != 0) {
            tell(std::string("cannot write to standard output: ") + std::strerror(errno));
            return STATUS_PROBLEM;
        }
        // No count is told here, unlike after writing to a file.
        return 0;
    }
    if (!write_whole(target, table))
        return STATUS_PROBLEM;
    tell(target + ": " + records_of(records, letter) + " written");
    return 0;
}

// The type letter of the command line, when the type list has it.
bool known_type(const std::string &given, char &letter) {
    char letters[MAX_TYPES + 1];
    char names[MAX_TYPES][TYPE_NAME_SIZE];
    const int n = read_collection_types(letters, names);
    // No types at all means a missing type list, most likely the wrong directory, so it gets a
    // message of its own.
    if (n == 0) {
        tell("unknown type letter \"" + given +
             "\": the current directory has no type list SUPPORT.000; run " + command_name +
             " in the "
             "program directory");
        return false;
    }
    // Just a one-character argument can be a type. "AB" or an empty text becomes 0, which the loop
    // refuses to match.
    letter = given.size() == 1 ? given[0] : 0;
    // A typed b becomes 'b' - 'a' + 'A', which is B, the form used in the support file names.
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    std::string types;
    // Searches and collects in one pass: the list of types built here is needed just when no
    // letter matches.
    for (int k = 0; k < n; ++k) {
        if (letters[k] == letter && letter != 0)
            return true;
        types +=
            (k > 0 ? ", " : "") + std::string(1, letters[k]) + " (" + cp850_to_utf8(names[k]) + ")";
    }
    tell("unknown type letter \"" + given + "\": the types here are " + types);
    return false;
}

bool read_table(const std::string &path, std::string &bytes) {
    std::error_code ec;
    // Tested apart because opening a folder as a stream can succeed on some systems and fail no
    // sooner than the first read, with a less helpful message.
    if (std::filesystem::is_directory(resolved(path), ec)) {
        tell("cannot read " + path + ": it is a folder");
        return false;
    }
    // Binary, because the bytes may be a workbook or UTF-16 and must arrive unchanged.
    std::ifstream in(resolved(path), std::ios::binary);
    if (!in) {
        tell("cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file is no error here: it gives empty bytes, and judging them is left to the table
    // readers.
    if (in.bad()) {
        tell("cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    bytes = s.str();
    // Bounds what the later steps have to parse. The test comes after the read, so the file is
    // already in memory by then.
    if (bytes.size() > DOS_TEXT_MOST_BYTES) {
        tell(path + " is far larger than any table of " + std::to_string(MAX_RECORDS_READ) +
             " records");
        return false;
    }
    return true;
}

// main fills this for both commands. Export uses replace and format from it, and main refuses the
// others there.
struct ImportOptions {
    std::string type;
    bool header = true;
    bool dry_run = false;
    bool replace = false;
    TableFormat format;
};

int import_collection(const std::string &source, const std::string &target,
                      const ImportOptions &o) {
    char letter = 0;
    std::string bytes;
    // The order counts: known_type sets letter, and load_type needs it. The first failure stops
    // the rest and tells its own reason; the line below adds the outcome.
    if (!known_type(o.type, letter) || !load_type(letter) || !read_table(source, bytes)) {
        tell("nothing was written");
        return STATUS_PROBLEM;
    }
    // Without this, --replace would let the new collection overwrite the table it was made from.
    if (same_file(source, target)) {
        tell(source + " is the collection file " + target + " itself: nothing was written");
        return STATUS_PROBLEM;
    }
    const TableFile kind = table_file(source);
    if (kind == TableFile::unknown)
        return usage(source + ": the name of a table ends in " + ENDINGS_TAKEN);
    if (kind == TableFile::workbook && dialect_given(o.format))
        return usage(DIALECT_OF_TEXT);
    // A refusal is remembered and not returned at once, so that the table is still checked and its
    // problems are told in the same run. It holds for --dry-run too: an existing target without
    // --replace is a problem there as well.
    const bool writable = may_write(target, o.replace);

    // A new collection has no file to take its type from, so the letter is put where export finds
    // it after reading one. The rest is cleared to leave nothing behind it.
    std::memset(suppletter, 0, sizeof suppletter);
    suppletter[0] = letter;
    std::vector<TableNote> problems, notes;
    int records = 0;
    if (kind == TableFile::workbook) {
        Sheet sheet;
        // If the workbook cannot be read, no rows are stored and records stays 0. The stop then
        // depends on the reason having been put in problems, which none_of tests below.
        if (sheet_from_workbook(bytes, sheet, problems))
            records = sheet_to_store(sheet, o.header, problems, notes);
    } else {
        records = table_to_store(bytes, o.header, o.format, problems, notes);
    }
    for (const TableNote &n : notes)
        tell(source, n, true);
    // A target that may not be replaced was already told by may_write, so it is passed as one more
    // problem to count.
    if (!none_of(source, problems, writable ? 0 : 1))
        return STATUS_PROBLEM;
    const std::string what = records_of(records, letter);
    // Comes after the checks, so a dry run meets the same problems as a real import up to the
    // writing itself.
    if (o.dry_run) {
        tell(source + ": " + what + ", no problem (nothing written: --dry-run)");
        return 0;
    }
    // The bytes are made from the record store that the table was just read into.
    if (!write_whole(target, data_file_bytes()))
        return STATUS_PROBLEM;
    tell(target + ": " + what + " written");
    return 0;
}

// The separator a command line names.
bool separator_named(const std::string &name, char &separator) {
    // Both the word and the character itself are taken, without regard to case: "TAB", "tab" and a
    // real tab character give the same separator. When nothing matches, separator keeps its value.
    const struct {
        const char *name;
        char separator;
    } names[] = {{"comma", ','}, {",", ','},    {"semicolon", ';'},
                 {";", ';'},     {"tab", '\t'}, {"\t", '\t'}};
    for (const auto &n : names)
        if (dos_same_name(name, n.name)) {
            separator = n.separator;
            return true;
        }
    return false;
}

// Returns the status so that callers can write "return usage(...)". An empty why prints the usage
// alone. It goes to standard error, away from a table on standard output.
int usage(const std::string &why) {
    if (!why.empty())
        tell(why);
    std::fputs(usage_text().c_str(), stderr);
    return STATUS_USAGE;
}

} // namespace

} // namespace hoardix::spreadsheet

int main(int argc, char **argv) {
    // The command's own routines are in its namespace; main, the entry,
    // stays outside.
    using namespace hoardix::spreadsheet;
    // Messages and the usage name the command as it was called.
    if (argc > 0 && last_part(argv[0]) == "hoardix-csv")
        command_name = "hoardix-csv";
    // Words that are not options are collected in order: the command, then its files. Options may
    // therefore stand before, between or after them.
    std::vector<std::string> words;
    ImportOptions o;
    // Kept apart from o.type, because --type "" leaves the type empty although it was given.
    bool type_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Ends the program as soon as it is reached, so words after it are not looked at, while a
        // bad option before it is still refused.
        if (a == "--help") {
            std::fputs(usage_text().c_str(), stdout);
            std::fputs("\n", stdout);
            std::fputs(HELP, stdout);
            return 0;
        }
        if (a == "--no-header") {
            o.header = false;
        } else if (a == "--dry-run") {
            o.dry_run = true;
        } else if (a == "--replace") {
            o.replace = true;
        } else if (a == "--type" || a.rfind("--type=", 0) == 0) {
            if (a == "--type" && i + 1 >= argc)
                return usage("--type needs a letter");
            // "--type B" takes the next word and moves i past it; "--type=B" takes what follows
            // the 7 characters of "--type=". The 12 and 11 below are the lengths of "--separator="
            // and "--encoding=" in the same way.
            o.type = a == "--type" ? argv[++i] : a.substr(7);
            type_given = true;
        } else if (a == "--decimal-comma") {
            o.format.decimal_comma = true;
        } else if (a == "--separator" || a.rfind("--separator=", 0) == 0) {
            if (a == "--separator" && i + 1 >= argc)
                return usage("--separator needs comma, semicolon or tab");
            const std::string v = a == "--separator" ? argv[++i] : a.substr(12);
            if (!separator_named(v, o.format.separator))
                return usage("--separator takes comma, semicolon or tab, not \"" + v + "\"");
        } else if (a == "--encoding" || a.rfind("--encoding=", 0) == 0) {
            if (a == "--encoding" && i + 1 >= argc)
                return usage("--encoding needs the name of a character set");
            const std::string v = a == "--encoding" ? argv[++i] : a.substr(11);
            if (!encoding_named(v, o.format.encoding))
                return usage("--encoding takes utf-8, utf-16, utf-16le, utf-16be, windows-1252 "
                             "or latin-1, not \"" +
                             v + "\"");
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is not an option and is collected as a word. A file whose name begins
            // with a dash can be given as ./-name.
            return usage("unknown option " + a);
        } else {
            words.push_back(a);
        }
    }
    if (words.empty())
        return usage("");
    const std::string &command = words[0];
    if (command == "export") {
        if (words.size() < 2 || words.size() > 3)
            return usage("export takes a collection file and, if you like, a table to write");
        // The options are read before the command is known, so those that make sense just for
        // import are refused here and not silently ignored.
        if (type_given || !o.header || o.dry_run)
            return usage("export takes only --replace, --separator, --decimal-comma and "
                         "--encoding");
        // Refused by name before the collection is opened, and --replace does not lift it.
        // export_collection adds the test for the same file under another name.
        if (words.size() == 3 && collection_name(words[2]))
            return usage(words[2] +
                         ": a table is never written under the name of a collection file "
                         "(.ZDB) or its backup (.BAK); name it OUT.csv");
        // An empty target stands for standard output.
        return export_collection(words[1], words.size() == 3 ? words[2] : "", o.replace, o.format);
    }
    if (command == "import") {
        if (words.size() != 3)
            return usage("import takes a table and the collection file to make");
        if (!type_given)
            return usage("import needs the type of the new collection: --type LETTER");
        // Tested before the table is read, since a collection under another name could be written
        // but not chosen in hoardix afterwards.
        if (!openable_name(words[2]))
            return usage(words[2] + ": hoardix lists and opens only collections named with " +
                         NAMES_TAKEN);
        return import_collection(words[1], words[2], o);
    }
    return usage("unknown command " + command);
}
