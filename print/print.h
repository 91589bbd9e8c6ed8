// Printing: the Print menu and its formatting dialog, the printed text of the
// three layouts with the page header and page counting, and the print mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/rect.h"

namespace hoardix {

// ---- Print settings ---------------------------------------------------------
// Reset at every start; nothing of them is kept on disk.
// Print mask condition (0: off at start; 1: only the fields that the mask
// selects are printed).
extern std::uint8_t maskcheck;
// Printed lines per page (66 at start, 10 to 66).
extern std::int16_t maxprnlines;
// Print layout byte (0x80 at start: the vertical layout).
extern std::uint8_t formatPbyte;
// Sets the three settings above to their start values (start-up).
void reset_print_settings();

// Layout byte: exactly one of the three layout bits is set.
constexpr std::uint8_t PRINT_VERTICAL = 0x80;
constexpr std::uint8_t PRINT_HORIZONTAL = 0x40;
constexpr std::uint8_t PRINT_TWOCOLUMN = 0x20;
// Field names are printed beside the values.
constexpr std::uint8_t PRINT_NAMES = 0x01;
// Page length limits of the formatting dialog.
constexpr std::int16_t PRINT_MIN_LINES = 10;
constexpr std::int16_t PRINT_MAX_LINES = 66;

// ---- Working state of a print job -------------------------------------------
// Page line counter: the header sets it to 5, each finished line adds 1.
extern std::int16_t numlines;
// Column count of the current line (horizontal and two-column layouts).
extern std::int16_t printpos;

// ---- Print mask ---------------------------------------------------------------
constexpr int MASK_FIELDS = 13;
// One flag per field number (entry n - 1 for field n): 1 selects the field
// for printing and the modem file; the dialog shows any value but 0 as
// selected and writes only 0 and 1.
extern std::int16_t maskdata[MASK_FIELDS];

// ---- The printer stream -------------------------------------------------------
// Where printed bytes go. Null (the normal case) means the printer port of the
// platform; any open stream (a file, a memory stream) takes the bytes instead
// and then always counts as a ready printer, so the layouts can be run as a
// plain byte producer.
extern std::FILE *print_stream;
// Writes bytes to the print stream unchanged.
void prn_write(const char *bytes, std::size_t count);
// Formatted output to the print stream; the text is cut at 255 bytes, more
// than any line of the layouts holds.
void prn_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The ready test of the print stream.
bool prn_ready();
// Ends a job: the final form feed, then the job goes to the printer; a job
// the printer did not take is told as a printer problem.
void PrintJobEnd();

// ---- Record print layouts -------------------------------------------------------
// 1 when the printer is ready (the page header has then been written); 0 when
// not (the user has been told "Printer Problem -- Please Repair.").
std::int16_t PrinterOK();
// Tells the user "Printer Problem -- Please Repair." (pointer shown for the
// message, hidden again after).
void printer_problem();
// Prints the first record; in the two-column layout the second forms the
// right-hand column. A second record that is no slot of the store (the 3000
// mark of the hit list) leaves the right-hand column blank. Mask mode 1
// prints only the fields whose mask flag is 1.
void PrintRecord(std::int16_t first, std::int16_t second, std::int16_t mask_mode);
void HorizOutput(const char *text, std::int16_t field_number);
// A null right text (no right-hand record) leaves the right column blank.
void TwoColOutput(const char *left, const char *right, std::int16_t field_number);
void AddSpaces(std::int16_t count);
// Counts a finished line; at the page length writes a form feed and starts
// the next page with one empty line.
void CheckLines();

// ---- Print menu -------------------------------------------------------------------
// The menu's window; item n stands at y 80 + 20n, and a click from 3 above
// to 11 below that line across the window chooses it.
constexpr Rect PRINT_MENU_WINDOW{200, 70, 370, 220};
constexpr Rect print_item_area(int item) {
    return rect_of(PRINT_MENU_WINDOW.left, 77 + 20 * item, PRINT_MENU_WINDOW.right, 91 + 20 * item);
}
// The formatting dialog: its window, the tick boxes of the three layouts and
// of the field names, and the buttons that step the page length.
constexpr Rect FORMAT_WINDOW{150, 150, 350, 340};
constexpr Rect FORMAT_VERTICAL_BOX{175, 240, 195, 256};
constexpr Rect FORMAT_HORIZONTAL_BOX{235, 240, 255, 256};
constexpr Rect FORMAT_TWOCOLUMN_BOX{295, 240, 315, 256};
constexpr Rect FORMAT_NAMES_BOX{300, 265, 320, 281};
constexpr Rect FORMAT_LINES_UP{270, 290, 290, 310};
constexpr Rect FORMAT_LINES_DOWN{270, 310, 290, 330};
void printops();
// Draws menu item 1 to 6, highlighted or plain; other numbers draw nothing.
void PrintOpsMenu(std::int16_t item, std::int16_t highlighted);
void interpret_p();
void P_All();
void P_Current();
void P_LastSearch();
void P_Setup();
void P_Format();
void FillPrintBoxes();
void P_MCKchange();

// ---- Print mask file and dialog ------------------------------------------------------
// Reads "mask.dbs" of the program directory (its name matched without regard
// to case) into maskdata; without the file the flags stay as they are.
void load_mask();
// Reads whitespace-separated decimal numbers (a file's contents) into
// maskdata, in field-number order, stopping at the end, at the first text
// that is not a number, or after 13 numbers. Returns how many were stored.
int read_mask_bytes(const char *bytes, std::size_t size);
// Writes the 13 flags to "mask.dbs", replacing the file.
void write_mask();
// The mask dialog's window, and its column of tick boxes (field i's from
// y 130 + 15i, 8 pixels high), where a click changes the row's flag.
constexpr Rect MASK_WINDOW{150, 100, 350, 350};
constexpr Rect MASK_BOXES_AREA{300, 130, 325, 318};
constexpr Rect mask_box(int i) {
    return rect_of(300, 130 + 15 * i, 325, 138 + 15 * i);
}
void update_masking();
void DrawMaskingFields();
void DetermineMaskSettings(std::int16_t row);
void UpdateMaskProc();

} // namespace hoardix
