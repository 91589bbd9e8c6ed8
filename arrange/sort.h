// Sorting a collection by one field: an exchange sort by neighbouring pairs
// over slots 0 to filecount of the record store.
#pragma once

#include <cstdint>

namespace arrange {

// Offers the labels of the open collection's type (suppletter) in a list box
// and returns the chosen field number 1 to 13; 102 when the type has fewer
// than two labels, so that nothing can be chosen.
std::int16_t ChooseField();
// One pass over the records by field number field: every neighbouring pair
// that is strictly out of order is exchanged. Returns the number of
// exchanges; 0 for a field number outside 1 to 13.
std::int16_t arrange(std::int16_t field);
// Exchanges the complete records of slots a and b.
void swap(std::int16_t a, std::int16_t b);
// Repeats arrange(field) until a pass makes no exchange; returns the number
// of passes made (at least one).
int sort_records(std::int16_t field);

} // namespace arrange
