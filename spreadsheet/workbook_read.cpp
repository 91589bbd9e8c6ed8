// The first sheet of a workbook (.xlsx): a zip of XML parts, read with
// libzip and expat. The workbook is found through the package's
// relationships, its first sheet through the workbook's, and the cells are
// typed by the sheet (shared and inline strings, numbers, booleans, errors)
// and by the styles (a number shown as a date is a date). Nothing of the
// archive is ever written to disk; what is read is held to limits, so that a
// hostile file (a zip bomb, a sheet of a million rows, an XML document type
// with its entities) is refused with a word instead of filling the memory.
#define XML_DTD 1 // the protection against entity expansion is declared under it
#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "spreadsheet/hoardix_csv_spreadsheet.h"

namespace hoardix::spreadsheet {

namespace {

// The most rows and columns a workbook has.
constexpr int MOST_ROWS = 1048576;
constexpr int MOST_COLUMNS = 16384;

void problem(std::vector<TableNote> &problems, const std::string &text) {
    problems.push_back({0, 0, {}, text});
}

// ---- The archive ------------------------------------------------------------------

struct Archive {
    zip_t *zip = nullptr;
    Archive() = default;
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;
    ~Archive() {
        if (zip != nullptr)
            zip_discard(zip);
    }
};

// Opens the bytes as a zip archive; false, told, when they are none or hold
// more entries than a workbook has.
bool open_archive(const std::string &bytes, Archive &archive, std::vector<TableNote> &problems) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        problem(problems, "not enough memory to read the workbook");
        return false;
    }
    archive.zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive.zip == nullptr) {
        zip_source_free(source);
        problem(problems, std::string("the file is no workbook: it is not a zip archive (") +
                              zip_error_strerror(&error) + ")");
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    const zip_int64_t entries = zip_get_num_entries(archive.zip, 0);
    if (entries > WORKBOOK_MOST_ENTRIES) {
        problem(problems, "the archive holds " + std::to_string(entries) +
                              " entries, more than any workbook of a collection (at most " +
                              std::to_string(WORKBOOK_MOST_ENTRIES) + ")");
        return false;
    }
    return true;
}

enum class Part : std::uint8_t { read, missing, refused };

// The bytes of a part of the archive, its name matched without regard to
// case (as the parts of a package are). At most WORKBOOK_PART_MOST_BYTES
// are uncompressed, whatever the archive says of the part's size.
Part read_part(const Archive &archive, const std::string &name, std::string &out,
               std::vector<TableNote> &problems) {
    out.clear();
    const zip_int64_t index = zip_name_locate(archive.zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        return Part::missing;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.zip, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
        (st.valid & ZIP_STAT_SIZE) != 0 && st.size > WORKBOOK_PART_MOST_BYTES) {
        problem(problems, "the part " + name + " of the workbook holds " + std::to_string(st.size) +
                              " bytes uncompressed, more than " +
                              std::to_string(WORKBOOK_PART_MOST_BYTES >> 20) +
                              " MiB: far more than a table of 1999 records");
        return Part::refused;
    }
    zip_file_t *file = zip_fopen_index(archive.zip, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        problem(problems, "the part " + name + " of the workbook cannot be read (" +
                              zip_strerror(archive.zip) + ")");
        return Part::refused;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            problem(problems, "the part " + name + " of the workbook cannot be read (" +
                                  zip_file_strerror(file) + ")");
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (out.size() + static_cast<std::size_t>(n) > WORKBOOK_PART_MOST_BYTES) {
            problem(problems, "the part " + name + " of the workbook unpacks to more than " +
                                  std::to_string(WORKBOOK_PART_MOST_BYTES >> 20) +
                                  " MiB: far more than a table of 1999 records");
            ok = false;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    zip_fclose(file);
    if (!ok) {
        out.clear();
        return Part::refused;
    }
    return Part::read;
}

// A part that the workbook cannot do without: false when it is refused, or
// when it is missing, told by missing.
bool read_needed(const Archive &archive, const std::string &name, std::string &out,
                 std::vector<TableNote> &problems, const std::string &missing) {
    const Part got = read_part(archive, name, out, problems);
    if (got == Part::missing)
        problem(problems, missing);
    return got == Part::read;
}

// The folder of a part's name ("xl/" of "xl/workbook.xml").
std::string folder_of(const std::string &part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The part a relationship's target names, from the folder of the part it
// belongs to (or from the root for a target that begins with a slash).
// False for a target that leaves the archive's root or is no part's name.
bool part_named(const std::string &folder, const std::string &target, std::string &part) {
    if (target.empty() || target.find('\\') != std::string::npos ||
        target.find(':') != std::string::npos)
        return false;
    const std::string path = target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string::npos)
            slash = path.size();
        const std::string piece = path.substr(from, slash - from);
        from = slash + 1;
        if (piece.empty() || piece == ".")
            continue;
        if (piece == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(piece);
    }
    if (parts.empty())
        return false;
    part.clear();
    for (std::size_t i = 0; i < parts.size(); ++i)
        part += (i > 0 ? "/" : "") + parts[i];
    return true;
}

// The relationships part of a part ("xl/_rels/workbook.xml.rels").
std::string relationships_of(const std::string &part) {
    const std::string folder = folder_of(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

// ---- XML --------------------------------------------------------------------------

// What a reader of one part does with its elements: the names without their
// namespace, the attributes as name and value (also without namespace).
struct XmlReader {
    XmlReader() = default;
    XmlReader(const XmlReader &) = delete;
    XmlReader &operator=(const XmlReader &) = delete;
    virtual ~XmlReader() = default;
    virtual void start(std::string_view name, const char **attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view) {}
    // Set to stop reading, with the reason.
    std::string stop;
};

// Names come as "namespace\x01local" (the separator given to expat).
constexpr char NAMESPACE_END = '\x01';

std::string_view local_name(const char *name) {
    const std::string_view n(name);
    const std::size_t end = n.rfind(NAMESPACE_END);
    return end == std::string_view::npos ? n : n.substr(end + 1);
}

// The value of an attribute given by its local name; null when none.
const char *attribute(const char **attributes, std::string_view name) {
    for (int i = 0; attributes[i] != nullptr; i += 2)
        if (local_name(attributes[i]) == name)
            return attributes[i + 1];
    return nullptr;
}

struct Expat {
    XML_Parser parser;
    XmlReader *reader;
    std::string refused;
};

void XMLCALL on_start(void *data, const char *name, const char **attributes) {
    auto *e = static_cast<Expat *>(data);
    e->reader->start(local_name(name), attributes);
    if (!e->reader->stop.empty())
        XML_StopParser(e->parser, XML_FALSE);
}

void XMLCALL on_end(void *data, const char *name) {
    auto *e = static_cast<Expat *>(data);
    e->reader->end(local_name(name));
}

void XMLCALL on_text(void *data, const char *text, int length) {
    auto *e = static_cast<Expat *>(data);
    e->reader->text(std::string_view(text, static_cast<std::size_t>(length)));
}

// A part of a workbook never has a document type: one that comes (with the
// entities it could declare, internal or external) is refused at once.
void XMLCALL on_doctype(void *data, const char *, const char *, const char *, int) {
    auto *e = static_cast<Expat *>(data);
    e->refused = "it declares an XML document type, which no workbook part has";
    XML_StopParser(e->parser, XML_FALSE);
}

void XMLCALL on_entity(void *data, const char *, int, const char *, int, const char *, const char *,
                       const char *, const char *) {
    auto *e = static_cast<Expat *>(data);
    e->refused = "it declares an XML entity, which no workbook part has";
    XML_StopParser(e->parser, XML_FALSE);
}

// Reads an XML part through the reader; false, told, when it is not
// well-formed XML or was refused.
bool read_xml(const std::string &name, const std::string &document, XmlReader &reader,
              std::vector<TableNote> &problems) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, NAMESPACE_END);
    if (parser == nullptr) {
        problem(problems, "not enough memory to read the workbook");
        return false;
    }
    Expat e{parser, &reader, {}};
    XML_SetUserData(parser, &e);
    XML_SetElementHandler(parser, on_start, on_end);
    XML_SetCharacterDataHandler(parser, on_text);
    XML_SetStartDoctypeDeclHandler(parser, on_doctype);
    XML_SetEntityDeclHandler(parser, on_entity);
    // No external entity is ever loaded (expat loads none without a handler
    // for them), no parameter entity is parsed, and entity expansion is held
    // to a small factor should a declaration get through.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser, 10.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser, 1u << 20);
    bool ok = true;
    // expat takes at most INT_MAX bytes at once: the part is given in pieces.
    constexpr std::size_t piece = 1u << 24;
    for (std::size_t at = 0; ok && (at < document.size() || at == 0);) {
        const std::size_t n = std::min(piece, document.size() - at);
        const bool last = at + n >= document.size();
        if (XML_Parse(parser, document.data() + at, static_cast<int>(n), last ? 1 : 0) !=
            XML_STATUS_OK) {
            if (!e.refused.empty())
                problem(problems, "the part " + name + " of the workbook is refused: " + e.refused);
            else if (!reader.stop.empty())
                problem(problems, reader.stop);
            else
                problem(problems, "the part " + name + " of the workbook is not well-formed XML (" +
                                      XML_ErrorString(XML_GetErrorCode(parser)) + " on line " +
                                      std::to_string(XML_GetCurrentLineNumber(parser)) + ")");
            ok = false;
        }
        at += n;
        if (last)
            break;
    }
    XML_ParserFree(parser);
    return ok;
}

// ---- Relationships, the workbook, shared strings and styles ------------------------------

struct Relationship {
    std::string id, type, target;
    bool external = false;
};

struct RelationshipsReader : XmlReader {
    std::vector<Relationship> found;
    void start(std::string_view name, const char **a) override {
        if (name != "Relationship")
            return;
        const char *id = attribute(a, "Id"), *type = attribute(a, "Type"),
                   *target = attribute(a, "Target"), *mode = attribute(a, "TargetMode");
        if (id == nullptr || type == nullptr || target == nullptr)
            return;
        found.push_back({id, type, target, mode != nullptr && std::strcmp(mode, "External") == 0});
    }
    void end(std::string_view) override {}
};

bool ends_with(const std::string &text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first relationship of a kind (the end of its type, "/worksheet").
const Relationship *of_type(const std::vector<Relationship> &all, std::string_view type) {
    for (const Relationship &r : all)
        if (ends_with(r.type, type))
            return &r;
    return nullptr;
}

struct WorkbookReader : XmlReader {
    bool date1904 = false;
    bool in_sheets = false;
    std::string first_sheet_id, first_sheet_name;
    void start(std::string_view name, const char **a) override {
        if (name == "workbookPr") {
            const char *v = attribute(a, "date1904");
            date1904 = v != nullptr && (std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0);
        } else if (name == "sheets") {
            in_sheets = true;
        } else if (name == "sheet" && in_sheets && first_sheet_id.empty()) {
            const char *id = attribute(a, "id");
            const char *sheet_name = attribute(a, "name");
            if (id != nullptr)
                first_sheet_id = id;
            if (sheet_name != nullptr)
                first_sheet_name = sheet_name;
        }
    }
    void end(std::string_view name) override {
        if (name == "sheets")
            in_sheets = false;
    }
};

// A string of a workbook: the characters _xHHHH_ stand for U+HHHH (a control
// character, or the underscore itself as _x005F_).
std::string unescaped(const std::string &text) {
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_' &&
            std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr ==
                text.data() + i + 6) {
            out += utf8_letter(code);
            i += 6;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The texts of <t> inside a string item (<si> or <is>), runs of rich text
// (<r>) joined, the phonetic guides (<rPh>) left out.
struct StringItem {
    bool in_t = false;
    int in_phonetic = 0;
    std::string text;
    void start(std::string_view name) {
        if (name == "rPh")
            ++in_phonetic;
        else if (name == "t" && in_phonetic == 0)
            in_t = true;
    }
    void end(std::string_view name) {
        if (name == "rPh")
            --in_phonetic;
        else if (name == "t")
            in_t = false;
    }
    void add(std::string_view t) {
        if (in_t)
            text.append(t);
    }
};

struct SharedStringsReader : XmlReader {
    std::vector<std::string> strings;
    bool in_item = false;
    StringItem item;
    void start(std::string_view name, const char **) override {
        if (name == "si") {
            if (strings.size() >= WORKBOOK_MOST_STRINGS) {
                stop = "the workbook holds more than " + std::to_string(WORKBOOK_MOST_STRINGS) +
                       " shared strings: far more than a table of 1999 records";
                return;
            }
            in_item = true;
            item = StringItem();
        } else if (in_item) {
            item.start(name);
        }
    }
    void end(std::string_view name) override {
        if (name == "si" && in_item) {
            strings.push_back(unescaped(item.text));
            in_item = false;
        } else if (in_item) {
            item.end(name);
        }
    }
    void text(std::string_view t) override {
        if (in_item)
            item.add(t);
    }
};

// True for a number format that shows a date: the built-in ones of dates
// (and of dates with times), and a format code with a day or a year outside
// quoted text, escapes and [colours]. A time of day alone stays a number.
bool date_code(const std::string &code) {
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (bracket) {
            bracket = c != ']';
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '[')
            bracket = true;
        else if (c == '\\' || c == '_' || c == '*')
            ++i; // the next character is shown as it is
        else if (c == 'd' || c == 'y')
            return true;
    }
    return false;
}

bool date_format(int id, const std::map<int, std::string> &codes) {
    const auto code = codes.find(id);
    if (code != codes.end())
        return date_code(code->second);
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

struct StylesReader : XmlReader {
    std::map<int, std::string> codes;
    std::vector<int> cell_formats; // the number format of each cell format (cellXfs)
    bool in_cell_formats = false;
    void start(std::string_view name, const char **a) override {
        if (name == "numFmt") {
            const char *id = attribute(a, "numFmtId"), *code = attribute(a, "formatCode");
            if (id != nullptr && code != nullptr)
                codes[std::atoi(id)] = code;
        } else if (name == "cellXfs") {
            in_cell_formats = true;
        } else if (name == "xf" && in_cell_formats) {
            const char *id = attribute(a, "numFmtId");
            cell_formats.push_back(id != nullptr ? std::atoi(id) : 0);
        }
    }
    void end(std::string_view name) override {
        if (name == "cellXfs")
            in_cell_formats = false;
    }
};

// ---- The sheet --------------------------------------------------------------------

// A cell reference ("C5"): its column and row; false for anything else.
bool cell_reference(std::string_view ref, int &column, int &row) {
    std::size_t i = 0;
    column = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && column <= MOST_COLUMNS)
        column = column * 26 + (ref[i++] - 'A' + 1);
    if (i == 0 || column > MOST_COLUMNS || i == ref.size())
        return false;
    row = 0;
    const auto r = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    return r.ec == std::errc() && r.ptr == ref.data() + ref.size() && row >= 1 &&
           row <= MOST_ROWS && ref[i] != '0';
}

// Days since 1970-01-01 to a date of the proleptic Gregorian calendar.
void civil_from_days(long long z, long long &y, unsigned &m, unsigned &d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2 ? 1 : 0;
}

// A date serial number as its text and year; false when it is beyond the
// dates a workbook shows (year 9999).
bool date_of(double serial, bool date1904, std::string &text, int &year) {
    if (!(serial >= -693593.0 && serial < 2958466.0))
        return false;
    double whole = std::floor(serial);
    long long seconds = std::llround((serial - whole) * 86400.0);
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    const auto day = static_cast<long long>(whole);
    long long y = 0;
    unsigned m = 0, d = 0;
    if (!date1904 && day == 60) {
        // The 29th of February 1900 that the first spreadsheets counted.
        y = 1900, m = 2, d = 29;
    } else {
        // Day 1 is 1900-01-01 (1904-01-02 in the 1904 system); before the
        // counted 29th of February the days stand one later.
        const long long unix_day = date1904 ? day - 24107 : (day < 60 ? day - 25568 : day - 25569);
        civil_from_days(unix_day, y, m, d);
    }
    char buffer[64];
    if (seconds != 0)
        std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", y, m, d);
    text = buffer;
    year = static_cast<int>(y);
    return true;
}

// A number as its shortest decimal ("246.7", "1944", "1e+20").
std::string number_text(double value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

struct PlacedCell {
    int row;
    SheetCell cell;
};

struct SheetReader : XmlReader {
    const std::vector<std::string> &strings;
    const std::vector<int> &cell_formats;
    const std::map<int, std::string> &codes;
    bool date1904;
    std::vector<TableNote> &problems;
    std::vector<PlacedCell> cells;

    SheetReader(const std::vector<std::string> &s, const std::vector<int> &f,
                const std::map<int, std::string> &c, bool d, std::vector<TableNote> &p)
        : strings(s), cell_formats(f), codes(c), date1904(d), problems(p) {}

    bool in_data = false;
    int row = 0;         // the row at hand
    int last_column = 0; // the column of the cell before, in this row
    bool in_cell = false;
    int column = 0;
    std::string kind; // the cell's t
    int style = 0;    // its s
    bool in_value = false;
    std::string value; // its <v>
    bool in_inline = false;
    StringItem inline_item;
    bool told = false;

    void cell_problem(const std::string &text) { problems.push_back({row, column, {}, text}); }

    void start(std::string_view name, const char **a) override {
        if (name == "sheetData") {
            in_data = true;
        } else if (!in_data) {
            return;
        } else if (name == "row") {
            const char *r = attribute(a, "r");
            int n = row + 1;
            if (r != nullptr) {
                const auto res = std::from_chars(r, r + std::strlen(r), n);
                if (res.ec != std::errc() || *res.ptr != '\0' || n < 1 || n > MOST_ROWS) {
                    stop = std::string("the sheet has a row numbered \"") + r +
                           "\", which no sheet has (rows run from 1 to 1048576)";
                    return;
                }
            }
            row = n;
            last_column = 0;
        } else if (name == "c") {
            in_cell = true;
            column = last_column + 1;
            const char *r = attribute(a, "r");
            int ref_row = row;
            if (r != nullptr && !cell_reference(r, column, ref_row)) {
                stop = std::string("the sheet has a cell \"") + r +
                       "\", which is no cell reference such as C5";
                return;
            }
            if (column > MOST_COLUMNS) {
                stop = "the sheet has a cell past its last column";
                return;
            }
            row = ref_row;
            last_column = column;
            const char *t = attribute(a, "t");
            kind = t != nullptr ? t : "n";
            const char *s = attribute(a, "s");
            style = s != nullptr ? std::atoi(s) : 0;
            value.clear();
            inline_item = StringItem();
        } else if (in_cell && name == "v") {
            in_value = true;
        } else if (in_cell && name == "is") {
            in_inline = true;
        } else if (in_inline) {
            inline_item.start(name);
        }
    }

    void text(std::string_view t) override {
        if (in_value)
            value.append(t);
        else if (in_inline)
            inline_item.add(t);
    }

    void end(std::string_view name) override {
        if (name == "sheetData") {
            in_data = false;
        } else if (name == "v") {
            in_value = false;
        } else if (name == "is") {
            in_inline = false;
        } else if (in_inline) {
            inline_item.end(name);
        } else if (name == "c" && in_cell) {
            in_cell = false;
            end_of_cell();
        }
    }

    void end_of_cell() {
        SheetCell c;
        c.column = column;
        if (kind == "inlineStr") {
            c.text = unescaped(inline_item.text);
        } else if (kind == "s") {
            std::size_t index = 0;
            const auto r = std::from_chars(value.data(), value.data() + value.size(), index);
            if (r.ec != std::errc() || r.ptr != value.data() + value.size() ||
                index >= strings.size()) {
                cell_problem("the cell refers to shared string \"" + value +
                             "\", which the workbook does not have");
                return;
            }
            c.text = strings[index];
        } else if (kind == "str") {
            c.text = unescaped(value);
        } else if (kind == "b") {
            c.kind = CellKind::boolean;
            c.text = value == "1" || value == "true" ? "TRUE" : "FALSE";
        } else if (kind == "e") {
            c.kind = CellKind::error;
            c.text = value;
        } else if (kind == "d") {
            // A date written out (ISO 8601): the date, and its time of day
            // unless it is midnight.
            c.kind = CellKind::date;
            std::string t = value;
            const std::size_t time = t.find('T');
            if (time != std::string::npos) {
                std::string clock = t.substr(time + 1, 8);
                t = t.substr(0, time) + (clock == "00:00:00" || clock.empty() ? "" : " " + clock);
            }
            c.text = t;
            c.year = std::atoi(t.c_str());
        } else if (value.empty()) {
            return; // a cell with a format and no value
        } else {
            double number = 0;
            const auto r = std::from_chars(value.data(), value.data() + value.size(), number);
            if (r.ec != std::errc() || r.ptr != value.data() + value.size() ||
                !std::isfinite(number)) {
                cell_problem("the cell holds \"" + value + "\", which is no number");
                return;
            }
            const int format = style >= 0 && static_cast<std::size_t>(style) < cell_formats.size()
                                   ? cell_formats[static_cast<std::size_t>(style)]
                                   : 0;
            if (date_format(format, codes) && date_of(number, date1904, c.text, c.year)) {
                c.kind = CellKind::date;
            } else {
                c.kind = CellKind::number;
                c.text = number_text(number);
            }
        }
        if (c.text.empty() && c.kind == CellKind::text)
            return;
        if (cells.size() >= WORKBOOK_MOST_CELLS) {
            stop = "the first sheet holds more than " + std::to_string(WORKBOOK_MOST_CELLS) +
                   " cells with a value: far more than a table of 1999 records";
            return;
        }
        cells.push_back({row, std::move(c)});
    }
};

} // namespace

bool sheet_from_workbook(const std::string &bytes, Sheet &sheet, std::vector<TableNote> &problems) {
    sheet = Sheet();
    if (bytes.size() > WORKBOOK_MOST_BYTES) {
        problem(problems, "the workbook is larger than " +
                              std::to_string(WORKBOOK_MOST_BYTES >> 20) +
                              " MiB: far more than a table of 1999 records");
        return false;
    }
    Archive archive;
    if (!open_archive(bytes, archive, problems))
        return false;

    // The package's relationships name the workbook (xl/workbook.xml as a
    // rule, but any name is allowed).
    std::string xml;
    std::string workbook = "xl/workbook.xml";
    switch (read_part(archive, "_rels/.rels", xml, problems)) {
    case Part::refused:
        return false;
    case Part::missing:
        break;
    case Part::read: {
        RelationshipsReader rels;
        if (!read_xml("_rels/.rels", xml, rels, problems))
            return false;
        const Relationship *main = of_type(rels.found, "/officeDocument");
        if (main != nullptr && (main->external || !part_named("", main->target, workbook))) {
            problem(problems,
                    "the workbook's main part \"" + main->target + "\" lies outside the archive");
            return false;
        }
        break;
    }
    }
    if (!read_needed(archive, workbook, xml, problems,
                     "the file is no workbook: the archive has no part " + workbook +
                         " (is it a document of another kind?)"))
        return false;
    WorkbookReader book;
    if (!read_xml(workbook, xml, book, problems))
        return false;
    if (book.first_sheet_id.empty()) {
        problem(problems, "the workbook has no sheet");
        return false;
    }

    // The workbook's relationships name its first sheet's part, the shared
    // strings and the styles.
    const std::string rels_name = relationships_of(workbook);
    if (!read_needed(archive, rels_name, xml, problems,
                     "the workbook has no relationships part " + rels_name +
                         ", which names its sheets"))
        return false;
    RelationshipsReader rels;
    if (!read_xml(rels_name, xml, rels, problems))
        return false;
    const std::string folder = folder_of(workbook);
    std::string sheet_part;
    const auto sheet_rel =
        std::find_if(rels.found.begin(), rels.found.end(),
                     [&](const Relationship &r) { return r.id == book.first_sheet_id; });
    if (sheet_rel == rels.found.end()) {
        problem(problems, "the workbook's first sheet \"" + book.first_sheet_name +
                              "\" has no part in the archive");
        return false;
    }
    if (!ends_with(sheet_rel->type, "/worksheet")) {
        problem(problems, "the workbook's first sheet \"" + book.first_sheet_name +
                              "\" is a chart or a dialog, not a sheet of cells");
        return false;
    }
    if (sheet_rel->external || !part_named(folder, sheet_rel->target, sheet_part)) {
        problem(problems, "the workbook's first sheet \"" + sheet_rel->target +
                              "\" lies outside the archive");
        return false;
    }

    SharedStringsReader strings;
    if (const Relationship *r = of_type(rels.found, "/sharedStrings")) {
        std::string part;
        if (r->external || !part_named(folder, r->target, part)) {
            problem(problems,
                    "the workbook's shared strings \"" + r->target + "\" lie outside the archive");
            return false;
        }
        const Part got = read_part(archive, part, xml, problems);
        if (got == Part::refused || (got == Part::read && !read_xml(part, xml, strings, problems)))
            return false;
    }
    StylesReader styles;
    if (const Relationship *r = of_type(rels.found, "/styles")) {
        std::string part;
        if (!r->external && part_named(folder, r->target, part)) {
            const Part got = read_part(archive, part, xml, problems);
            if (got == Part::refused ||
                (got == Part::read && !read_xml(part, xml, styles, problems)))
                return false;
        }
    }

    if (!read_needed(archive, sheet_part, xml, problems,
                     "the workbook's first sheet " + sheet_part + " is not in the archive"))
        return false;
    SheetReader reader(strings.strings, styles.cell_formats, styles.codes, book.date1904, problems);
    const std::size_t before = problems.size();
    if (!read_xml(sheet_part, xml, reader, problems) || problems.size() > before)
        return false;
    xml.clear();

    // The cells in the order of rows and columns, however the sheet gave
    // them; a cell given twice is a problem.
    std::stable_sort(reader.cells.begin(), reader.cells.end(),
                     [](const PlacedCell &a, const PlacedCell &b) {
                         return a.row != b.row ? a.row < b.row : a.cell.column < b.cell.column;
                     });
    for (std::size_t i = 0; i < reader.cells.size(); ++i) {
        const PlacedCell &p = reader.cells[i];
        if (i > 0 && reader.cells[i - 1].row == p.row &&
            reader.cells[i - 1].cell.column == p.cell.column) {
            problems.push_back({p.row,
                                p.cell.column,
                                {},
                                "the sheet gives the cell " + column_letters(p.cell.column) +
                                    std::to_string(p.row) + " twice"});
            continue;
        }
        if (sheet.rows.empty() || sheet.rows.back().row != p.row)
            sheet.rows.push_back({p.row, {}});
        sheet.rows.back().cells.push_back(p.cell);
    }
    if (problems.size() > before)
        return false;
    // Rows of blank texts alone are no rows of the table: the first row
    // that holds something is its header.
    sheet.rows.erase(std::remove_if(sheet.rows.begin(), sheet.rows.end(),
                                    [](const SheetRow &r) {
                                        return std::all_of(
                                            r.cells.begin(), r.cells.end(), [](const SheetCell &c) {
                                                return c.text.find_first_not_of(" \t") ==
                                                       std::string::npos;
                                            });
                                    }),
                     sheet.rows.end());
    return true;
}

} // namespace hoardix::spreadsheet
