// The record store: 2000 record slots held in thirteen parallel arrays, one
// per field, with the position and state variables and the clipboard record
// of the open collection. hoardix's finance figures over the store are in
// collection/hoardix_finance.h.
#pragma once

#include <cstdint>

// Slots of the store, numbered 0 to STORE_SLOTS - 1.
constexpr int STORE_SLOTS = 2000;
// Buffer sizes of the text fields (NUL included).
constexpr int TEXT_FIELD_SIZE = 24;
constexpr int COMMENT_SIZE = 60;
// The most characters the record editor takes for fields 1, 2, 5 and 11,
// and for the comment.
constexpr int TEXT_ENTRY_CHARS = 20;
constexpr int COMMENT_ENTRY_CHARS = 50;

// ---- The thirteen field arrays --------------------------------------------
// Null until allocate_record_store has run; afterwards each points at its
// own block of STORE_SLOTS elements, kept for the whole run. The order here
// is the field-number order of the record panel.
extern char (*type)[TEXT_FIELD_SIZE]; // 1: also the presence mark of a record
extern char (*desc)[TEXT_FIELD_SIZE]; // 2
extern std::int16_t *mfgyear;         // 3
extern std::int16_t *period;          // 4: number (1 = first) of a pick-list entry
extern char (*mfg)[TEXT_FIELD_SIZE];  // 5
extern float *pct_org;                // 6
extern std::int16_t *cond;            // 7: condition grade 1 to 5
extern std::int16_t *date;            // 8: year bought
extern float *price;                  // 9: summed into paidout
extern float *value;                  // 10: summed into filevalue
extern char (*loc)[TEXT_FIELD_SIZE];  // 11
extern float *stock;                  // 12
extern char (*comment)[COMMENT_SIZE]; // 13

// ---- Position and state ------------------------------------------------------
// Index of the last record (records minus one); slots above hold the blank
// record.
extern std::int16_t filecount;
// Slot of the current record; filecount + 1 is the blank slot after the last
// record, where a new record is typed in.
extern std::int16_t RecordNum;
// 1 once a collection was opened or created.
extern std::uint8_t fileloaded;
// 1 when a field was changed since the collection was last written.
extern std::uint8_t editflag;

// ---- The clipboard record ------------------------------------------------------
extern char ctype[TEXT_FIELD_SIZE];
extern char cdesc[TEXT_FIELD_SIZE];
extern char cmfg[TEXT_FIELD_SIZE];
extern char cloc[TEXT_FIELD_SIZE];
extern char ccomment[COMMENT_SIZE];
extern std::int16_t cmfgyear;
extern std::int16_t cperiod;
extern std::int16_t cdate;
extern std::int16_t ccond;
extern float cprice;
extern float cvalue;
extern float cstock;
extern float cpct_org;

// Allocates the thirteen arrays in the order type, desc, comment, mfg, loc,
// cond, period, mfgyear, date, price, value, stock, pct_org. 1 when all are
// there (a second call does nothing and returns 1), 0 when one could not be
// had. It never ends the program itself: hoardix's main calls complain on 0,
// arrange's main prints its own message.
std::int16_t allocate_record_store();

// Writes the blank record (type "-", period 1, cond 1, everything else empty
// or zero) into every slot from first to the last slot, then copies record 0
// into the clipboard record. A first slot below 0 blanks from slot 0; one past
// the last slot blanks nothing but still copies record 0.
void erase_data_file(std::int16_t first);
// Writes the blank record into one slot (a slot outside the store is ignored).
void blank_record(int slot);
// 1 when the record in the slot counts as present: its type text has two or
// more characters. Slots outside the store are never present.
bool record_present(int slot);
