// The hit list: its reset at the start of a search and its compaction after
// each criterion; also the operands of the criterion being applied.
#include "search/search.h"

#include "collection/record_store.h"

namespace hoardix {

std::int16_t searchbase[SEARCH_BASE_SIZE];
std::int16_t searchtemp[SEARCH_BASE_SIZE];
std::int16_t sba;

char GlobalText[24];
float GlobalFloat;
std::int16_t GlobalInt;
char GlobalLarge[64];

void ResetSearchBase() {
    for (int i = 0; i < SEARCH_SLOTS; ++i)
        searchbase[i] = SEARCH_EMPTY;
    // The entries past the searchable ones are marked empty too, so that a
    // reader looking one past the last hit never meets slot 0.
    for (int i = SEARCH_SLOTS; i < SEARCH_BASE_SIZE; ++i)
        searchbase[i] = SEARCH_EMPTY;
    int last = filecount;
    if (last > SEARCH_SLOTS - 1)
        last = SEARCH_SLOTS - 1;
    if (last < -1)
        last = -1;
    for (int i = 0; i <= last; ++i)
        searchbase[i] = static_cast<std::int16_t>(i);
    sba = static_cast<std::int16_t>(last);
}

std::int16_t CleanSearchBase() {
    for (int i = 0; i < SEARCH_SLOTS; ++i)
        searchtemp[i] = 0;
    int k = 0;
    for (int i = 0; i < SEARCH_SLOTS; ++i) {
        if (searchbase[i] != SEARCH_EMPTY) {
            searchtemp[k++] = searchbase[i];
            searchbase[i] = SEARCH_EMPTY;
        }
    }
    for (int i = 0; i < k; ++i)
        searchbase[i] = searchtemp[i];
    return static_cast<std::int16_t>(k - 1);
}

void ForgetSearch() {
    for (int i = 0; i < SEARCH_BASE_SIZE; ++i)
        searchbase[i] = SEARCH_EMPTY;
    searchbase[0] = 0;
    sba = 0;
}

void HitsFollowCompaction() {
    // The slot each record will have once the file is read back: the present
    // records keep their order and close up.
    static std::int16_t moved_to[SEARCH_SLOTS];
    int last = filecount;
    if (last > SEARCH_SLOTS - 1)
        last = SEARCH_SLOTS - 1;
    int next = 0;
    for (int slot = 0; slot < SEARCH_SLOTS; ++slot)
        moved_to[slot] = (type != nullptr && slot <= last && record_present(slot))
                             ? static_cast<std::int16_t>(next++)
                             : SEARCH_EMPTY;
    int kept = 0;
    const int used = sba < SEARCH_BASE_SIZE ? sba : SEARCH_BASE_SIZE - 1;
    for (int i = 0; i <= used; ++i) {
        const int slot = searchbase[i];
        if (slot >= 0 && slot < SEARCH_SLOTS && moved_to[slot] != SEARCH_EMPTY)
            searchbase[kept++] = moved_to[slot];
    }
    for (int i = kept; i < SEARCH_BASE_SIZE; ++i)
        searchbase[i] = SEARCH_EMPTY;
    sba = static_cast<std::int16_t>(kept - 1);
}

} // namespace hoardix
