// hoardix-csv: moves a collection to a spreadsheet and back. It draws
// nothing and starts neither program; it reads and writes the files of the
// program directory, which is the current directory, as the programs do.
#include <cerrno>
#include <cstdio>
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

namespace {

constexpr int STATUS_PROBLEM = 1;
constexpr int STATUS_USAGE = 2;

constexpr const char *USAGE =
    "Usage: hoardix-csv export NAME.ZDB [OUT.csv] [--replace]\n"
    "       hoardix-csv import IN.csv NAME.ZDB --type LETTER [--no-header] [--dry-run] "
    "[--replace]\n"
    "       hoardix-csv --help\n";

constexpr const char *HELP =
    "Moves a collection to and from a spreadsheet: comma-separated text as RFC 4180\n"
    "describes it, in UTF-8, with a header row of the collection type's thirteen labels\n"
    "and one row per record. The columns stand in the order of the record card.\n"
    "Spellings are written as their pick-list texts, conditions as their words (Poor,\n"
    "Fair, Good, Very Good, Excellent), amounts as plain decimals.\n"
    "\n"
    "Run it in the program directory: the collection types (SUPPORT.000, FIELDS.00X,\n"
    "support.00X) are read from the current directory, as hoardix and arrange read them.\n"
    "\n"
    "export NAME.ZDB [OUT.csv]\n"
    "    Writes the collection as a table to OUT.csv, or to standard output when OUT is\n"
    "    left out.\n"
    "import IN.csv NAME.ZDB --type LETTER\n"
    "    Makes the collection NAME.ZDB of type LETTER from a table. The columns are\n"
    "    matched by their labels, without regard to case and in any order; a column left\n"
    "    out leaves its field empty, but the first field must be there. Texts are cut to\n"
    "    what the record editor takes (20 characters, the comment 50); a spelling or a\n"
    "    condition may also be given by its number. Every problem is told with its row\n"
    "    and column, and then nothing is written.\n"
    "--no-header   the table has no header row: its columns stand in the card's order\n"
    "--dry-run     only checks the table; nothing is written\n"
    "--replace     replaces OUT.csv or NAME.ZDB when it exists (never done otherwise)\n"
    "--help        shows this text\n"
    "\n"
    "Files are replaced all or nothing. Exit status: 0 done, 1 a problem (nothing was\n"
    "written), 2 a command line that cannot be used.\n";

// Tells one message on standard error.
void tell(const std::string &text) {
    std::fprintf(stderr, "hoardix-csv: %s\n", text.c_str());
}

// Builds the place from the outside in: the file, then the row, then the column and its label. A
// row of 0 means the note concerns the whole file, and a column is told only along with a row. Row
// 4, column 2 of T.csv gives "T.csv: row 4, column 2: " and the text, with "note: " before the
// text when is_note is set.
void tell(const std::string &file, const TableNote &n, bool is_note) {
    std::string where = file;
    if (n.row > 0)
        where += ": row " + std::to_string(n.row);
    if (n.row > 0 && n.column > 0) {
        where += ", column " + std::to_string(n.column);
        if (!n.column_name.empty())
            where += " (" + n.column_name + ")";
    }
    tell(where + ": " + (is_note ? "note: " : "") + n.text);
}

// The existing file a path names, its last part matched without regard to
// case; the path itself when there is none.
std::string resolved(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return host_resolve(path.c_str());
    // For "/X.ZDB" the slash is at 0 and the part before it would be empty, so the root is named
    // outright. "sub/x.zdb" is looked up as "x.zdb" in "sub", and the name found is put back
    // behind "sub/".
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    const std::string found = host_find_entry(dir, path.substr(slash + 1), false);
    return found.empty() ? path : path.substr(0, slash + 1) + found;
}

// Looks for the name in any case, so "coins.csv" counts as existing when "COINS.CSV" does. The
// error code keeps a failed look-up from throwing; it then counts as not there.
bool exists(const std::string &path) {
    std::error_code ec;
    return std::filesystem::exists(resolved(path), ec);
}

bool ends_in(const std::string &name, const char *extension) {
    const std::size_t n = std::strlen(extension);
    // The name must be longer than the extension: ".ZDB" alone is refused, "A.ZDB" passes.
    return name.size() > n && dos_same_name(name.substr(name.size() - n), extension);
}

// A support file of the current directory, read with the readers of the
// programs. False when it is not there.
bool read_support(const std::string &name, void (*reader)(const char *, std::size_t)) {
    DosText in;
    if (!dos_text_open(name.c_str(), in))
        return false;
    // The reader gets a pointer and a size and returns nothing, so true says only that the file
    // was opened, not that its contents made sense.
    reader(in.text.data(), in.text.size());
    return true;
}

// Loads the labels and the pick list of type letter; false (told) when the
// current directory does not have them.
bool load_type(char letter) {
    // The letter becomes the last character of both names, as in FIELDS.00A, so callers pass a
    // capital that they have already checked. When the second file is missing the labels of the
    // first stay loaded; callers give up on false.
    const std::string fields = std::string("FIELDS.00") + letter;
    const std::string picks = std::string("support.00") + letter;
    if (!read_support(fields, read_fieldtype_bytes)) {
        tell("type " + std::string(1, letter) + " has no field-name file " + fields +
             " here: run hoardix-csv in the program directory");
        return false;
    }
    if (!read_support(picks, read_support_bytes)) {
        tell("type " + std::string(1, letter) + " has no pick list " + picks +
             " here: run hoardix-csv in the program directory");
        return false;
    }
    return true;
}

// "36 records of type A (Coins)", with the loaded type's name.
std::string records_of(int records, char letter) {
    // dtype is shared state, so this is called only after load_type has succeeded.
    return std::to_string(records) + (records == 1 ? " record" : " records") + " of type " +
           std::string(1, letter) + " (" + cp850_to_utf8(dtype) + ")";
}

// Refuses to replace a file unless asked to.
bool may_write(const std::string &path, bool replace) {
    if (!replace && exists(path)) {
        tell(path + " exists: give --replace to replace it");
        return false;
    }
    return true;
}

bool write_whole(const std::string &path, const std::string &bytes) {
    // Writes to the resolved name, so replacing "coins.zdb" hits an existing "COINS.ZDB" rather
    // than leaving two files that differ only in case.
    if (safe_write_file(resolved(path).c_str(), bytes) == 1)
        return true;
    tell("cannot write " + path +
         " (the folder or the file may not be writable, or the disk is full): nothing was "
         "written");
    return false;
}

// Reads the collection into the record store, loads its type's labels and pick list, then turns
// the store into a table. Each check comes before the first byte of output, so a refusal leaves
// the target untouched. An empty target means standard output.
int export_collection(const std::string &source, const std::string &target, bool replace) {
    DosText in;
    if (!dos_text_open(resolved(source).c_str(), in)) {
        tell("cannot read " + source + ": " + std::strerror(errno));
        return STATUS_PROBLEM;
    }
    if (allocate_record_store() == 0) {
        tell("not enough memory for the records");
        return STATUS_PROBLEM;
    }
    // Fills the store allocated above and sets the shared values tested next: suppletter, whose
    // first character is the type letter, and records_left_unread.
    read_data_text(in);
    const char letter = suppletter[0];
    if (letter < 'A' || letter > 'Z') {
        tell(source + " does not start with a type letter A to Z: it is no collection file");
        return STATUS_PROBLEM;
    }
    // A table cut off at the limit would look complete, so the export is refused instead.
    if (records_left_unread) {
        tell(source + " holds more than " + std::to_string(MAX_RECORDS_READ) +
             " records, the most the programs read: nothing was exported");
        return STATUS_PROBLEM;
    }
    if (!load_type(letter))
        return STATUS_PROBLEM;
    if (!target.empty() && !may_write(target, replace))
        return STATUS_PROBLEM;

    std::vector<TableNote> notes;
    const std::string table = table_from_store(notes);
    // Notes go to standard error through tell, so they do not mix with a table written to standard
    // output.
    for (const TableNote &n : notes)
        tell(target.empty() ? "standard output" : target, n, true);
    if (target.empty()) {
        // The flush is part of the test because fwrite may only fill the buffer; a full disk or
        // closed pipe can show up as late as the flush.
        if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() ||
            std::fflush(stdout) != 0) {
            tell(std::string("cannot write to standard output: ") + std::strerror(errno));
            return STATUS_PROBLEM;
        }
        return 0;
    }
    if (!write_whole(target, table))
        return STATUS_PROBLEM;
    int records = 0;
    // filecount is the number of the last slot, not a count, hence <=. Slots without a record are
    // passed over.
    for (int slot = 0; slot <= filecount; ++slot)
        records += record_present(slot) ? 1 : 0;
    tell(target + ": " + records_of(records, letter) + " written");
    return 0;
}

// The type letter of the command line, when the type list has it.
bool known_type(const std::string &given, char &letter) {
    // Sets letter to the capital of the given one and returns true when the type list has it. On
    // false letter may hold 0 or an unlisted character and must not be used.
    char letters[MAX_TYPES + 1];
    char names[MAX_TYPES][TYPE_NAME_SIZE];
    const int n = read_collection_types(letters, names);
    if (n == 0) {
        tell("unknown type letter \"" + given +
             "\": the current directory has no type list SUPPORT.000; run hoardix-csv in the "
             "program directory");
        return false;
    }
    // Anything but exactly one character becomes 0, which matches no type, so "" and "AB" both end
    // in the message below. A small letter is raised: 'c' is 99, and 99 - 97 + 65 = 67 is 'C'.
    letter = given.size() == 1 ? given[0] : 0;
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    // Collects the types passed over during the search; the text is used only when none matches,
    // and by then it names them all.
    std::string types;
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
    // Tested before opening, because some systems let a folder be opened as a stream and fail only
    // when it is read.
    if (std::filesystem::is_directory(resolved(path), ec)) {
        tell("cannot read " + path + ": it is a folder");
        return false;
    }
    std::ifstream in(resolved(path), std::ios::binary);
    if (!in) {
        tell("cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    std::ostringstream s;
    // An empty file leaves an empty string and still returns true; judging it is left to
    // table_to_store.
    s << in.rdbuf();
    if (in.bad()) {
        tell("cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    bytes = s.str();
    if (bytes.size() > DOS_TEXT_MOST_BYTES) {
        tell(path + " is far larger than any table of " + std::to_string(MAX_RECORDS_READ) +
             " records");
        return false;
    }
    return true;
}

// The defaults are those of an import without options. main fills this for either command, and
// uses the differences from the defaults to refuse options that export does not take.
struct ImportOptions {
    std::string type;
    bool header = true;
    bool dry_run = false;
    bool replace = false;
};

int import_collection(const std::string &source, const std::string &target,
                      const ImportOptions &o) {
    char letter = 0;
    std::string bytes;
    // The order matters: known_type sets the letter that load_type builds its file names from, and
    // the first failure stops the rest. Each has told its own reason by then.
    if (!known_type(o.type, letter) || !load_type(letter) || !read_table(source, bytes)) {
        tell("nothing was written");
        return STATUS_PROBLEM;
    }
    // The answer is kept rather than acted on at once, so that one run tells of an existing target
    // and of the table's problems together.
    const bool writable = may_write(target, o.replace);

    // Puts the letter where read_data_text leaves it on an export and clears the rest, before the
    // table is turned into records.
    std::memset(suppletter, 0, sizeof suppletter);
    suppletter[0] = letter;
    std::vector<TableNote> problems, notes;
    const int records = table_to_store(bytes, o.header, problems, notes);
    for (const TableNote &n : notes)
        tell(source, n, true);
    for (const TableNote &p : problems)
        tell(source, p, false);
    if (!problems.empty() || !writable) {
        // A target that may not be written counts as one more problem: two in the table and an
        // existing file without --replace give "3 problems".
        tell(std::to_string(problems.size() + (writable ? 0 : 1)) +
             (problems.size() + (writable ? 0 : 1) == 1 ? " problem" : " problems") +
             ": nothing was written");
        return STATUS_PROBLEM;
    }
    const std::string what = records_of(records, letter);
    // Comes after all the checks, so a dry run also fails with status 1 when the target exists and
    // --replace was not given.
    if (o.dry_run) {
        tell(source + ": " + what + ", no problem (nothing written: --dry-run)");
        return 0;
    }
    if (!write_whole(target, data_file_bytes()))
        return STATUS_PROBLEM;
    tell(target + ": " + what + " written");
    return 0;
}

// Returns the status for main to pass on, so a caller can tell and leave in one statement. An
// empty reason prints the usage lines alone.
int usage(const std::string &why) {
    if (!why.empty())
        tell(why);
    std::fputs(USAGE, stderr);
    return STATUS_USAGE;
}

} // namespace

// Sorts the arguments first, options into o and the rest into words, and only then looks at the
// command. Options may therefore stand anywhere, even before the command.
int main(int argc, char **argv) {
    std::vector<std::string> words;
    ImportOptions o;
    bool type_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Acts as soon as it is reached, so it wins over a wrong command or missing files, but not
        // over an unknown option standing before it.
        if (a == "--help") {
            std::fputs(USAGE, stdout);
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
            // Takes the next argument whatever it looks like, or what follows the 7 characters of
            // "--type=". The value is not checked here: "--type=" gives an empty type, which
            // known_type turns down later.
            o.type = a == "--type" ? argv[++i] : a.substr(7);
            type_given = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return usage("unknown option " + a);
        } else {
            // A lone "-" also lands here, as an ordinary word, since an option needs at least two
            // characters.
            words.push_back(a);
        }
    }
    if (words.empty())
        return usage("");
    const std::string &command = words[0];
    if (command == "export") {
        if (words.size() < 2 || words.size() > 3)
            return usage("export takes a collection file and, if you like, a table to write");
        // Import options are refused rather than ignored; header is false only when --no-header
        // was given.
        if (type_given || !o.header || o.dry_run)
            return usage("export takes only --replace");
        return export_collection(words[1], words.size() == 3 ? words[2] : "", o.replace);
    }
    if (command == "import") {
        if (words.size() != 3)
            return usage("import takes a table and the collection file to make");
        if (!type_given)
            return usage("import needs the type of the new collection: --type LETTER");
        // Only the ending is tested, and before any file is read, so a swapped table and
        // collection is caught as a usage error.
        if (!ends_in(words[2], ".ZDB"))
            return usage(words[2] + ": a collection file's name ends in .ZDB");
        return import_collection(words[1], words[2], o);
    }
    return usage("unknown command " + command);
}
