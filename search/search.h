// The search: its dialogs, the operands they leave behind, and the hit list
// that each criterion narrows.
#pragma once

#include <cstdint>

namespace hoardix {

// ---- Hit list -------------------------------------------------------------
// Slot numbers of the records found by the last search, in increasing order.
// Entries 0 to sba are in use; every later entry holds SEARCH_EMPTY.
constexpr int SEARCH_BASE_SIZE = 2005;
// Only the first entries, one per store slot, take part in a search.
constexpr int SEARCH_SLOTS = 2000;
// Marks an unused entry; it lies outside the store's slots.
constexpr std::int16_t SEARCH_EMPTY = 3000;

extern std::int16_t searchbase[SEARCH_BASE_SIZE];
extern std::int16_t searchtemp[SEARCH_BASE_SIZE];
// Index of the last entry in use (hits - 1); -1 when nothing was found.
extern std::int16_t sba;

// ---- Operands left by the criteria window -----------------------------------
// The typed text or number; for RANGE the high number.
extern char GlobalText[24];
// For RANGE, the low number.
extern float GlobalFloat;
// For the pick-list fields, the number chosen.
extern std::int16_t GlobalInt;
// Scratch for text typed at the text prompt.
extern char GlobalLarge[64];

// Comparison codes returned by the criteria window.
constexpr std::int16_t SEARCH_CANCEL = 0;
constexpr std::int16_t SEARCH_MATCH = 1;
constexpr std::int16_t SEARCH_LESS = 2;
constexpr std::int16_t SEARCH_MORE = 3;
constexpr std::int16_t SEARCH_RANGE = 4;

// Number of search fields: the thirteen record fields and three derived figures.
constexpr int SEARCH_FIELDS = 16;

// ---- Matching (no drawing) --------------------------------------------------
// Puts every slot of the open file, and nothing else, into the hit list.
void ResetSearchBase();
// Compacts the hit list, keeping order, and returns the new sba.
std::int16_t CleanSearchBase();
// Another collection came into the store (Open, New): the hit list goes back
// to its state before any search, slot 0 alone, so that no slot number of
// the last file's search picks records of this one.
void ForgetSearch();
// The store is about to be read back from a file just written without its
// empty records (Delete, Move to File): each hit follows its record to the
// slot it will have, and hits on records that are gone are dropped.
void HitsFollowCompaction();
// Keeps the entries whose text field contains text, without regard to case.
void SearchString(std::int16_t field, const char *text);
// Whole-number and pick-list fields (2, 7; 3, 6).
void SearchInteger(std::int16_t field, std::int16_t code, std::int16_t a, std::int16_t b);
// Float fields and the derived figures (5, 8, 9, 11; 13, 14, 15).
void SearchFloat(std::int16_t field, std::int16_t code, std::int16_t a, std::int16_t b);
// Turns the operands in GlobalText/GlobalFloat/GlobalInt into the matching
// call for the field's kind and narrows the list; returns the hits left.
int ApplySearchCriterion(std::int16_t field, std::int16_t code);

// What a search field holds, which decides how it is compared.
enum class SearchKind { None, Text, Whole, PickList, Number, Derived };
SearchKind search_kind(std::int16_t field);
// A decimal long integer (leading blanks, sign, digits; none gives 0), low 16 bits.
std::int16_t parse_search_long(const char *text);
// A decimal floating-point number with the same leniency (none gives 0).
double parse_search_float(const char *text);
// Truncated toward zero, low 16 bits kept.
std::int16_t search_trunc16(double v);

// ---- Dialogs -----------------------------------------------------------------
// Runs a whole search, from the dialog to the end of the display of results.
void SearchOps();
// The criteria window for search field 0 to 15; returns a comparison code.
std::int16_t GetSearchCriteria(std::int16_t field);
void ShowSearchFields(std::int16_t highlighted);
void ShowChoices(std::int16_t highlighted);
void MarkField(std::int16_t field, std::int16_t code);

} // namespace hoardix
