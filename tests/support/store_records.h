// Records put into the record store as the tests' cases describe them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "collection/record_store.h"

namespace th {

// A text into a buffer of size bytes: the buffer cleared, then the text up
// to its first NUL, cut to size - 1 characters.
inline void put_text(char *to, std::size_t size, const std::string &text) {
    std::memset(to, 0, size);
    std::memcpy(to, text.c_str(), strnlen(text.c_str(), size - 1));
}

// One record of a case into a slot. A case's record is any struct that names
// some of the thirteen fields by their own names (type, desc, mfgyear, ...;
// texts as std::string or const char *, numbers of any type); a field it does
// not name keeps what the slot holds.
template <class R> void put_record(int slot, const R &r) {
    if constexpr (requires { r.type; })
        put_text(::type[slot], sizeof ::type[slot], r.type);
    if constexpr (requires { r.desc; })
        put_text(::desc[slot], sizeof ::desc[slot], r.desc);
    if constexpr (requires { r.mfg; })
        put_text(::mfg[slot], sizeof ::mfg[slot], r.mfg);
    if constexpr (requires { r.loc; })
        put_text(::loc[slot], sizeof ::loc[slot], r.loc);
    if constexpr (requires { r.comment; })
        put_text(::comment[slot], sizeof ::comment[slot], r.comment);
    if constexpr (requires { r.mfgyear; })
        ::mfgyear[slot] = static_cast<std::int16_t>(r.mfgyear);
    if constexpr (requires { r.period; })
        ::period[slot] = static_cast<std::int16_t>(r.period);
    if constexpr (requires { r.cond; })
        ::cond[slot] = static_cast<std::int16_t>(r.cond);
    if constexpr (requires { r.date; })
        ::date[slot] = static_cast<std::int16_t>(r.date);
    if constexpr (requires { r.pct_org; })
        ::pct_org[slot] = static_cast<float>(r.pct_org);
    if constexpr (requires { r.price; })
        ::price[slot] = static_cast<float>(r.price);
    if constexpr (requires { r.value; })
        ::value[slot] = static_cast<float>(r.value);
    if constexpr (requires { r.stock; })
        ::stock[slot] = static_cast<float>(r.stock);
}

// The store allocated and every slot blank, then the records in slots 0 on
// and filecount naming the last of them.
template <class R> void load_records(const std::vector<R> &recs) {
    ASSERT_EQ(allocate_record_store(), 1);
    erase_data_file(0);
    for (std::size_t i = 0; i < recs.size(); ++i)
        put_record(static_cast<int>(i), recs[i]);
    filecount = static_cast<std::int16_t>(static_cast<int>(recs.size()) - 1);
}

} // namespace th
