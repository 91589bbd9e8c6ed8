// Matching one criterion against the hit list, and turning the typed
// operands into the whole numbers that are compared.
#include "search/search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "collection/hoardix_finance.h"
#include "collection/number_rules.h"
#include "collection/record_store.h"
#include "platform/cp850.h"

namespace hoardix {

namespace {

// The entries of the list that are walked: 0 to sba, never past the
// searchable ones.
int last_entry() {
    return sba < SEARCH_SLOTS ? sba : SEARCH_SLOTS - 1;
}

// A slot of the store; none while the store has not been allocated.
bool valid_slot(int s) {
    return type != nullptr && s >= 0 && s < SEARCH_SLOTS;
}

// Copies at most size - 1 characters of a stored text (which may lack its
// terminator) and turns small letters into capitals: a to z, and the
// letters of the code page beyond ASCII (é to É, ü to Ü), so that a text
// typed in either case finds them.
void upper_copy(char *out, const char *in, std::size_t size) {
    std::size_t n = 0;
    for (; n + 1 < size && in[n] != '\0'; ++n)
        out[n] = static_cast<char>(cp850::upper(static_cast<unsigned char>(in[n])));
    out[n] = '\0';
}

// The text of a text search field in slot s and its buffer size; null for a
// field that is not a text.
const char *field_text(int field, int s, std::size_t &size) {
    size = 24;
    switch (field) {
    case 0:
        return type[s];
    case 1:
        return desc[s];
    case 4:
        return mfg[s];
    case 10:
        return loc[s];
    case 12:
        size = 60;
        return comment[s];
    default:
        return nullptr;
    }
}

bool compare(double v, std::int16_t code, std::int16_t a, std::int16_t b) {
    switch (code) {
    case SEARCH_MATCH:
        return v == a;
    case SEARCH_LESS:
        return v <= a;
    case SEARCH_MORE:
        return v >= a;
    case SEARCH_RANGE:
        return v >= a && v <= b;
    default:
        return true;
    }
}

// The low 16 bits of a whole number.
std::int16_t low16(long long v) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<unsigned long long>(v)));
}

} // namespace

std::int16_t parse_search_long(const char *text) {
    return parse_decimal(text, Blanks::spaces_and_tabs, Beyond16::low_bits);
}

double parse_search_float(const char *text) {
    // Only the plain decimal form is a number here (no hexadecimal, no
    // "inf"): the longest prefix of that form, at most 79 characters of it,
    // is converted.
    const std::size_t length = amount_length(text, Blanks::spaces_and_tabs);
    if (length == 0)
        return 0.0;
    std::size_t first = 0;
    while (text[first] == ' ' || text[first] == '\t')
        ++first;
    const std::string number(text + first, std::min<std::size_t>(length - first, 79));
    return std::strtod(number.c_str(), nullptr);
}

std::int16_t search_trunc16(double v) {
    // A value too large for a long has no low bits worth keeping; the old
    // conversion gave 0 there as well.
    if (!std::isfinite(v) || v >= 9.2e18 || v <= -9.2e18)
        return 0;
    return low16(static_cast<long long>(std::trunc(v)));
}

void SearchString(std::int16_t field, const char *text) {
    char wanted[64];
    upper_copy(wanted, text != nullptr ? text : "", sizeof wanted);
    const int last = last_entry();
    for (int i = 0; i <= last; ++i) {
        const int s = searchbase[i];
        std::size_t size = 0;
        const char *stored = valid_slot(s) ? field_text(field, s, size) : nullptr;
        if (stored == nullptr) {
            if (!valid_slot(s))
                searchbase[i] = SEARCH_EMPTY;
            continue;
        }
        char have[64];
        upper_copy(have, stored, size);
        if (std::strstr(have, wanted) == nullptr)
            searchbase[i] = SEARCH_EMPTY;
    }
    sba = CleanSearchBase();
}

void SearchInteger(std::int16_t field, std::int16_t code, std::int16_t a, std::int16_t b) {
    const int last = last_entry();
    for (int i = 0; i <= last; ++i) {
        const int s = searchbase[i];
        if (!valid_slot(s)) {
            searchbase[i] = SEARCH_EMPTY;
            continue;
        }
        bool keep = true;
        switch (field) {
        case 2:
            keep = compare(mfgyear[s], code, a, b);
            break;
        case 7:
            keep = compare(date[s], code, a, b);
            break;
        // Pick-list numbers only ever match exactly.
        case 3:
            keep = period[s] == a;
            break;
        case 6:
            keep = cond[s] == a;
            break;
        default:
            break;
        }
        if (!keep)
            searchbase[i] = SEARCH_EMPTY;
    }
    sba = CleanSearchBase();
}

void SearchFloat(std::int16_t field, std::int16_t code, std::int16_t a, std::int16_t b) {
    const int last = last_entry();
    // A collection worth nothing has no shares: every entry stays.
    const bool test = field != 13 || filevalue > 0.0;
    for (int i = 0; test && i <= last; ++i) {
        const int s = searchbase[i];
        if (!valid_slot(s)) {
            searchbase[i] = SEARCH_EMPTY;
            continue;
        }
        double v = 0.0;
        switch (field) {
        case 5:
            v = pct_org[s];
            break;
        case 8:
            v = price[s];
            break;
        case 9:
            v = value[s];
            break;
        case 11:
            v = stock[s];
            break;
        case 13:
            v = static_cast<float>(static_cast<double>(value[s]) * (100.0 / filevalue));
            break;
        case 14:
            // Nothing paid: no percentage of the price, the entry stays.
            if (!(price[s] > 0.0f))
                continue;
            v = static_cast<float>((100.0 / static_cast<double>(price[s])) *
                                   static_cast<double>(value[s]));
            break;
        case 15:
            v = static_cast<double>(value[s]) - static_cast<double>(price[s]);
            break;
        default:
            continue;
        }
        if (!compare(v, code, a, b))
            searchbase[i] = SEARCH_EMPTY;
    }
    sba = CleanSearchBase();
}

SearchKind search_kind(std::int16_t field) {
    switch (field) {
    case 0:
    case 1:
    case 4:
    case 10:
    case 12:
        return SearchKind::Text;
    case 2:
    case 7:
        return SearchKind::Whole;
    case 3:
    case 6:
        return SearchKind::PickList;
    case 5:
    case 8:
    case 9:
    case 11:
        return SearchKind::Number;
    case 13:
    case 14:
    case 15:
        return SearchKind::Derived;
    default:
        return SearchKind::None;
    }
}

int ApplySearchCriterion(std::int16_t field, std::int16_t code) {
    // The operand buffer may have been filled to its last byte.
    char text[sizeof GlobalText + 1];
    std::memcpy(text, GlobalText, sizeof GlobalText);
    text[sizeof GlobalText] = '\0';
    switch (search_kind(field)) {
    case SearchKind::Text:
        SearchString(field, text);
        break;
    case SearchKind::Whole:
        if (code == SEARCH_RANGE)
            SearchInteger(field, code, search_trunc16(GlobalFloat), parse_search_long(text));
        else
            SearchInteger(field, code, parse_search_long(text), 0);
        break;
    case SearchKind::PickList:
        SearchInteger(field, code, GlobalInt, 0);
        break;
    case SearchKind::Number:
    case SearchKind::Derived:
        if (code == SEARCH_RANGE)
            SearchFloat(field, code, search_trunc16(GlobalFloat),
                        search_trunc16(static_cast<float>(parse_search_float(text))));
        else
            SearchFloat(field, code, search_trunc16(parse_search_float(text)), 0);
        break;
    case SearchKind::None:
        break;
    }
    return sba + 1;
}

} // namespace hoardix
