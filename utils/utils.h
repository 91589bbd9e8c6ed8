// The Utilities menu and what it opens: the printout header, the statistics
// with the purchase and value plots, the automatic backup switch, and the
// copy, move and export of records into new files of the data directory.
//
// The state these menus share lives with its owners: autobackup in
// collection/hoardix_data_file.h, collname in
// collection/hoardix_support_files.h; copyflag here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rect.h"

namespace hoardix {

// ---- Utilities menu -----------------------------------------------------------
// Reload request after Move to File (0 at start).
extern std::uint8_t copyflag;
// Sets copyflag to its start value (start-up).
void reset_utilities();
// Opens the Utilities menu and returns when it is closed; after a Move to
// File it reloads the collection and redraws the main screen.
void UtilOps();
// Its window; item n stands at y 90 + 20n, and a click from there to 15
// below, from x 325 to 470, chooses it.
constexpr Rect UTILS_WINDOW{320, 70, 490, 200};
constexpr Rect utils_item_area(int item) {
    return rect_of(325, 90 + 20 * item, 470, 105 + 20 * item);
}
// The windows of its two sub-menus, statistics and copy, whose item n
// stands at y 160 + 20n and answers a click from there to 15 below, from x
// 225 to 380.
constexpr Rect STATS_WINDOW{220, 150, 390, 235};
constexpr Rect COPY_WINDOW{220, 150, 390, 265};
constexpr Rect submenu_item_area(int item) {
    return rect_of(225, 160 + 20 * item, 380, 175 + 20 * item);
}
// Entry-drawing routines of the Utilities menu and its two sub-menus (menu
// numbers 1, 2 and 3 of MenuPop): item 1 to 4 (1 to 3 for statistics) plain
// or highlighted; other numbers draw nothing.
void UtilOpsMenu(std::int16_t item, std::int16_t highlighted);
void UtilOpsStatsMenu(std::int16_t item, std::int16_t highlighted);
void UtilOpsCopyMenu(std::int16_t item, std::int16_t highlighted);
// Highlight movers: draw the old item plain and the new one highlighted, with
// the pointer hidden; return the new item.
std::int16_t UM_MenuChange(std::int16_t old_item, std::int16_t new_item);
std::int16_t US_MenuChange(std::int16_t old_item, std::int16_t new_item);
std::int16_t UC_MenuChange(std::int16_t old_item, std::int16_t new_item);
// Switches autobackup (1 becomes 0, anything else 1) and redraws item 3
// highlighted with its new text.
void AutoBackupToggle();

// ---- Printout header ----------------------------------------------------------
// The dialog that shows collname and lets the user replace it; a new text of
// five or more characters replaces it and is written to COLLNAME.DBS.
void SwapCollname();
constexpr Rect PRINTOUT_HEADER_WINDOW{20, 200, 600, 280};
// The contents of COLLNAME.DBS for a header: the text and a line end.
std::string collname_file_bytes(const char *header);

// ---- Statistics ---------------------------------------------------------------
// The Statistics sub-menu: Purchasing, Appreciation, Basic Stats.
void StatsUtil();
// The box of average price, average value and their difference.
void BasicStats();
constexpr Rect BASIC_STATS_WINDOW{300, 200, 560, 320};
constexpr Rect BASIC_STATS_OK_BUTTON{410, 290, 450, 310};

// The three figures of the statistics box, in single precision as shown.
struct BasicStatsFigures {
    float avg_price = 0;
    float avg_value = 0;
    float avg_change = 0;
};
// Sums price and value over slots 0 to filecount; a total above 0 is divided
// by the number of records, any other total stays undivided.
BasicStatsFigures basic_stats_figures();

// ---- Purchase and value plots -------------------------------------------------
// Kind 0 totals the price paid per year bought, kind 1 the current value.
void DataPlotP(std::int16_t kind);
constexpr Rect PLOT_WINDOW{100, 250, 400, 400};
constexpr Rect PLOT_OK_BUTTON{230, 370, 270, 390};

// Years one plot can hold, from the earliest on.
constexpr int PLOT_YEARS = 100;
// What one plot shows, worked out from the record store.
struct PlotFigures {
    int earliest = 3000; // smallest date above 1900 (3000: none)
    int latest = 0;      // largest date
    bool spread = false; // false: "Not enough Date spread for PLOTTING !"
    int years = 0;       // yearly totals in use (at most PLOT_YEARS)
    double totals[PLOT_YEARS] = {};
    int count = 0; // points: the totals above 0, in year order
    double points[PLOT_YEARS] = {};
    int step = 0; // horizontal distance of the points
    double high = 0;
    double low = 1000000.0;
    int x[PLOT_YEARS] = {}; // screen position of each point
    int y[PLOT_YEARS] = {};
};
PlotFigures plot_figures(std::int16_t kind);

// ---- Copy, move and export ----------------------------------------------------
// The Copy/Paste sub-menu.
void CopyUtil();
// The records of the last search into a new data file; Move also takes them
// out of the open collection, once the new file is written whole (it sets
// copyflag, so that the Utilities menu reloads the collection when it
// closes). A file that cannot be written is told and changes nothing.
void CopytoNewFile();
void MovetoNewFile();
// The records of the last search as a readable text list (".MOD").
void CopytoModemFile();
// Appends one record of the modem file: with mask 1 the lines of the fields
// whose maskdata flag is 1, with 0 every field; then two line ends.
void PrintDiskRecord(std::string &out, std::int16_t slot, std::int16_t mask);
// Writes every present record as comma-separated text to the name of the
// collection with ".DBF" in the data directory. 1 when written, 0 when the
// file could not be created (the user is told, and no file is changed).
std::int16_t SaveDBFDataFile(const char *name);

// The file contents these write, for the records now in the store.
// The new data file of Copy and Move: the type letter line, then every
// hit-list record whatever its type.
std::string copy_file_bytes();
// The modem file: every hit-list record through PrintDiskRecord with mask 1.
std::string modem_file_bytes();
// The comma-separated export of the present records of slots 0 to filecount.
std::string dbf_file_bytes();
// The export's name: the collection's file name up to its first "." (within
// its first 15 characters), then ".DBF".
std::string dbf_export_name(const char *name);

} // namespace hoardix
