/*
 * Holds the records as parallel arrays, where one slot number picks out all the values of a
 * record, and the clipboard record as single variables. The arrays are usable once
 * allocate_record_store has returned 1. An unused slot is told by its type text: blank_record
 * writes a lone dash there, and record_present asks for at least two characters.
 */
#include "collection/record_store.h"
#include "collection/text_copy.h"

#include <cstring>
#include <new>

char (*type)[TEXT_FIELD_SIZE] = nullptr;
char (*desc)[TEXT_FIELD_SIZE] = nullptr;
std::int16_t *mfgyear = nullptr;
std::int16_t *period = nullptr;
char (*mfg)[TEXT_FIELD_SIZE] = nullptr;
float *pct_org = nullptr;
std::int16_t *cond = nullptr;
std::int16_t *date = nullptr;
float *price = nullptr;
float *value = nullptr;
char (*loc)[TEXT_FIELD_SIZE] = nullptr;
float *stock = nullptr;
char (*comment)[COMMENT_SIZE] = nullptr;

std::int16_t filecount = 0;
std::int16_t RecordNum = 0;
std::uint8_t fileloaded = 0;
std::uint8_t editflag = 0;

// These match one slot in types and buffer sizes, so slot and clipboard can be copied either way
// by copy_fields. They start as zeros, which is not the blank record: that has period and cond at
// 1.
char ctype[TEXT_FIELD_SIZE] = {};
char cdesc[TEXT_FIELD_SIZE] = {};
char cmfg[TEXT_FIELD_SIZE] = {};
char cloc[TEXT_FIELD_SIZE] = {};
char ccomment[COMMENT_SIZE] = {};
std::int16_t cmfgyear = 0;
std::int16_t cperiod = 0;
std::int16_t cdate = 0;
std::int16_t ccond = 0;
float cprice = 0;
float cvalue = 0;
float cstock = 0;
float cpct_org = 0;

namespace {

// Each block is zeroed: nothing reads it before a load or a blanking, but
// defined bytes keep any early look harmless.
template <typename T> bool allocate(T *&block) {
    // A block already there is kept with its contents, so a call after a failure tries only for
    // the missing ones. For type, T is char[24], which makes one block of 48000 bytes.
    if (block == nullptr)
        block = new (std::nothrow) T[STORE_SLOTS]();
    return block != nullptr;
}

} // namespace

std::int16_t allocate_record_store() {
    // The order of the allocations is the old program's; the first that
    // fails stops the rest.
    bool ok = allocate(type) && allocate(desc) && allocate(comment) && allocate(mfg) &&
              allocate(loc) && allocate(cond) && allocate(period) && allocate(mfgyear) &&
              allocate(date) && allocate(price) && allocate(value) && allocate(stock) &&
              allocate(pct_org);
    return ok ? 1 : 0;
}

void blank_record(int slot) {
    if (slot < 0 || slot >= STORE_SLOTS || type == nullptr)
        return;
    std::memset(type[slot], 0, TEXT_FIELD_SIZE);
    // One character keeps the slot below the two that record_present requires.
    type[slot][0] = '-';
    std::memset(desc[slot], 0, TEXT_FIELD_SIZE);
    std::memset(mfg[slot], 0, TEXT_FIELD_SIZE);
    std::memset(loc[slot], 0, TEXT_FIELD_SIZE);
    std::memset(comment[slot], 0, COMMENT_SIZE);
    // Both numbers count from 1; a 0 would read as an empty spelling and as the grade "NA".
    period[slot] = 1;
    cond[slot] = 1;
    mfgyear[slot] = 0;
    date[slot] = 0;
    price[slot] = 0.0f;
    value[slot] = 0.0f;
    stock[slot] = 0.0f;
    pct_org[slot] = 0.0f;
}

bool record_present(int slot) {
    if (slot < 0 || slot >= STORE_SLOTS || type == nullptr)
        return false;
    // "-" has length 1 and is absent, as is a one-letter type, while "Ax" is present. The limit
    // stops the scan at the buffer's end.
    return strnlen(type[slot], TEXT_FIELD_SIZE) >= 2;
}

void erase_data_file(std::int16_t first) {
    if (type == nullptr)
        return;
    for (int slot = first < 0 ? 0 : first; slot < STORE_SLOTS; ++slot)
        blank_record(slot);
    // This comes after the blanking, so a first slot of 0 leaves a blank clipboard, while 5 copies
    // record 0 as it stood.
    copy_text(ctype, sizeof ctype, type[0]);
    copy_text(cdesc, sizeof cdesc, desc[0]);
    copy_text(cmfg, sizeof cmfg, mfg[0]);
    copy_text(cloc, sizeof cloc, loc[0]);
    copy_text(ccomment, sizeof ccomment, comment[0]);
    cmfgyear = mfgyear[0];
    cperiod = period[0];
    cdate = date[0];
    ccond = cond[0];
    cprice = price[0];
    cvalue = value[0];
    cstock = stock[0];
    cpct_org = pct_org[0];
}
