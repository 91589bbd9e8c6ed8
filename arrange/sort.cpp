#include "arrange/sort.h"

#include <cstring>
#include <utility>
#include <vector>

#include "collection/record_store.h"

namespace arrange {

namespace {

// Texts compare byte by byte as unsigned values, as strcmp does; a text that
// is a prefix of another comes first.
bool text_after(const char *a, const char *b) {
    return std::strcmp(a, b) > 0;
}

// True when slot i holds a greater value than slot j in the field, so that
// the two are out of order. Equal values never are.
bool out_of_order(int f, int i, int j) {
    switch (f) {
    case 1:
        return text_after(type[i], type[j]);
    case 2:
        return text_after(desc[i], desc[j]);
    case 3:
        return mfgyear[i] > mfgyear[j];
    case 4:
        // By the pick-list entry number, not by the entry's text.
        return period[i] > period[j];
    case 5:
        return text_after(mfg[i], mfg[j]);
    case 6:
        return pct_org[i] > pct_org[j];
    case 7:
        return cond[i] > cond[j];
    case 8:
        return date[i] > date[j];
    case 9:
        return price[i] > price[j];
    case 10:
        return value[i] > value[j];
    case 11:
        return text_after(loc[i], loc[j]);
    case 12:
        return stock[i] > stock[j];
    case 13:
        return text_after(comment[i], comment[j]);
    default:
        return false;
    }
}

template <typename T> void exchange(T &a, T &b) {
    T hold = a;
    a = b;
    b = hold;
}

// Exchanges two text buffers through a holding buffer of hold_size bytes.
template <std::size_t N, std::size_t Hold> void exchange_text(char (&a)[N], char (&b)[N]) {
    static_assert(Hold >= N, "the holding buffer takes a whole text buffer");
    char hold[Hold];
    std::memcpy(hold, a, N);
    std::memcpy(a, b, N);
    std::memcpy(b, hold, N);
}

// Slot i receives the record that was in slot order[i], every byte of it.
template <typename T> void reorder(T *slots, const std::vector<std::int16_t> &order) {
    std::vector<unsigned char> was(order.size() * sizeof(T));
    std::memcpy(was.data(), slots, was.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        std::memcpy(&slots[i], &was[static_cast<std::size_t>(order[i]) * sizeof(T)], sizeof(T));
}

void place_in_order(const std::vector<std::int16_t> &order) {
    reorder(type, order);
    reorder(desc, order);
    reorder(mfg, order);
    reorder(loc, order);
    reorder(comment, order);
    reorder(mfgyear, order);
    reorder(period, order);
    reorder(date, order);
    reorder(cond, order);
    reorder(pct_org, order);
    reorder(stock, order);
    reorder(price, order);
    reorder(value, order);
}

} // namespace

void swap(std::int16_t a, std::int16_t b) {
    if (a < 0 || b < 0 || a >= STORE_SLOTS || b >= STORE_SLOTS || !type)
        return;
    exchange_text<TEXT_FIELD_SIZE, 30>(type[a], type[b]);
    exchange_text<TEXT_FIELD_SIZE, 30>(desc[a], desc[b]);
    exchange_text<TEXT_FIELD_SIZE, 30>(mfg[a], mfg[b]);
    exchange_text<TEXT_FIELD_SIZE, 30>(loc[a], loc[b]);
    exchange_text<COMMENT_SIZE, 60>(comment[a], comment[b]);
    exchange(mfgyear[a], mfgyear[b]);
    exchange(period[a], period[b]);
    exchange(date[a], date[b]);
    exchange(cond[a], cond[b]);
    exchange(pct_org[a], pct_org[b]);
    exchange(stock[a], stock[b]);
    exchange(price[a], price[b]);
    exchange(value[a], value[b]);
}

std::int16_t arrange(std::int16_t field) {
    if (field < 1 || field > 13 || !type)
        return 0;
    // The last record never lies beyond the store, whatever filecount says.
    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    std::int16_t count = 0;
    for (int i = 0; i < last; ++i) {
        if (out_of_order(field, i, i + 1)) {
            swap(static_cast<std::int16_t>(i), static_cast<std::int16_t>(i + 1));
            ++count;
        }
    }
    return count;
}

int sort_records(std::int16_t field) {
    if (field < 1 || field > 13 || !type)
        return 1;
    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    if (last < 1)
        return 1;
    // The passes of arrange run on the slot numbers, making the very same
    // exchanges; the records then move once, instead of a whole record at
    // every exchange, which would take most of the time of a long sort.
    std::vector<std::int16_t> order(static_cast<std::size_t>(last) + 1);
    for (int i = 0; i <= last; ++i)
        order[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    int passes = 1;
    for (;;) {
        int count = 0;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            if (out_of_order(field, order[i], order[i + 1])) {
                std::swap(order[i], order[i + 1]);
                ++count;
            }
        }
        if (count == 0)
            break;
        ++passes;
    }
    place_in_order(order);
    return passes;
}

} // namespace arrange
