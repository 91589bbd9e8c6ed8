// Workbooks made for the tests: zip archives of XML parts (well-formed
// workbooks in the forms other programs write, and hostile ones), and the
// parts of a workbook read back.
#pragma once

#include <zip.h>

#include <map>
#include <string>
#include <vector>

namespace wbt {

// Builds workbooks in memory as strings and reads single parts back, so that a test decides the
// XML down to its digits. The cell helpers make the text of rows, workbook_parts wraps that text
// in a full set of parts, and zip_of packs the set; part_of goes the other way, from archive bytes
// to one part. Nothing is escaped on the way, so a caller who wants a literal & or < passes it
// already escaped.
struct Entry {
    std::string name;
    std::string bytes;
};

// A zip archive of the entries, in their order (deflated); empty when it
// cannot be made.
inline std::string zip_of(const std::vector<Entry> &entries) {
    zip_error_t error;
    zip_error_init(&error);
    // With no initial data the source is a growing buffer in memory, into which libzip writes the
    // archive on close.
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = out != nullptr ? zip_open_from_source(out, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (zip == nullptr)
        return "";
    // The open archive owns out, and zip_close would free it. This extra reference keeps the
    // finished bytes readable afterwards, so each return below has to drop it with its own
    // zip_source_free.
    zip_source_keep(out);
    for (const Entry &e : entries) {
        // The source borrows e.bytes (last argument 0) and is read only when zip_close compresses
        // it, so the entries must stay unchanged until then.
        zip_source_t *s = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
        // zip_file_add takes over s only when it succeeds; after a failure s is still ours to
        // free, and freeing a null one does nothing.
        if (s == nullptr || zip_file_add(zip, e.name.c_str(), s, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(s);
            zip_discard(zip);
            zip_source_free(out);
            return "";
        }
    }
    // A failed zip_close leaves the archive open, hence the discard.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        zip_source_free(out);
        return "";
    }
    std::string bytes;
    zip_stat_t st;
    if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
        bytes.resize(st.size);
        const zip_int64_t n = zip_source_read(out, bytes.data(), st.size);
        // Cuts the string to what was really read; an error (-1) leaves it empty.
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes;
}

// The named part of a workbook's bytes ("" when it has none).
inline std::string part_of(const std::string &workbook, const std::string &name) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *src = zip_source_buffer_create(workbook.data(), workbook.size(), 0, &error);
    zip_t *zip = src != nullptr ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (zip == nullptr) {
        // A failed open does not take over src, so it is freed here. After a successful open the
        // archive owns it, and zip_discard frees it.
        zip_source_free(src);
        return "";
    }
    std::string out;
    if (zip_file_t *f = zip_fopen(zip, name.c_str(), 0)) {
        char buffer[4096];
        // zip_fread gives 0 at the end and -1 on an error; both end the loop, so a part that fails
        // midway comes back shortened.
        for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    zip_discard(zip);
    return out;
}

inline const std::string kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
inline const std::string kMain =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
inline const std::string kRelTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Each inner vector holds id, short type and target, read without a check: "worksheet" becomes
// kRelTypes + "worksheet".
inline std::string relationships(const std::vector<std::vector<std::string>> &rels) {
    std::string out = kXml + "<Relationships "
                             "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                             "relationships\">";
    for (const auto &r : rels)
        out += "<Relationship Id=\"" + r[0] + "\" Type=\"" + kRelTypes + r[1] + "\" Target=\"" +
               r[2] + "\"/>";
    return out + "</Relationships>";
}

// The parts of a workbook whose first sheet holds sheet_data (the inside
// of <sheetData>), with shared strings and styles; the workbook and its
// first sheet under names other than the usual ones. extra adds or
// replaces parts.
inline std::vector<Entry> workbook_parts(const std::string &sheet_data,
                                         const std::vector<std::string> &strings = {},
                                         const std::string &workbook_pr = "",
                                         const std::vector<Entry> &extra = {}) {
    std::string sst = kXml + "<sst " + kMain + ">";
    // A string is the inside of an <si>, markup included, so it may hold rich text runs. Its
    // place, from 0, is the index for shared_cell.
    for (const std::string &s : strings)
        sst += "<si>" + s + "</si>";
    sst += "</sst>";
    // A reader has to follow the relationships: the package names book/main.xml, its first sheet
    // has rId7, and rId7 is sheets/data.xml. The usual name sheet1.xml, the lowest sheetId and the
    // first relationship all belong to the second sheet. Targets come relative, with ../ and from
    // the root. A cell's s counts in cellXfs: 0 general, 1 and 2 dates, 3 two decimals; the date
    // format in cellStyleXfs must not be taken for s="0".
    std::vector<Entry> parts = {
        {"[Content_Types].xml",
         kXml + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
        {"_rels/.rels", relationships({{"rId1", "officeDocument", "book/main.xml"}})},
        {"book/main.xml", kXml + "<workbook " + kMain + ">" + workbook_pr +
                              "<sheets><sheet name=\"Coins\" sheetId=\"4\" r:id=\"rId7\"/>"
                              "<sheet name=\"Other\" sheetId=\"1\" r:id=\"rId8\"/></sheets>"
                              "</workbook>"},
        {"book/_rels/main.xml.rels", relationships({{"rId8", "worksheet", "sheets/sheet1.xml"},
                                                    {"rId7", "worksheet", "sheets/data.xml"},
                                                    {"rId9", "sharedStrings", "../strings/sst.xml"},
                                                    {"rId10", "styles", "/book/styles.xml"}})},
        {"book/sheets/sheet1.xml", kXml + "<worksheet " + kMain +
                                       "><sheetData><row r=\"1\"><c r=\"A1\" "
                                       "t=\"inlineStr\"><is><t>not this one</t></is></c></row>"
                                       "</sheetData></worksheet>"},
        {"book/sheets/data.xml",
         kXml + "<worksheet " + kMain + "><sheetData>" + sheet_data + "</sheetData></worksheet>"},
        {"strings/sst.xml", sst},
        {"book/styles.xml",
         kXml + "<styleSheet " + kMain +
             "><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
             "</numFmts><cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
             "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
             "<xf numFmtId=\"2\"/></cellXfs></styleSheet>"},
    };
    for (const Entry &e : extra) {
        bool replaced = false;
        for (Entry &p : parts)
            if (p.name == e.name) {
                // Replacing in place keeps the order of the parts and avoids two entries of one
                // name.
                p.bytes = e.bytes;
                replaced = true;
            }
        if (!replaced)
            parts.push_back(e);
    }
    return parts;
}

// A text cell as an inline string, a number cell, a shared string cell.
inline std::string text_cell(const std::string &ref, const std::string &text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}
inline std::string number_cell(const std::string &ref, const std::string &value,
                               const std::string &style = "") {
    // An empty style leaves the attribute out, while "0" writes s="0".
    return "<c r=\"" + ref + "\"" + (style.empty() ? "" : " s=\"" + style + "\"") + "><v>" + value +
           "</v></c>";
}
inline std::string shared_cell(const std::string &ref, int index) {
    return "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(index) + "</v></c>";
}

// The header row of the coin type as inline strings in row 1.
inline std::string coin_header_row() {
    const char *labels[] = {"Denomination", "Description",   "Year Minted", "Mint Mark",
                            "Country",      "Silver Pct.",   "Grade",       "Year Bought",
                            "Price Paid",   "Current Value", "Location",    "Quantity",
                            "Comment"};
    std::string row = "<row r=\"1\">";
    // The 13 labels fill A1 to M1; one letter is enough up to column 26.
    for (int k = 0; k < 13; ++k)
        row += text_cell(std::string(1, static_cast<char>('A' + k)) + "1", labels[k]);
    return row + "</row>";
}

} // namespace wbt
