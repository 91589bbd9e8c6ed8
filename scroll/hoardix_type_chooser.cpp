// The choice of a collection type for a new collection, in the list box.
#include "scroll/hoardix_type_chooser.h"

#include <cstring>

#include "collection/hoardix_support_files.h"
#include "scroll/listbox.h"

namespace hoardix {

int list_collection_types(char *letters) {
    char names[MAX_TYPES][TYPE_NAME_SIZE];
    const int n = read_collection_types(letters, names);
    // Without a type the list-box rows stay as they are.
    if (n < 1)
        return 0;
    std::memset(list1, 0, sizeof list1);
    for (int k = 0; k < n; ++k)
        std::memcpy(list1[k], names[k], sizeof names[k]);
    listboxlen = static_cast<std::int16_t>(n - 1);
    return n;
}

char GetDataBases() {
    char letters[MAX_TYPES + 1];
    const int n = list_collection_types(letters);
    if (n < 1)
        return 0;
    const std::int16_t row = ListBox(200, 150);
    // A single type cannot be browsed (the box returns 101): take that one.
    return letters[row >= 0 && row < n ? row : 0];
}

} // namespace hoardix
